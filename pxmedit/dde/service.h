// The service "Pxmedit": its topic "System" tells about it, and its topic "control" takes commands.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "pxmedit/dde/server.h"

namespace dde {

inline constexpr std::string_view serviceName = "Pxmedit";
inline constexpr std::string_view controlTopic = "control";
/// Poking this item of the control topic brings the program to the top.
inline constexpr std::string_view raiseItem = "Raise";
/// Poking this item with an execute text hands its commands over: the poke is answered as soon as
/// they are taken, and they run when the program can. A second start sends its files so.
inline constexpr std::string_view queueItem = "Queue";

enum class ViewAction { CloseViewFrame, ActivateViewFrame, MinimizeViewFrame, RestoreViewFrame };

/// What the commands act on. None of these may throw.
class ControlTarget {
 public:
  virtual ~ControlTarget() = default;

  [[nodiscard]] virtual bool HasMainWindow() const = 0;
  virtual void BringToTop() = 0;

  // Each of these tells whether it did, or will do, anything.
  virtual bool Open(const std::string& name) = 0;
  /// Acts on the windows of the named documents, or without names on all.
  virtual bool ForEachNamedView(std::span<const std::string> names, ViewAction action) = 0;
  virtual bool PostLayoutCommand() = 0;

  /// Runs the commands of an execute text; see runCommands.
  virtual bool Execute(std::string_view text);
  /// Keeps an execute text, to run as soon as it can. False when it cannot keep it.
  virtual bool Queue(std::string text) = 0;
};

/// Runs the commands of an execute text up to its first syntax error, and tells whether any of
/// them did anything.
bool runCommands(std::string_view text, ControlTarget& target);

class DdeService : public CDDEServer {
 public:
  DdeService(std::string directory, ControlTarget& target);

  /// False when the name cannot be had; GetLastError() tells why.
  bool StartService();
  /// The destructor does as much.
  void StopService();

  bool OnDdeConnect(HSZ topic, HSZ service) override;
  HDDEDATA OnDdeWildConnect(Format format, HSZ topic, HSZ service) override;

 protected:
  std::unique_ptr<CDDEServerConv> OnDdeConnectConfirm(HSZ topic, HSZ service) override;

 private:
  void CreateSystemItems();

  ControlTarget& m_target;
  HSZ m_hszSystemTopic = 0;
  HSZ m_hszControlTopic = 0;
  HSZ m_hszServiceName = 0;
  std::map<HSZ, HDDEDATA> m_systemItems;
};

}  // namespace dde
