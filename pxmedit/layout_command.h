// "PXM layout": takes the open textures and their palettes from the forms to the layout dialog,
// and their new origins back.
#pragma once

#include <optional>
#include <vector>

#include "platform/classlib/command_target.h"
#include "pxmedit/layout/resource.h"

namespace pxmedit {

class CPxmeditApp;
class CPxmeditView;

class LayoutCommand {
 public:
  explicit LayoutCommand(const CPxmeditApp& app) : m_app(app) {}

  void OnUpdatePxmLayout(classlib::CCmdUI& state);
  void OnPxmLayout();

 private:
  /// The forms of PXM files that are not to become 24 bits deep. None when a form is not valid.
  [[nodiscard]] std::optional<std::vector<CPxmeditView*>> ReadQualifyingViews() const;

  const CPxmeditApp& m_app;
  layout::MenuChoices m_choices;
  bool m_enabled = true;
};

}  // namespace pxmedit
