// Message boxes and the wait cursor. A box without a caption takes the application's title.
#pragma once

#include <functional>
#include <string_view>

class QWidget;

namespace classlib {

/// The window that a new dialog belongs to: the dialog on top, else the main window, else none.
QWidget* dialogOwner();

/// An OK box for something that went wrong.
void messageBox(std::string_view text, std::string_view caption = {});

/// An OK box for news that is not bad.
void informationBox(std::string_view text, std::string_view caption = {});

/// An OK box for a failure that ends the program.
void stopBox(std::string_view text, std::string_view caption = {});

/// An OK and Cancel box. True on OK.
bool confirmBox(std::string_view text, std::string_view caption = {});

/// Does the work, and shows what it throws in a box: exceptions must not pass through Qt.
void reportingExceptions(const std::function<void()>& work);

/// Shows the wait cursor while it lives, except over message boxes.
class CWaitCursor {
 public:
  CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  ~CWaitCursor();
};

}  // namespace classlib
