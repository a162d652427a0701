/*
 * Keeps a directory of its own for a test, with names resolved against it by path(). Files are
 * written and read there as plain bytes, and programs run with it as their working directory
 * unless the launch names one below it. run() and shell() both build on start(). Failures are
 * thrown, apart from those of the final removal.
 */
#include "tests/support/sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/dos/path.h"
#include "platform/dos/text.h"

namespace test {

namespace fs = std::filesystem;

// The temporary directory may be reached through a link. Its canonical path is the one a program
// gets when it asks where it is, so the two can be compared.
Sandbox::Sandbox() : root_(fs::canonical(fs::temp_directory_path()) / "qrv-XXXXXX") {
  if (!::mkdtemp(root_.data())) throw std::system_error(dos::lastError());
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::string Sandbox::path(std::string_view name) const {
  return name.empty() ? root_ : dos::joinPath(root_, name);
}

std::string Sandbox::write(std::string_view name, std::string_view content) const {
  const fs::path target = path(name);
  fs::create_directories(target.parent_path());
  // The flush comes before the test of the stream, or an error in writing the last bytes would
  // show only when the file closes, unnoticed.
  if (!(std::ofstream(target, std::ios::binary) << content << std::flush)) {
    throw std::runtime_error("cannot write " + target.native());
  }
  return target;
}

std::string Sandbox::write(std::string_view name, dos::ByteView content) const {
  return write(name, dos::asText(content));
}

std::string Sandbox::read(std::string_view name) const {
  const std::ifstream file(path(name), std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path(name));
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

dos::Bytes Sandbox::bytes(std::string_view name) const {
  const std::string content = read(name);
  return {content.begin(), content.end()};
}

std::string Sandbox::text(std::string_view name) const {
  std::string text;
  for (const char c : read(name)) {
    // Only a CR right before the LF goes: CR CR LF becomes CR LF, and a CR within a line stays.
    if (c == '\n' && text.ends_with('\r')) text.pop_back();
    text += c;
  }
  return text;
}

bool Sandbox::exists(std::string_view name) const { return fs::exists(path(name)); }

std::vector<std::string> Sandbox::files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    if (!entry.is_directory()) names.push_back(entry.path().lexically_relative(root_));
  }
  // Directories are walked in no particular order.
  std::sort(names.begin(), names.end());
  return names;
}

Process Sandbox::start(const Command& command, Launch launch) const {
  launch.directory = path(launch.directory);
  launch.environment.emplace("XDG_CONFIG_HOME", path("config"));
  return {command, launch};
}

Outcome Sandbox::run(const Command& command, Launch launch) const {
  return start(command, std::move(launch)).wait();
}

std::string Sandbox::shell(const std::string& command) const {
  // With these options the shell stops at the first command that fails, and a pipe fails when any
  // part of it does.
  Outcome outcome = run({"bash", "-e", "-o", "pipefail", "-c", command});
  if (outcome.status != 0) throw std::runtime_error(command + " failed:\n" + outcome.err);
  return std::move(outcome.out);
}

std::string sourcePath(std::string_view name) { return dos::joinPath(QRV_SOURCE_DIR, name); }

dos::Bytes hex(std::string_view digits) {
  dos::Bytes bytes;
  // Two digits go at a time, and the space before the next pair is trimmed: "1000 ff" gives the
  // bytes 0x10, 0x00 and 0xff. A single digit left at the end throws.
  for (digits = dos::trim(digits); !digits.empty(); digits = dos::trim(digits.substr(2))) {
    const std::string pair(digits.substr(0, 2));
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
  }
  return bytes;
}

}  // namespace test
