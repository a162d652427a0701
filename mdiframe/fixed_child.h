// A document window that is exactly as large as its form, and cannot be sized or maximised.
#pragma once

#include "platform/classlib/child_frame.h"

namespace mdiframe {

class CMDIFixedChildWnd : public classlib::CMDIChildWnd {
 public:
  CMDIFixedChildWnd();

  void InitialUpdateFrame(std::unique_ptr<classlib::CDocument> document,
                          std::unique_ptr<classlib::CFormView> view) override;
};

}  // namespace mdiframe
