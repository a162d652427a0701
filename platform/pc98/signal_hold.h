// Holds back the signals that end a process, so that it can first put the terminal and the line
// back. A signal that came meanwhile takes its usual effect when the hold ends.
#pragma once

#include <poll.h>

#include <csignal>

#include "platform/dos/descriptor.h"

namespace pc98 {

class SignalHold {
 public:
  SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
  ~SignalHold() { release(); }

  /// Ready once a signal is being held.
  [[nodiscard]] pollfd interest() const { return {pending_.get(), POLLIN}; }

  void release();
  void claim();

 private:
  sigset_t held_{};
  sigset_t savedMask_{};
  dos::Descriptor pending_;
};

}  // namespace pc98
