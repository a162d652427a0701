#include "qrvcons/lib/inputhis.h"

#include <algorithm>

#include "qrvcons/lib/lineedit.h"
#include "qrvcons/lib/text.h"

namespace qrvcons {
namespace {

using key::control;

constexpr std::size_t historySize = 50;
constexpr std::size_t longestStoredLine = 509;
constexpr std::uint8_t endchars[] = {'\r', control('E'), control('X'), '\t', '\n', control('Y')};

}  // namespace

std::string LineInput::input_with_history(std::string_view prompt, Use use) {
  offset_ = 0;
  searchbuf_.clear();
  for (std::string line;;) {
    display_.dispf(prompt, offset_ == 0 ? dos::format("[%d]", hisnum_ + 1)
                                        : dos::format("[%d/%d]", hisnum_ + offset_ + 1, hisnum_));
    const std::uint8_t code =
        line_edit(keyboard_, display_, line, {longestLine, endchars, use == Use::boardLine});
    if (code < ' ' && code != '\r') {
      browse(code, line);
      display_.disps("\r\033[K");
      continue;
    }

    const bool accepted = code == '\r';
    const bool lists = accepted && !lines_.empty() && (line == "his" || line == "HIS");
    if (lists || use == Use::argument) display_.disps("\r\n");
    if (!lists) {
      if (!skipsp(line).empty()) put_history(line);
      return accepted ? line : std::string(1, static_cast<char>(code));
    }
    list();
    line.clear();
    offset_ = 0;
  }
}

void LineInput::browse(std::uint8_t code, std::string& line) {
  switch (code) {
    case control('E'):
      uphistory();
      line = get_hisory();
      break;
    case control('X'):
      downhistory();
      line = get_hisory();
      break;
    case '\t':
      upsearch(line);
      break;
    case '\n':
      downsearch(line);
      break;
    default:  // ^Y, which has emptied the line
      offset_ = 0;
  }
}

std::string LineInput::get_hisory() const {
  return lines_.empty() ? std::string() : lineAt(offset_).substr(0, longestLine);
}

void LineInput::search(int direction, std::string& line) {
  if (offset_ == 0) searchbuf_ = line;
  if (lines_.empty() || skipsp(searchbuf_).empty()) return;
  for (int at = wrapped(offset_ + direction);; at += direction) {
    if (lineAt(at).starts_with(searchbuf_)) {
      offset_ = at;
      line = lineAt(at).substr(0, longestLine);
      return;
    }
    if (direction == older ? at <= -hiscnt() : at >= -1) return;
  }
}

void LineInput::list() {
  std::int64_t number = hisnum_ - hiscnt();
  for (const std::string& line : lines_) display_.dispf("%4d: %s\n\r", ++number, line);
}

int LineInput::wrapped(int position) const {
  if (lines_.empty()) return 0;
  if (position < -hiscnt()) position += hiscnt();
  return position >= 0 ? position - hiscnt() : position;
}

const std::string& LineInput::lineAt(int position) const {
  return lines_[hiscnt() + std::min(position, -1)];
}

void LineInput::put_history(std::string_view text) {
  std::erase(lines_, text);
  lines_.emplace_back(text);
  ++hisnum_;
  if (lines_.size() > historySize) lines_.pop_front();
}

void LineInput::set_keyin_history(dos::InputFile& file) {
  for (std::string line; !(line = readLinePart(file, longestStoredLine)).empty();) {
    while (!line.empty() && static_cast<signed char>(line.back()) < ' ') line.pop_back();
    if (!line.empty()) put_history(line);
  }
}

void LineInput::dump_keyin_history(dos::Output& file) const {
  for (const std::string& line : lines_) file.print("%s\n", line);
}

}  // namespace qrvcons
