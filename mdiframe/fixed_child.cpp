/*
 * Drops the maximise button through the window flags, then freezes the size once the base class
 * has received the view, so that the size hint can reflect the form.
 */
#include "mdiframe/fixed_child.h"

#include <utility>

namespace mdiframe {

CMDIFixedChildWnd::CMDIFixedChildWnd() {
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
}

void CMDIFixedChildWnd::InitialUpdateFrame(std::unique_ptr<classlib::CDocument> document,
                                           std::unique_ptr<classlib::CFormView> view) {
  CMDIChildWnd::InitialUpdateFrame(std::move(document), std::move(view));
  setFixedSize(sizeHint());
}

}  // namespace mdiframe
