/*
 * Runs getopt over a private, writable copy of the words and sorts what it returns into options
 * and names, both in the order given.
 */
#include "platform/dos/options.h"

#include <unistd.h>

namespace dos {

// The scan lives in the C library's globals optind and optarg, so two must not run at once. With
// letters "o:", the words "-o out a -- -b" give option o with "out", and names "a" and "-b".
ParsedOptions getOptions(std::string_view program, Arguments arguments, std::string_view letters) {
  std::vector<std::string> words{std::string(program)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> vector;
  vector.reserve(words.size() + 1);
  for (std::string& word : words) vector.push_back(word.data());
  vector.push_back(nullptr);

  // A leading '-' has names returned in their place, whatever POSIXLY_CORRECT says.
  const std::string pattern = format("-%s", letters);
  constexpr int name = 1;
  const int count = static_cast<int>(words.size());

  ParsedOptions parsed;
  ::optind = 0;  // forgets an earlier scan
  for (int found = 0; (found = ::getopt(count, vector.data(), pattern.c_str())) != -1;) {
    if (found == name) {
      parsed.names.emplace_back(::optarg);
    } else if (found != '?') {
      parsed.options.push_back({static_cast<char>(found), ::optarg ? ::optarg : ""});
    }
  }
  parsed.names.insert(parsed.names.end(), words.begin() + ::optind, words.end());  // after "--"
  return parsed;
}

}  // namespace dos
