// The desktop's dialogs for choosing a file, a directory or a colour. Choosing a file or a
// directory makes that directory the current one, where the next dialog starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace classlib {

/// Kept between uses, it proposes the file that was chosen last.
struct CFileDialog {
  enum class Kind {
    open,  ///< The file must exist.
    save,  ///< Asks before an existing file is taken.
  };

  Kind kind;
  std::string filter;            ///< "Description|*.a;*.b|Description|*.c||"
  std::string defaultExtension;  ///< Without its dot; given to a name that has none.
  std::string pathName;          ///< The name proposed; after OK, the full path chosen.

  /// True on OK.
  bool DoModal();
};

/// The full path of a directory; none on Cancel.
std::optional<std::string> chooseDirectory(std::string_view caption);

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

std::optional<Rgb> chooseColor(Rgb initial = {});

}  // namespace classlib
