#include "qrvcons/log.h"

#include "platform/dos/file_system.h"

namespace qrvcons {

void Log::log_auto(std::string_view name) {
  close();
  if (name.empty()) return;
  name_ = name;
  logfp_ = dos::OutputFile(name, dos::Mode::text, dos::Disposition::createNew, &board_);
  const bool exists = logfp_.error() == std::errc::file_exists;
  if (exists) logfp_ = dos::OutputFile(name, dos::Mode::text, dos::Disposition::append, &board_);

  if (logfp_) {
    board_.display.dispf("start log %sinto \"%s\"\n\r", exists ? "append " : "", name);
  } else {
    board_.display.dispf("\"%s\" can't open\n\r", name);
    lostText_ = true;
  }
}

void Log::write(std::string_view text) {
  if (logfp_) logfp_.write(text);
}

void Log::flush() {
  if (logfp_ && !logfp_.flush()) close();
}

void Log::close() {
  if (!logfp_ || logfp_.close()) return;
  board_.failOnFile(name_, logfp_.error());
  lostText_ = true;
}

bool Log::isWrittenTo(std::string_view name) const {
  return logfp_ && dos::sameOutput(name, name_);
}

}  // namespace qrvcons
