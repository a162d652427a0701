// Reading a line from the user, with the last 50 lines to step through, search and list.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/dos/input_file.h"
#include "qrvcons/lib/display.h"
#include "qrvcons/lib/keyin.h"

namespace qrvcons {

class LineInput {
 public:
  static constexpr std::size_t longestLine = 63;

  enum class Use {
    argument,   ///< Return starts a new line on the screen.
    boardLine,  ///< It does not, and a function key ends the input and is returned alone.
  };

  LineInput(Keyboard& keyboard, Display& display) : keyboard_(keyboard), display_(display) {}

  /// The prompt's one "%s" receives the position in the history.
  std::string input_with_history(std::string_view prompt, Use use);
  std::string consgets(std::string_view prompt) {
    return input_with_history(prompt, Use::argument);
  }

  void set_keyin_history(dos::InputFile& file);
  void dump_keyin_history(dos::Output& file) const;

 private:
  static constexpr int older = -1;
  static constexpr int newer = 1;

  void put_history(std::string_view text);
  void browse(std::uint8_t code, std::string& line);
  void uphistory() { offset_ = wrapped(offset_ + older); }
  void downhistory() { offset_ = wrapped(offset_ + newer); }
  [[nodiscard]] std::string get_hisory() const;
  void upsearch(std::string& line) { search(older, line); }
  void downsearch(std::string& line) { search(newer, line); }
  void search(int direction, std::string& line);
  void list();
  [[nodiscard]] int hiscnt() const { return static_cast<int>(lines_.size()); }
  [[nodiscard]] int wrapped(int position) const;
  [[nodiscard]] const std::string& lineAt(int position) const;

  Keyboard& keyboard_;
  Display& display_;
  std::deque<std::string> lines_;  // oldest first
  std::int64_t hisnum_ = 0;        // the newest line's number
  int offset_ = 0;                 // 0 is the line being typed, -1 the newest
  std::string searchbuf_;
};

}  // namespace qrvcons
