/*
 * Runs a private X server and drives the windows on it through xdotool. The constructor learns the
 * display's name, start() hands it to programs, and press() and type() first go through focus(),
 * which waits for the window. Windows are polled for, and one that does not come, go or take the
 * focus in time ends in an exception.
 */
#include "tests/support/display.h"

#include <csignal>
#include <stdexcept>
#include <utility>

#include "platform/dos/text.h"

namespace test {

Display::Display(const Sandbox& sandbox)
    : sandbox_(sandbox),
      server_(sandbox.start({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x960x24", "-nolisten",
                             "tcp", "-noreset"})) {
  // The server picks a free display number and prints it. Only the line end shows that the number
  // is complete; "99" and a line end become ":99".
  if (!eventually([this] { return server_.out().ends_with('\n'); })) {
    throw std::runtime_error("Xvfb did not start: " + server_.err());
  }
  name_ = ':' + std::string(dos::trim(server_.out()));
}

// Killed outright, the server would leave its socket behind.
Display::~Display() {
  server_.signal(SIGTERM);
  server_.wait();
}

Process Display::start(const Command& command, Launch launch) const {
  launch.environment["DISPLAY"] = name_;
  launch.environment["QT_QPA_PLATFORM"] = "xcb";
  // Without an address, the bus library tries to start a bus of its own, and leaks.
  launch.environment["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + sandbox_.path("no-bus");
  // Unlike the settings above, this one gives way to a value from the caller.
  launch.environment.try_emplace("XDG_RUNTIME_DIR", sandbox_.path());
  return sandbox_.start(command, std::move(launch));
}

Outcome Display::xdotool(Command words) const {
  words.insert(words.begin(), "xdotool");
  return start(words).wait();
}

std::string Display::find(const std::string& title) const {
  return std::string(dos::trim(
      xdotool({"search", "--onlyvisible", "--limit", "1", "--name", '^' + title + '$'}).out));
}

std::string Display::waitFor(const std::string& title) const {
  std::string window;
  if (!eventually([&] { return !(window = find(title)).empty(); })) {
    throw std::runtime_error("no window named " + title);
  }
  return window;
}

void Display::waitUntilGone(const std::string& title) const {
  if (!eventually([&] { return find(title).empty(); })) throw std::runtime_error(title + " stays");
}

// There is no window manager to do this. The window that was found may be one that is just going.
void Display::focus(const std::string& title) const {
  const auto focused = [&] {
    // The window is looked up anew on each attempt, so that a number that has gone stale is not
    // tried again.
    const std::string window = waitFor(title);
    return dos::trim(
               xdotool({"windowfocus", window, "sleep", "0.2", "getwindowfocus", "-f"}).out) ==
           window;
  };
  if (!eventually(focused)) throw std::runtime_error("no focus for " + title);
}

void Display::press(const std::string& title, const std::vector<std::string>& keys) const {
  focus(title);
  Command words{"key", "--delay", "100"};
  words.insert(words.end(), keys.begin(), keys.end());
  xdotool(std::move(words));
}

void Display::type(const std::string& title, const std::string& text) const {
  focus(title);
  // The "--" ends the options, so a text that begins with a dash is typed too.
  xdotool({"type", "--", text});
}

}  // namespace test
