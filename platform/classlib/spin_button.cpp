#include "platform/classlib/spin_button.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

#include <utility>

#include "platform/classlib/message_box.h"

namespace classlib {

SpinButton::SpinButton(Qt::Orientation orientation, Handler handler)
    : m_handler(std::move(handler)) {
  const bool vertical = orientation == Qt::Vertical;
  auto* box = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::RightToLeft, this);
  box->setContentsMargins({});
  box->setSpacing(0);

  const int line = fontMetrics().height();
  const auto addArrow = [&](Qt::ArrowType arrow, int step) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setAccessibleName(step > 0 ? "Increase" : "Decrease");
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(line * 5 / 4, vertical ? line * 7 / 8 : line * 3 / 2);
    connect(button, &QToolButton::clicked, this, [this, step] { Step(step); });
    box->addWidget(button);
  };
  addArrow(vertical ? Qt::UpArrow : Qt::RightArrow, +1);
  addArrow(vertical ? Qt::DownArrow : Qt::LeftArrow, -1);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SpinButton::Step(int step) {
  if (isEnabled()) reportingExceptions([&] { m_handler(step); });
}

bool SpinButton::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
  Step(key == Qt::Key_Up ? +1 : -1);
  return true;
}

}  // namespace classlib
