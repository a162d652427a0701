#include "platform/dos/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <vector>

#include "platform/dos/output_file.h"

namespace dos {
namespace {

/// A standard stream. It is buffered only when it is standard output and nobody watches it.
class StandardStream final : public Output {
 public:
  /// `earlier` is flushed before each write, which keeps the two streams in order in one log.
  explicit StandardStream(int number, Output* earlier = nullptr)
      : file_(Descriptor(::fcntl(number, F_DUPFD_CLOEXEC, STDERR_FILENO + 1)), Mode::binary),
        earlier_(earlier),
        buffered_(number == STDOUT_FILENO && ::isatty(number) == 0) {}

  void write(std::string_view text) override {
    if (earlier_) earlier_->flush();
    file_.write(text);
    if (!buffered_) file_.flush();
  }

  bool flush() override { return file_.flush(); }
  [[nodiscard]] std::error_code error() const { return file_.error(); }

 private:
  OutputFile file_;
  Output* earlier_;
  bool buffered_;
};

}  // namespace

int runProgram(int argc, const char* const* argv, const Program& program) {
  std::signal(SIGXFSZ, SIG_IGN);  // a file size limit is a write error like any other
  StandardStream out(STDOUT_FILENO);
  StandardStream err(STDERR_FILENO, &out);

  int status = 1;
  try {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    status = program(arguments, {out, err}) & 0xFF;
  } catch (const std::exception& failure) {
    err.print("%s: %s\n", argc > 0 ? argv[0] : "", failure.what());
  }
  if (out.flush()) return status;
  err.write(failureLine("standard output", out.error()));
  return status != 0 ? status : 1;
}

std::string failureLine(std::string_view name, std::error_code reason) {
  return format("%s: %s\n", name, reason.message());
}

std::string replacesInputLine(std::string_view output) {
  return format("%s: Output would replace an input\n", output);
}

}  // namespace dos
