// Runs one command and measures it from the inside, so that the time is the command's own and not
// that of whatever starts it and waits for it:
//
//     timed RESULT COMMAND
//
// A command of plain words is started directly; anything else goes to /bin/sh. The command's output
// goes where this program's goes, and its exit status is this program's. RESULT gets one line: the
// wall time in microseconds, the largest resident size, in KiB, of any one of its processes, and
// the page faults of all of them that needed no disk.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// What only a shell can do: quote, expand, redirect, join, assign.
constexpr const char* shellCharacters = "|&;<>()$`\\\"'*?[]#~=%{}!\t\n";

std::vector<std::string> wordsOf(const std::string& command) {
  std::vector<std::string> words;
  if (command.find_first_of(shellCharacters) != std::string::npos) {
    return {"/bin/sh", "-c", command};
  }
  std::size_t start = 0;
  while ((start = command.find_first_not_of(' ', start)) != std::string::npos) {
    const std::size_t end = command.find(' ', start);
    words.push_back(command.substr(start, end - start));
    start = end;
  }
  return words;
}

long long microsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: timed RESULT COMMAND\n", stderr);
    return 2;
  }
  std::vector<std::string> words = wordsOf(argv[2]);
  if (words.empty()) {
    std::fputs("timed: the command is empty\n", stderr);
    return 2;
  }
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const long long start = microsNow();
  pid_t child = 0;
  const int failed =
      posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
  if (failed != 0) {
    std::fprintf(stderr, "timed: %s: %s\n", arguments[0], std::strerror(failed));
    return 127;
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("timed: wait4");
      return 127;
    }
  }
  const long long elapsed = microsNow() - start;

  std::FILE* result = std::fopen(argv[1], "w");
  if (result == nullptr ||
      std::fprintf(result, "%lld %ld %ld\n", elapsed, usage.ru_maxrss, usage.ru_minflt) < 0 ||
      std::fclose(result) != 0) {
    std::fprintf(stderr, "timed: %s: %s\n", argv[1], std::strerror(errno));
    return 127;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
