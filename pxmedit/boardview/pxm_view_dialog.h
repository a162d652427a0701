// The dialog that goes with a texture on the image board: screen mode, display origin and CLUT.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/classlib/dialog.h"
#include "pxmedit/boardview/texture_view.h"

namespace boardview {

inline constexpr int IDC_FIRST_RESOLUTION = 129;  ///< One button for each of `resolutions`.
inline constexpr int IDC_INTERLACE = 138;
inline constexpr int IDC_DISP_X = 144;
inline constexpr int IDC_DISP_Y = 146;
inline constexpr int IDC_SPIN_DISP_X = 149;
inline constexpr int IDC_SPIN_DISP_Y = 150;
inline constexpr int IDC_CLUT_ID = 182;
inline constexpr int IDC_SPIN_CLUT_ID = 188;

class PxmViewDialog : public classlib::CDialog {
 public:
  PxmViewDialog(isa::Bus& bus, std::string fileName, const Placement& placement);

 protected:
  void OnInitDialog() override;
  void DoDataExchange(classlib::CDataExchange& exchange) override;

 private:
  QLayout* ResolutionControls();
  /// A read-only edit and the spin button that changes the view by a step.
  QLayout* Stepper(int editId, int spinId, Qt::Orientation orientation,
                   std::function<void(TextureView&, int step)> change);
  void OnScreenMode();
  void ShowState();

  rastkit::BoardPorts m_ports;
  std::string m_fileName;
  Placement m_placement;
  std::optional<TextureView> m_view;  // none when the file could not be read

  int m_resolution = 0;
  bool m_interlace = false;
  rastkit::VramPoint m_origin;
  int m_clutIndex = 0;
};

/// Whether there is a board to show textures on. No real one fits a PC of today.
bool hasImageBoard();

/// Runs the dialog on the software board, with the board's screen beside it.
void showOnImageBoard(const std::string& fileName, const Placement& placement);

}  // namespace boardview
