// Tests of real widgets, in this process, on Qt's offscreen platform. The fixture plays the user:
// it notes and answers message boxes, and hands every other modal dialog to the test.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

class QMainWindow;

namespace test {

class WindowTest : public testing::Test, protected QObject {
 protected:
  /// The sandbox becomes the current directory, and its "config" the home of the profiles.
  WindowTest();
  ~WindowTest() override;

  /// Queues what to do with the next modal dialog that is not a message box. One that is still
  /// open afterwards is cancelled. A dialog that nobody expects, or that never comes, fails.
  void onDialog(std::function<void(QDialog&)> action);

  /// Queues typing a name into the next file or directory dialog and pressing Enter. An empty name
  /// takes the one proposed, which `proposedFile` holds afterwards.
  void chooseFile(const std::string& name = {});

  /// The texts of the message boxes since the last call.
  std::vector<std::string> takeMessages();

  Sandbox sandbox;
  std::string proposedFile;
  bool confirm = true;  ///< The answer to questions: OK and Yes, or Cancel and No.

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void answer(QDialog& dialog);

  std::string startDirectory_;
  std::deque<std::function<void(QDialog&)>> actions_;
  std::vector<std::string> messages_;
};

/// The control (or action) with a number. Throws when there is none.
template <typename Control = QWidget>
Control& control(const QObject& window, int id) {
  auto* found = dynamic_cast<Control*>(window.findChild<QObject*>(QString::number(id)));
  if (found == nullptr) throw std::runtime_error("no control " + std::to_string(id));
  return *found;
}

/// Fails the test when the button is disabled.
void click(const QWidget& window, int id);
/// Replaces an edit's text by typing.
void type(const QWidget& window, int id, const std::string& text);
/// Of an edit, a label or a button.
std::string textOf(const QWidget& window, int id);
bool isChecked(const QWidget& window, int id);
bool isEnabled(const QWidget& window, int id);

/// Presses keys, such as "Ctrl+O" or "Esc", in a window.
void press(QWidget& window, const std::string& keys);

/// The items of a menu ("&File") as it opens: "-" for a separator, a disabled item in brackets,
/// "*" before a checked one.
std::vector<std::string> menuItems(QMainWindow& frame, const std::string& title);

void dropFiles(QWidget& window, const std::vector<std::string>& paths);

/// The widget as drawn, one pixel for each of its own, whatever the scale of the screen.
QImage picture(QWidget& widget);

/// Handles all waiting events, and deletes the windows that were closed.
void settle();

}  // namespace test
