/*
 * Carries out commands from other programs on the application's windows, inside the Qt event loop.
 * The socket notifier wakes OnMessagesWaiting, which lets the service dispatch, and commands then
 * arrive at the methods overridden from ControlTarget. Work that has to wait goes through Post
 * into one queue, and a single-shot timer takes it out piece by piece in RunNextPosted. The
 * queue's state also decides when the service's callback is enabled.
 */
#include "pxmedit/remote_control.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/classlib/message_box.h"
#include "pxmedit/resource.h"

namespace pxmedit {

using namespace classlib;
using dde::ViewAction;

namespace {

constexpr std::size_t maxPosted = 10000;
constexpr std::chrono::milliseconds retryInterval{100};

/// A message as a line of a list, which names the file that it is about.
std::string aboutFile(const std::string& path, std::string message) {
  // Each message has to fit on one line of the list, so its line breaks become spaces. The path is
  // put in front only when the message does not contain it already.
  std::ranges::replace(message, '\n', ' ');
  return message.find(path) != std::string::npos ? message : path + ": " + message;
}

void showProblems(const std::vector<std::string>& problems) {
  if (problems.size() == 1) return messageBox(problems.front());
  messageListBox(formatString(loadString(IDS_COMMAND_PROBLEMS), std::to_string(problems.size())),
                 problems);
}

}  // namespace

// The notifier needs the service's descriptor, so m_service must stay declared before m_notifier
// in the class.
RemoteControl::RemoteControl(CPxmeditApp& app)
    : m_app(app),
      m_service(ddeml::defaultDirectory(), *this),
      m_notifier(m_service.GetDescriptor(), QSocketNotifier::Read) {
  QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { OnMessagesWaiting(); });
  QObject::connect(&m_postTimer, &QTimer::timeout, [this] { RunNextPosted(); });
  m_postTimer.setSingleShot(true);
}

bool RemoteControl::Start() {
  if (m_service.StartService()) return true;
  if (m_service.GetLastError() == ddeml::DMLERR_NAME_TAKEN) return false;
  messageBox(formatString(loadString(IDS_NO_SERVICE),
                          ddeml::defaultDirectory() + ": " + m_service.GetSystemError().message()));
  return true;
}

void RemoteControl::OnMessagesWaiting() {
  if (!m_app.IsConverting()) return m_service.Dispatch();
  // Unread messages keep the socket readable, and the notifier would fire again and again during a
  // conversion. It is therefore switched off for one interval at a time.
  m_notifier.setEnabled(false);
  QTimer::singleShot(retryInterval, &m_notifier, [this] { m_notifier.setEnabled(true); });
}

void RemoteControl::BringToTop() {
  if (HasMainWindow()) m_app.GetMainWnd()->ActivateFrame();
  if (QWidget* dialog = QApplication::activeModalWidget()) {
    dialog->raise();
    dialog->activateWindow();
  }
}

bool RemoteControl::Open(const std::string& name) {
  bool opened = false;
  MessageGathering gathering;
  // `opened` stays false if the document's opening throws, as the assignment is then not reached.
  reportingExceptions([&] { opened = m_app.OpenDocumentFile(name) != nullptr; });
  for (std::string& message : gathering.Take()) {
    m_problems.push_back(aboutFile(documentPath(name), std::move(message)));
  }
  return opened;
}

// The client has its answer before any box comes up.
bool RemoteControl::Execute(std::string_view text) {
  m_problems.clear();
  const bool handled = dde::runCommands(text, *this);
  if (!m_problems.empty()) {
    // The exchange hands the list to the posted work and leaves m_problems empty, so the next
    // Execute can clear it without touching what is yet to be shown.
    Post([problems = std::exchange(m_problems, {})] { showProblems(problems); });
  }
  return handled;
}

bool RemoteControl::Queue(std::string text) {
  return Post([this, text = std::move(text)] { Execute(text); });
}

bool RemoteControl::ForEachNamedView(std::span<const std::string> names, ViewAction action) {
  CMDIFrameWnd& main = *m_app.GetMainWnd();
  bool acted = false;
  // No names means all child windows. The `|=` calls ActOn for each window even after one has
  // acted, and the result is false when nothing matched.
  if (names.empty()) {
    for (CMDIChildWnd* frame : main.GetChildren()) acted |= ActOn(*frame, action);
  }
  for (const std::string& name : names) {
    for (CMDIChildWnd* frame : main.FindChildren(documentPath(name)))
      acted |= ActOn(*frame, action);
  }
  return acted;
}

bool RemoteControl::ActOn(CMDIChildWnd& frame, ViewAction action) {
  if (action == ViewAction::ActivateViewFrame) {
    frame.ActivateFrame();
    return true;
  }
  // True here means that the work was queued, not that it is done. The QPointer turns null if the
  // window is deleted before its turn.
  return Post([window = QPointer(&frame), action] {
    if (!window || window->isHidden()) return;  // closed in the meantime
    if (action == ViewAction::CloseViewFrame) window->close();
    if (action == ViewAction::MinimizeViewFrame) window->showMinimized();
    if (action == ViewAction::RestoreViewFrame) window->showNormal();
  });
}

bool RemoteControl::PostLayoutCommand() {
  return Post([this] { m_app.GetMainWnd()->SendCommand(ID_PXM_LAYOUT); });
}

// Later messages wait for the posted work, or else a "close" would hit what a later "open" opened.
bool RemoteControl::Post(std::function<void()> work) {
  if (m_posted.size() >= maxPosted) return false;
  // Only the first piece in an empty queue starts the timer; RunNextPosted restarts it for those
  // behind.
  if (m_posted.empty()) {
    m_service.EnableCallback(false);
    m_postTimer.start(0);
  }
  m_posted.push_back(std::move(work));
  return true;
}

void RemoteControl::RunNextPosted() {
  if (QApplication::activeModalWidget() != nullptr || m_app.IsConverting() || !HasMainWindow()) {
    // The piece stays at the front and is tried again after the interval, with the callback
    // enabled for the length of the wait.
    m_service.EnableCallback(true);
    return m_postTimer.start(retryInterval);
  }
  // The piece leaves the queue, and the timer is set for the next, before the work runs. The work
  // may open a dialog with an event loop of its own or call Post again, and either must find the
  // queue in order.
  const std::function<void()> work = std::move(m_posted.front());
  m_posted.pop_front();
  m_service.EnableCallback(m_posted.empty());
  if (!m_posted.empty()) m_postTimer.start(0);
  work();
}

}  // namespace pxmedit
