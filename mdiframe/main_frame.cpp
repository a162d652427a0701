/*
 * Builds the menus and accelerators of a main frame from common pieces and a program's MenuExtras,
 * and brings the frame up. The menu builders return plain values, which mainFrameResources() and
 * documentResources() combine for the two states of the frame. showMainFrame() loads these, fills
 * in the frame's defaults from the string table, and only then restores the placement, which may
 * need them.
 */
#include "mdiframe/main_frame.h"

#include <utility>

#include "platform/classlib/app.h"
#include "platform/classlib/icons.h"
#include "platform/classlib/message_box.h"
#include "platform/dos/scanner.h"

namespace mdiframe {

using namespace classlib;

namespace {

using Items = std::vector<MenuItem>;

constexpr MenuItem separator;

constexpr MenuItem toolBarButtons[] = {
    {ID_FILE_NEW, "New"},     {ID_FILE_OPEN, "Open"},  {ID_FILE_SAVE, "Save"},    separator,
    {ID_EDIT_CUT, "Cut"},     {ID_EDIT_COPY, "Copy"},  {ID_EDIT_PASTE, "Paste"},  separator,
    {ID_FILE_PRINT, "Print"}, {ID_APP_ABOUT, "About"}, {ID_CONTEXT_HELP, "Help"},
};

/// The groups that are not empty, with separators between them.
Items grouped(std::initializer_list<Items> groups) {
  Items items;
  for (const Items& group : groups) {
    // An empty group adds neither items nor a separator. A File menu without settings gets two
    // separators, before the recent files and before Exit, and none is doubled.
    if (!items.empty() && !group.empty()) items.push_back(separator);
    items.insert(items.end(), group.begin(), group.end());
  }
  return items;
}

Menu fileMenu(const MenuExtras& extras, const Items& documentItems) {
  Items files{{ID_FILE_NEW, "&New\tCtrl+N"}, {ID_FILE_OPEN, "&Open...\tCtrl+O"}};
  // These join the group of New and Open without a separator. The main frame's own resources pass
  // none.
  files.insert(files.end(), documentItems.begin(), documentItems.end());
  return {"&File", grouped({files, extras.settings, Items{{ID_FILE_MRU_FILE1, {}}},
                            Items{{ID_APP_EXIT, "E&xit\tAlt+F4"}}})};
}

Menu editMenu() {
  return {"&Edit",
          {{ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
           separator,
           {ID_EDIT_CUT, "Cu&t\tCtrl+X"},
           {ID_EDIT_COPY, "&Copy\tCtrl+C"},
           {ID_EDIT_PASTE, "&Paste\tCtrl+V"}},
          Menu::Style::grayed};
}

Menu viewMenu() {
  return {"&View", {{ID_VIEW_TOOLBAR, "&Toolbar"}, {ID_VIEW_STATUS_BAR, "&Status Bar"}}};
}

Menu windowMenu(const MenuExtras& extras) {
  const Items arranging{{ID_WINDOW_NEW, "&New Window"},
                        {ID_WINDOW_CASCADE, "&Cascade"},
                        {ID_WINDOW_TILE, "&Tile"},
                        {ID_WINDOW_ARRANGE, "&Arrange Icons"}};
  // The entry with an empty text still makes its group non-empty, so a separator precedes it.
  return {"&Window", grouped({arranging, extras.window, Items{{AFX_IDM_FIRST_MDICHILD, {}}}})};
}

Menu helpMenu(const MenuExtras& extras) {
  return {"&Help",
          {{ID_HELP_INDEX, "&Contents"},
           {ID_HELP_USING, "&Help"},
           separator,
           {ID_APP_ABOUT, extras.about}},
          extras.helpStyle};
}

}  // namespace

// Each key named in a menu text is listed here, even Ctrl+S, whose item is only in the document's
// File menu. Undo, Cut, Copy and Paste have a second key each.
FrameResources mainFrameResources(const MenuExtras& extras) {
  return {{fileMenu(extras, {}), viewMenu(), helpMenu(extras)},
          {{"Ctrl+N", ID_FILE_NEW},
           {"Ctrl+O", ID_FILE_OPEN},
           {"Ctrl+S", ID_FILE_SAVE},
           {"Ctrl+Z", ID_EDIT_UNDO},
           {"Alt+Backspace", ID_EDIT_UNDO},
           {"Ctrl+X", ID_EDIT_CUT},
           {"Shift+Del", ID_EDIT_CUT},
           {"Ctrl+C", ID_EDIT_COPY},
           {"Ctrl+Ins", ID_EDIT_COPY},
           {"Ctrl+V", ID_EDIT_PASTE},
           {"Shift+Ins", ID_EDIT_PASTE},
           {"F6", ID_NEXT_PANE},
           {"Shift+F6", ID_PREV_PANE},
           {"Shift+F1", ID_CONTEXT_HELP},
           {"F1", ID_HELP},
           {"Alt+F4", ID_APP_EXIT}}};
}

FrameResources documentResources(const MenuExtras& extras) {
  Items items{
      {ID_FILE_CLOSE, "&Close"}, {ID_FILE_SAVE, "&Save\tCtrl+S"}, {ID_FILE_SAVE_AS, "Save &As..."}};
  // Extra items follow Save As directly, in the same group.
  items.insert(items.end(), extras.saving.begin(), extras.saving.end());
  return {{fileMenu(extras, items), editMenu(), viewMenu(), windowMenu(extras), helpMenu(extras)},
          {{"Esc", ID_FILE_CLOSE}}};
}

CMainFrame::CMainFrame(CWinApp& app, std::string caption, std::string greeting)
    : CContMDIFrameWnd(app), m_caption(std::move(caption)), m_greeting(std::move(greeting)) {}

// The bars are made here because RestorePlacement() needs them to exist.
void CMainFrame::OnCreate() {
  CreateToolBar(toolBarButtons);
  CreateStatusBar();
  informationBox(m_greeting, m_caption);
}

void showMainFrame(CWinApp& app, std::unique_ptr<CContMDIFrameWnd> frame,
                   const MenuExtras& extras) {
  frame->LoadFrame(app.LoadString(IDR_MAINFRAME), mainFrameResources(extras));
  const auto edge = [&](int id) { return dos::toLong(app.LoadString(id)); };
  // QRect counts its right and bottom coordinates as inside, while the strings give the edges just
  // past them. With left 100 and right 800 the call gets 100 and 799, which makes a width of 700.
  frame->m_rcDefault.setCoords(edge(IDS_DEFAULT_LEFT), edge(IDS_DEFAULT_TOP),
                               edge(IDS_DEFAULT_RIGHT) - 1, edge(IDS_DEFAULT_BOTTOM) - 1);
  frame->m_strDefaultDir = app.LoadString(IDS_DEFAULT_DIR);
  // Both defaults must be set by now, since a profile without a placement or directory falls back
  // on them.
  frame->ShowWindow(frame->RestorePlacement());
  // Comes last, as the move leaves `frame` empty.
  app.SetMainWnd(std::move(frame));
}

CAboutDlg::CAboutDlg(std::string_view caption, std::string_view text) : CDialog(caption) {
  QLabel* icon = Label({});
  // The icon's size follows the dialog's font, at three times its height.
  icon->setPixmap(applicationIcon().pixmap(fontMetrics().height() * 3));
  setLayout(column({row({icon, Label(text)}), row({stretch, DefaultButton(IDOK, "OK")})}));
  // Keeps the dialog at the size its layout asks for, so the user cannot resize it. The layout
  // must be set first, or layout() would return null.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace mdiframe
