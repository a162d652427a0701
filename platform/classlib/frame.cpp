#include "platform/classlib/frame.h"

#include <QAbstractEventDispatcher>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <utility>

#include "platform/classlib/app.h"
#include "platform/classlib/icons.h"
#include "platform/classlib/message_box.h"
#include "platform/classlib/qt_text.h"
#include "platform/classlib/status_bar.h"
#include "platform/dos/path.h"

namespace classlib {
namespace {

/// Moves the menus behind a separator to the right end of the bar.
class MenuBarStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    return hint == SH_DrawMenuBarSeparator ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
  }
};

/// "&1 name", for a list of files or windows in a menu.
std::string numberedItem(int index, std::string_view name) {
  constexpr int keyedItems = 9;
  std::string text = (index < keyedItems ? "&" : "") + std::to_string(index + 1) + ' ';
  for (const char c : name) text.append(c == '&' ? 2 : 1, c);
  return text;
}

/// The width of a text as a menu shows it: "&&" is one ampersand, and a single one only underlines.
int shownWidth(const QFontMetrics& metrics, std::string_view text) {
  const QString marked = toQt(text);
  QString shown;
  for (qsizetype i = 0; i < marked.size(); ++i) {
    if (marked[i] == '&' && ++i == marked.size()) break;
    shown += marked[i];
  }
  return metrics.horizontalAdvance(shown);
}

/// A menu sets its commands' keys in a column of their own, after the widest name. An item without
/// keys can take both columns without making the menu wider.
int commandsWidth(const QFontMetrics& metrics, std::span<const MenuItem> items) {
  int names = 0;
  int keys = 0;
  for (const MenuItem& item : items) {
    if (item.id == ID_FILE_MRU_FILE1) continue;
    const std::size_t tab = item.text.find('\t');
    names = std::max(names, shownWidth(metrics, item.text.substr(0, tab)));
    if (tab != std::string::npos)
      keys = std::max(keys, shownWidth(metrics, item.text.substr(tab + 1)));
  }
  return names + keys;
}

std::vector<std::string> localFiles(const QMimeData& data) {
  std::vector<std::string> paths;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  return paths;
}

}  // namespace

