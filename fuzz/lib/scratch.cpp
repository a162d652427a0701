/*
 * Gives fuzz entries a fresh directory for their files and runs programs with their output
 * dropped. The first writeFile makes that directory current, and run does not, so an entry writes
 * its files before it runs anything.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "fuzz/lib/entry.h"
#include "platform/dos/output_file.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::random_device random;
    // create_directory returns false for a name already there, so an existing directory is never
    // taken over.
    do {
      path_ = fs::temp_directory_path() / dos::format("qrv-fuzz-%08x", random());
    } while (!fs::create_directory(path_));
    fs::current_path(path_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

 private:
  fs::path path_;
};

class NoOutput final : public dos::Output {
 public:
  void write(std::string_view /*text*/) override {}
};

}  // namespace

void writeFile(std::string_view name, dos::ByteView content) {
  static const ScratchDirectory directory;
  dos::OutputFile file(name, dos::Mode::binary);
  file.write(content);
  if (!file.close()) std::abort();
}

void writeFiles(const std::vector<std::string_view>& names, dos::ByteView content) {
  for (const std::string_view& name : names) {
    // Compared by address, so a repeated name is not taken for the last. Once the content runs
    // out, the remaining files are written empty.
    const auto end = &name == &names.back() ? content.end() : std::ranges::find(content, '\f');
    writeFile(name, {content.begin(), end});
    content = {end == content.end() ? end : end + 1, content.end()};
  }
}

int run(const dos::Program& program, const std::vector<std::string>& arguments) {
  NoOutput nowhere;
  return program(arguments, {nowhere, nowhere});
}

}  // namespace fuzz
