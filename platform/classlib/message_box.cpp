/*
 * Shows modal boxes and lets callers collect warnings instead of showing them. Boxes with a single
 * text share showBox, while the list of warnings builds its own dialog. messageBox alone looks for
 * a live MessageGathering first; the other kinds of box appear regardless. Cursors are pushed on
 * Qt's override stack, so each push needs its matching restore.
 */
#include "platform/classlib/message_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <new>

#include "platform/classlib/dialog.h"
#include "platform/classlib/qt_text.h"

namespace classlib {
namespace {

// The newest living MessageGathering, or null. Each one remembers the one before it, so they must
// end in the reverse order of their creation, as local variables do.
MessageGathering* gathering = nullptr;

/// The list of many warnings shows up to this many lines, and is as wide as its longest one, within
/// these bounds: in average characters, and as a share of the screen.
constexpr int longestList = 12;
constexpr int narrowestList = 40;
constexpr double widestList = 0.8;

/// Qt makes a box as wide as its text, and leaves too little room for a longer caption.
void makeRoomForCaption(QMessageBox& box) {
  // Looked up by the name that Qt gives the label inside the box; if it is not there, the box
  // keeps its own width.
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  if (label == nullptr) return;
  const int own = label->minimumSizeHint().width();
  // What the icon and margins take. If the box needs 300 and its label 200, this is 100; a caption
  // that wants 380 then widens the label to 280.
  const int beside = box.layout()->totalMinimumSize().width() - own;
  const int wanted = std::min(captionWidth(box), box.screen()->availableSize().width());
  if (wanted - beside > own) label->setMinimumWidth(wanted - beside);
}

int showBox(QMessageBox::Icon icon, std::string_view text, std::string_view caption,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
  QMessageBox box(icon, caption.empty() ? QApplication::applicationName() : toQt(caption),
                  toQt(text), buttons, dialogOwner());
  box.setTextFormat(Qt::PlainText);  // file names are not markup
  makeRoomForCaption(box);
  // Covers a wait cursor that may be in force, which returns once this one is popped.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = box.exec();
  QApplication::restoreOverrideCursor();
  return answer;
}

// The list has no parent until the caller puts it into a layout.
QPlainTextEdit* messageList(std::span<const std::string> messages, int screenWidth) {
  auto* list = new QPlainTextEdit;
  list->setReadOnly(true);
  list->setLineWrapMode(QPlainTextEdit::NoWrap);
  const QFontMetrics metrics = list->fontMetrics();
  // Starts at the lower bound and grows to the longest message. With characters 8 wide and a
  // longest message of 500, the list asks for 516, unless 80% of the screen is less.
  int width = metrics.averageCharWidth() * narrowestList;
  for (const std::string& message : messages) {
    list->appendPlainText(toQt(message));
    width = std::max(width, metrics.horizontalAdvance(toQt(message)));
  }
  // Appending can leave the view at the end; this brings the first message back.
  list->moveCursor(QTextCursor::Start);
  // One line to spare: 3 messages get 4 lines, 20 get 13.
  const int lines = std::min(static_cast<int>(messages.size()), longestList) + 1;
  list->setMinimumSize(
      std::min(width + 2 * metrics.averageCharWidth(), static_cast<int>(widestList * screenWidth)),
      metrics.lineSpacing() * lines + list->horizontalScrollBar()->sizeHint().height());
  return list;
}

}  // namespace

QWidget* dialogOwner() {
  if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && qobject_cast<QMainWindow*>(window) != nullptr) return window;
  }
  return nullptr;
}

void messageBox(std::string_view text, std::string_view caption) {
  if (gathering != nullptr) {
    // The text is copied, since the view may not outlast the call. The caption is not kept.
    gathering->m_messages.emplace_back(text);
    return;
  }
  showBox(QMessageBox::Warning, text, caption);
}

void messageListBox(std::string_view heading, std::span<const std::string> messages,
                    std::string_view caption) {
  QDialog box(dialogOwner());
  box.setWindowTitle(caption.empty() ? QApplication::applicationName() : toQt(caption));
  auto* icon = new QLabel;
  const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
  auto* text = new QLabel(toQt(heading));
  text->setTextFormat(Qt::PlainText);
  QPlainTextEdit* list = messageList(messages, box.screen()->availableGeometry().width());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

  auto* head = new QHBoxLayout;
  head->addWidget(icon, 0, Qt::AlignTop);
  head->addWidget(text, 1);
  // Being the dialog's own layout, it makes the dialog the parent of all that is added, so
  // everything goes when `box` does.
  auto* layout = new QVBoxLayout(&box);
  layout->addLayout(head);
  layout->addWidget(list);
  layout->addWidget(buttons);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  // Enter or Space then closes the box without the user first having to leave the list.
  buttons->button(QDialogButtonBox::Ok)->setFocus();

  QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  QApplication::restoreOverrideCursor();
}

MessageGathering::MessageGathering() : m_outer(std::exchange(gathering, this)) {}

// Messages that nobody took are dropped here, not shown or passed to the outer gathering.
MessageGathering::~MessageGathering() { gathering = m_outer; }

void informationBox(std::string_view text, std::string_view caption) {
  showBox(QMessageBox::Information, text, caption);
}

void stopBox(std::string_view text, std::string_view caption) {
  showBox(QMessageBox::Critical, text, caption);
}

bool confirmBox(std::string_view text, std::string_view caption) {
  // Esc and the window's close button count as Cancel, so they give false.
  return showBox(QMessageBox::Question, text, caption, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

void reportingExceptions(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::bad_alloc&) {
    messageBox("Out of memory.");
  } catch (const std::exception& failure) {
    messageBox(failure.what());
  }
}

CWaitCursor::CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

CWaitCursor::~CWaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace classlib
