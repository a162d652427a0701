#include "platform/classlib/child_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>

#include <utility>

#include "platform/classlib/qt_text.h"
#include "platform/dos/path.h"

namespace classlib {

CMDIChildWnd::CMDIChildWnd() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(QApplication::windowIcon());
}

void CMDIChildWnd::InitialUpdateFrame(std::unique_ptr<CDocument> document,
                                      std::unique_ptr<CFormView> view) {
  m_document = std::move(document);
  m_view = std::move(view);
  setWidget(m_view.get());
  setWindowTitle(toQt(dos::pathBase(m_document->GetPathName())));
  m_view->OnInitialUpdate();
}

void CMDIChildWnd::ActivateFrame() {
  if (isMinimized()) showNormal();
  show();
  mdiArea()->setActiveSubWindow(this);
}

void CMDIChildWnd::closeEvent(QCloseEvent* event) {
  // While a dialog is up, the command that opened it may still be using this document.
  if (QApplication::activeModalWidget() != nullptr) {
    event->ignore();
  } else {
    QMdiSubWindow::closeEvent(event);
  }
}

}  // namespace classlib
