#include "platform/dos/program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <string>
#include <vector>

#include "platform/dos/output_file.h"

namespace dos {
namespace {

/// A copy of `number` above the three standard descriptors, so that none of them is taken while
/// it is closed.
Descriptor highCopy(int number) {
  return Descriptor(::fcntl(number, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
}

/// A description of the stream's own, on which writes need not block, for a stream that can keep a
/// writer waiting: a pipe, a terminal or another device. The one that the shell shares keeps its
/// flags. None for a file, or when the system gives none.
Descriptor ownNonBlockingDescription(int number) {
  struct stat status {};
  if (::fstat(number, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
    return {};
  }
  const std::string path = "/proc/self/fd/" + std::to_string(number);
  const Descriptor opened(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return opened ? highCopy(opened.get()) : Descriptor();
}

/// A standard stream. It is buffered only when it is standard output and nobody watches it.
class StandardStream final : public Output, private Waiter {
 public:
  /// `earlier` is flushed before each write, which keeps the two streams in order in one log.
  explicit StandardStream(int number, Output* earlier = nullptr)
      : number_(number),
        file_(highCopy(number), Mode::binary),
        earlier_(earlier),
        buffered_(number == STDOUT_FILENO && ::isatty(number) == 0) {}

  void write(std::string_view text) override {
    try {
      if (earlier_) earlier_->flush();
      file_.write(text);
      if (!buffered_) file_.flush();
    } catch (const Dropped&) {
      // What is left goes when the other end takes it, or not at all.
    }
  }

  bool flush() override {
    try {
      return file_.flush();
    } catch (const Dropped&) {
      return false;
    }
  }

  [[nodiscard]] std::error_code error() const { return file_.error(); }

  void waitThrough(Waiter* waiter) override {
    if (waiter && !nonBlocking_ && file_.flush()) {
      if (Descriptor own = ownNonBlockingDescription(number_)) {
        file_ = OutputFile(std::move(own), Mode::binary, this);
        nonBlocking_ = true;
      }
    }
    waiter_ = waiter;
  }

  void stopWaiting() override { dropping_ = true; }

 private:
  /// Ends a write that would have to wait once waiting has stopped.
  struct Dropped {};

  void await(int descriptor, short events) override {
    if (dropping_) throw Dropped{};
    if (waiter_) return waiter_->await(descriptor, events);
    pollfd ready{descriptor, events, 0};
    ::poll(&ready, 1, -1);
  }

  int number_;
  OutputFile file_;
  Output* earlier_;
  bool buffered_;
  bool nonBlocking_ = false;
  Waiter* waiter_ = nullptr;
  bool dropping_ = false;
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
