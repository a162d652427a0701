// Where services are found: one socket for each, named for it in lower case, in a directory that
// only the user can enter.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/dos/descriptor.h"

namespace ddeml {

/// "quorvex" in $XDG_RUNTIME_DIR, or else "/tmp/quorvex-UID".
std::string defaultDirectory();

class ServiceDirectory {
 public:
  /// Makes the directory if need be. One that is another user's, or open to others, is not used.
  explicit ServiceDirectory(std::string path);

  /// A listening socket. It takes the place of one that a dead program left; while the name's
  /// holder lives, the error is "address in use".
  dos::Descriptor Listen(std::string_view service, std::error_code& error) const;
  /// To be called before the listening socket is closed.
  void Remove(std::string_view service) const;

  [[nodiscard]] dos::Descriptor Connect(std::string_view service) const;
  [[nodiscard]] std::vector<std::string> Services() const;

  struct Change {
    std::string service;
    bool added;
  };

  /// Readable when there are changes to take.
  [[nodiscard]] int changeDescriptor() const { return m_changes.get(); }
  [[nodiscard]] std::vector<Change> TakeChanges() const;

 private:
  [[nodiscard]] std::string SocketPath(std::string_view service) const;

  std::string m_path;
  std::error_code m_error;
  dos::Descriptor m_directory;
  dos::Descriptor m_changes;
};

/// The next caller of a listening socket, if there is one.
dos::Descriptor acceptCaller(const dos::Descriptor& listener);

}  // namespace ddeml
