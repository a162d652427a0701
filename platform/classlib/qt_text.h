// The programs keep texts and file names as bytes; Qt wants them decoded.
#pragma once

#include <QString>

#include <string_view>

namespace classlib {

inline QString toQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace classlib
