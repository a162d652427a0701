// Message boxes and the wait cursor. A box without a caption takes the application's title.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace classlib {

/// The window that a new dialog belongs to: the dialog on top, else the main window, else none.
QWidget* dialogOwner();

/// An OK box for something that went wrong.
void messageBox(std::string_view text, std::string_view caption = {});

/// One OK box for many warnings: a heading over a list of them, which scrolls.
void messageListBox(std::string_view heading, std::span<const std::string> messages,
                    std::string_view caption = {});

/// While one lives, what `messageBox` is given is kept in it and not shown. The newest one keeps.
class MessageGathering {
 public:
  MessageGathering();
  MessageGathering(const MessageGathering&) = delete;
  MessageGathering& operator=(const MessageGathering&) = delete;
  ~MessageGathering();

  /// What came since it began or since the last call.
  std::vector<std::string> Take() { return std::exchange(m_messages, {}); }

 private:
  friend void messageBox(std::string_view text, std::string_view caption);

  MessageGathering* m_outer;
  std::vector<std::string> m_messages;
};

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
