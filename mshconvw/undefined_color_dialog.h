// Lists the DXF colour numbers that a conversion met, lets the user give each a colour, and saves
// the list as a colour table for the next conversion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/app.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/file_dialog.h"

namespace mshconvw {

class CUndefinedColorDlg : public classlib::CDialog {
 public:
  explicit CUndefinedColorDlg(const classlib::CWinApp& app);

  void AddEntry(std::string_view number, classlib::Rgb color);
  [[nodiscard]] bool HasEntries() const { return !m_entries.empty(); }

 protected:
  void OnInitDialog() override;
  void DoDataExchange(classlib::CDataExchange& exchange) override;

 private:
  struct Entry {
    /// Its row in the list, and its line in the file.
    [[nodiscard]] std::string text() const;

    std::string number;
    classlib::Rgb color;
  };

  void SetEntry(int index, classlib::Rgb color);
  void ShowEntry(int index);
  void OnSelectionChange();
  void OnReference();
  void OnSave();

  const classlib::CWinApp& m_app;
  QListWidget* m_list;
  std::vector<Entry> m_entries;
  int m_current = 0;  // the entry that the edits show
  classlib::Rgb m_edited;
};

}  // namespace mshconvw
