#include "platform/classlib/dialog.h"

#include <QKeyEvent>

#include <algorithm>

#include "platform/classlib/message_box.h"
#include "platform/classlib/qt_text.h"

namespace classlib {

int captionWidth(const QWidget& window) {
  QFont font = window.font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int button = metrics.height() * 3 / 2;  // the icon, and minimise, maximise and close
  return metrics.horizontalAdvance(window.windowTitle()) + 5 * button;
}

CDialog::CDialog(std::string_view caption) : QDialog(dialogOwner()) {
  setWindowTitle(toQt(caption));
  OnCommand(IDOK, [this] { OnOK(); });
  OnCommand(IDCANCEL, [this] { OnCancel(); });
}

bool CDialog::DoModal() {
  m_ended = false;
  OnInitDialog();
  // Qt would make the first button the default of a dialog that has none.
  const auto buttons = findChildren<QPushButton*>();
  if (std::ranges::none_of(buttons, &QPushButton::isDefault)) {
    for (QPushButton* button : buttons) button->setAutoDefault(false);
  }
  return (m_ended ? result() : exec()) == Accepted;
}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(true);
}

void CDialog::EndDialog(bool ok) {
  m_ended = true;
  done(ok ? Accepted : Rejected);
}

QBoxLayout* CDialog::OkCancelRow() {
  return row({stretch, DefaultButton(IDOK, "OK"), PushButton(IDCANCEL, "Cancel")});
}

void CDialog::keyPressEvent(QKeyEvent* event) {
  if (!PressButtonOnEnter(*this, *event, IDOK)) QDialog::keyPressEvent(event);
}

}  // namespace classlib
