// Holds back the signals that end a process while a few steps that belong together run: a signal
// that comes meanwhile takes its effect when the block ends.
#pragma once

#include <csignal>
#include <span>

namespace dos {

/// The signals that end a process and that it can catch.
std::span<const int> endingSignals();

class SignalBlock {
 public:
  SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;
  ~SignalBlock();

 private:
  sigset_t saved_{};
};

}  // namespace dos
