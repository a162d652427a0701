/*
 * Runs Qt windows inside the test process and answers their dialogs in the user's place. Toolkit
 * makes the application before the first test, and each WindowTest then watches all its events.
 * When a dialog is shown, eventFilter() schedules answer(), which runs inside the dialog's own
 * event loop and takes the next action queued by onDialog(). The free functions work controls by
 * their ids, and settle() lets pending events and deletions finish.
 */
#include "tests/support/windows.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <clocale>
#include <filesystem>
#include <optional>
#include <utility>

#include "tests/support/clipping.h"

namespace test {
namespace {

/// One QApplication serves all the tests of a process.
class Toolkit : public testing::Environment {
 public:
  void SetUp() override {
    // As large as the screen of the tests that start real programs.
    const std::string screen = home_.emplace().write(
        "screen.json", R"({"screens": [{"name": "test", "width": 1280, "height": 960}]})");
    // The platform, the settings and the use of the desktop's look are read when the application
    // is made, so they are all set before it.
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString("offscreen:configfile=" + screen));
    qputenv("QT_LOGGING_RULES", "default.warning=false");  // what the platform does not support
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home_->path()));
    QApplication::setDesktopSettingsAware(false);
    application_.emplace(argc_, &argv_);
    // The application takes the locale from the environment when it is made, which could turn the
    // decimal point into a comma.
    std::setlocale(LC_NUMERIC, "C");
  }

  void TearDown() override {
    // The application goes first, while the directory with its settings is still there.
    application_.reset();
    home_.reset();
  }

 private:
  // QApplication keeps referring to the count and the arguments, so they live here and are
  // declared before it.
  int argc_ = 1;
  std::string name_ = "test";
  char* argv_ = name_.data();
  std::optional<Sandbox> home_;
  std::optional<QApplication> application_;
};

// The test framework takes ownership and deletes the environment.
const testing::Environment* const toolkit = testing::AddGlobalTestEnvironment(new Toolkit);

}  // namespace

WindowTest::WindowTest() : startDirectory_(std::filesystem::current_path()) {
  std::filesystem::current_path(sandbox.path());
  QFileDialog().close();  // Qt settles now where its own settings go: not into this sandbox
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(sandbox.path("config")));
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(sandbox.path()));
  qApp->installEventFilter(this);
}

WindowTest::~WindowTest() {
  EXPECT_TRUE(actions_.empty()) << "an expected dialog did not come";
  // Deletions still pending run while this object can watch events and its directory exists. The
  // directory is left before the members are destroyed.
  settle();
  std::filesystem::current_path(startDirectory_);
}

void WindowTest::onDialog(std::function<void(QDialog&)> action) {
  actions_.push_back(std::move(action));
}

void WindowTest::chooseFile(const std::string& name) {
  onDialog([this, name](QDialog& dialog) {
    // The cast throws when a dialog of another kind comes. An empty name accepts what the dialog
    // proposes, which is kept in proposedFile either way.
    const QStringList proposed = dynamic_cast<QFileDialog&>(dialog).selectedFiles();
    proposedFile = proposed.value(0).toStdString();
    if (!name.empty()) {
      dialog.findChild<QListView*>("listView")->clearSelection();  // it would hold over the name
      dialog.findChild<QLineEdit*>("fileNameEdit")->setText(name.c_str());
    }
    dialog.accept();
  });
}

std::vector<std::string> WindowTest::takeMessages() { return std::exchange(messages_, {}); }

bool WindowTest::eventFilter(QObject* watched, QEvent* event) {
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (event->type() != QEvent::Show || event->spontaneous() || dialog == nullptr) return false;
  // Only a dialog that runs an event loop of its own waits for an answer.
  QTimer::singleShot(0, dialog, [this, dialog, level = thread()->loopLevel()] {
    // A dialog shown at level 0 and run by exec() is at level 1 when the timer fires, and gets its
    // answer; one that is merely shown is still at level 0 and is left alone. The timer is dropped
    // if the dialog is deleted first.
    if (dialog->isModal() && dialog->isVisible() && thread()->loopLevel() > level) answer(*dialog);
  });
  return false;
}

