// The window of one document inside the main frame. It owns the document and its one view, and
// goes with them when it is closed.
#pragma once

#include <QMdiSubWindow>

#include <memory>

#include "platform/classlib/document.h"

namespace classlib {

class CMDIChildWnd : public QMdiSubWindow {
 public:
  CMDIChildWnd();

  /// Takes over an opened document and its view. The frame is in the main frame by then.
  virtual void InitialUpdateFrame(std::unique_ptr<CDocument> document,
                                  std::unique_ptr<CFormView> view);

  /// Brings it to the front, restored if it was minimised.
  void ActivateFrame();

  [[nodiscard]] CDocument& GetDocument() const { return *m_document; }
  [[nodiscard]] CFormView& GetView() const { return *m_view; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<CDocument> m_document;
  std::unique_ptr<CFormView> m_view;
};

}  // namespace classlib
