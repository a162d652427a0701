/*
 * Expands the command line in one pass, putting the words of each argument file where its name
 * stood. Those words are not examined again, which is why files do not nest. An unreadable file
 * does not stop the pass.
 */
#include "modelutil/common/argument_list.h"

#include "platform/dos/scanner.h"
#include "platform/dos/text_lines.h"

namespace modelutil {
namespace {

bool isArgumentFile(std::string_view word) {
  std::size_t at = word.find(".arg");
  if (at == std::string_view::npos) at = word.find(".ARG");
  // Only the first match counts: "a.arg.arg" is an ordinary word, since 1 + 4 is not 9.
  return !word.starts_with('-') && at != std::string_view::npos && at + 4 == word.size();
}

bool appendWords(std::vector<std::string>& items, std::string_view name) {
  dos::TextLines lines(name);
  while (const auto line = lines.next(dos::Skip::empty)) {
    dos::Scanner scanner(*line);
    for (std::string_view word; scanner.read(word) && !word.starts_with('#');) {
      items.emplace_back(word);
    }
  }
  // Words read before an error stay in the list.
  return !lines.file().error();
}

}  // namespace

ArgumentList expand_arg_files(dos::Arguments arguments, dos::Output& errors) {
  ArgumentList list;
  for (const std::string& word : arguments) {
    if (!isArgumentFile(word)) {
      list.items.push_back(word);
      continue;
    }
    list.files.push_back(word);
    if (!appendWords(list.items, word)) {
      errors.print("can't open %s\n", word);
      list.complete = false;
    }
  }
  return list;
}

}  // namespace modelutil
