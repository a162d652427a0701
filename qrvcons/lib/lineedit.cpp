#include "qrvcons/lib/lineedit.h"

#include <algorithm>
#include <utility>

namespace qrvcons {
namespace {

using key::control;

constexpr std::uint8_t firstNonCharacter = 127;

constexpr std::pair<std::uint8_t, std::uint8_t> aliases[] = {
    {key::up, control('E')},    {key::down, control('X')}, {key::left, control('S')},
    {key::right, control('D')}, {key::del, control('G')},
};

std::uint8_t unalias(std::uint8_t code) {
  for (const auto& [special, plain] : aliases) {
    if (code == special) return plain;
  }
  return code;
}

/// A text and a cursor, with the screen kept in step.
class EditedLine {
 public:
  EditedLine(Display& display, std::string& text) : display_(display), text_(text) {
    moveTo(text.size());
  }

  /// False when the key is no editing key.
  bool edit(std::uint8_t code) {
    switch (code) {
      case control('S'):
        if (cursor_ > 0) moveTo(cursor_ - 1);
        return true;
      case control('D'):
        if (cursor_ < text_.size()) moveTo(cursor_ + 1);
        return true;
      case control('A'):
        moveTo(0);
        return true;
      case control('F'):
        moveTo(text_.size());
        return true;
      case control('H'):
        if (cursor_ == 0) return true;
        moveTo(cursor_ - 1);
        [[fallthrough]];
      case control('G'):
        if (cursor_ < text_.size()) erase(1);
        return true;
      case control('Y'):
        moveTo(0);
        [[fallthrough]];
      case control('K'):
        erase(text_.size() - cursor_);
        return true;
      default:
        return false;
    }
  }

  void insert(char character) {
    text_.insert(cursor_, 1, character);
    const std::size_t behind = cursor_ + 1;
    moveTo(text_.size());
    moveTo(behind);
  }

 private:
  void moveTo(std::size_t position) {
    for (; cursor_ < position; ++cursor_) display_.dispch(text_[cursor_]);
    for (; cursor_ > position; --cursor_) display_.dispch('\b');
  }

  void erase(std::size_t count) {
    const std::string rest = text_.erase(cursor_, count).substr(cursor_) + std::string(count, ' ');
    display_.disps(rest + std::string(rest.size(), '\b'));
  }

  Display& display_;
  std::string& text_;
  std::size_t cursor_ = 0;
};

}  // namespace

std::uint8_t line_edit(Keyboard& keyboard, Display& display, std::string& line, EditRules rules) {
  EditedLine edited(display, line);
  for (;;) {
    const std::uint8_t code = unalias(keyboard.getkey());
    const bool handled = edited.edit(code);
    if (std::ranges::find(rules.endchars, code) != rules.endchars.end()) return code;
    if (handled) continue;

    if (code < ' ' || line.size() >= rules.max) {
      display.dispch('\a');
    } else if (code < firstNonCharacter) {
      edited.insert(static_cast<char>(code));
    }
    if (rules.specialKeysEnd && code >= firstNonCharacter) return code;
  }
}

}  // namespace qrvcons
