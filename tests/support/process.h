// A real program, started by a test, and what it left behind when it ended.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dos/descriptor.h"

namespace test {

/// A program and its arguments. The kit's own programs are found first, then those on the PATH.
using Command = std::vector<std::string>;

struct Launch {
  std::string directory;                           ///< Relative to the sandbox.
  std::map<std::string, std::string> environment;  ///< Added to the test's own.
  std::string input;                               ///< Standard input.
  std::string terminal;  ///< A pseudo-terminal to take for all three standard streams.
  std::optional<std::size_t> diskSpace;  ///< No file can grow beyond this many bytes.
};

struct Outcome {
  int status;  ///< The exit status, or minus the number of the signal that ended the program.
  std::string out;
  std::string err;
};

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome);

/// Long enough for anything that ends at all, on a busy machine under the sanitizers.
inline constexpr std::chrono::seconds patience{90};

/// Polls until the condition holds; false when patience runs out first.
bool eventually(const std::function<bool()>& condition);

/// A running program. It is killed if it is still there when this goes.
class Process {
 public:
  Process(const Command& command, const Launch& launch);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  [[nodiscard]] int id() const { return id_; }
  void signal(int number) const;

  /// What it has printed so far.
  const std::string& out();
  const std::string& err();

  /// Waits for its end. Throws when it hangs, or when a sanitizer stopped it.
  Outcome wait();

 private:
  void collect();

  std::string name_;
  int id_ = -1;
  dos::Descriptor outPipe_;
  dos::Descriptor errPipe_;
  std::string out_;
  std::string err_;
};

}  // namespace test
