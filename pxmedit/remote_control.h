// The control service in the application: it listens in the event loop, and carries out commands.
// Whatever could pull a window from under a running command is posted, and waits until no dialog
// is up. During a conversion, everything waits. What goes wrong in one execute text is shown
// afterwards, in one box.
#pragma once

#include <QSocketNotifier>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "pxmedit/app.h"
#include "pxmedit/dde/service.h"

namespace pxmedit {

class RemoteControl : private dde::ControlTarget {
 public:
  explicit RemoteControl(CPxmeditApp& app);

  /// False when another instance of the program has the service. Any other failure is reported,
  /// and the program does without.
  bool Start();

 private:
  [[nodiscard]] bool HasMainWindow() const override { return m_app.GetMainWnd() != nullptr; }
  void BringToTop() override;
  bool Open(const std::string& name) override;
  bool ForEachNamedView(std::span<const std::string> names, dde::ViewAction action) override;
  bool PostLayoutCommand() override;
  bool Execute(std::string_view text) override;
  bool Queue(std::string text) override;

  void OnMessagesWaiting();
  bool ActOn(classlib::CMDIChildWnd& frame, dde::ViewAction action);
  bool Post(std::function<void()> work);
  void RunNextPosted();

  CPxmeditApp& m_app;
  dde::DdeService m_service;
  QSocketNotifier m_notifier;
  std::vector<std::string> m_problems;  // of the execute text that runs
  std::deque<std::function<void()>> m_posted;
  QTimer m_postTimer;
};

}  // namespace pxmedit
