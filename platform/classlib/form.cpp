#include "platform/classlib/form.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

#include <utility>

#include "platform/classlib/qt_text.h"

namespace classlib {
namespace {

/// The Tab key stops at the chosen button of a group, and choosing by arrow key is a click.
class RadioButton : public QRadioButton {
 public:
  explicit RadioButton(const QString& text) : QRadioButton(text) {
    connect(this, &QRadioButton::toggled, this, [this] {
      for (QAbstractButton* button : group()->buttons()) {
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
      }
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QAbstractButton* before = group()->checkedButton();
    QRadioButton::keyPressEvent(event);
    if (group()->checkedButton() != before) group()->checkedButton()->click();
  }
};

}  // namespace

bool CForm::UpdateData(bool save) {
  CDataExchange exchange(*this, save);
  DoDataExchange(exchange);
  return exchange.Finish();
}

void CForm::EnableControls(std::initializer_list<int> ids, bool enable) const {
  for (const int id : ids) GetDlgItem(id).setEnabled(enable);
}

void CForm::SetReadOnly(int id, bool readOnly) const {
  auto& edit = GetDlgItem<QLineEdit>(id);
  edit.setReadOnly(readOnly);
  edit.setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
  QPalette palette;
  if (readOnly) palette.setBrush(QPalette::Base, palette.window());
  edit.setPalette(palette);
}

bool CForm::PressButtonOnEnter(const QWidget& window, const QKeyEvent& event, int fallback) {
  if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
  auto* pressed = qobject_cast<QPushButton*>(window.focusWidget());
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (pressed == nullptr && button->isDefault()) pressed = button;
  }
  if (pressed != nullptr) {
    pressed->click();
  } else {
    OnControl(fallback);
  }
  return true;
}

void CForm::Register(int id, QWidget* control) {
  if (id == IDC_STATIC) return;
  control->setObjectName(QString::number(id));
  m_controls[id] = control;
}

template <typename Button>
Button* CForm::AddButton(int id, std::string_view text) {
  auto* button = AddControl(id, new Button(toQt(text)));
  QObject::connect(button, &Button::clicked, button, [this, id] { OnControl(id); });
  return button;
}

QLabel* CForm::Label(std::string_view text, int id) {
  auto* label = AddControl(id, new QLabel(toQt(text)));
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLineEdit* CForm::Edit(int id, int digits) {
  auto* edit = AddControl(id, new QLineEdit);
  constexpr int frameDigits = 2;
  if (digits > 0) {
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(digits + frameDigits, '0')));
  }
  return edit;
}

QLineEdit* CForm::ReadOnlyEdit(int id, int digits) {
  QLineEdit* edit = Edit(id, digits);
  SetReadOnly(id, true);
  return edit;
}

QCheckBox* CForm::CheckBox(int id, std::string_view text) { return AddButton<QCheckBox>(id, text); }

Cells CForm::RadioButtons(std::initializer_list<Choice> choices) {
  Cells buttons;
  QButtonGroup* group = nullptr;
  for (const Choice& choice : choices) {
    auto* button = AddButton<RadioButton>(choice.id, choice.text);
    if (group == nullptr) group = new QButtonGroup(button);
    group->addButton(button, static_cast<int>(buttons.size()));
    buttons.emplace_back(button);
  }
  return buttons;
}

QPushButton* CForm::PushButton(int id, std::string_view text) {
  return AddButton<QPushButton>(id, text);
}

QPushButton* CForm::DefaultButton(int id, std::string_view text) {
  QPushButton* button = PushButton(id, text);
  button->setDefault(true);
  return button;
}

QGroupBox* CForm::GroupBox(std::string_view title, QLayout* content, int id) {
  auto* box = AddControl(id, new QGroupBox(toQt(title)));
  const int margin = box->fontMetrics().height() / 3;
  content->setContentsMargins(margin, margin, margin, margin);
  box->setLayout(content);
  return box;
}

QListWidget* CForm::ListBox(int id) {
  auto* list = AddControl(id, new QListWidget);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, id] { OnControl(id); });
  return list;
}

QComboBox* CForm::DropList(int id, std::span<const std::string_view> items) {
  auto* list = AddControl(id, new QComboBox);
  for (const std::string_view item : items) list->addItem(toQt(item));
  QObject::connect(list, &QComboBox::activated, list, [this, id] { OnControl(id); });
  return list;
}

SpinButton* CForm::Spin(int id, Qt::Orientation orientation, SpinButton::Handler handler) {
  return AddControl(id, new SpinButton(orientation, std::move(handler)));
}

}  // namespace classlib
