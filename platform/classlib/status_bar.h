// The main frame's status bar: a message pane and a pane for each lock key.
#pragma once

#include <QStatusBar>

#include <string_view>
#include <vector>

#include "platform/classlib/string_table.h"

class QLabel;

namespace classlib {

class CStatusBar : public QStatusBar {
 public:
  explicit CStatusBar(StringTable strings);

  /// Shown at once, also in the middle of long work.
  void SetText(std::string_view text);
  [[nodiscard]] std::string GetText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* m_message;
  std::vector<QLabel*> m_indicators;
};

}  // namespace classlib
