/*
 * Keeps a list of colour entries in step with the rows that show them, and three edits for the
 * current entry. AddEntry fills both before the dialog opens. Typed numbers reach an entry through
 * OnSelectionChange, which runs when the selection moves and at the start of a save, so that the
 * saved table includes the last edit.
 */
#include "mshconvw/undefined_color_dialog.h"

#include <QFontDatabase>

#include "mshconvw/resource.h"
#include "platform/classlib/message_box.h"
#include "platform/classlib/qt_text.h"
#include "platform/dos/output_file.h"
#include "platform/dos/program.h"
#include "platform/dos/scanner.h"
#include "platform/dos/staged_file.h"
#include "platform/dos/text.h"

namespace mshconvw {

using namespace classlib;

// The padding lines the columns up in the list's fixed-width font: number 7 with 255, 0 and 10
// gives "  7 255   0  10".
std::string CUndefinedColorDlg::Entry::text() const {
  return dos::format("%3s %3d %3d %3d", number, color.red, color.green, color.blue);
}

CUndefinedColorDlg::CUndefinedColorDlg(const CWinApp& app)
    : CDialog("Undefined colors"), m_app(app), m_list(ListBox(IDC_COLOR_LIST)) {
  m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setLayout(row(
      {m_list, column({grid({{Label("R"), Edit(IDC_ENTRY_RED, 3)},
                             {Label("G"), Edit(IDC_ENTRY_GREEN, 3)},
                             {Label("B"), Edit(IDC_ENTRY_BLUE, 3)}}),
                       PushButton(IDC_REFERENCE_COLOR, "Reference..."), stretch,
                       PushButton(IDC_SAVE_COLORS, "Save..."), PushButton(IDCANCEL, "Ignore")})}));
  OnCommand(IDC_COLOR_LIST, [this] { OnSelectionChange(); });
  OnCommand(IDC_REFERENCE_COLOR, [this] { OnReference(); });
  OnCommand(IDC_SAVE_COLORS, [this] { OnSave(); });
}

void CUndefinedColorDlg::AddEntry(std::string_view number, Rgb color) {
  // Entry and row are added together, so a row's index is also its entry's index. Repeated numbers
  // are not merged.
  m_entries.push_back({std::string(number), color});
  m_list->addItem(toQt(m_entries.back().text()));
}

void CUndefinedColorDlg::OnInitDialog() {
  // The edits are filled before the row is selected, because a selection change stores what they
  // hold in the current entry. There must be at least one entry, or at() throws.
  ShowEntry(0);
  m_list->setCurrentRow(0);
}

void CUndefinedColorDlg::DoDataExchange(CDataExchange& exchange) {
  exchange.Number(IDC_ENTRY_RED, m_edited.red);
  exchange.Number(IDC_ENTRY_GREEN, m_edited.green);
  exchange.Number(IDC_ENTRY_BLUE, m_edited.blue);
}

void CUndefinedColorDlg::SetEntry(int index, Rgb color) {
  m_entries.at(index).color = color;
  m_list->item(index)->setText(toQt(m_entries[index].text()));
}

void CUndefinedColorDlg::ShowEntry(int index) {
  m_current = index;
  m_edited = m_entries.at(index).color;
  UpdateData(false);
}

// Moving on never stops to complain: an edit gives the low 8 bits of whatever number it holds.
void CUndefinedColorDlg::OnSelectionChange() {
  const auto typed = [this](int id) {
    // The cast turns 300 into 44 and -1 into 255.
    return static_cast<std::uint8_t>(dos::toLong(GetDlgItem<QLineEdit>(id).text().toStdString()));
  };
  // The typed colour belongs to the old entry, so it is stored before ShowEntry moves m_current.
  SetEntry(m_current, {typed(IDC_ENTRY_RED), typed(IDC_ENTRY_GREEN), typed(IDC_ENTRY_BLUE)});
  const auto selected = m_list->selectedItems();
  ShowEntry(selected.isEmpty() ? m_current : m_list->row(selected.front()));
}

void CUndefinedColorDlg::OnReference() {
  if (const auto color = chooseColor()) {
    SetEntry(m_current, *color);
    // Refreshes the edits; otherwise the next selection change would write their old numbers over
    // the chosen colour.
    ShowEntry(m_current);
  }
}

void CUndefinedColorDlg::OnSave() {
  OnSelectionChange();
  CFileDialog dialog{CFileDialog::Kind::save, m_app.LoadString(IDS_COLOR_TABLE_SAVE_FILTER),
                     m_app.LoadString(IDS_COLOR_TABLE_EXTENSION)};
  if (!dialog.DoModal()) return;

  dos::StagedFile table(dialog.pathName, dos::Mode::text);
  dos::OutputFile& file = table.file();
  for (const Entry& entry : m_entries) file.print("%s\n", entry.text());
  // A failed close skips the commit and reports the file's own error.
  std::error_code error = file.close() ? table.commit() : file.error();
  if (error) messageBox(dos::trim(dos::commitFailureLines(dialog.pathName, table, error)));
}

}  // namespace mshconvw
