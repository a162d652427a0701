// The Help window: the program's manual page, whose links lead to the other pages of the kit's
// documentation, with a way back.
#pragma once

#include <span>
#include <string_view>

class QWidget;

namespace classlib {

/// The Back button of the Help window.
inline constexpr int IDC_HELP_BACK = 100;

struct HelpPage {
  std::string_view path;  ///< As the pages' links name it, such as "formats/pxm.md".
  std::string_view text;  ///< Markdown.
};

struct HelpBook {
  std::string_view start;  ///< The path of the page that Help opens.
  std::span<const HelpPage> pages;
};

/// A dialog that shows the book's start page. A link to a page that the book lacks does nothing.
QWidget* createHelpWindow(HelpBook book);

}  // namespace classlib
