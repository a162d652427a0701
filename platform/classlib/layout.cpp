/*
 * Turns nested lists of cells into Qt layouts, adding the cells in the order written. A cell that
 * is neither a widget nor a layout is a stretch. The result has no parent yet: the caller sets it
 * on a window or nests it in another layout.
 */
#include "platform/classlib/layout.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace classlib {
namespace {

QBoxLayout* fill(QBoxLayout* box, const Cells& cells) {
  for (const Cell& cell : cells) {
    if (const auto* widget = std::get_if<QWidget*>(&cell)) {
      box->addWidget(*widget);
    } else if (const auto* layout = std::get_if<QLayout*>(&cell)) {
      box->addLayout(*layout);
    } else {
      box->addStretch();
    }
  }
  return box;
}

}  // namespace

QBoxLayout* row(const Cells& cells) { return fill(new QHBoxLayout, cells); }

QBoxLayout* column(const Cells& cells) { return fill(new QVBoxLayout, cells); }

QGridLayout* grid(std::initializer_list<Cells> rows) {
  auto* table = new QGridLayout;
  int y = 0;
  for (const Cells& cells : rows) {
    int x = 0;
    for (const Cell& cell : cells) {
      if (const auto* widget = std::get_if<QWidget*>(&cell)) {
        table->addWidget(*widget, y, x);
      } else if (const auto* layout = std::get_if<QLayout*>(&cell)) {
        table->addLayout(*layout, y, x);
      } else {
        // Adds no item but lets the whole column grow, in all rows. The cell still counts, so what
        // follows it lands one column further on.
        table->setColumnStretch(x, 1);
      }
      ++x;
    }
    ++y;
  }
  return table;
}

}  // namespace classlib
