/*
 * Lays out a read-only text window and fills it when it opens. Text must be appended before
 * DoModal, because OnInitDialog moves it into the control.
 */
#include "mshconvw/information_dialog.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

#include <utility>

#include "mshconvw/resource.h"
#include "platform/classlib/qt_text.h"

namespace mshconvw {

using namespace classlib;

CInformationDlg::CInformationDlg() : CDialog("Information") {
  auto* text = AddControl(IDC_INFORMATION_TEXT, new QPlainTextEdit);
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const int characterWidth = text->fontMetrics().horizontalAdvance('0');
  // Tab stops every eight characters, measured in the fixed-width font, keep tabbed columns
  // aligned.
  text->setTabStopDistance(8 * characterWidth);
  setLayout(column({text, row({stretch, DefaultButton(IDCANCEL, "Close")})}));
  resize(90 * characterWidth, 24 * text->fontMetrics().height());
}

void CInformationDlg::OnInitDialog() {
  GetDlgItem<QPlainTextEdit>(IDC_INFORMATION_TEXT).setPlainText(toQt(std::exchange(m_text, {})));
}

}  // namespace mshconvw
