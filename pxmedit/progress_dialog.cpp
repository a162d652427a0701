#include "pxmedit/progress_dialog.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <array>

#include "platform/classlib/qt_text.h"
#include "pxmedit/resource.h"

namespace pxmedit {

using namespace classlib;

namespace {

constexpr int pathDigits = 56;
constexpr double widestPath = 0.7;  ///< Of the screen; a longer path loses its start.

constexpr std::array requests{QEvent::Close, QEvent::DragEnter, QEvent::Drop, QEvent::Shortcut};

/// The dialog grows for a long path, up to most of the screen, and keeps that width.
void showPath(QLabel& label, std::string_view path) {
  const QString text = toQt(path);
  const QFontMetrics& metrics = label.fontMetrics();
  const int room = static_cast<int>(label.screen()->availableSize().width() * widestPath);
  const int wanted = metrics.horizontalAdvance(text) + metrics.horizontalAdvance('0');  // rounding
  label.setFixedWidth(std::max(label.width(), std::min(wanted, room)));
  label.setText(metrics.elidedText(text, Qt::ElideLeft, label.width()));
}

}  // namespace

ProgressDialog::ProgressDialog()
    : CDialog("Converting"),
      m_percent(Label("0", IDC_PROGRESS_PERCENT)),
      m_source(Label("src", IDC_PROGRESS_SOURCE)),
      m_destination(Label("dst", IDC_PROGRESS_DESTINATION)) {
  const int digit = fontMetrics().horizontalAdvance('0');
  m_source->setFixedWidth(pathDigits * digit);
  m_destination->setFixedWidth(pathDigits * digit);
  m_percent->setFixedWidth(4 * digit);
  m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setLayout(column({grid({{Label("Source:"), m_source}, {Label("Destination:"), m_destination}}),
                    row({stretch, m_percent, Label("% done"), stretch}),
                    row({stretch, PushButton(IDCANCEL, "Abort"), stretch})}));
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  qApp->installEventFilter(this);
}

void ProgressDialog::SetSourceText(std::string_view path) { showPath(*m_source, path); }

void ProgressDialog::SetDestinationText(std::string_view path) { showPath(*m_destination, path); }

void ProgressDialog::SetProgress(std::uint64_t row) {
  const int percent = m_total == 0 ? 100 : static_cast<int>((m_base + row) * 100 / m_total);
  if (percent != m_lastPercent) m_percent->setNum(percent);
  m_lastPercent = percent;
}

// The dialog stays until the conversion has stopped, so that nothing else can start before that.
void ProgressDialog::OnCancel() {
  if (m_abortFlag != nullptr) *m_abortFlag = true;
}

// A modal dialog would do this by itself. But one that comes and goes within a moment can leave
// the main window without the keyboard, and most conversions take no longer.
bool ProgressDialog::eventFilter(QObject* watched, QEvent* event) {
  if (!isVisible() || QApplication::activeModalWidget() != nullptr) return false;
  const bool request = std::ranges::find(requests, event->type()) != requests.end();
  if (!request && !event->isInputEvent()) return false;
  for (const QObject* object = watched; object != nullptr; object = object->parent()) {
    if (object == this || object == windowHandle()) return false;
  }
  event->ignore();
  return true;
}

}  // namespace pxmedit
