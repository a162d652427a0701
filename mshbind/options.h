// The options on the expanded command line. All may stand before the first model name; those that
// place a model may also stand between names, and hold for the names after them.
#pragma once

#include <optional>
#include <string_view>

#include "mshbind/settings.h"
#include "toollib/context.h"

namespace mshbind {

void printUsage(dos::Output& stream);

class OptionParser {
 public:
  OptionParser(toollib::Context& context, dos::Arguments words)
      : context_(context), words_(words) {}

  /// Reads up to the first model name. False when there is none.
  bool parseLeadingOptions();

  /// Reads the options before the next model name, and gives that name.
  std::optional<std::string_view> nextModel();

  /// As the words read so far have left them.
  [[nodiscard]] const Settings& settings() const { return settings_; }

 private:
  [[nodiscard]] bool atOption() const;
  std::string_view takeWord();
  bool parsePlacementOption(std::string_view option);
  bool parseRunOption(std::string_view option);
  void setScale(std::string_view option);
  void setMultiplier(std::string_view option);
  [[noreturn]] void failWithUsage();

  toollib::Context& context_;
  dos::Arguments words_;  // those still to be read
  Settings settings_;
};

}  // namespace mshbind
