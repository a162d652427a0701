// A dialog box. A derived class makes its controls in its constructor and hands them to
// setLayout(). Enter and button IDOK are OnOK; Esc, the close box and IDCANCEL are OnCancel.
#pragma once

#include <QDialog>

#include <string_view>

#include "platform/classlib/form.h"

namespace classlib {

/// How wide a window must be for the desktop to show its caption whole beside the title bar's
/// buttons. The desktop draws the bar in a font of its own, so this leaves some room to spare.
int captionWidth(const QWidget& window);

class CDialog : public QDialog, public CForm {
 public:
  /// It belongs to the window that is on top when it is made.
  explicit CDialog(std::string_view caption);

  /// Runs OnInitDialog, then the dialog. True when it ended with OK.
  bool DoModal();

  void accept() final { OnOK(); }
  void reject() final { OnCancel(); }

 protected:
  /// Writes the members to the controls.
  virtual void OnInitDialog() { UpdateData(false); }
  /// Reads the controls, and ends the dialog when they are valid.
  virtual void OnOK();
  virtual void OnCancel() { EndDialog(false); }

  /// Called from OnInitDialog, it keeps the dialog from being shown.
  void EndDialog(bool ok);

  /// "OK" and "Cancel", at the right.
  QBoxLayout* OkCancelRow();

  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool m_ended = false;
};

}  // namespace classlib
