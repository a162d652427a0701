// What a newly opened picture starts with, and the profile section "Params" that keeps it.
#pragma once

#include <cstdint>

#include "platform/classlib/profile.h"
#include "pxmedit/codecs/conversion.h"

namespace pxmedit {

struct Preferences {
  codecs::ConversionParams m_params;
  /// Start the form with this read type in place of the detected one.
  bool m_bUseDfltSrcType = false;
  codecs::ImageType m_nDfltSrcType = codecs::ImageType::rgb;
  std::uint16_t m_nDfltSrcHeaderSize = 0;
  // Whether `m_params` holds over what the source says.
  bool m_bUseDfltOrg = false;
  bool m_bUseDfltPlt = false;
  bool m_bUseDfltDepth = false;
  /// Select all the palettes of a PXM source, not only the first.
  bool m_bUseAllClutId = false;
  /// The palette origin follows the selected palette.
  bool m_bChangeClutY = true;

  /// A key that is missing, or names no type, leaves its field as it is.
  void ReadParams(const classlib::Profile& profile);
  void WriteParams(classlib::Profile& profile) const;

  [[nodiscard]] codecs::DetectionDefaults ForDetection() const {
    return {m_params, m_nDfltSrcHeaderSize, m_bUseDfltDepth, m_bUseDfltOrg, m_bUseDfltPlt};
  }
};

}  // namespace pxmedit
