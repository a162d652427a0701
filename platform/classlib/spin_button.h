// A pair of arrows that holds no value: it only reports steps up and down, and repeats them while
// an arrow is held.
#pragma once

#include <QWidget>

#include <functional>

namespace classlib {

class SpinButton : public QWidget {
 public:
  /// Gets +1 for the up (or right) arrow and -1 for the other.
  using Handler = std::function<void(int step)>;

  SpinButton(Qt::Orientation orientation, Handler handler);

  /// Lets the Up and Down keys step while `edit` has the focus; the arrows never take it.
  void SetBuddy(QWidget* edit) { edit->installEventFilter(this); }

  /// As a click on an arrow: nothing happens while the control is disabled.
  void Step(int step);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler m_handler;
};

}  // namespace classlib
