/*
 * Keeps the program's texts in one constant table, each beside its number, and hands that table
 * out for lookups by loadString.
 */
#include "pxmedit/resource.h"

#include "mdiframe/ids.h"
#include "platform/classlib/ids.h"

namespace pxmedit {
namespace {

// The frame's and the class library's numbers share this table with the program's own, so a new
// number must differ from all of them. formatString fills in `%1`: three problems give "3 problems
// with commands from outside:". In the two filters a bar separates each label from its patterns, a
// semicolon separates patterns, and two bars end the list. The extensions stand without a dot, as
// extensionOf hands them to withExtension.
constexpr classlib::StringEntry table[] = {
    {classlib::AFX_IDS_APP_TITLE, "PXM utility"},
    {mdiframe::IDR_MAINFRAME, "PXM utility"},
    {mdiframe::IDS_DEFAULT_DIR, R"(c:\qrvgraph\data)"},
    {mdiframe::IDS_DEFAULT_LEFT, "100"},
    {mdiframe::IDS_DEFAULT_TOP, "100"},
    {mdiframe::IDS_DEFAULT_RIGHT, "800"},
    {mdiframe::IDS_DEFAULT_BOTTOM, "600"},
    {ID_SAVE_ALL, "Saves all altered documents into specified directory"},
    {ID_PXM_LAYOUT, "Rearrenge all active PXM files"},
    {ID_PREFERENCES, "Change default parameters"},
    {IDS_SAVE_FILTER,
     "All types|*.bmp;*.pxm;*.pic;*.pct;*.raw;*.rgb|BMP file (*.bmp)|*.bmp|"
     "PXM file (*.pxm)|*.pxm|PICT file (*.pic;*.pct)|*.pic;*.pct|"
     "RGB file (*.raw;*.rgb)|*.raw;*.rgb|All files (*.*)|*.* ||"},
    {IDS_OPEN_FILTER,
     "All types|*.bmp;*.pxm;*.pic;*.pct;*.raw;*.rgb;*.msh|BMP file (*.bmp)|*.bmp|"
     "PXM file (*.pxm)|*.pxm|PICT file (*.pic;*.pct)|*.pic;*.pct|"
     "RGB file (*.raw;*.rgb)|*.raw;*.rgb|MSH file (*.msh)|*.msh|All files (*.*)|*.* ||"},
    {IDS_EXT_BMP, "bmp"},
    {IDS_EXT_PXM, "pxm"},
    {IDS_EXT_PICT, "pct"},
    {IDS_EXT_RGB, "raw"},
    {IDS_READING, "Reading... %1%"},
    {IDS_DRAWING, "Drawing..."},
    {IDS_GREETING, "PXM utility  version 1.36pe\nPart of the Quorvex tool kit."},
    {IDS_NO_TEXTURES, "No PXM files found in the specified MSH file."},
    {IDS_RGB_TOO_SMALL, "Specified size is bigger than file size."},
    {IDS_RGB_TOO_BIG, "File size is bigger than specified size.\nContinue?"},
    {IDS_ORIGINS_CHANGED, R"(Changed "Image org" and "Palette org.")"},
    {IDS_SAME_OUTPUT, "Two documents have the same output file.\n(%1)"},
    {IDS_OUTPUT_IS_OPEN, "The output file is the source of another document.\n(%1)"},
    {IDS_NO_SERVICE, "Other programs cannot reach this one.\n%1"},
    {IDS_COMMAND_PROBLEMS, "%1 problems with commands from outside:"},
};

}  // namespace

// The table has static lifetime, so the result stays usable for as long as the program runs.
classlib::StringTable strings() { return table; }

}  // namespace pxmedit
