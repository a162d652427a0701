#include "platform/classlib/string_table.h"

#include <algorithm>

#include "platform/classlib/ids.h"

namespace classlib {
namespace {

constexpr StringEntry standardStrings[] = {
    {AFX_IDS_IDLEMESSAGE, "Ready"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {ID_FILE_NEW, "Create a new document"},
    {ID_FILE_OPEN, "Open an existing document"},
    {ID_FILE_CLOSE, "Close the active document"},
    {ID_FILE_SAVE, "Save the active document"},
    {ID_FILE_SAVE_AS, "Convert the active document to a new file"},
    {ID_FILE_PRINT, "Print the active document"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_EDIT_COPY, "Copy the selection"},
    {ID_EDIT_CUT, "Cut the selection"},
    {ID_EDIT_PASTE, "Insert what was cut or copied"},
    {ID_EDIT_UNDO, "Undo the last action"},
    {ID_WINDOW_NEW, "Open another window for the active document"},
    {ID_WINDOW_ARRANGE, "Line up the minimized windows at the bottom"},
    {ID_WINDOW_CASCADE, "Arrange the windows so that they overlap"},
    {ID_WINDOW_TILE, "Arrange the windows side by side"},
    {ID_APP_ABOUT, "Show the program's name and version"},
    {ID_APP_EXIT, "Quit the program"},
    {ID_HELP_INDEX, "Show the program's manual"},
    {ID_HELP_USING, "Show the program's manual"},
    {ID_CONTEXT_HELP, "Show the program's manual"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_KANA, "KANA"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar"},
    {AFX_IDM_FIRST_MDICHILD, "Activate this window"},
};

}  // namespace

std::string loadString(StringTable table, int id) {
  for (const StringTable strings : {table, StringTable(standardStrings)}) {
    const auto entry = std::ranges::find(strings, id, &StringEntry::id);
    if (entry != strings.end()) return std::string(entry->text);
  }
  return {};
}

std::string formatString(std::string text, std::string_view insert) {
  constexpr std::string_view mark = "%1";
  if (const std::size_t at = text.find(mark); at != text.npos)
    text.replace(at, mark.size(), insert);
  return text;
}

}  // namespace classlib
