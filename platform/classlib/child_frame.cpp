#include "platform/classlib/child_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>

#include <utility>

#include "platform/classlib/qt_text.h"
#include "platform/dos/path.h"

namespace classlib {
namespace {

/// The view itself, if it has no control that the Tab key stops at.
QWidget& firstTabStop(QWidget& view) {
  for (QWidget* next = view.nextInFocusChain(); next != &view; next = next->nextInFocusChain()) {
    const bool stops = (next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled();
    if (stops && view.isAncestorOf(next) && next->isVisibleTo(&view)) return *next;
  }
  return view;
}

}  // namespace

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
  // While the main frame is not active, Qt may leave the focus outside a form whose first control
  // is disabled. Another window would then come to the front when the frame becomes active.
  if (!isAncestorOf(window()->focusWidget())) firstTabStop(*m_view).setFocus();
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
