// The console's log: the board's output and the commands given by key, appended to a text file.
#pragma once

#include <string>

#include "platform/dos/output_file.h"
#include "qrvcons/board.h"

namespace qrvcons {

class Log {
 public:
  explicit Log(Board& board) : board_(board) {}

  /// Closes the present log, and opens the named one unless the name is empty.
  void log_auto(std::string_view name);

  /// Does nothing while the log is off.
  void write(std::string_view text);

  // A failure is reported and turns the log off.
  void flush();
  void close();

  [[nodiscard]] bool isWrittenTo(std::string_view name) const;
  [[nodiscard]] bool lostText() const { return lostText_; }

 private:
  Board& board_;
  std::string name_;
  dos::OutputFile logfp_;
  bool lostText_ = false;
};

}  // namespace qrvcons
