// What dialogs and form views share: controls that are made with a number and found by it, and
// the exchange of their values with member variables. A click on a button, check box or radio
// button, or a change of a list's selection by the user, runs the command of the control's number.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <initializer_list>
#include <map>
#include <span>
#include <string_view>

#include "platform/classlib/command_target.h"
#include "platform/classlib/data_exchange.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/layout.h"
#include "platform/classlib/spin_button.h"

namespace classlib {

class CForm : public CCmdTarget {
 public:
  /// Throws when the form has no such control.
  template <typename Control = QWidget>
  [[nodiscard]] Control& GetDlgItem(int id) const {
    return dynamic_cast<Control&>(*m_controls.at(id));
  }

  /// Reads the controls into the members (`save`), or writes the members to the controls.
  /// When a value is not valid, says so, gives that control the focus and returns false.
  bool UpdateData(bool save);

  void EnableControls(std::initializer_list<int> ids, bool enable) const;
  /// A read-only edit looks like the form around it, and the Tab key passes it by.
  void SetReadOnly(int id, bool readOnly) const;

  struct Choice {
    int id;
    std::string_view text;
  };

  // Each of these makes a control, which the caller puts into a layout.
  QLabel* Label(std::string_view text, int id = IDC_STATIC);
  /// Just wide enough for so many digits; with 0, as wide as the layout allows.
  QLineEdit* Edit(int id, int digits = 5);
  QLineEdit* ReadOnlyEdit(int id, int digits = 5);
  QCheckBox* CheckBox(int id, std::string_view text);
  /// One group, which the exchange knows by the number of its first button.
  Cells RadioButtons(std::initializer_list<Choice> choices);
  QPushButton* PushButton(int id, std::string_view text);
  /// The button that Enter presses.
  QPushButton* DefaultButton(int id, std::string_view text);
  QGroupBox* GroupBox(std::string_view title, QLayout* content, int id = IDC_STATIC);
  /// Block the list's signals to change its selection without running its command.
  QListWidget* ListBox(int id);
  QComboBox* DropList(int id, std::span<const std::string_view> items);
  SpinButton* Spin(int id, Qt::Orientation orientation, SpinButton::Handler handler);

  /// Gives a number to a control of any other kind.
  template <typename Control>
  Control* AddControl(int id, Control* control) {
    Register(id, control);
    return control;
  }

 protected:
  virtual void DoDataExchange(CDataExchange& /*exchange*/) {}

  /// Where a control's click goes.
  virtual void OnControl(int id) { RunCommand(id); }

  /// On Enter: presses the button with the focus, else the default button, else runs `fallback`.
  /// False for any other key.
  bool PressButtonOnEnter(const QWidget& window, const QKeyEvent& event, int fallback);

 private:
  void Register(int id, QWidget* control);
  template <typename Button>
  Button* AddButton(int id, std::string_view text);

  std::map<int, QWidget*> m_controls;
};

}  // namespace classlib
