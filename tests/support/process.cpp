/*
 * Starts a program in a forked child and follows it from the parent. The constructor prepares the
 * input and the two pipes before the fork, and the child then turns itself into the program. The
 * parent gathers output through collect(), which never waits. wait() makes an Outcome or an
 * exception of the end; until it has done so, id_ names a child that the destructor must kill and
 * reap.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace test {
namespace {

constexpr int notStarted = 127;

/// Makes a pipe whose reading end never blocks, and returns its writing end.
dos::Descriptor makePipe(dos::Descriptor& readingEnd) {
  std::array<int, 2> ends{};
  if (::pipe2(ends.data(), O_CLOEXEC) != 0) throw std::system_error(dos::lastError());
  ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
  readingEnd = dos::Descriptor(ends[0]);
  return dos::Descriptor(ends[1]);
}

dos::Descriptor makeInput(const std::string& text) {
  // A file in memory holds the whole input before the program starts, so nobody has to feed it.
  // pwrite leaves the file position at 0, where the program begins to read.
  dos::Descriptor file(::memfd_create("input", MFD_CLOEXEC));
  if (::pwrite(file.get(), text.data(), text.size(), 0) < 0) {
    throw std::system_error(dos::lastError());
  }
  return file;
}

void drain(const dos::Descriptor& pipe, std::string& text) {
  std::array<char, 65536> block{};
  // An empty pipe gives -1 and a closed one 0; either ends the loop.
  for (ssize_t count = 0; (count = ::read(pipe.get(), block.data(), block.size())) > 0;) {
    text.append(block.data(), static_cast<std::size_t>(count));
  }
}

[[noreturn]] void becomeProgram(Command command, const Launch& launch, std::array<int, 3> streams) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  ::setsid();
  // The child leads a new session by now, so the terminal it opens can become its controlling one.
  if (!launch.terminal.empty()) streams.fill(::open(launch.terminal.c_str(), O_RDWR | O_CLOEXEC));
  for (int number = 0; number < 3; ++number) ::dup2(streams[number], number);

  const char* path = std::getenv("PATH");
  ::setenv("PATH", (QRV_BIN_DIR ":" + std::string(path ? path : "")).c_str(), 1);
  for (const auto& [name, value] : launch.environment) ::setenv(name.c_str(), value.c_str(), 1);
  if (launch.diskSpace) {
    const rlimit limit{*launch.diskSpace, *launch.diskSpace};
    // The signal would end the program at the limit. Ignored, which lasts through exec, it lets
    // the write fail with an error, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }

  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  if (::chdir(launch.directory.c_str()) == 0) ::execvp(arguments[0], arguments.data());
  ::_exit(notStarted);
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
  return stream << "status " << outcome.status << "\nout: " << outcome.out
                << "\nerr: " << outcome.err;
}

bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

Process::Process(const Command& command, const Launch& launch) : name_(command.at(0)) {
  const dos::Descriptor input = makeInput(launch.input);
  const dos::Descriptor output = makePipe(outPipe_);
  const dos::Descriptor errors = makePipe(errPipe_);
  id_ = ::fork();
  if (id_ < 0) throw std::system_error(dos::lastError());
  if (id_ == 0) becomeProgram(command, launch, {input.get(), output.get(), errors.get()});
}

Process::~Process() {
  if (id_ < 0) return;
  ::kill(-id_, SIGKILL);
  signal(SIGKILL);  // it may not have made its group yet
  ::waitpid(id_, nullptr, 0);
}

void Process::signal(int number) const {
  // After wait() the id is -1, and kill would take that for every process it may reach.
  if (id_ > 0) ::kill(id_, number);
}

void Process::collect() {
  drain(outPipe_, out_);
  drain(errPipe_, err_);
}

const std::string& Process::out() {
  collect();
  return out_;
}

const std::string& Process::err() {
  collect();
  return err_;
}

Outcome Process::wait() {
  int status = 0;
  const bool ended = eventually([&] {
    // Reading while waiting keeps a program that prints a lot from blocking on a full pipe.
    collect();
    return ::waitpid(id_, &status, WNOHANG) == id_;
  });
  // The program may have printed its last words between the reading and the check for its end.
  collect();
  if (!ended) throw std::runtime_error(name_ + " hangs:\n" + out_ + err_);
  // The child is reaped and its number may be given to another process, so the destructor must not
  // signal it, even when a throw follows.
  id_ = -1;

  // A sanitizer exits with 1, which many tests expect for reasons of their own.
  for (const char* mark : {"Sanitizer:", "runtime error:"}) {
    if (err_.find(mark) != std::string::npos) throw std::runtime_error(name_ + ":\n" + err_);
  }
  // A program ended by SIGTERM, which is 15, gives -15 and cannot be confused with an exit status.
  if (WIFSIGNALED(status)) return {-WTERMSIG(status), out_, err_};
  if (WEXITSTATUS(status) == notStarted) throw std::runtime_error(name_ + " not found\n" + err_);
  return {WEXITSTATUS(status), out_, err_};
}

}  // namespace test
