/*
 * Computes what a document's form shows, allows and hands to the conversion, in functions that
 * return new values and keep no state. The first values come from the detected and target
 * parameters; after a change, the rules adjust depth, size, palette selection and enabled
 * controls. sourceParams and targetParams turn the form back into parameters, in this order, since
 * the target's palettes depend on the source's depth.
 */
#include "pxmedit/form_rules.h"

#include <algorithm>
#include <numeric>

#include "pxmedit/codecs/formats.h"
#include "pxmedit/resource.h"

namespace pxmedit {
namespace {

using codecs::ConversionParams;
using codecs::ImageType;

constexpr int rawDepth = 24;

}  // namespace

// The search starts at the second entry, so anything below 8 gives 0. For 15 it stops at 16, which
// has index 2, and the result is 1; for 32 it runs to the end and gives 3.
int depthIndex(int depth) {
  return static_cast<int>(std::upper_bound(depths.begin() + 1, depths.end(), depth) -
                          depths.begin() - 1);
}

FormSettings initialSettings(const ConversionParams& detected, const ConversionParams& target,
                             const Preferences& preferences) {
  return {
      .m_nReadType =
          typeIndex(preferences.m_bUseDfltSrcType ? preferences.m_nDfltSrcType : detected.type),
      .m_nWriteType = typeIndex(target.type),
      .m_nDepth = depthIndex(target.depth),
      .m_nReadSkip = detected.headerSize,
      .m_nWriteSkip = target.headerSize,
      .m_nWidth = target.width,
      .m_nHeight = target.height,
      .m_nOrgX = target.imageOrgX,
      .m_nOrgY = target.imageOrgY,
      .m_nPltX = target.paletteOrgX,
      .m_nPltY = target.paletteOrgY,
      .m_bTranslucent = target.translucent,
      .m_bTranspBlack = target.transparentBlack,
  };
}

ClutSelection initialSelection(const FormSettings& form, int clutCount,
                               const Preferences& preferences) {
  const bool all = preferences.m_bUseAllClutId && form.WriteType() == ImageType::pxm;
  ClutSelection selection(all ? clutCount : std::min(clutCount, 1));
  // The constructor made only zeros; this numbers them 0, 1, 2 and so on. Without palettes the
  // selection stays empty.
  std::iota(selection.begin(), selection.end(), 0);
  return selection;
}

ClutSelection selectionForTarget(const FormSettings& form, ClutSelection selection) {
  if (!form.WritesCluts() && selection.size() > 1) selection.resize(1);
  return selection;
}

ClutSelection mendedSelection(const FormSettings& form, ClutSelection selection, int clutCount,
                              int caret) {
  // An empty list must be ruled out first, as the clamp below needs an upper bound of at least 0.
  if (clutCount == 0 || (!selection.empty() && (selection.size() == 1 || form.WritesCluts()))) {
    return selection;
  }
  // A caret outside the list moves to the nearest entry: with 3 palettes, -1 gives 0 and 5 gives
  // 2.
  return {std::clamp(caret, 0, clutCount - 1)};
}

FormSettings withTargetRules(FormSettings form, const ConversionParams& detected) {
  form.m_nDepth = depthIndex(codecs::writtenDepth(form.WriteType(), form.Depth()));
  // A size typed for raw RGB is lost once another read type is chosen.
  if (form.ReadType() != ImageType::rgb) {
    form.m_nWidth = detected.width;
    form.m_nHeight = detected.height;
  }
  return form;
}

std::vector<Enabling> enablingRules(const FormSettings& form, const ConversionParams& detected) {
  const auto writes = [&](int depth) {
    // A depth is on offer if the write type would keep it unchanged.
    return codecs::writtenDepth(form.WriteType(), depth) == depth;
  };
  // The origins shown for the file depend on what it was found to be, the palette list on the
  // chosen read type as well, since a PXM file may also be read as raw RGB.
  const bool isPxm = detected.type == ImageType::pxm;
  const bool readsPxm = form.ReadType() == ImageType::pxm;
  const bool writesPxm = form.WriteType() == ImageType::pxm;
  const bool hasPalette = detected.depth <= 8;
  return {
      {{IDC_DEPTH_4}, writes(4)},
      {{IDC_DEPTH_8}, writes(8)},
      {{IDC_DEPTH_16}, writes(16)},
      {{IDC_DEPTH_24}, writes(24)},
      {{IDC_READ_BMP}, detected.type == ImageType::bmp},
      {{IDC_READ_PXM}, isPxm},
      {{IDC_READ_PICT}, detected.type == ImageType::pict},
      {{IDC_PXM_VIEW}, readsPxm},
      {{IDC_READ_SKIP_LABEL, IDC_READ_SKIP, IDC_READ_SKIP_UNIT}, form.ReadType() == ImageType::rgb},
      {{IDC_WRITE_SKIP_LABEL, IDC_WRITE_SKIP, IDC_WRITE_SKIP_UNIT},
       form.WriteType() == ImageType::rgb},
      // A group box takes its controls with it.
      {{IDC_ORG_GROUP}, writesPxm},
      {{IDC_PLT_GROUP}, form.WritesCluts()},
      {{IDC_TRANSP_GROUP}, writesPxm && form.Depth() != 24},
      {{IDC_INFO_ORG_LABEL, IDC_INFO_ORG_X, IDC_INFO_ORG_COMMA, IDC_INFO_ORG_Y}, isPxm},
      {{IDC_INFO_PLT_LABEL, IDC_INFO_PLT_X, IDC_INFO_PLT_COMMA, IDC_INFO_PLT_Y},
       isPxm && hasPalette},
      {{IDC_CLUT_LABEL, IDC_CLUT_LIST}, readsPxm && hasPalette},
  };
}

ConversionParams sourceParams(const FormSettings& form, const ConversionParams& detected) {
  ConversionParams source = detected;
  source.type = form.ReadType();
  if (source.type == ImageType::rgb) {
    source.width = form.m_nWidth;
    source.height = form.m_nHeight;
    source.headerSize = form.m_nReadSkip;
    source.depth = rawDepth;
    source.clutIds.clear();
  }
  return source;
}

ConversionParams targetParams(const FormSettings& form, const ConversionParams& source,
                              ConversionParams target, const ClutSelection& selection) {
  target.type = form.WriteType();
  target.width = form.m_nWidth;
  target.height = form.m_nHeight;
  target.depth = form.Depth();
  // For other types, these fields keep what `target` came with.
  if (target.type == ImageType::pxm) {
    target.imageOrgX = form.m_nOrgX;
    target.imageOrgY = form.m_nOrgY;
    target.paletteOrgX = form.m_nPltX;
    target.paletteOrgY = form.m_nPltY;
    target.translucent = form.m_bTranslucent;
    target.transparentBlack = form.m_bTranspBlack;
  }
  if (target.type == ImageType::rgb) target.headerSize = form.m_nWriteSkip;
  // For a source of 16 bits or more, a target of 4 or 8 bits gets the single entry 0 in place of
  // the selection. A palette file read as raw RGB counts as 24 bits here.
  const bool fixedPalette = source.depth >= 16 && target.depth < 16;
  target.clutIds = fixedPalette ? ClutSelection{0} : selection;
  return target;
}

std::uint64_t rawFileSize(const FormSettings& form) {
  // The cast comes first so that the product is formed in 64 bits: 65535 by 65535 pixels of 3
  // bytes make 12884508675, too much for 32.
  return static_cast<std::uint64_t>(form.m_nWidth) * form.m_nHeight * (rawDepth / 8) +
         form.m_nReadSkip;
}

}  // namespace pxmedit
