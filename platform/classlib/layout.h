// Rows, columns and grids of controls, written as nested lists. The Tab key follows the lists.
#pragma once

#include <initializer_list>
#include <variant>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QLayout;
class QWidget;

namespace classlib {

/// Empty room that takes what the controls do not need.
struct Stretch {};
inline constexpr Stretch stretch;

using Cell = std::variant<QWidget*, QLayout*, Stretch>;
using Cells = std::vector<Cell>;

QBoxLayout* row(const Cells& cells);
QBoxLayout* column(const Cells& cells);
QGridLayout* grid(std::initializer_list<Cells> rows);

}  // namespace classlib
