// The numbers of mshconvw's own controls and strings.
#pragma once

namespace mshconvw {

// The settings form
inline constexpr int IDC_RED = 101;
inline constexpr int IDC_GREEN = 102;
inline constexpr int IDC_BLUE = 103;
inline constexpr int IDC_COLOR_TABLE = 104;
// Picks the file for IDC_COLOR_TABLE, whereas IDC_REFERENCE_COLOR in the other dialog picks a
// colour.
inline constexpr int IDC_REFERENCE_COLOR_TABLE = 105;
inline constexpr int IDC_DUMP_COLORS = 106;
inline constexpr int IDC_MAX_POLYGONS = 107;
inline constexpr int IDC_SMOOTH_SHADING = 109;
inline constexpr int IDC_SCALE = 110;
inline constexpr int IDC_POSITION_X = 111;
inline constexpr int IDC_POSITION_Y = 112;
inline constexpr int IDC_POSITION_Z = 113;
inline constexpr int IDC_AUTO_RESIZE = 114;
inline constexpr int IDC_IGNORE_POLYLINES = 118;
inline constexpr int IDC_POLYLINES_AS_LINES = 127;
inline constexpr int IDC_COORDINATES = 128;
// IDC_INFORMATION_TEXT is 129 as well. The two sit in different windows, this one on the form and
// that one in the dialog it opens.
inline constexpr int IDC_INFORMATION = 129;
inline constexpr int IDC_POLYGON_STYLE = 136;
// This label, IDC_AUTOFACET_ANGLE and IDC_AUTOFACET_UNIT are enabled and disabled together, and
// the form hides all three.
inline constexpr int IDC_AUTOFACET_LABEL = 137;
inline constexpr int IDC_POLYGON_ATTRIBUTE = 138;
inline constexpr int IDC_REDUCE_NORMALS = 139;
inline constexpr int IDC_VERTEX_ERROR = 140;
inline constexpr int IDC_AUTOFACET_ANGLE = 141;
inline constexpr int IDC_AUTOFACET_UNIT = 142;

// The undefined-colours dialog
inline constexpr int IDC_COLOR_LIST = 121;
// The dialog's numbers, 121 to 126, lie in a gap that the form's numbers leave between 118 and
// 127.
inline constexpr int IDC_ENTRY_RED = 122;
inline constexpr int IDC_ENTRY_GREEN = 123;
inline constexpr int IDC_ENTRY_BLUE = 124;
inline constexpr int IDC_REFERENCE_COLOR = 125;
inline constexpr int IDC_SAVE_COLORS = 126;

// The information dialog
inline constexpr int IDC_INFORMATION_TEXT = 129;

// Strings
inline constexpr int IDS_MSH_FILTER = 61219;
// Serves twice: as the save dialog's extension and to build the file name it proposes.
inline constexpr int IDS_MSH_EXTENSION = 61220;
inline constexpr int IDS_DXF_FILTER = 61221;
inline constexpr int IDS_COLOR_TABLE_OPEN_FILTER = 61222;
inline constexpr int IDS_COLOR_TABLE_SAVE_FILTER = 61223;
inline constexpr int IDS_COLOR_TABLE_EXTENSION = 61224;
inline constexpr int IDS_CONVERT_FAILED = 61226;
inline constexpr int IDS_INFORMATION_FAILED = 61227;
// Shown in place of a conversion when the chosen output would replace an input.
inline constexpr int IDS_SAME_FILE = 61234;
inline constexpr int IDS_GREETING = 61236;
inline constexpr int IDS_GREETING_CAPTION = 61237;

}  // namespace mshconvw
