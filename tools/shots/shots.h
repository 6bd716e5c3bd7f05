#pragma once
// The folder the pictures go to, and the waits a picture of a live window
// needs: what the pictures tool shares between its parts.

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QThread>
#include <QWidget>
#include <cstdio>

namespace pebble::shots {

class Shots {
 public:
  explicit Shots(QString folder) : folder_(std::move(folder)) {}

  // Shows the window and saves it as <name>.png.
  void Take(QWidget& window, const QString& name) {
    window.show();
    QApplication::processEvents();
    Count(window.grab().save(File(name)), name);
  }
  void TakeImage(const QImage& image, const QString& name) { Count(image.save(File(name)), name); }
  int Written() const { return written_; }
  int Failed() const { return failed_; }

 private:
  QString File(const QString& name) const { return QStringLiteral("%1/%2.png").arg(folder_, name); }
  void Count(bool saved, const QString& name) {
    if (saved) {
      ++written_;
    } else {
      std::fprintf(stderr, "could not write %s\n", qPrintable(File(name)));
      ++failed_;
    }
  }

  QString folder_;
  int written_ = 0;
  int failed_ = 0;
};

// Events for the windows until `done`, for ten seconds at most.
template <typename Done>
void RunUntil(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

}  // namespace pebble::shots
