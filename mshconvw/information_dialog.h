// Shows the statistics that the converter printed about a drawing.
#pragma once

#include <string>
#include <string_view>

#include "platform/classlib/dialog.h"

namespace mshconvw {

class CInformationDlg : public classlib::CDialog {
 public:
  CInformationDlg();

  void AppendText(std::string_view text) { m_text += text; }

 protected:
  void OnInitDialog() override;

 private:
  std::string m_text;
};

}  // namespace mshconvw
