#include "linux/views/status_pane_label.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "linux/views/fonts.h"

namespace kestrune {
namespace {

QImage Pixels(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

struct Shown {
  const char* text;
  bool enabled;
};

// A clock pane and the framed QLabel it stands for, side by side in the
// clock's font and size.
class PaneBesideLabel {
 public:
  PaneBesideLabel() {
    window_.setFont(InterfaceFont("MS Sans Serif", 11));
    const QSize size(129, 19);
    pane = new StatusPaneLabel(size, &window_);
    label_ = new QLabel(&window_);
    label_->setTextFormat(Qt::PlainText);
    label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label_->setGeometry(QRect(QPoint(0, 40), size));
  }

  // Both show the text; every pixel of the two must be the same.
  void ExpectAlike(const Shown& shown) {
    SCOPED_TRACE(shown.text);
    for (QLabel* widget : {static_cast<QLabel*>(pane), label_}) {
      widget->setText(QString::fromUtf8(shown.text));
      widget->setEnabled(shown.enabled);
    }
    EXPECT_EQ(Pixels(pane), Pixels(label_));
  }

  StatusPaneLabel* pane;

 private:
  QWidget window_;
  QLabel* label_;
};

// The pane paints itself, frame and all: it must look exactly as the framed
// QLabel it stands for, whatever the text and state.
TEST(StatusPaneLabelTest, LooksAsAFramedLabel) {
  PaneBesideLabel both;
  for (const Shown& shown :
       {Shown{"2026/12/15 10:00:00", true}, Shown{"2026/12/15 11:11:11", true},
        Shown{"定时任务执行中...", true}, Shown{"12/15/2026 9:59:59 PM", false}, Shown{"", true}})
    both.ExpectAlike(shown);
  EXPECT_EQ(both.pane->minimumSize(), both.pane->maximumSize())
      << "a new text lays nothing out again";
}

// A clock's seconds reuse the last layout with new digits; every text must
// still look exactly as a label draws it: across a new minute, hour and day,
// a text that grows by a digit, other texts and a disabled pane in between.
TEST(StatusPaneLabelTest, AClockReusesItsLayoutAndLooksTheSame) {
  const Shown ticks[] = {
      {"2026/12/15 9:59:58", true},    {"2026/12/15 9:59:59", true},
      {"2026/12/15 10:00:00", true},   {"2026/12/15 10:00:01", true},
      {"2026/12/15 10:00:19", true},   {"2026/12/15 10:01:20", true},
      {"2026/12/15 23:59:59", true},   {"2026/12/16 00:00:00", true},
      {"定时任务执行中...", true},     {"2026/12/16 00:00:02", true},
      {"2026/12/16 00:00:03", false},  {"2026/12/16 00:00:04", true},
      {"12/16/2026 1:02:03 PM", true}, {"12/16/2026 1:02:04 PM", true},
      {"12/16/2026 1:12:34 AM", true},
  };
  PaneBesideLabel both;
  for (const Shown& tick : ticks) both.ExpectAlike(tick);
  // The Chinese text and the disabled pane are drawn as a label draws them;
  // of the rest, all but the first of each shape reuse a layout.
  EXPECT_GE(both.pane->ReusedLayouts(), 7);
}

}  // namespace
}  // namespace kestrune
