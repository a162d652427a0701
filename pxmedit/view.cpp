/*
 * Shows the conversion settings of one document as a form and runs the commands on them. The
 * settings live in the FormSettings base, and ExchangeAll moves them between there and the
 * controls: a handler reads the controls first, and writes them back after changing a setting
 * itself. A click on a setting goes to OnSettingChanged, which applies the rules to the settings,
 * the controls and the palette selection. OnConvert brings the settings into the document's
 * records through ApplyToDocument, while OnPreview and OnPxmView work from the settings alone.
 */
#include "pxmedit/view.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "platform/classlib/message_box.h"
#include "platform/dos/input_file.h"
#include "platform/dos/path.h"
#include "pxmedit/app.h"
#include "pxmedit/boardview/pxm_view_dialog.h"
#include "pxmedit/codecs/formats.h"
#include "pxmedit/preview_dialog.h"
#include "pxmedit/resource.h"
#include "pxmedit/save_plan.h"
#include "pxmedit/settings_boxes.h"

namespace pxmedit {

using namespace classlib;
using codecs::ImageType;

namespace {

// The buttons whose click can change what the rules allow. A new one must be added here, or its
// click does not reach OnSettingChanged.
constexpr std::array settingButtons{IDC_READ_BMP,    IDC_READ_PXM,    IDC_READ_PICT,  IDC_READ_RGB,
                                    IDC_WRITE_BMP,   IDC_WRITE_PXM,   IDC_WRITE_PICT, IDC_WRITE_RGB,
                                    IDC_DEPTH_4,     IDC_DEPTH_8,     IDC_DEPTH_16,   IDC_DEPTH_24,
                                    IDC_TRANSLUCENT, IDC_TRANSP_BLACK};

constexpr int fileSizeDigits = 10;

}  // namespace

// The palette list is made in the initialiser list because CreateButtonColumn, called from the
// body, configures and places it. The controls get their values later, in OnInitialUpdate.
CPxmeditView::CPxmeditView(CPxmeditApp& app, CPxmeditDoc& document)
    : m_app(app),
      m_document(document),
      m_clutList(ListBox(IDC_CLUT_LIST)),
      m_saveDialog{CFileDialog::Kind::save, loadString(IDS_SAVE_FILTER)} {
  setLayout(row({CreateSourceColumn(), CreateTargetColumn(), CreateButtonColumn()}));
  OnCommand(ID_FILE_SAVE_AS, [this] { OnConvert(); });
  OnCommand(IDC_PREVIEW, [this] { OnPreview(); });
  OnCommand(IDC_PXM_VIEW, [this] { OnPxmView(); });
  OnCommand(IDC_CLUT_LIST, [this] { OnClutSelChange(); });
  for (const int id : settingButtons) OnCommand(id, [this] { OnSettingChanged(); });
}

QLayout* CPxmeditView::CreateSourceColumn() {
  const Cells types = RadioButtons({{IDC_READ_BMP, "BMP"},
                                    {IDC_READ_PXM, "PXM"},
                                    {IDC_READ_PICT, "PICT"},
                                    {IDC_READ_RGB, "RGB"}});
  const auto origin = [this](int x, int comma, int y) {
    return row({ReadOnlyEdit(x), Label(",", comma), ReadOnlyEdit(y), stretch});
  };
  QLayout* information = grid({
      {Label("File size:"), row({ReadOnlyEdit(IDC_INFO_FILE_SIZE, fileSizeDigits), stretch})},
      {Label("Bit depth:"), row({ReadOnlyEdit(IDC_INFO_DEPTH), stretch})},
      {Label("Image org:", IDC_INFO_ORG_LABEL),
       origin(IDC_INFO_ORG_X, IDC_INFO_ORG_COMMA, IDC_INFO_ORG_Y)},
      {Label("Palette org:", IDC_INFO_PLT_LABEL),
       origin(IDC_INFO_PLT_X, IDC_INFO_PLT_COMMA, IDC_INFO_PLT_Y)},
  });
  QWidget* informationGroup = GroupBox("File information", information);
  QBoxLayout* boxes = column({readTypeBox(*this, types), sizeBox(*this), informationGroup});
  // The information box alone takes the spare height, so the boxes above it keep theirs.
  boxes->setStretchFactor(informationGroup, 1);
  return boxes;
}

QLayout* CPxmeditView::CreateTargetColumn() {
  const Cells depthButtons = RadioButtons(
      {{IDC_DEPTH_4, "4"}, {IDC_DEPTH_8, "8"}, {IDC_DEPTH_16, "16"}, {IDC_DEPTH_24, "24"}});
  return column({writeTypeBox(*this), depthBox(*this, depthButtons), imageOrgBox(*this),
                 paletteOrgBox(*this), transparencyBox(*this)});
}

QLayout* CPxmeditView::CreateButtonColumn() {
  m_clutList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // With its size hint ignored, a long list does not stretch the column; the stretch factor below
  // gives it the height that is left.
  m_clutList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  QPushButton* boardView = PushButton(IDC_PXM_VIEW, "PXM view...");
  if (!boardview::hasImageBoard()) boardView->hide();
  QBoxLayout* buttons =
      column({DefaultButton(ID_FILE_SAVE_AS, "Convert..."), PushButton(IDC_PREVIEW, "Preview..."),
              boardView, PushButton(ID_FILE_CLOSE, "Close"),
              Label("Palette to use", IDC_CLUT_LABEL), m_clutList});
  buttons->setStretchFactor(m_clutList, 1);
  return buttons;
}

// One list serves both directions, reading and writing, so a setting that is missing here neither
// shows nor changes. Each radio group is given by its first button.
void CPxmeditView::DoDataExchange(CDataExchange& exchange) {
  exchange.Radio(IDC_DEPTH_4, m_nDepth);
  exchange.Radio(IDC_WRITE_BMP, m_nWriteType);
  exchange.Number(IDC_WRITE_SKIP, m_nWriteSkip);
  exchange.Number(IDC_HEIGHT, m_nHeight, 1, maxTypedSide);
  exchange.Number(IDC_ORG_X, m_nOrgX);
  exchange.Number(IDC_ORG_Y, m_nOrgY);
  exchange.Number(IDC_PLT_X, m_nPltX);
  exchange.Number(IDC_PLT_Y, m_nPltY);
  exchange.Radio(IDC_READ_BMP, m_nReadType);
  exchange.Number(IDC_READ_SKIP, m_nReadSkip);
  exchange.Number(IDC_WIDTH, m_nWidth, 1, maxTypedSide);
  exchange.Check(IDC_TRANSP_BLACK, m_bTranspBlack);
  exchange.Check(IDC_TRANSLUCENT, m_bTranslucent);
}

// The order matters: the settings are worked out before they are shown, and the list is filled
// before a selection is chosen, since that choice depends on the number of palettes.
// UpdateControls comes last, when settings and selection are both in place.
void CPxmeditView::OnInitialUpdate() {
  const codecs::ConversionParams& detected = m_document.GetDetected();
  FormSettings::operator=(initialSettings(detected, m_document.m_dst, m_app));
  ExchangeAll(false);
  ShowFileInformation();

  for (const int id : detected.clutIds) m_clutList->addItem(QString::number(id));
  // NoUpdate makes the first row current without selecting it; the next line decides what is
  // selected.
  m_clutList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  SelectCluts(initialSelection(*this, m_clutList->count(), m_app));
  UpdateControls();
}

void CPxmeditView::ShowFileInformation() {
  const codecs::ConversionParams& detected = m_document.GetDetected();
  const bool isPxm = detected.type == ImageType::pxm;
  // The values are 64 bits wide for the sake of the file size. Origins are shown as 0 unless the
  // source is a PXM file.
  const std::pair<int, std::uint64_t> values[] = {
      {IDC_INFO_FILE_SIZE, dos::InputFile(m_document.GetPathName(), dos::Mode::binary).size()},
      {IDC_INFO_DEPTH, detected.depth},
      {IDC_INFO_ORG_X, isPxm ? detected.imageOrgX : 0},
      {IDC_INFO_ORG_Y, isPxm ? detected.imageOrgY : 0},
      {IDC_INFO_PLT_X, isPxm ? detected.paletteOrgX : 0},
      {IDC_INFO_PLT_Y, isPxm ? detected.paletteOrgY : 0},
  };
  for (const auto& [id, value] : values) GetDlgItem<QLineEdit>(id).setText(QString::number(value));
}

ClutSelection CPxmeditView::GetSelectedCluts() const {
  ClutSelection selection;
  for (const QModelIndex& index : m_clutList->selectionModel()->selectedIndexes()) {
    selection.push_back(index.row());
  }
  // Qt returns the selected indexes in no particular order. Sorting makes the front the lowest
  // palette, which GetFirstClut relies on, and lets callers compare two selections with !=.
  std::ranges::sort(selection);
  return selection;
}

int CPxmeditView::GetFirstClut() const {
  const ClutSelection selection = GetSelectedCluts();
  return selection.empty() ? 0 : selection.front();
}

void CPxmeditView::SelectCluts(const ClutSelection& selection) {
  // Clearing and selecting again would make the list signal a change at each half-finished state,
  // with OnClutSelChange as the receiver. The indexes must be existing rows, because item() gives
  // null for others.
  const QSignalBlocker quiet(m_clutList);
  m_clutList->clearSelection();
  for (const int index : selection) m_clutList->item(index)->setSelected(true);
}

void CPxmeditView::UpdateControls() {
  const FormSettings ruled = withTargetRules(*this, m_document.GetDetected());
  // The controls are rewritten only if a rule has changed a setting. The enabling rules below then
  // judge the corrected settings, not the ones that were clicked.
  if (ruled != *this) {
    FormSettings::operator=(ruled);
    ExchangeAll(false);
  }
  // Width and height can be typed only for a raw RGB source.
  for (const int id : {IDC_WIDTH, IDC_HEIGHT}) SetReadOnly(id, ReadType() != ImageType::rgb);
  for (const Enabling& rule : enablingRules(*this, m_document.GetDetected())) {
    for (const int id : rule.controls) GetDlgItem(id).setEnabled(rule.enabled);
  }
}

bool CPxmeditView::ApplyToDocument() {
  // The source goes first, because the target is worked out from it. Both records are set before
  // the size check, so they hold the new settings even when the result is false.
  m_document.m_src = sourceParams(*this, m_document.GetDetected());
  m_document.m_dst = targetParams(*this, m_document.m_src, m_document.m_dst, GetSelectedCluts());
  return CheckRgbSize();
}

// Only a raw source is checked against the typed size. If the settings call for 1000 bytes, a file
// of 999 is refused, one of 1000 passes without a question, and one of 1001 passes if the user
// agrees.
bool CPxmeditView::CheckRgbSize() const {
  if (ReadType() != ImageType::rgb) return true;
  const dos::InputFile file(m_document.GetPathName(), dos::Mode::binary);
  if (!file) {
    m_app.ReportOpenFailure(m_document.GetPathName(), file.error());
    return false;
  }
  if (file.size() < rawFileSize(*this)) {
    messageBox(loadString(IDS_RGB_TOO_SMALL));
    return false;
  }
  return file.size() == rawFileSize(*this) || confirmBox(loadString(IDS_RGB_TOO_BIG));
}

void CPxmeditView::OnSettingChanged() {
  ExchangeAll(true);
  UpdateControls();
  const ClutSelection selection = GetSelectedCluts();
  // The selection is looked at after UpdateControls, so that it is cut to what the corrected
  // settings allow. It is set again only if something has to go.
  if (ClutSelection kept = selectionForTarget(*this, selection); kept != selection)
    SelectCluts(kept);
}

void CPxmeditView::OnClutSelChange() {
  // The selection is mended first, so that a bad number elsewhere cannot leave the list empty.
  const ClutSelection selection = GetSelectedCluts();
  if (selection.empty()) QApplication::beep();
  const ClutSelection mended =
      mendedSelection(*this, selection, m_clutList->count(), m_clutList->currentRow());
  if (mended != selection) SelectCluts(mended);
  if (!ExchangeAll(true) || !m_app.m_bChangeClutY) return;
  // The palettes of a PXM file lie on consecutive lines.
  const int line = m_document.GetDetected().paletteOrgY + GetFirstClut();
  // The sum is made as an int and capped, so that it cannot wrap round: origin 480 with first
  // palette 3 gives 483, and 65530 with 10 gives 65535.
  m_nPltY =
      static_cast<std::uint16_t>(std::min<int>(line, std::numeric_limits<std::uint16_t>::max()));
  ExchangeAll(false);
}

void CPxmeditView::OnConvert() {
  if (!ExchangeAll(true) || !ApplyToDocument()) return;
  const std::string extension = extensionOf(WriteType());
  // The first time, the name comes from the document. After that the dialog's last name is kept,
  // and its extension is replaced only when the write type has changed since, so an extension the
  // user typed survives a repeated conversion to the same type.
  if (m_saveDialog.pathName.empty()) {
    m_saveDialog.pathName = outputName(m_document.GetPathName(), WriteType());
  } else if (m_saveDialog.defaultExtension != extension) {
    m_saveDialog.pathName = dos::withExtension(m_saveDialog.pathName, extension);
  }
  m_saveDialog.defaultExtension = extension;
  if (m_saveDialog.DoModal()) m_app.SaveDocuments({{&m_document, m_saveDialog.pathName}});
}

void CPxmeditView::OnPreview() {
  // The reader is built from the current settings without touching the document's records, so a
  // preview leaves no trace in them.
  if (!ExchangeAll(true) || !CheckRgbSize()) return;
  PreviewDialog(*m_app.GetMainWnd(), m_document.GetPathName(),
                codecs::makeReader(sourceParams(*this, m_document.GetDetected())), GetFirstClut())
      .DoModal();
}

void CPxmeditView::OnPxmView() {
  if (!ExchangeAll(true) || ReadType() != ImageType::pxm) return;
  boardview::showOnImageBoard(m_document.GetPathName(),
                              {{m_nOrgX, m_nOrgY}, {m_nPltX, m_nPltY}, GetFirstClut()});
}

}  // namespace pxmedit
