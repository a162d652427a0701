#include "platform/classlib/message_box.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include <exception>
#include <new>

#include "platform/classlib/qt_text.h"

namespace classlib {
namespace {

int showBox(QMessageBox::Icon icon, std::string_view text, std::string_view caption,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
  QMessageBox box(icon, caption.empty() ? QApplication::applicationName() : toQt(caption),
                  toQt(text), buttons, dialogOwner());
  box.setTextFormat(Qt::PlainText);  // file names are not markup
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = box.exec();
  QApplication::restoreOverrideCursor();
  return answer;
}

}  // namespace

QWidget* dialogOwner() {
  if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && qobject_cast<QMainWindow*>(window) != nullptr) return window;
  }
  return nullptr;
}

void messageBox(std::string_view text, std::string_view caption) {
  showBox(QMessageBox::Warning, text, caption);
}

void informationBox(std::string_view text, std::string_view caption) {
  showBox(QMessageBox::Information, text, caption);
}

void stopBox(std::string_view text, std::string_view caption) {
  showBox(QMessageBox::Critical, text, caption);
}

bool confirmBox(std::string_view text, std::string_view caption) {
  return showBox(QMessageBox::Question, text, caption, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void reportingExceptions(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    messageBox("Out of memory.");
  } catch (const std::exception& failure) {
    messageBox(failure.what());
  }
}

CWaitCursor::CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

CWaitCursor::~CWaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace classlib
