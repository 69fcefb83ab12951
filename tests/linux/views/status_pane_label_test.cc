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

// The pane paints itself, frame and all: it must look exactly as the framed
// QLabel it stands for, whatever the text and state.
TEST(StatusPaneLabelTest, LooksAsAFramedLabel) {
  const struct {
    const char* text;
    bool enabled;
  } cases[] = {
      {"2026/12/15 10:00:00", true},
      {"2026/12/15 11:11:11", true},
      {"定时任务执行中...", true},
      {"12/15/2026 9:59:59 PM", false},
      {"", true},
  };
  QWidget window;
  window.setFont(InterfaceFont("MS Sans Serif", 11));
  const QSize size(129, 19);
  auto* pane = new StatusPaneLabel(size, &window);
  auto* label = new QLabel(&window);
  label->setTextFormat(Qt::PlainText);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setGeometry(QRect(QPoint(0, 40), size));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pane->setText(QString::fromUtf8(c.text));
    label->setText(QString::fromUtf8(c.text));
    pane->setEnabled(c.enabled);
    label->setEnabled(c.enabled);
    EXPECT_EQ(Pixels(pane), Pixels(label));
  }
  EXPECT_EQ(pane->minimumSize(), pane->maximumSize()) << "a new text lays nothing out again";
}

// A clock's seconds reuse the last layout with new digits; every text must
// still look exactly as a label draws it: across a new minute, hour and day,
// a text that grows by a digit, other texts and a disabled pane in between.
TEST(StatusPaneLabelTest, AClockReusesItsLayoutAndLooksTheSame) {
  const struct {
    const char* text;
    bool enabled;
  } ticks[] = {
      {"2026/12/15 9:59:58", true},    {"2026/12/15 9:59:59", true},
      {"2026/12/15 10:00:00", true},   {"2026/12/15 10:00:01", true},
      {"2026/12/15 10:00:19", true},   {"2026/12/15 10:01:20", true},
      {"2026/12/15 23:59:59", true},   {"2026/12/16 00:00:00", true},
      {"定时任务执行中...", true},     {"2026/12/16 00:00:02", true},
      {"2026/12/16 00:00:03", false},  {"2026/12/16 00:00:04", true},
      {"12/16/2026 1:02:03 PM", true}, {"12/16/2026 1:02:04 PM", true},
      {"12/16/2026 1:12:34 AM", true},
  };
  QWidget window;
  window.setFont(InterfaceFont("MS Sans Serif", 11));
  const QSize size(129, 19);
  auto* pane = new StatusPaneLabel(size, &window);
  auto* label = new QLabel(&window);
  label->setTextFormat(Qt::PlainText);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setGeometry(QRect(QPoint(0, 40), size));
  for (const auto& tick : ticks) {
    SCOPED_TRACE(tick.text);
    pane->setText(QString::fromUtf8(tick.text));
    label->setText(QString::fromUtf8(tick.text));
    pane->setEnabled(tick.enabled);
    label->setEnabled(tick.enabled);
    EXPECT_EQ(Pixels(pane), Pixels(label));
  }
  // The Chinese text and the disabled pane are drawn as a label draws them;
  // of the rest, all but the first of each shape reuse a layout.
  EXPECT_GE(pane->ReusedLayouts(), 7);
}

}  // namespace
}  // namespace kestrune
