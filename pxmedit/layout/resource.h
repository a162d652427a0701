// The numbers of the layout dialog's controls and commands.
#pragma once

namespace layout {

// Controls
inline constexpr int IDC_INFORMATION = 111;
// The list and the menu entries are all registered through OnCommand, so a number must not serve
// twice.
inline constexpr int IDC_DESCRIPTION = 117;
inline constexpr int IDC_X_LABEL = 120;
inline constexpr int IDC_Y_LABEL = 121;
inline constexpr int IDC_WIDTH_LABEL = 122;
inline constexpr int IDC_HEIGHT_LABEL = 123;
// The two position boxes are enabled and disabled together with their spin buttons, according to
// whether exactly one item is selected.
inline constexpr int IDC_PXMPOS_X = 124;
inline constexpr int IDC_PXMPOS_Y = 125;
inline constexpr int IDC_ITEM_LIST = 126;
inline constexpr int IDC_ITEM_WIDTH = 140;
inline constexpr int IDC_ITEM_HEIGHT = 141;
inline constexpr int IDC_PXMPOS_X_SPIN = 190;
inline constexpr int IDC_PXMPOS_Y_SPIN = 191;
inline constexpr int IDC_CANVAS = 0xFFFF;

// Commands
inline constexpr int ID_GRID_NONE = 32779;
inline constexpr int ID_GRID_PAGE_XY = 32782;
inline constexpr int ID_GRID_PAGE_X = 32783;
inline constexpr int ID_GRID_PAGE_Y = 32784;
inline constexpr int ID_GRID_MAGNET_XY = 32785;
inline constexpr int ID_GRID_MAGNET_X = 32786;
inline constexpr int ID_GRID_MAGNET_Y = 32787;
inline constexpr int ID_ZOOM_HALF = 32788;
inline constexpr int ID_ZOOM_1 = 32789;
inline constexpr int ID_ZOOM_2 = 32790;
inline constexpr int ID_ZOOM_3 = 32791;
inline constexpr int ID_ZOOM_4 = 32792;
inline constexpr int ID_ZOOM_5 = 32793;
// The number says nothing about the size; the table in AddResolutionMenu ties each one to its
// width, height and buffers.
inline constexpr int ID_RESOLUTION_256X240 = 32794;
inline constexpr int ID_RESOLUTION_320X240 = 32795;
inline constexpr int ID_RESOLUTION_512X240 = 32796;
inline constexpr int ID_RESOLUTION_640X240 = 32797;
inline constexpr int ID_RESOLUTION_256X480 = 32798;
inline constexpr int ID_RESOLUTION_320X480 = 32799;
inline constexpr int ID_RESOLUTION_512X480 = 32800;
inline constexpr int ID_RESOLUTION_640X480 = 32801;
// The sort commands act once and have no check mark, so MenuChoices has no field for them.
inline constexpr int ID_SORT_TEXTURES = 32802;
inline constexpr int ID_SORT_PALETTES = 32803;

/// The checked commands of the three menus of choices.
struct MenuChoices {
  // Each field must hold a number from its own menu: AddChoice compares it to set the check mark,
  // and OnInitDialog runs it as a command.
  int grid = ID_GRID_NONE;
  int zoom = ID_ZOOM_HALF;
  // The same mode as the defaults of Resolution, with which a new map starts.
  int resolution = ID_RESOLUTION_640X480;
};

}  // namespace layout
