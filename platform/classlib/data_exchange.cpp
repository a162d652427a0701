#include "platform/classlib/data_exchange.h"

#include <QButtonGroup>

#include <cmath>
#include <optional>
#include <utility>

#include "platform/classlib/form.h"
#include "platform/classlib/message_box.h"
#include "platform/classlib/qt_text.h"
#include "platform/dos/format.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace classlib {
namespace {

/// The number that is all of the edit's text.
template <typename T>
std::optional<T> parse(const QLineEdit& edit) {
  const std::string text = edit.text().toStdString();
  dos::Scanner scanner(dos::trim(text));
  T value{};
  if (!scanner.read(value) || !scanner.rest().empty()) return std::nullopt;
  return value;
}

}  // namespace

std::int64_t CDataExchange::Integer(int id, std::int64_t value, std::int64_t min,
                                    std::int64_t max) {
  auto& edit = m_form.GetDlgItem<QLineEdit>(id);
  if (!m_save) {
    edit.setText(QString::number(value));
    return value;
  }
  const auto typed = parse<std::int64_t>(edit);
  if (typed && *typed >= min && *typed <= max) return *typed;
  Refuse(edit, std::to_string(value),
         dos::format("Please enter an integer between %d and %d.", min, max));
  return value;
}

void CDataExchange::Float(int id, float& value, const std::function<std::string(float)>& show) {
  auto& edit = m_form.GetDlgItem<QLineEdit>(id);
  if (!m_save) {
    edit.setText(toQt(show(value)));
  } else if (const auto typed = parse<float>(edit); typed && std::isfinite(*typed)) {
    value = *typed;
  } else {
    Refuse(edit, show(value), "Please enter a number.");
  }
}

void CDataExchange::Text(int id, std::string& value) {
  auto& edit = m_form.GetDlgItem<QLineEdit>(id);
  if (m_save) {
    value = edit.text().toStdString();
  } else {
    edit.setText(toQt(value));
  }
}

void CDataExchange::Check(int id, bool& value) {
  auto& box = m_form.GetDlgItem<QCheckBox>(id);
  if (m_save) {
    value = box.isChecked();
  } else {
    box.setChecked(value);
  }
}

void CDataExchange::Radio(int firstId, int& index) {
  const QButtonGroup& group = *m_form.GetDlgItem<QAbstractButton>(firstId).group();
  if (m_save) {
    index = group.checkedId();
  } else if (QAbstractButton* button = group.button(index)) {
    button->setChecked(true);
  }
}

void CDataExchange::ListIndex(int id, int& index) {
  auto& list = m_form.GetDlgItem<QComboBox>(id);
  if (m_save) {
    index = list.currentIndex();
  } else {
    list.setCurrentIndex(index);
  }
}

void CDataExchange::Refuse(QLineEdit& edit, const std::string& lastGood, std::string complaint) {
  if (!edit.isEnabled() || edit.isReadOnly()) {
    edit.setText(toQt(lastGood));  // the user could not mend it
  } else if (m_refused == nullptr) {
    m_refused = &edit;
    m_complaint = std::move(complaint);
  }
}

bool CDataExchange::Finish() {
  if (m_refused == nullptr) return true;
  m_refused->setFocus();  // which also brings its document window to the front
  m_refused->selectAll();
  messageBox(m_complaint);
  return false;
}

}  // namespace classlib
