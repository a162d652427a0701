// One pass over a form's controls, in either direction. Disabled and hidden controls take part.
// A value that is not valid leaves its member alone; the other members are still read, so that
// they agree with what the user sees.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

class QLineEdit;

namespace classlib {

class CForm;

class CDataExchange {
 public:
  CDataExchange(const CForm& form, bool save) : m_form(form), m_save(save) {}

  /// An edit that holds a whole number, by default any that the member can hold.
  template <std::integral T>
  void Number(int id, T& value, std::int64_t min = std::numeric_limits<T>::min(),
              std::int64_t max = std::numeric_limits<T>::max()) {
    value = static_cast<T>(Integer(id, value, min, max));
  }

  /// An edit that holds a finite number, which `show` turns into text.
  void Float(int id, float& value, const std::function<std::string(float)>& show);
  void Text(int id, std::string& value);
  void Check(int id, bool& value);
  /// The chosen button of the group that starts with `firstId`; -1 for none.
  void Radio(int firstId, int& index);
  void ListIndex(int id, int& index);

  /// Reports the first value that was not valid. True when there was none.
  bool Finish();

 private:
  std::int64_t Integer(int id, std::int64_t value, std::int64_t min, std::int64_t max);
  void Refuse(QLineEdit& edit, const std::string& lastGood, std::string complaint);

  const CForm& m_form;
  bool m_save;
  QLineEdit* m_refused = nullptr;
  std::string m_complaint;
};

}  // namespace classlib
