/*
 * Flattens the command line into one list, choosing by each word's extension, in any case, whether
 * to copy it or to put a file's contents in its place. The helpers only append, so what a file
 * gives stands exactly where its name stood among the other words.
 */
#include "mshbind/word_list.h"

#include "mshbind/project.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace mshbind {
namespace {

using namespace toollib;

bool hasExtension(std::string_view word, std::string_view extension) {
  return dos::equalsIgnoreCase(pathExt(word).value_or(""), extension);
}

void appendArgumentFile(Context& context, std::string_view name, std::vector<std::string>& words) {
  const FilePtr file = fileOpen(context, name, OpenMode::readText);
  const Quietly untilTheEnd(context, errorMessages::eofAtLine);
  for (std::string_view line; !(line = fileGetRawLine(*file)).empty();) {
    dos::Scanner scanner(line);
    for (std::string_view word; scanner.read(word);) words.emplace_back(word);
  }
}

void appendProjectFile(Context& context, std::string_view name, std::vector<std::string>& words) {
  // A project a.prj with models m1 and m2 becomes -id a.prj m1 m2. The IDs are dropped here; only
  // the project's name is passed on.
  words.emplace_back("-id");
  words.emplace_back(name);
  for (ProjectEntry& entry : readProjectEntries(context, name)) {
    words.push_back(std::move(entry.model));
  }
}

}  // namespace

std::vector<std::string> expandWords(Context& context, dos::Arguments arguments) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& word = arguments[at];
    if (hasExtension(word, "arg")) {
      appendArgumentFile(context, word, words);
    } else if (hasExtension(word, "prj")) {
      appendProjectFile(context, word, words);
    } else {
      words.push_back(word);
      // The word after -id is taken at once, or a project name there would be expanded into a
      // second -id and its models. A final -id stands alone.
      if (dos::equalsIgnoreCase(word, "-id") && at + 1 < arguments.size()) {
        words.push_back(arguments[++at]);
      }
    }
  }
  return words;
}

}  // namespace mshbind
