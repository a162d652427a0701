// The values of a document's form and the rules between them, without the window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pxmedit/codecs/conversion_params.h"
#include "pxmedit/preferences.h"

namespace pxmedit {

using codecs::typeAt;
using codecs::typeIndex;

/// In the order of their radio buttons.
inline constexpr std::array depths{4, 8, 16, 24};

/// Of the greatest depth that does not exceed `depth`; 0 for less than 4.
int depthIndex(int depth);

/// The greatest width or height that can be typed. A file may have a greater one.
inline constexpr int maxTypedSide = 65535;

struct FormSettings {
  int m_nReadType = typeIndex(codecs::ImageType::rgb);
  int m_nWriteType = typeIndex(codecs::ImageType::pxm);
  int m_nDepth = 0;
  std::uint16_t m_nReadSkip = 0;
  std::uint16_t m_nWriteSkip = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::uint16_t m_nOrgX = 0;
  std::uint16_t m_nOrgY = 0;
  std::uint16_t m_nPltX = 0;
  std::uint16_t m_nPltY = 0;
  bool m_bTranslucent = false;
  bool m_bTranspBlack = false;

  [[nodiscard]] codecs::ImageType ReadType() const { return typeAt(m_nReadType); }
  [[nodiscard]] codecs::ImageType WriteType() const { return typeAt(m_nWriteType); }
  [[nodiscard]] int Depth() const { return depths.at(m_nDepth); }

  /// Whether the target is a PXM file with palettes, the one kind that can hold several.
  [[nodiscard]] bool WritesCluts() const {
    return WriteType() == codecs::ImageType::pxm && Depth() <= 8;
  }

  bool operator==(const FormSettings&) const = default;
};

/// Indices into the palette list, ascending.
using ClutSelection = std::vector<int>;

// Throughout, `detected` is what the file was found to be when it was opened.

FormSettings initialSettings(const codecs::ConversionParams& detected,
                             const codecs::ConversionParams& target,
                             const Preferences& preferences);
ClutSelection initialSelection(const FormSettings& form, int clutCount,
                               const Preferences& preferences);
/// After a change of the form: a target that holds one palette keeps only the first selected.
ClutSelection selectionForTarget(const FormSettings& form, ClutSelection selection);
/// After the user changed the selection: an empty one, or several where the target holds one,
/// becomes the entry at the caret.
ClutSelection mendedSelection(const FormSettings& form, ClutSelection selection, int clutCount,
                              int caret);

/// Moves the depth to one that the write type has, and ties the size to the file's unless the file
/// is read as raw RGB.
FormSettings withTargetRules(FormSettings form, const codecs::ConversionParams& detected);

struct Enabling {
  std::vector<int> controls;
  bool enabled;
};

std::vector<Enabling> enablingRules(const FormSettings& form,
                                    const codecs::ConversionParams& detected);

/// What the form reads: the file as detected, or as raw RGB of the form's size.
codecs::ConversionParams sourceParams(const FormSettings& form,
                                      const codecs::ConversionParams& detected);

/// `target` with what the form says about its write type.
codecs::ConversionParams targetParams(const FormSettings& form,
                                      const codecs::ConversionParams& source,
                                      codecs::ConversionParams target,
                                      const ClutSelection& selection);

/// The size of the raw RGB file that the form describes.
std::uint64_t rawFileSize(const FormSettings& form);

}  // namespace pxmedit
