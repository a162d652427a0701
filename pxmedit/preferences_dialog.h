// Edits the preferences. They change only when the dialog ends with OK.
#pragma once

#include "platform/classlib/dialog.h"
#include "pxmedit/preferences.h"

namespace pxmedit {

class PreferencesDialog : public classlib::CDialog {
 public:
  explicit PreferencesDialog(Preferences& preferences);

 protected:
  void DoDataExchange(classlib::CDataExchange& exchange) override;
  void OnOK() override;

 private:
  Preferences& m_preferences;
  Preferences m_edited;
  // The controls that do not stand for one field as it is. Index 0 of the read type and of the
  // depth is "Auto", and of the palettes "First palette".
  int m_nReadType;
  int m_nWriteType;
  int m_nDepth;
  int m_nPalettes;
  bool m_bUseImageInfo;
  bool m_bUsePaletteInfo;
};

}  // namespace pxmedit
