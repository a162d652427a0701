// Shows how far a conversion, or a run of them, has come, and lets the user abort it. While it is
// up, no other window of the program takes input.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/classlib/dialog.h"

namespace pxmedit {

class ProgressDialog : public classlib::CDialog {
 public:
  ProgressDialog();

  /// Abort sets the flag. Null for none.
  void SetAbortFlag(bool* flag) { m_abortFlag = flag; }

  void SetSourceText(std::string_view path);
  void SetDestinationText(std::string_view path);

  /// The rows to do in all, and those that earlier documents account for.
  void SetTotal(std::uint64_t rows) { m_total = rows; }
  void SetBase(std::uint64_t rows) { m_base = rows; }
  void SetProgress(std::uint64_t row);

 protected:
  void OnCancel() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* m_percent;
  QLabel* m_source;
  QLabel* m_destination;
  bool* m_abortFlag = nullptr;
  std::uint64_t m_total = 100;
  std::uint64_t m_base = 0;
  int m_lastPercent = 0;
};

}  // namespace pxmedit
