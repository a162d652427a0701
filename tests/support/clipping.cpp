/*
 * Compares the room that laid-out widgets have with the room their text needs. clippedTexts checks
 * the window itself, then walks its descendants: the general clipped() picks the overload for a
 * widget's class, while trees and lists also go to checks of their own. Widgets are only read, so
 * they must already have their final size. Findings gather in one vector, the window's first and
 * then the controls' in the order of the walk.
 */
#include "tests/support/clipping.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

#include "platform/classlib/dialog.h"

namespace test {
namespace {

/// The text as drawn: "&&" is one ampersand, and a single one only underlines the next letter.
QString shown(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The increment steps over an ampersand and the next character is kept, whatever it is:
    // "&Open" gives "Open" and "A && B" gives "A & B". An ampersand at the very end has nothing
    // after it, so the loop stops before reading past the text.
    if (text[i] == '&' && ++i == text.size()) break;
    plain += text[i];
  }
  return plain;
}

int widest(const QFontMetrics& metrics, const QString& text) {
  int width = 0;
  for (const QString& line : shown(text).split('\n')) {
    width = std::max(width, metrics.horizontalAdvance(line));
  }
  return width;
}

std::string describe(const QWidget& widget, const QString& text) {
  return std::string(widget.metaObject()->className()) + " \"" + text.toStdString() + "\", " +
         std::to_string(widget.width()) + " wide";
}

bool clipped(const QLabel& label) {
  if (label.text().isEmpty()) return false;
  // A wrapped label can trade width for height, so what counts is the height it needs at its
  // present width.
  if (label.wordWrap()) return label.heightForWidth(label.width()) > label.height();
  const QSize needed = label.minimumSizeHint();
  return label.width() < needed.width() || label.height() < needed.height();
}

bool clipped(const QPushButton& button) {
  const QStyle& style = *button.style();
  // What the button's size hint would be, without the style's least width.
  int needed = widest(button.fontMetrics(), button.text()) +
               style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
               2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  // An icon takes its own width and 4 pixels more: one of 16 adds 20 to what the text needs.
  if (!button.icon().isNull()) needed += button.iconSize().width() + 4;
  return button.width() < needed;
}

bool clipped(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  option.frame = box.hasFrame();
  // The arrow and the frame take part of the box, so the style says what is left for the text.
  // Only the current entry is measured; a longer one elsewhere in the list is not reported.
  const QRect field =
      box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  int needed = box.fontMetrics().horizontalAdvance(box.currentText());
  if (!box.itemIcon(box.currentIndex()).isNull()) needed += box.iconSize().width() + 4;
  return field.width() < needed;
}

/// Only what the user cannot scroll through: a field that shows a value and takes none.
bool clipped(const QLineEdit& edit) {
  if (edit.isEnabled() && !edit.isReadOnly()) return false;
  const QMargins margins = edit.textMargins();
  const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
  // With a width of 100, no margins and a frame of 2, the room is 100 - 4 - 4 = 92: a text of 92
  // fits and one of 93 is reported.
  const int room = edit.width() - margins.left() - margins.right() - 2 * frame - 4;
  return edit.fontMetrics().horizontalAdvance(edit.text()) > room;
}

void checkColumns(const QTreeView& view, std::vector<std::string>& found) {
  const QHeaderView& header = *view.header();
  const QAbstractItemView& cells = view;  // where measuring the cells is public
  if (view.model() == nullptr) return;
  for (int column = 0; column < header.count(); ++column) {
    if (header.isSectionHidden(column)) continue;
    const QString title = view.model()->headerData(column, Qt::Horizontal).toString();
    const int width = header.sectionSize(column);
    if (width < header.sectionSizeHint(column) ||
        (view.model()->hasChildren(view.rootIndex()) && width < cells.sizeHintForColumn(column))) {
      found.push_back("column \"" + title.toStdString() + "\", " + std::to_string(width) + " wide");
    }
  }
}

/// A list that cannot scroll sideways cuts what is wider than it.
void checkList(const QListView& view, std::vector<std::string>& found) {
  if (view.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || view.model() == nullptr) return;
  if (view.sizeHintForColumn(0) > view.viewport()->width()) found.push_back(describe(view, {}));
}

void checkWindow(const QWidget& window, std::vector<std::string>& found) {
  const QSize room = window.screen()->availableSize();
  if (window.frameGeometry().width() > room.width() ||
      window.frameGeometry().height() > room.height()) {
    found.push_back(describe(window, window.windowTitle()) + " is larger than the screen");
  }
  // A caption need not fit beyond nine tenths of the screen: where 1280 are available, a dialog
  // 1152 wide passes however long its caption is.
  if (qobject_cast<const QDialog*>(&window) != nullptr &&
      window.width() < std::min(classlib::captionWidth(window), room.width() * 9 / 10)) {
    found.push_back(describe(window, window.windowTitle()) + " caption");
  }
}

bool clipped(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return clipped(*label);
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) return clipped(*button);
  if (const auto* box = qobject_cast<const QComboBox*>(&widget)) return clipped(*box);
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return clipped(*edit);
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    return !group->title().isEmpty() && group->width() < group->minimumSizeHint().width();
  }
  const bool labelled = qobject_cast<const QCheckBox*>(&widget) != nullptr ||
                        qobject_cast<const QRadioButton*>(&widget) != nullptr;
  return labelled && widget.width() < widget.sizeHint().width();
}

QString textOf(const QWidget& widget) {
  // A property that the class lacks gives an invalid value, so the first one it has wins: a combo
  // box has no "text" or "title" and reports its "currentText".
  for (const char* property : {"text", "title", "currentText"}) {
    const QVariant value = widget.property(property);
    if (value.isValid()) return value.toString();
  }
  return {};
}

}  // namespace

std::vector<std::string> clippedTexts(const QWidget& window) {
  std::vector<std::string> found;
  if (window.isWindow()) checkWindow(window, found);
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    // Dialogs that belong to this window are windows themselves and are left out. isVisibleTo asks
    // whether the widget would show along with the window, so the check also works before the
    // window is shown.
    if (widget->window() != &window || !widget->isVisibleTo(&window)) continue;
    if (clipped(*widget)) found.push_back(describe(*widget, textOf(*widget)));
    if (const auto* tree = qobject_cast<const QTreeView*>(widget)) checkColumns(*tree, found);
    if (const auto* list = qobject_cast<const QListView*>(widget)) checkList(*list, found);
  }
  return found;
}

}  // namespace test
