// The floor Kestrune is measured against: an empty Qt Widgets window of the
// main window's size. With --label TEXT it holds one word-wrapped label with
// that text in Qt's default font, as any Qt program showing the same Chinese
// text would: what drawing text at all, and so loading fonts, costs on top of
// the empty window. With --tick it hides itself once shown and wakes
// once a second for nothing: the CPU floor of any countdown in the tray.
// With --clock it shows a date and time with seconds in a label where
// Kestrune's status bar clock is, set once a second: what any Qt window with a
// seconds clock costs while it idles.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Qt window");
  window.setFixedSize(486, 378);
  if (argc == 3 && std::strcmp(argv[1], "--label") == 0) {
    auto* label = new QLabel(QString::fromUtf8(argv[2]), &window);
    label->setWordWrap(true);
    label->setGeometry(16, 16, 454, 270);
  }
  QLabel* clock = nullptr;
  if (argc == 2 && std::strcmp(argv[1], "--clock") == 0) {
    clock = new QLabel(&window);
    clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    clock->setGeometry(0, 359, 129, 19);
  }
  window.show();
  QTimer tick;
  if (argc == 2 && std::strcmp(argv[1], "--tick") == 0) {
    tick.setInterval(1000);
    tick.setTimerType(Qt::PreciseTimer);  // as Kestrune's countdown
    QObject::connect(&tick, &QTimer::timeout, [] {});
    QTimer::singleShot(500, [&] {
      window.hide();
      tick.start();
    });
  }
  if (clock) {
    tick.setInterval(1000);
    tick.setTimerType(Qt::PreciseTimer);
    const auto show_time = [clock] {
      clock->setText(QDateTime::currentDateTime().toString("yyyy/MM/dd hh:mm:ss"));
    };
    QObject::connect(&tick, &QTimer::timeout, show_time);
    show_time();
    tick.start();
  }
  return QApplication::exec();
}
