// The numbers of the program's commands, controls and strings, and its string table.
#pragma once

#include "platform/classlib/string_table.h"

namespace pxmedit {

// Commands
inline constexpr int ID_SAVE_ALL = 32770;
// RemoteControl sends this number to the main window as a command, and the string table uses the
// same number for the command's description.
inline constexpr int ID_PXM_LAYOUT = 32775;
inline constexpr int ID_PREFERENCES = 32778;

// Controls of both the form and the preferences
inline constexpr int IDC_ORG_X = 101;
inline constexpr int IDC_PLT_X = 103;
// The two PLT fields have neighbouring numbers, but IDC_ORG_X is 101 and IDC_ORG_Y is 155, so one
// cannot be computed from the other in general.
inline constexpr int IDC_PLT_Y = 104;
inline constexpr int IDC_TRANSP_BLACK = 105;
inline constexpr int IDC_WIDTH = 109;
inline constexpr int IDC_HEIGHT = 110;
inline constexpr int IDC_TRANSLUCENT = 111;
// The depths 8, 16 and 24 run from 112 to 114, while IDC_DEPTH_4 is 154. Code that treats the
// depth controls as one range of numbers would miss it.
inline constexpr int IDC_DEPTH_8 = 112;
inline constexpr int IDC_DEPTH_16 = 113;
inline constexpr int IDC_DEPTH_24 = 114;
inline constexpr int IDC_READ_SKIP = 115;
inline constexpr int IDC_READ_RGB = 118;
// The write formats are not one unbroken range: 123, between PICT and RGB, belongs to
// IDC_DEPTH_GROUP.
inline constexpr int IDC_WRITE_BMP = 120;
inline constexpr int IDC_WRITE_PXM = 121;
inline constexpr int IDC_WRITE_PICT = 122;
inline constexpr int IDC_DEPTH_GROUP = 123;
inline constexpr int IDC_WRITE_RGB = 124;
inline constexpr int IDC_READ_SKIP_UNIT = 125;
inline constexpr int IDC_WRITE_SKIP = 126;
inline constexpr int IDC_WRITE_SKIP_UNIT = 127;
inline constexpr int IDC_TRANSP_GROUP = 141;
inline constexpr int IDC_READ_SKIP_LABEL = 146;
inline constexpr int IDC_WRITE_SKIP_LABEL = 147;
inline constexpr int IDC_ORG_GROUP = 148;
inline constexpr int IDC_PLT_GROUP = 149;
inline constexpr int IDC_ORG_X_LABEL = 150;
inline constexpr int IDC_ORG_Y_LABEL = 151;
inline constexpr int IDC_PLT_X_LABEL = 152;
inline constexpr int IDC_PLT_Y_LABEL = 153;
inline constexpr int IDC_DEPTH_4 = 154;
inline constexpr int IDC_ORG_Y = 155;

// Controls of the form
inline constexpr int IDC_INFO_PLT_X = 106;
inline constexpr int IDC_INFO_PLT_Y = 107;
inline constexpr int IDC_INFO_ORG_X = 108;
// Together with IDC_READ_RGB, which is 118, the read formats fill 116 to 119 in the order BMP,
// PICT, RGB, PXM. The write formats go BMP, PXM, PICT, RGB, so the distance between a read number
// and its write number varies.
inline constexpr int IDC_READ_BMP = 116;
inline constexpr int IDC_READ_PICT = 117;
inline constexpr int IDC_READ_PXM = 119;
inline constexpr int IDC_PXM_VIEW = 128;
inline constexpr int IDC_INFO_FILE_SIZE = 129;
inline constexpr int IDC_INFO_DEPTH = 130;
inline constexpr int IDC_INFO_ORG_Y = 131;
inline constexpr int IDC_PREVIEW = 142;
inline constexpr int IDC_INFO_ORG_LABEL = 178;
inline constexpr int IDC_INFO_PLT_LABEL = 179;
inline constexpr int IDC_INFO_ORG_COMMA = 180;
inline constexpr int IDC_INFO_PLT_COMMA = 181;
inline constexpr int IDC_CLUT_LIST = 182;
inline constexpr int IDC_CLUT_LABEL = 183;

// Controls of the preferences
inline constexpr int IDC_READ_AUTO = 171;
inline constexpr int IDC_DEPTH_AUTO = 174;
inline constexpr int IDC_USE_IMAGE_INFO = 175;
inline constexpr int IDC_USE_PALETTE_INFO = 176;
inline constexpr int IDC_FIRST_PALETTE = 185;
inline constexpr int IDC_ALL_PALETTES = 186;
inline constexpr int IDC_LINK_PALETTE_ORG = 189;

// Controls of the progress dialog
inline constexpr int IDC_PROGRESS_SOURCE = 156;
inline constexpr int IDC_PROGRESS_DESTINATION = 157;
inline constexpr int IDC_PROGRESS_PERCENT = 159;

// Strings
inline constexpr int IDS_SAVE_FILTER = 61219;
// The extensions' numbers do not follow the image types either: PXM is 61220, and BMP, PICT and
// RGB are 61241 to 61243. That is why extensionOf lists them in an array instead of adding an
// index to a first number.
inline constexpr int IDS_EXT_PXM = 61220;
inline constexpr int IDS_OPEN_FILTER = 61221;
inline constexpr int IDS_READING = 61235;
inline constexpr int IDS_EXT_BMP = 61241;
inline constexpr int IDS_EXT_PICT = 61242;
inline constexpr int IDS_EXT_RGB = 61243;
inline constexpr int IDS_DRAWING = 61249;
inline constexpr int IDS_GREETING = 61300;
inline constexpr int IDS_NO_TEXTURES = 61301;
inline constexpr int IDS_RGB_TOO_SMALL = 61302;
inline constexpr int IDS_RGB_TOO_BIG = 61303;
inline constexpr int IDS_ORIGINS_CHANGED = 61304;
// The texts of this number and the three after it contain `%1`, so they go through formatString
// before they are shown.
inline constexpr int IDS_SAME_OUTPUT = 61306;
inline constexpr int IDS_OUTPUT_IS_OPEN = 61307;
inline constexpr int IDS_NO_SERVICE = 61308;
inline constexpr int IDS_COMMAND_PROBLEMS = 61309;

classlib::StringTable strings();

// The single argument keeps this apart from the classlib function of the same name, which also
// takes a table. Code that uses both namespaces can therefore call it unqualified.
inline std::string loadString(int id) { return classlib::loadString(strings(), id); }

}  // namespace pxmedit