void WindowTest::answer(QDialog& dialog) {
  // A file dialog fills its list later; its own test waits for that.
  if (qobject_cast<QFileDialog*>(&dialog) == nullptr) {
    EXPECT_THAT(clippedTexts(dialog), testing::IsEmpty()) << dialog.windowTitle().toStdString();
  }
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
    messages_.push_back(box->text().toStdString());
    for (QAbstractButton* button : box->buttons()) {
      const auto role = box->buttonRole(button);
      const bool agrees = role == QMessageBox::AcceptRole || role == QMessageBox::YesRole;
      // Of Yes and No, confirm picks Yes and its opposite No. A single button is pressed whatever
      // its role; if none fits, the queued action decides.
      if (agrees == confirm || box->buttons().size() == 1) return button->click();
    }
  }
  if (actions_.empty()) {
    ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
  } else {
    const auto action = std::move(actions_.front());
    // The action leaves the queue before it runs, since it may open another dialog that takes the
    // next one.
    actions_.pop_front();
    action(dialog);
  }
  // A dialog left open would keep its event loop running, and the test would never go on.
  if (dialog.isVisible()) dialog.reject();
}

void click(const QWidget& window, int id) {
  auto& button = control<QAbstractButton>(window, id);
  // Clicking a disabled button does nothing, which the test would otherwise not notice.
  EXPECT_TRUE(button.isEnabled()) << "button " << id;
  button.click();
}

void type(const QWidget& window, int id, const std::string& text) {
  auto& edit = control<QLineEdit>(window, id);
  edit.selectAll();
  // Clearing by key rather than by setText makes the field report an edit, as it does for a user.
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text.c_str());
}

std::string textOf(const QWidget& window, int id) {
  return control(window, id).property("text").toString().toStdString();
}

bool isChecked(const QWidget& window, int id) {
  return control<QAbstractButton>(window, id).isChecked();
}

bool isEnabled(const QWidget& window, int id) { return control(window, id).isEnabled(); }

void press(QWidget& window, const std::string& keys) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.window(), patience.count() * 1000));
  QTest::keySequence(window.window()->windowHandle(), QKeySequence(keys.c_str()));
  settle();
}

std::vector<std::string> menuItems(QMainWindow& frame, const std::string& title) {
  std::vector<std::string> items;
  for (const QAction* entry : frame.menuBar()->actions()) {
    if (entry->text().toStdString() != title) continue;
    // A menu may bring its items up to date only when it is about to open, so it is told so
    // without being opened.
    Q_EMIT entry->menu()->aboutToShow();
    for (const QAction* action : entry->menu()->actions()) {
      const std::string text = (action->isChecked() ? "*" : "") + action->text().toStdString();
      // A checked item "Grid" reads "*Grid", and "[*Grid]" when it is disabled.
      items.push_back(action->isSeparator() ? "-" : action->isEnabled() ? text : '[' + text + ']');
    }
  }
  return items;
}

void dropFiles(QWidget& window, const std::vector<std::string>& paths) {
  QList<QUrl> urls;
  for (const std::string& path : paths) urls << QUrl::fromLocalFile(path.c_str());
  QMimeData data;
  data.setUrls(urls);
  const QPoint at = window.rect().center();
  // The drop goes to the widget that accepted the drag, so the enter event has to come first.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(window.windowHandle(), &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(window.windowHandle(), &drop);
  settle();
}

QImage picture(QWidget& widget) {
  // The grab is in device pixels. Scaled to the widget's size, one pixel is one unit of its
  // coordinates on any screen, and the fast way mixes no new colours.
  return widget.grab().toImage().scaled(widget.size(), Qt::IgnoreAspectRatio,
                                        Qt::FastTransformation);
}

void settle() {
  QApplication::processEvents();
  // processEvents may leave objects marked by deleteLater alone, so they are deleted here; the
  // last round handles what that sets off.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

}  // namespace test
