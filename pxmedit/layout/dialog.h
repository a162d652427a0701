// The "PXM layout" dialog: the canvas, the list of items, the information box and the menus.
// It reads and writes no file; its caller adds the items and takes their places after OK.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/classlib/dialog.h"
#include "pxmedit/layout/layout_map.h"
#include "pxmedit/layout/resource.h"

class QActionGroup;
class QMenu;
class QMenuBar;

namespace layout {

class LayoutCanvas;

class LayoutDialog : public classlib::CDialog {
 public:
  explicit LayoutDialog(MenuChoices choices);

  void AddItem(LayoutItem item) { m_map.AddItem(std::move(item)); }
  /// 1 is the first that was added.
  [[nodiscard]] const LayoutItem& GetItem(std::size_t index) const { return m_map.items()[index]; }

  [[nodiscard]] MenuChoices GetChoices() const { return m_choices; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  bool event(QEvent* event) override;

 private:
  struct Command {
    int id;
    std::string_view text;
    std::string_view status{};
  };
  template <typename Value>
  struct Option {
    Command command;
    Value value;
  };

  QWidget* CreateInformationBox();
  void AddSortMenu(QMenuBar& bar);
  void AddGridMenu(QMenuBar& bar);
  void AddZoomMenu(QMenuBar& bar);
  void AddResolutionMenu(QMenuBar& bar);
  QAction* AddCommand(QMenu& menu, const Command& command, Handler handler);
  /// A command of a group of which one is checked, namely `current`.
  void AddChoice(QMenu& menu, QActionGroup& group, int& current, const Command& command,
                 Handler handler);

  void ShowInformation();
  void ShowSelection();
  void ShowChange();
  [[nodiscard]] Point TypedPosition() const;

  void OnListSelChange();
  void TakeTypedPosition();
  void OnSpin(Point step);

  MenuChoices m_choices;
  LayoutMap m_map;
  LayoutCanvas* m_canvas;
  QListWidget* m_list;
};

}  // namespace layout
