/*
 * Builds the layout dialog and keeps its canvas, list and information box in step with one
 * LayoutMap. User input changes the map first, and the ShowInformation, ShowSelection or
 * ShowChange that follows copies the new state to the controls. Menu commands are registered by
 * number, so the same handlers serve the menus and the start of the dialog. Items must be added
 * before OnInitDialog, which fills the list once; from then on list lines and draggable items are
 * matched by their order alone.
 */
#include "pxmedit/layout/dialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>

#include "platform/classlib/menu.h"
#include "platform/classlib/qt_text.h"
#include "platform/classlib/recent_files.h"
#include "platform/dos/scanner.h"
#include "pxmedit/layout/canvas.h"

namespace layout {

using namespace classlib;

namespace {

// Enough for the longest position that limited() lets through, -32768.
constexpr int positionDigits = 6;
constexpr int listDigits = 24;

/// An item's description is its path and a line of what it is. The box keeps its size, so that
/// the canvas stays where it is under the mouse; a long path is shortened to fit.
QString fitted(const QLabel& label, std::string_view description) {
  // Without a line break find() gives npos, which min turns into the length; the whole text is
  // then the path and the rest is empty.
  const std::size_t end = std::min(description.find('\n'), description.size());
  // Measures with the label's present font and width, so the result holds only until the label
  // changes size.
  const auto fits = [&label](std::string_view path) {
    return label.fontMetrics().horizontalAdvance(toQt(path)) <= label.width();
  };
  return toQt(shortenedPath(description.substr(0, end), fits)) + toQt(description.substr(end));
}

}  // namespace

// The canvas keeps a reference to m_map, which is declared before m_canvas and so exists by then.
// The two callbacks run only from mouse events, when the controls they write to have been made.
LayoutDialog::LayoutDialog(MenuChoices choices)
    : CDialog("PXM layout"),
      m_choices(choices),
      m_canvas(new LayoutCanvas(m_map, {.selected = [this] { ShowSelection(); },
                                        .moved = [this] { ShowInformation(); }})),
      m_list(ListBox(IDC_ITEM_LIST)) {
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setFixedWidth(fontMetrics().horizontalAdvance('0') * listDigits);
  m_list->setTextElideMode(Qt::ElideNone);  // a long name scrolls
  OnCommand(IDC_ITEM_LIST, [this] { OnListSelChange(); });

  QLayout* side = column({DefaultButton(IDOK, "OK"), PushButton(IDCANCEL, "Cancel"), m_list});
  QBoxLayout* upper = row({AddControl(IDC_CANVAS, m_canvas), side});
  // Extra room goes to the canvas; the list has a fixed width, and the information box below gets
  // no stretch.
  upper->setStretchFactor(m_canvas, 1);
  QBoxLayout* whole = column({upper, CreateInformationBox()});
  whole->setStretchFactor(upper, 1);
  setLayout(whole);

  auto* bar = new QMenuBar;
  AddSortMenu(*bar);
  AddGridMenu(*bar);
  AddZoomMenu(*bar);
  AddResolutionMenu(*bar);
  whole->setMenuBar(bar);
  resize(sizeHint());  // Qt would stop at two thirds of a small screen
}

QWidget* LayoutDialog::CreateInformationBox() {
  // The direction is a unit step, {1, 0} for X and {0, 1} for Y, so one handler serves both spin
  // buttons.
  const auto positionBox = [this](int editId, int spinId, Point direction) {
    QLineEdit* edit = Edit(editId, positionDigits);
    connect(edit, &QLineEdit::editingFinished, this, [this] { TakeTypedPosition(); });
    SpinButton* spin = Spin(spinId, Qt::Vertical, [this, direction](int step) {
      OnSpin({direction.x * step, direction.y * step});
    });
    spin->SetBuddy(edit);
    return row({edit, spin});
  };
  const auto sizeText = [this](int id) {
    QLabel* label = Label({}, id);
    label->setFixedWidth(fontMetrics().horizontalAdvance('0') * positionDigits);
    return label;
  };

  // A change of selection must not resize the canvas under the mouse.
  QLabel* description = Label({}, IDC_DESCRIPTION);
  // Ignored keeps a long path from asking for width, and the fixed height leaves room for both
  // lines even when only one is filled.
  description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  description->setFixedHeight(2 * fontMetrics().lineSpacing() + fontMetrics().descent());

  QLayout* numbers =
      row({Label("X:", IDC_X_LABEL), positionBox(IDC_PXMPOS_X, IDC_PXMPOS_X_SPIN, {1, 0}),
           Label("Y:", IDC_Y_LABEL), positionBox(IDC_PXMPOS_Y, IDC_PXMPOS_Y_SPIN, {0, 1}),
           Label("Width:", IDC_WIDTH_LABEL), sizeText(IDC_ITEM_WIDTH),
           Label("Height:", IDC_HEIGHT_LABEL), sizeText(IDC_ITEM_HEIGHT), stretch});
  return GroupBox("Information", column({description, numbers}), IDC_INFORMATION);
}

void LayoutDialog::AddSortMenu(QMenuBar& bar) {
  QMenu& menu = *bar.addMenu("&Sort");
  AddCommand(menu, {ID_SORT_TEXTURES, "&Textures", "Rearrange all textures"},
             [this] { RearrangeTextures(m_map); });
  AddCommand(menu, {ID_SORT_PALETTES, "&Palletes", "Rearrange all palettes(CLUT)"},
             [this] { RearrangePalettes(m_map); });
}

// One action group spans the menu and both submenus, so just one of the seven modes is checked. By
// their status texts, the first follows the mouse faithfully, the page modes align to texture page
// borders and the magnet modes to the nearest edge. A new mode moves nothing by itself; it takes
// effect at the next drop.
void LayoutDialog::AddGridMenu(QMenuBar& bar) {
  auto* group = new QActionGroup(this);
  const auto add = [&](QMenu& menu, SnapMode mode, const Command& command) {
    AddChoice(menu, *group, m_choices.grid, command, [this, mode] { m_canvas->SetSnapMode(mode); });
  };
  QMenu& menu = *bar.addMenu("&Grid");
  add(menu, SnapMode::none, {ID_GRID_NONE, "&None\tCtrl+N", "ﾏｳｽに忠実に移動"});
  QMenu& page = *menu.addMenu("&Texture page");
  add(page, SnapMode::pageXY, {ID_GRID_PAGE_XY, "XY", "ﾃｸｽﾁｬﾍﾟｰｼﾞ境界に X, Y 方向とも合わせる"});
  add(page, SnapMode::pageX, {ID_GRID_PAGE_X, "X", "ﾃｸｽﾁｬﾍﾟｰｼﾞ境界に X 方向だけ合わせる"});
  add(page, SnapMode::pageY, {ID_GRID_PAGE_Y, "Y", "ﾃｸｽﾁｬﾍﾟｰｼﾞ境界に Y 方向だけ合わせる"});
  QMenu& magnet = *menu.addMenu("&Magnet");
  add(magnet, SnapMode::magnetXY, {ID_GRID_MAGNET_XY, "XY", "最も近い辺に XY 方向とも合わせる"});
  add(magnet, SnapMode::magnetX, {ID_GRID_MAGNET_X, "X", "最も近い辺に X 方向だけ合わせる"});
  add(magnet, SnapMode::magnetY, {ID_GRID_MAGNET_Y, "Y", "最も近い辺に Y 方向だけ合わせる"});
}

void LayoutDialog::AddZoomMenu(QMenuBar& bar) {
  // The values are fractions: {1, 2} is half size, {3, 1} three times the size.
  static constexpr Option<Zoom> options[] = {
      {{ID_ZOOM_HALF, "1&/2"}, {1, 2}}, {{ID_ZOOM_1, "&1"}, {1, 1}}, {{ID_ZOOM_2, "&2"}, {2, 1}},
      {{ID_ZOOM_3, "&3"}, {3, 1}},      {{ID_ZOOM_4, "&4"}, {4, 1}}, {{ID_ZOOM_5, "&5"}, {5, 1}},
  };
  QMenu& menu = *bar.addMenu("&Zoom");
  auto* group = new QActionGroup(this);
  for (const Option<Zoom>& option : options) {
    AddChoice(menu, *group, m_choices.zoom, option.command,
              [this, zoom = option.value] { m_canvas->SetZoom(zoom); });
  }
}

void LayoutDialog::AddResolutionMenu(QMenuBar& bar) {
  // The third number is the count of buffers. Two of 240 lines, one below the other, take up the
  // same 480 lines as a single interlaced one.
  static constexpr Option<Resolution> options[] = {
      {{ID_RESOLUTION_256X240, "256x240", "Non-interlace"}, {256, 240, 2}},
      {{ID_RESOLUTION_320X240, "320x240", "Non-interlace"}, {320, 240, 2}},
      {{ID_RESOLUTION_512X240, "512x240", "Non-interlace"}, {512, 240, 2}},
      {{ID_RESOLUTION_640X240, "640x240", "Non-interlace"}, {640, 240, 2}},
      {{ID_RESOLUTION_256X480, "256x480", "Interlace"}, {256, 480, 1}},
      {{ID_RESOLUTION_320X480, "320x480", "Interlace"}, {320, 480, 1}},
      {{ID_RESOLUTION_512X480, "512x480", "Interlace"}, {512, 480, 1}},
      {{ID_RESOLUTION_640X480, "640x480", "Interlace"}, {640, 480, 1}},
  };
  QMenu& menu = *bar.addMenu("&Resolution");
  auto* group = new QActionGroup(this);
  for (const Option<Resolution>& option : options) {
    AddChoice(menu, *group, m_choices.resolution, option.command,
              [this, resolution = option.value] { m_map.SetResolution(resolution); });
  }
}

// Registers the handler under its number and adds a menu entry that runs it by that number. The
// handler only does its own work; the entry takes in typed numbers before it and refreshes the
// canvas and boxes after it.
QAction* LayoutDialog::AddCommand(QMenu& menu, const Command& command, Handler handler) {
  OnCommand(command.id, std::move(handler));
  QAction* action = addCommandAction(menu, command.id, command.text, [this, id = command.id] {
    // ShowChange rewrites the boxes, so a number typed but not yet taken would be lost without
    // this.
    TakeTypedPosition();  // a menu does not take the focus from the boxes
    RunCommand(id);
    ShowChange();
  });
  action->setStatusTip(toQt(command.status));
  return action;
}

// `current` is captured by reference and written at each choice, so it must outlive the action.
// The callers pass members of m_choices, which is how GetChoices comes to return the latest
// choice.
void LayoutDialog::AddChoice(QMenu& menu, QActionGroup& group, int& current, const Command& command,
                             Handler handler) {
  QAction* action = group.addAction(AddCommand(menu, command, std::move(handler)));
  applyState(*action, {.checked = command.id == current});
  connect(action, &QAction::triggered, this, [&current, id = command.id] { current = id; });
}

void LayoutDialog::OnInitDialog() {
  // Runs the handlers of the stored choices, so that the view, the map and the snap mode agree
  // with the check marks that AddChoice has set.
  for (const int id : {m_choices.zoom, m_choices.resolution, m_choices.grid}) RunCommand(id);
  for (const LayoutItem& item : m_map.draggable()) m_list->addItem(toQt(item.title));
  ShowInformation();
}

void LayoutDialog::OnOK() {
  // The last number typed may not have been taken yet.
  TakeTypedPosition();
  CDialog::OnOK();
}

// The menus' status texts belong in the main frame's status bar.
bool LayoutDialog::event(QEvent* event) {
  // Without a parent the tip is handled by the base class like other events.
  if (event->type() == QEvent::StatusTip && parent() != nullptr) {
    return QApplication::sendEvent(parent(), event);
  }
  if (event->type() == QEvent::Resize) ShowInformation();  // the path shortened anew
  return CDialog::event(event);
}

void LayoutDialog::ShowInformation() {
  const LayoutItem* item = m_map.singleSelection();
  // With none or several items selected an empty item stands in; the boxes are then cleared and
  // disabled.
  const LayoutItem shown = item != nullptr ? *item : LayoutItem{};
  // During a drag the item itself has not moved, so the distance is added here. Snapping happens
  // only at the drop, and the position may then still change.
  const Point position = shown.position + m_canvas->GetDragOffset();
  const auto text = [&](int value) { return item != nullptr ? QString::number(value) : QString(); };
  auto& description = GetDlgItem<QLabel>(IDC_DESCRIPTION);
  description.setText(fitted(description, shown.description));
  // Setting the text from code does not emit editingFinished, so this does not lead back to
  // TakeTypedPosition.
  GetDlgItem<QLineEdit>(IDC_PXMPOS_X).setText(text(position.x));
  GetDlgItem<QLineEdit>(IDC_PXMPOS_Y).setText(text(position.y));
  GetDlgItem<QLabel>(IDC_ITEM_WIDTH).setText(text(shown.width));
  GetDlgItem<QLabel>(IDC_ITEM_HEIGHT).setText(text(shown.height));
  EnableControls({IDC_PXMPOS_X, IDC_PXMPOS_X_SPIN, IDC_PXMPOS_Y, IDC_PXMPOS_Y_SPIN},
                 item != nullptr);
}

// Carries the map's selection to the list; OnListSelChange goes the other way.
void LayoutDialog::ShowSelection() {
  // With signals on, a line changed halfway through the loop could call OnListSelChange, which
  // would copy the unfinished list state back into the map.
  const QSignalBlocker quiet(m_list);
  const LayoutItem* single = m_map.singleSelection();
  int line = 0;
  for (const LayoutItem& item : m_map.draggable()) {
    // NoUpdate moves the current line without touching the selection, which the next line sets
    // item by item.
    if (&item == single) m_list->setCurrentRow(line, QItemSelectionModel::NoUpdate);
    m_list->item(line++)->setSelected(item.selected);
  }
  ShowInformation();
}

// For changes that leave the list right as it is, such as new positions or a selection made in the
// list itself.
void LayoutDialog::ShowChange() {
  m_canvas->Invalidate();
  ShowInformation();
}

Point LayoutDialog::TypedPosition() const {
  const auto number = [this](int id) {
    return dos::toLong(GetDlgItem<QLineEdit>(id).text().toStdString());
  };
  // A typed 40000 becomes 32767. Positions outside video memory are allowed here and show up as
  // conflicts.
  return limited({number(IDC_PXMPOS_X), number(IDC_PXMPOS_Y)});
}

void LayoutDialog::OnListSelChange() {
  int line = 0;
  for (LayoutItem& item : m_map.draggable()) item.selected = m_list->item(line++)->isSelected();
  ShowChange();
}

void LayoutDialog::TakeTypedPosition() {
  LayoutItem* item = m_map.singleSelection();
  // In a drag the boxes already include the distance. An item at 100 dragged by 20 shows 120;
  // taking that as its position would let the drop add 20 again and leave it at 140.
  if (item == nullptr || m_canvas->GetDragOffset() != Point{}) return;
  item->MoveTo(TypedPosition());
  ShowChange();
}

void LayoutDialog::OnSpin(Point step) {
  LayoutItem* item = m_map.singleSelection();
  // Steps from the typed numbers, not from the item's stored position, so an unfinished entry
  // counts. A target outside video memory is refused: from x = 1023 a step of +1 does nothing.
  const Point target = TypedPosition() + step;
  if (item == nullptr || !videoMemory.contains(target)) return;
  item->MoveTo(target);
  ShowChange();
}

}  // namespace layout
