#include "platform/classlib/status_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "platform/classlib/ids.h"
#include "platform/classlib/qt_text.h"

namespace classlib {
namespace {

struct LockKey {
  int indicator;
  Qt::Key key;
  quint32 modifier;  ///< Its bit in a key event's native modifiers, if it has one.
};

constexpr LockKey lockKeys[] = {
    {ID_INDICATOR_KANA, Qt::Key_Kana_Lock, 0},
    {ID_INDICATOR_CAPS, Qt::Key_CapsLock, 0x02},
    {ID_INDICATOR_NUM, Qt::Key_NumLock, 0x10},
    {ID_INDICATOR_SCRL, Qt::Key_ScrollLock, 0},
};

}  // namespace

CStatusBar::CStatusBar(StringTable strings) : m_message(new QLabel) {
  setObjectName(QString::number(ID_VIEW_STATUS_BAR));
  m_message->setTextFormat(Qt::PlainText);
  m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  addWidget(m_message, 1);
  for (const LockKey& lock : lockKeys) {
    auto* pane = m_indicators.emplace_back(new QLabel(toQt(loadString(strings, lock.indicator))));
    pane->setObjectName(QString::number(lock.indicator));
    pane->setFrameStyle(QFrame::StyledPanel);
    pane->setEnabled(false);
    addPermanentWidget(pane);
  }
  qApp->installEventFilter(this);
}

void CStatusBar::SetText(std::string_view text) {
  m_message->setText(toQt(text));
  m_message->repaint();
}

std::string CStatusBar::GetText() const { return m_message->text().toStdString(); }

// Qt cannot be asked for the lock keys, but each key press tells how they stood just before it.
bool CStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
  const auto& press = *static_cast<QKeyEvent*>(event);
  auto pane = m_indicators.begin();
  for (const LockKey& lock : lockKeys) {
    const bool before =
        lock.modifier != 0 ? (press.nativeModifiers() & lock.modifier) != 0 : (*pane)->isEnabled();
    (*pane++)->setEnabled(before != (press.key() == lock.key));
  }
  return false;
}

}  // namespace classlib
