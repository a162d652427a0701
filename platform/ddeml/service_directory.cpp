/*
 * Offers and finds services as Unix sockets in one private directory. The constructor makes, opens
 * and checks the directory and keeps a failure in m_error, which Listen and Connect look at before
 * they touch a socket. Both reach the socket files through the open directory and make their
 * sockets in socketAt. An inotify watch on the same directory tells TakeChanges which services
 * came and went.
 */
#include "platform/ddeml/service_directory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/dos/format.h"
#include "platform/dos/text.h"

namespace ddeml {
namespace {

constexpr int socketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

/// A new socket on which `call`, bind or connect, has succeeded.
dos::Descriptor socketAt(const std::string& path, int (*call)(int, const sockaddr*, socklen_t),
                         std::error_code& error) {
  sockaddr_un address{AF_UNIX, {}};
  // One byte is held back for the terminating zero. A copy shorter than the path means that it did
  // not fit, and a cut path would name another socket.
  if (path.copy(address.sun_path, sizeof address.sun_path - 1) < path.size()) {
    error = std::make_error_code(std::errc::filename_too_long);
    return {};
  }
  dos::Descriptor made(socket(AF_UNIX, SOCK_STREAM | socketFlags, 0));
  if (!made || call(made.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    error = dos::lastError();
    return {};
  }
  error.clear();
  return made;
}

}  // namespace

std::string defaultDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/' && access(runtime, W_OK) == 0) {
    return std::filesystem::path(runtime) / "quorvex";
  }
  return dos::format("/tmp/quorvex-%u", geteuid());
}

ServiceDirectory::ServiceDirectory(std::string path) : m_path(std::move(path)) {
  // The result does not matter, as the directory may exist already; the open and the checks below
  // decide.
  mkdir(m_path.c_str(), S_IRWXU);
  m_directory = dos::Descriptor(open(m_path.c_str(), O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!m_directory || fstat(m_directory.get(), &status) != 0) {
    m_error = dos::lastError();
  } else if (status.st_uid != geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    // Mode 0700 passes, while 0750 has group bits set and is refused.
    m_error = std::make_error_code(std::errc::permission_denied);
  } else {
    m_changes = dos::Descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    inotify_add_watch(m_changes.get(), m_path.c_str(), IN_CREATE | IN_DELETE);
  }
}

// By way of the open directory, whose own path may be too long for a socket's address.
std::string ServiceDirectory::SocketPath(std::string_view service) const {
  // With the directory open as 7, "Notes" gives "/proc/self/fd/7/notes". Names that differ only in
  // case share a socket.
  return dos::format("/proc/self/fd/%d/%s", m_directory.get(), dos::toLower(service));
}

dos::Descriptor ServiceDirectory::Listen(std::string_view service, std::error_code& error) const {
  error = m_error;
  if (error) return {};
  // Of two programs that start at once, the second finds the first one listening.
  flock(m_directory.get(), LOCK_EX);
  // A probe, whose socket closes at once. If it connects, the holder lives and the bind below
  // fails. If it is refused, the file is there but nobody listens, so the file is removed to make
  // way for the bind, which sets the error anew.
  socketAt(SocketPath(service), connect, error);
  if (error == std::errc::connection_refused) Remove(service);
  dos::Descriptor listener = socketAt(SocketPath(service), bind, error);
  // This has to come before the unlock: a socket that is bound but not yet listening refuses
  // callers, and another program would take it for a dead one and remove it.
  if (listener) listen(listener.get(), SOMAXCONN);
  flock(m_directory.get(), LOCK_UN);
  return listener;
}

void ServiceDirectory::Remove(std::string_view service) const {
  unlink(SocketPath(service).c_str());
}

dos::Descriptor ServiceDirectory::Connect(std::string_view service) const {
  std::error_code error;
  return m_error ? dos::Descriptor() : socketAt(SocketPath(service), connect, error);
}

std::vector<std::string> ServiceDirectory::Services() const {
  std::vector<std::string> services;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(m_path, error)) {
    services.push_back(entry.path().filename());
  }
  return services;
}

std::vector<ServiceDirectory::Change> ServiceDirectory::TakeChanges() const {
  std::array<char, 4096> buffer{};
  // With nothing to read the size is -1, and the loop does not run.
  const ssize_t size = read(m_changes.get(), buffer.data(), buffer.size());
  std::vector<Change> changes;
  for (ssize_t at = 0; at < size;) {
    inotify_event event{};
    // Copied out, because the buffer of chars need not be aligned for the struct.
    std::memcpy(&event, &buffer[at], sizeof event);
    at += sizeof event;
    // The length counts the zeros that pad the name, and the string stops at the first of them. An
    // event without a name has length 0 and is skipped.
    if (event.len > 0) changes.push_back({&buffer[at], (event.mask & IN_CREATE) != 0});
    at += event.len;
  }
  return changes;
}

dos::Descriptor acceptCaller(const dos::Descriptor& listener) {
  // On Linux an accepted socket does not inherit the listener's flags, so they are given again.
  return dos::Descriptor(accept4(listener.get(), nullptr, nullptr, socketFlags));
}

}  // namespace ddeml