CMDIFrameWnd::CMDIFrameWnd(CWinApp& app) : m_app(app), m_client(new QMdiArea) {
  m_client->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  m_client->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(m_client);
  setAcceptDrops(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  auto* style = new MenuBarStyle;
  style->setParent(this);
  menuBar()->setStyle(style);
  connect(m_client, &QMdiArea::subWindowActivated, this, [this] { FollowActiveChild(); });

  OnCommand(ID_APP_EXIT, [this] { close(); });
  OnCommand(ID_WINDOW_CASCADE, [this] { m_client->cascadeSubWindows(); });
  OnCommand(ID_WINDOW_TILE, [this] { m_client->tileSubWindows(); });
  OnCommand(ID_WINDOW_ARRANGE, [this] { ArrangeIcons(); });
  OnCommand(ID_NEXT_PANE, [this] { m_client->activateNextSubWindow(); });
  OnCommand(ID_PREV_PANE, [this] { m_client->activatePreviousSubWindow(); });
}

// The documents go first, and quietly: Qt would report on them to a frame that is half gone.
CMDIFrameWnd::~CMDIFrameWnd() {
  m_client->disconnect(this);
  delete m_client;
}

void CMDIFrameWnd::LoadFrame(std::string_view title, FrameResources resources) {
  m_title = title;
  m_resources = std::move(resources);
  AddAccelerators(m_resources.accelerators);
  AddAccelerators(m_app.GetDocTemplate().resources.accelerators);
  FollowActiveChild();
  OnCreate();
}

std::vector<CCmdTarget*> CMDIFrameWnd::Route() {
  if (const CMDIChildWnd* child = GetActiveChild()) return {&child->GetView(), this, &m_app};
  return {this, &m_app};
}

CCmdUI CMDIFrameWnd::GetCommandState(int id) {
  CCmdUI state;
  for (CCmdTarget* target : Route()) {
    if (target->UpdateCommand(id, state)) return state;
  }
  return {.enabled = false};
}

bool CMDIFrameWnd::SendCommand(int id) {
  if (!GetCommandState(id).enabled) return false;
  for (CCmdTarget* target : Route()) {
    if (target->RunCommand(id)) return true;
  }
  return false;
}

void CMDIFrameWnd::SetMessageText(std::string_view text) {
  if (m_wndStatusBar != nullptr) m_wndStatusBar->SetText(text);
}

void CMDIFrameWnd::SetMessageText(int id) { SetMessageText(m_app.LoadString(id)); }

QWidget* CMDIFrameWnd::GetControlBar(int id) const {
  return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CMDIFrameWnd::AddChild(std::unique_ptr<CMDIChildWnd> child,
                            std::unique_ptr<CDocument> document, std::unique_ptr<CFormView> view) {
  child->setParent(m_client->viewport(), child->windowFlags());
  child->InitialUpdateFrame(std::move(document), std::move(view));
  // Like a cascade, so that the titles stay in sight; from the top again where room runs out.
  const int step = child->contentsMargins().top() + 1;
  const QSize spare = m_client->viewport()->size() - child->size();
  const int index = static_cast<int>(GetChildren().size());
  const auto offset = [&](int room) { return index % (std::max(room, 0) / step + 1) * step; };
  const QPoint place(offset(spare.width()), offset(spare.height()));

  CMDIChildWnd* added = child.release();
  if (const auto file = dos::fileId(added->GetDocument().GetPathName())) {
    m_childrenByFile.emplace(*file, added);
  }
  m_client->addSubWindow(added, added->windowFlags());
  added->move(place);
  added->ActivateFrame();
  FollowActiveChild();
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildren() const {
  std::vector<CMDIChildWnd*> frames;
  for (QMdiSubWindow* window : m_client->subWindowList(QMdiArea::CreationOrder)) {
    if (auto* child = dynamic_cast<CMDIChildWnd*>(window)) frames.push_back(child);
  }
  return frames;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::FindChildren(std::string_view path) {
  const std::optional<dos::FileId> file = dos::fileId(path);
  if (!file) return {};
  if (auto found = FindIndexedChildren(*file)) return *std::move(found);
  // The file is not open, or the table is out of date: a window has closed, or a file was
  // replaced and so is another file now.
  IndexChildren();
  return FindIndexedChildren(*file).value_or(std::vector<CMDIChildWnd*>{});
}

std::optional<std::vector<CMDIChildWnd*>> CMDIFrameWnd::FindIndexedChildren(
    dos::FileId file) const {
  std::vector<CMDIChildWnd*> found;
  const auto [first, last] = m_childrenByFile.equal_range(file);
  for (auto entry = first; entry != last; ++entry) {
    CMDIChildWnd* child = entry->second;
    if (child == nullptr || child->isHidden() ||
        dos::fileId(child->GetDocument().GetPathName()) != file) {
      return std::nullopt;
    }
    found.push_back(child);
  }
  if (found.empty()) return std::nullopt;
  return found;
}

void CMDIFrameWnd::IndexChildren() {
  m_childrenByFile.clear();
  for (CMDIChildWnd* child : GetChildren()) {
    if (child->isHidden()) continue;
    if (const auto file = dos::fileId(child->GetDocument().GetPathName())) {
      m_childrenByFile.emplace(*file, child);
    }
  }
}

CMDIChildWnd* CMDIFrameWnd::GetActiveChild() const {
  // Qt has no current window while the frame is minimised or has not been active yet.
  QMdiSubWindow* window = m_client->currentSubWindow();
  if (window == nullptr) {
    const auto windows = m_client->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (!windows.isEmpty()) window = windows.last();
  }
  return dynamic_cast<CMDIChildWnd*>(window);
}

void CMDIFrameWnd::ActivateFrame() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

void CMDIFrameWnd::OnDropFiles(const std::vector<std::string>& paths) {
  ActivateFrame();
  for (const std::string& path : paths) {
    reportingExceptions([&] { m_app.OpenDocumentFile(path); });
  }
}

void CMDIFrameWnd::CreateToolBar(std::span<const MenuItem> buttons) {
  QToolBar* bar = addToolBar("Toolbar");
  bar->setObjectName(QString::number(ID_VIEW_TOOLBAR));
  bar->setMovable(false);
  for (const MenuItem& button : buttons) {
    if (button.id == ID_SEPARATOR) {
      bar->addSeparator();
      continue;
    }
    QAction* action = AddAction(*bar, button);
    action->setIcon(commandIcon(button.id));
    const auto refresh = [this, action, id = button.id] {
      applyState(*action, GetCommandState(id));
    };
    refresh();
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, action,
            refresh);
  }
  AddBarCommand(ID_VIEW_TOOLBAR);
}

void CMDIFrameWnd::CreateStatusBar() {
  m_wndStatusBar = new CStatusBar(m_app.GetStrings());
  setStatusBar(m_wndStatusBar);
  SetMessageText(AFX_IDS_IDLEMESSAGE);
  AddBarCommand(ID_VIEW_STATUS_BAR);
}

void CMDIFrameWnd::AddBarCommand(int id) {
  QWidget* bar = GetControlBar(id);
  bar->show();
  OnCommand(
      id, [bar] { bar->setVisible(bar->isHidden()); },
      [bar](CCmdUI& state) { state.checked = !bar->isHidden(); });
}

QAction* CMDIFrameWnd::AddAction(QWidget& owner, const MenuItem& item) {
  QAction* action =
      addCommandAction(owner, item.id, item.text, [this, id = item.id] { SendCommand(id); });
  action->setStatusTip(toQt(m_app.LoadString(item.id)));
  return action;
}

void CMDIFrameWnd::AddAccelerators(std::span<const Accelerator> accelerators) {
  for (const Accelerator& accelerator : accelerators) {
    connect(new QShortcut(QKeySequence(toQt(accelerator.keys)), this), &QShortcut::activated, this,
            [this, id = accelerator.id] { SendCommand(id); });
  }
}

void CMDIFrameWnd::FollowActiveChild() {
  const CMDIChildWnd* child = GetActiveChild();
  setWindowTitle(child != nullptr ? toQt(m_title) + " - " + child->windowTitle() : toQt(m_title));
  SetMenus(child != nullptr ? m_app.GetDocTemplate().resources : m_resources);
}

void CMDIFrameWnd::SetMenus(const FrameResources& resources) {
  if (std::exchange(m_shownResources, &resources) == &resources) return;
  for (const QAction* action : menuBar()->actions()) {
    if (action->menu() != nullptr) action->menu()->deleteLater();  // its command may be running
  }
  menuBar()->clear();
  for (const Menu& source : resources.menus) {
    if (source.style == Menu::Style::atRight) menuBar()->addSeparator();
    QMenu* menu = menuBar()->addMenu(toQt(source.title));
    menu->setEnabled(source.style != Menu::Style::grayed);
    connect(menu, &QMenu::aboutToShow, this,
            [this, menu, &source] { FillMenu(*menu, source.items); });
  }
}

void CMDIFrameWnd::FillMenu(QMenu& menu, std::span<const MenuItem> items) {
  menu.clear();
  for (const MenuItem& item : items) {
    if (item.id == ID_SEPARATOR) {
      menu.addSeparator();
    } else if (item.id == ID_FILE_MRU_FILE1) {
      AddRecentFiles(menu, commandsWidth(menu.fontMetrics(), items));
    } else if (item.id == AFX_IDM_FIRST_MDICHILD) {
      AddWindowList(menu);
    } else {
      const CCmdUI state = GetCommandState(item.id);
      applyState(*AddAction(menu, item), state);
    }
  }
}

void CMDIFrameWnd::AddRecentFiles(QMenu& menu, int width) {
  const std::vector<std::string>& paths = m_app.GetRecentFiles();
  if (paths.empty()) menu.addAction("Recent File")->setEnabled(false);
  int index = 0;
  for (const std::string& path : paths) {
    const auto fits = [&](std::string_view shown) {
      return shownWidth(menu.fontMetrics(), numberedItem(index, shown)) <= width;
    };
    AddAction(menu, {ID_FILE_MRU_FILE1 + index, numberedItem(index, shortenedPath(path, fits))})
        ->setStatusTip(toQt(m_app.LoadString(ID_FILE_MRU_FILE1)));
    ++index;
  }
}

void CMDIFrameWnd::AddWindowList(QMenu& menu) {
  int index = 0;
  for (CMDIChildWnd* child : GetChildren()) {
    const std::string text = numberedItem(index, dos::pathBase(child->GetDocument().GetPathName()));
    QAction* action =
        addCommandAction(menu, AFX_IDM_FIRST_MDICHILD + index++, text, [frame = QPointer(child)] {
          if (frame) frame->ActivateFrame();
        });
    action->setStatusTip(toQt(m_app.LoadString(AFX_IDM_FIRST_MDICHILD)));
    applyState(*action, {.checked = child == GetActiveChild()});
  }
}

void CMDIFrameWnd::ArrangeIcons() {
  const QSize room = m_client->viewport()->size();
  QPoint next(0, room.height());
  for (CMDIChildWnd* child : GetChildren()) {
    if (!child->isMinimized()) continue;
    if (next.x() > 0 && next.x() + child->width() > room.width()) {
      next = {0, next.y() - child->height()};
    }
    child->move(next.x(), next.y() - child->height());
    next.rx() += child->width();
  }
}

bool CMDIFrameWnd::event(QEvent* event) {
  if (event->type() != QEvent::StatusTip) return QMainWindow::event(event);
  // Leaving a command's item gives an empty tip.
  const std::string tip = static_cast<QStatusTipEvent*>(event)->tip().toStdString();
  if (tip.empty()) {
    SetMessageText(AFX_IDS_IDLEMESSAGE);
  } else {
    SetMessageText(tip);
  }
  return true;
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event) {
  OnDestroy();
  QMainWindow::closeEvent(event);
}

void CMDIFrameWnd::dragEnterEvent(QDragEnterEvent* event) {
  if (localFiles(*event->mimeData()).empty()) return;
  event->setDropAction(Qt::CopyAction);  // after a move, the sender would delete the file
  event->accept();
}

void CMDIFrameWnd::dropEvent(QDropEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // The sender waits for the drop to end, and opening a file may put up a message.
  QTimer::singleShot(0, this,
                     [this, paths = localFiles(*event->mimeData())] { OnDropFiles(paths); });
}

}  // namespace classlib
