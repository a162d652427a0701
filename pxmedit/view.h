// The form of one document. It shows and forwards; the rules are in form_rules.h. The document's
// records change only when a command needs them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classlib/document.h"
#include "platform/classlib/file_dialog.h"
#include "pxmedit/document.h"
#include "pxmedit/form_rules.h"

namespace pxmedit {

class CPxmeditView : public classlib::CFormView, public FormSettings {
 public:
  CPxmeditView(CPxmeditApp& app, CPxmeditDoc& document);

  void OnInitialUpdate() override;

  [[nodiscard]] CPxmeditDoc& GetDocument() const { return m_document; }

  /// Reads the controls into the settings (`save`), or the reverse. False after a message.
  bool ExchangeAll(bool save) { return UpdateData(save); }

  /// Writes the settings into the document's records. False when the size of a raw source is wrong.
  bool ApplyToDocument();

  [[nodiscard]] ClutSelection GetSelectedCluts() const;

 protected:
  void DoDataExchange(classlib::CDataExchange& exchange) override;

 private:
  QLayout* CreateSourceColumn();
  QLayout* CreateTargetColumn();
  QLayout* CreateButtonColumn();
  void ShowFileInformation();
  /// The first that is selected; 0 for a picture without palettes.
  [[nodiscard]] int GetFirstClut() const;
  void SelectCluts(const ClutSelection& selection);
  void UpdateControls();
  [[nodiscard]] bool CheckRgbSize() const;

  void OnSettingChanged();
  void OnClutSelChange();
  void OnConvert();
  void OnPreview();
  void OnPxmView();

  CPxmeditApp& m_app;
  CPxmeditDoc& m_document;
  QListWidget* m_clutList;
  classlib::CFileDialog m_saveDialog;
};

}  // namespace pxmedit
