/*
 * Lets the user edit a copy of the preferences and hands it back on OK. The constructor turns
 * switches and values into button indexes and check marks, DoDataExchange ties these and the plain
 * fields to the controls, and OnOK turns them back. Those two conversions must mirror each other.
 * Leaving in another way drops the copy and keeps the caller's preferences as they were.
 */
#include "pxmedit/preferences_dialog.h"

#include "pxmedit/form_rules.h"
#include "pxmedit/resource.h"
#include "pxmedit/settings_boxes.h"

namespace pxmedit {

using namespace classlib;

// The depth index is shifted by one to make room for "Auto" at 0. The two "Use PXM info" boxes are
// the opposite of their fields: a tick means that the source wins over the default.
PreferencesDialog::PreferencesDialog(Preferences& preferences)
    : CDialog("Preferences"),
      m_preferences(preferences),
      m_edited(preferences),
      m_nReadType(preferences.m_bUseDfltSrcType ? 1 : 0),
      m_nWriteType(typeIndex(preferences.m_params.type)),
      m_nDepth(preferences.m_bUseDfltDepth ? depthIndex(preferences.m_params.depth) + 1 : 0),
      m_nPalettes(preferences.m_bUseAllClutId ? 1 : 0),
      m_bUseImageInfo(!preferences.m_bUseDfltOrg),
      m_bUsePaletteInfo(!preferences.m_bUseDfltPlt) {
  const Cells readTypes = RadioButtons({{IDC_READ_AUTO, "Auto"}, {IDC_READ_RGB, "RGB"}});
  // After "Auto", the buttons must stand in the order of `depths`, since only their index is kept.
  const Cells depthButtons = RadioButtons({{IDC_DEPTH_AUTO, "Auto"},
                                           {IDC_DEPTH_4, "4"},
                                           {IDC_DEPTH_8, "8"},
                                           {IDC_DEPTH_16, "16"},
                                           {IDC_DEPTH_24, "24"}});
  Cells palettes =
      RadioButtons({{IDC_FIRST_PALETTE, "First palette"}, {IDC_ALL_PALETTES, "All palettes"}});
  // Added to the finished button cells, so it appears below them without being one of the choices.
  palettes.emplace_back(CheckBox(IDC_LINK_PALETTE_ORG, "Link to \"Palette org\""));
  QLayout* boxes = grid({
      {readTypeBox(*this, readTypes), writeTypeBox(*this)},
      {sizeBox(*this), depthBox(*this, depthButtons)},
      {imageOrgBox(*this, CheckBox(IDC_USE_IMAGE_INFO, "Use PXM info")),
       paletteOrgBox(*this, CheckBox(IDC_USE_PALETTE_INFO, "Use PXM info"))},
      {transparencyBox(*this), GroupBox("Palette to use", column(palettes))},
  });
  setLayout(column({boxes, OkCancelRow()}));
  // Keeps the dialog at the size its layout asks for, so the user cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void PreferencesDialog::DoDataExchange(CDataExchange& exchange) {
  codecs::ConversionParams& params = m_edited.m_params;
  exchange.Number(IDC_HEIGHT, params.height, 0, maxTypedSide);
  exchange.Number(IDC_ORG_X, params.imageOrgX);
  exchange.Number(IDC_ORG_Y, params.imageOrgY);
  exchange.Number(IDC_PLT_X, params.paletteOrgX);
  exchange.Number(IDC_PLT_Y, params.paletteOrgY);
  exchange.Check(IDC_TRANSP_BLACK, params.transparentBlack);
  exchange.Check(IDC_TRANSLUCENT, params.translucent);
  exchange.Number(IDC_WIDTH, params.width, 0, maxTypedSide);
  exchange.Number(IDC_READ_SKIP, m_edited.m_nDfltSrcHeaderSize);
  exchange.Number(IDC_WRITE_SKIP, params.headerSize);
  // A group of radio buttons goes by the ID of its first button, and the index counts from there.
  exchange.Radio(IDC_WRITE_BMP, m_nWriteType);
  exchange.Check(IDC_USE_IMAGE_INFO, m_bUseImageInfo);
  exchange.Check(IDC_USE_PALETTE_INFO, m_bUsePaletteInfo);
  exchange.Radio(IDC_DEPTH_AUTO, m_nDepth);
  exchange.Radio(IDC_READ_AUTO, m_nReadType);
  exchange.Radio(IDC_FIRST_PALETTE, m_nPalettes);
  exchange.Check(IDC_LINK_PALETTE_ORG, m_edited.m_bChangeClutY);
}

void PreferencesDialog::OnOK() {
  // When the controls cannot be read, the dialog stays open and the caller's preferences are
  // untouched.
  if (!UpdateData(true)) return;
  m_edited.m_bUseDfltSrcType = m_nReadType != 0;
  m_edited.m_params.type = typeAt(m_nWriteType);
  m_edited.m_bUseDfltDepth = m_nDepth != 0;
  // Undoes the shift: button 3, "16", is depths.at(2). With "Auto" the previous depth stays in the
  // copy, though it is not in use.
  if (m_nDepth != 0) m_edited.m_params.depth = depths.at(m_nDepth - 1);
  m_edited.m_bUseDfltOrg = !m_bUseImageInfo;
  m_edited.m_bUseDfltPlt = !m_bUsePaletteInfo;
  m_edited.m_bUseAllClutId = m_nPalettes != 0;
  // The only write to the caller's object, made once all the fields are converted.
  m_preferences = m_edited;
  EndDialog(true);
}

}  // namespace pxmedit
