#include "platform/classlib/document.h"

#include <QKeyEvent>

#include "platform/classlib/app.h"
#include "platform/classlib/child_frame.h"
#include "platform/dos/input_file.h"

namespace classlib {

bool CDocument::OnOpenDocument(const std::string& path) {
  if (const dos::InputFile file(path, dos::Mode::binary); !file) {
    m_app.ReportOpenFailure(path, file.error());
    return false;
  }
  m_pathName = path;
  m_app.AddToRecentFileList(path);
  return true;
}

CFormView::CFormView() {
  setAutoFillBackground(true);
  OnCommand(ID_FILE_CLOSE, [this] { GetParentFrame().close(); });
}

CMDIChildWnd& CFormView::GetParentFrame() const {
  return dynamic_cast<CMDIChildWnd&>(*parentWidget());
}

void CFormView::keyPressEvent(QKeyEvent* event) {
  if (!PressButtonOnEnter(*this, *event, IDOK)) QWidget::keyPressEvent(event);
}

}  // namespace classlib
