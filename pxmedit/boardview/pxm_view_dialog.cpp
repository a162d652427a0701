/*
 * Steers a TextureView on a Kelvar board from a dialog. OnInitDialog() looks for the board, reads
 * the texture and creates the view. After that a control's handler changes the view and calls
 * ShowState(), which copies the view's state into the members and from there into the controls.
 * The view so has the last word: a request that it refuses or alters shows at once as what it did.
 * If the file can't be read the dialog still runs, and the handlers skip the absent view.
 */
#include "pxmedit/boardview/pxm_view_dialog.h"

#include <cstdlib>

#include "platform/classlib/message_box.h"
#include "platform/classlib/profile.h"
#include "platform/classlib/string_table.h"
#include "platform/dos/format.h"
#include "pxmedit/rastkit/board_address.h"
#include "standin/imageboard/screen_window.h"
#include "standin/imageboard/software_board.h"

namespace boardview {

using namespace classlib;

namespace {

void showBoardMessage(const std::string& caption, const std::string& text, rastkit::Icon icon) {
  switch (icon) {
    case rastkit::Icon::information:
      return informationBox(text, caption);
    case rastkit::Icon::warning:
      return messageBox(text, caption);
    case rastkit::Icon::stop:
      return stopBox(text, caption);
  }
}

}  // namespace

// The ports get two callbacks: one shows messages, the other ends the process through std::_Exit,
// which runs neither destructors nor atexit handlers.
PxmViewDialog::PxmViewDialog(isa::Bus& bus, std::string fileName, const Placement& placement)
    : CDialog("PXM view"),
      m_ports(bus, {showBoardMessage, [](int status) { std::_Exit(status); }}),
      m_fileName(std::move(fileName)),
      m_placement(placement) {
  QLayout* x = Stepper(IDC_DISP_X, IDC_SPIN_DISP_X, Qt::Horizontal,
                       [](TextureView& view, int step) { view.moveDisplay(step, 0); });
  // A positive step lowers Y, while the X button adds its step as it is.
  QLayout* y = Stepper(IDC_DISP_Y, IDC_SPIN_DISP_Y, Qt::Vertical,
                       [](TextureView& view, int step) { view.moveDisplay(0, -step); });
  QLayout* clut =
      Stepper(IDC_CLUT_ID, IDC_SPIN_CLUT_ID, Qt::Vertical,
              [](TextureView& view, int step) { view.selectClut(view.clutIndex() + step); });
  setLayout(
      column({GroupBox("Resolution", ResolutionControls()),
              GroupBox("Top-left corner", grid({{Label("X:"), x}, {Label("Y:"), y}})),
              GroupBox("Palette to use", clut), row({stretch, PushButton(IDCANCEL, "Close")})}));
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QLayout* PxmViewDialog::ResolutionControls() {
  constexpr int first = IDC_FIRST_RESOLUTION;
  // The buttons keep the order of `resolutions`, because m_resolution, the index of the chosen
  // one, goes to the view unchanged.
  const Cells buttons = RadioButtons({{first, "256x240"},
                                      {first + 1, "320x240"},
                                      {first + 2, "512x240"},
                                      {first + 3, "640x240"},
                                      {first + 4, "256x480"},
                                      {first + 5, "320x480"},
                                      {first + 6, "512x480"},
                                      {first + 7, "640x480"}});
  for (int index = 0; index < std::ssize(buttons); ++index) {
    OnCommand(first + index, [this] { OnScreenMode(); });
  }
  OnCommand(IDC_INTERLACE, [this] { OnScreenMode(); });
  const auto tall = buttons.begin() + firstTallResolution;
  return column({row({column(Cells(buttons.begin(), tall)), column(Cells(tall, buttons.end()))}),
                 CheckBox(IDC_INTERLACE, "Interlace")});
}

QLayout* PxmViewDialog::Stepper(int editId, int spinId, Qt::Orientation orientation,
                                std::function<void(TextureView&, int)> change) {
  QLineEdit* edit = ReadOnlyEdit(editId, 4);
  SpinButton* spin = Spin(spinId, orientation, [this, change = std::move(change)](int step) {
    if (m_view) change(*m_view, step);
    ShowState();
  });
  edit->setFocusPolicy(Qt::StrongFocus);
  spin->SetBuddy(edit);
  return row({edit, spin, stretch});
}

void PxmViewDialog::DoDataExchange(CDataExchange& exchange) {
  exchange.Check(IDC_INTERLACE, m_interlace);
  exchange.Radio(IDC_FIRST_RESOLUTION, m_resolution);
  exchange.Number(IDC_DISP_X, m_origin.x);
  exchange.Number(IDC_DISP_Y, m_origin.y);
  exchange.Number(IDC_CLUT_ID, m_clutIndex);
}

void PxmViewDialog::OnInitDialog() {
  const isa::Port base = rastkit::ReadBoardAddress(windowsDirectory());
  m_ports.SetBoardPorts(base);
  if (!m_ports.DetectBoard()) {
    messageBox(formatString("Kelvar Board not responded(Address: %1).\nCheck your setting.",
                            dos::format("0x%04X", base)));
    // Has to return before a view is made, since the view's constructor already writes to the
    // board.
    EndDialog(false);
    return;
  }
  if (auto texture = readTexture(m_fileName)) {
    // The view keeps a reference to m_ports, which is declared before it and so is destroyed after
    // it.
    m_view.emplace(m_ports, std::move(*texture), m_placement);
  } else {
    messageBox("Read PXM file failed.");
  }
  ShowState();
}

void PxmViewDialog::OnScreenMode() {
  // Fetches the controls first; ShowState() then puts back what the view made of them. If
  // Interlace is cleared at 512x480, index 6 becomes 6 % 4 = 2 and the 512x240 button is shown.
  UpdateData(true);
  if (m_view) m_view->ApplyScreenMode(m_resolution, m_interlace);
  ShowState();
}

void PxmViewDialog::ShowState() {
  if (m_view) {
    m_resolution = m_view->resolution();
    m_interlace = m_view->interlace();
    m_origin = m_view->displayOrigin();
    m_clutIndex = m_view->clutIndex();
  }
  UpdateData(false);
  // Indices 4 to 7, the sizes of 480 lines, can be chosen only with interlace.
  for (int index = firstTallResolution; index < std::ssize(resolutions); ++index) {
    EnableControls({IDC_FIRST_RESOLUTION + index}, m_interlace);
  }
  EnableControls({IDC_CLUT_ID, IDC_SPIN_CLUT_ID}, m_view && m_view->clutCount() > 1);
}

bool hasImageBoard() { return imageboard::isRequested(); }

void showOnImageBoard(const std::string& fileName, const Placement& placement) {
  // Destruction runs in reverse: the screen goes before the dialog and the board that it was
  // given, and the dialog before the board that its ports use.
  imageboard::SoftwareBoard board;
  PxmViewDialog dialog(board, fileName, placement);
  const imageboard::ScreenWindow screen(board.chip(), dialog);
  dialog.DoModal();
}

}  // namespace boardview
