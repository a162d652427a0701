/*
 * Opens a picture by detecting its format, and converts or patches it with the parameters in m_src
 * and m_dst. Detection fills both, and the form may change them before a conversion.
 */
#include "pxmedit/document.h"

#include <QScopeGuard>

#include "platform/classlib/message_box.h"
#include "pxmedit/app.h"
#include "pxmedit/codecs/conversion.h"
#include "pxmedit/progress_dialog.h"

namespace pxmedit {
namespace {

void showMessage(std::string_view text) { classlib::messageBox(text); }

}  // namespace

CPxmeditDoc::CPxmeditDoc(CPxmeditApp& app) : CDocument(app), m_app(app) {}

bool CPxmeditDoc::OnOpenDocument(const std::string& path) {
  if (!CDocument::OnOpenDocument(path)) return false;
  const classlib::CWaitCursor wait;
  const codecs::Detection found = codecs::DetectSource(path, m_app.ForDetection(), showMessage);
  m_src = m_detected = found.source;
  m_dst = found.target;
  return found.accepted;
}

bool CPxmeditDoc::OnSaveDocument(const std::string& outputPath) {
  const classlib::CWaitCursor wait;
  ProgressDialog& progress = m_app.GetProgress();
  bool aborted = false;
  progress.SetAbortFlag(&aborted);
  // The dialog holds the address of a local variable, so the guard takes it back on each way out,
  // also after an exception.
  const QScopeGuard forgetFlag([&] { progress.SetAbortFlag(nullptr); });
  const auto setProgress = [&](int row) { progress.SetProgress(row); };
  const auto pump = [&] {
    // Messages are handled first, so that an Abort among them counts in this same call.
    CPxmeditApp::PumpMessages();
    return aborted;
  };
  return codecs::ConvertImage(GetPathName(), m_src, outputPath, m_dst,
                              {showMessage, setProgress, pump});
}

bool CPxmeditDoc::PatchPxmOrigins() {
  return codecs::PatchPxmOrigins(GetPathName(), m_dst, showMessage);
}

}  // namespace pxmedit
