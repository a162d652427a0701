// Finds text that a person would see cut off: a control narrower than its text, a column narrower
// than its cells, a dialog narrower than its caption or larger than the screen.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace test {

/// One line for each clipped text of a window and of the controls in it; empty when all is whole.
std::vector<std::string> clippedTexts(const QWidget& window);

}  // namespace test
