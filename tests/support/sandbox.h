// A temporary directory to put files in and run real programs in. It goes when the test ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/byte_order.h"
#include "tests/support/process.h"

namespace test {

class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
  ~Sandbox();

  /// The absolute path of a name in the sandbox.
  [[nodiscard]] std::string path(std::string_view name = {}) const;

  /// Writes the bytes as they are, making directories as needed. Returns the absolute path.
  std::string write(std::string_view name, std::string_view content) const;
  std::string write(std::string_view name, dos::ByteView content) const;

  /// A file's bytes as they are. These three throw when it is missing.
  [[nodiscard]] std::string read(std::string_view name) const;
  [[nodiscard]] dos::Bytes bytes(std::string_view name) const;
  /// A text file, with LF for each CR LF.
  [[nodiscard]] std::string text(std::string_view name) const;

  [[nodiscard]] bool exists(std::string_view name) const;

  /// Every file in the sandbox by its relative path, sorted.
  [[nodiscard]] std::vector<std::string> files() const;

  /// Runs a program to its end, or starts it. Its settings go to "config" in the sandbox.
  Outcome run(const Command& command, Launch launch = {}) const;
  [[nodiscard]] Process start(const Command& command, Launch launch = {}) const;

  /// Runs a shell command that has to succeed, and returns its standard output.
  std::string shell(const std::string& command) const;

 private:
  std::string root_;
};

/// The absolute path of a file of the repository, such as "examples/crate.dxf".
std::string sourcePath(std::string_view name);

/// Bytes written as hexadecimal pairs; white space between the pairs is ignored.
dos::Bytes hex(std::string_view digits);

}  // namespace test
