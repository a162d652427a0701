/*
 * Lays out the group boxes for types, size, depth, origins and transparency. typeBox and originBox
 * hold the two layouts that are used twice; the functions below them supply the titles and the
 * control ids. A box only places its controls. The form finds them again by id, to exchange values
 * and to enable or disable them, so a changed id must change there too.
 */
#include "pxmedit/settings_boxes.h"

#include "pxmedit/resource.h"

namespace pxmedit {

using namespace classlib;

namespace {

// `cells` is a copy, so the stretch that pushes the cells to the left is not added to the caller's
// list.
QLayout* leftRow(Cells cells) {
  cells.emplace_back(stretch);
  return row(cells);
}

QWidget* typeBox(CForm& form, std::string_view title, const Cells& types, int label, int edit,
                 int unit) {
  return form.GroupBox(title,
                       column({leftRow(types), leftRow({form.Label("Skip", label), form.Edit(edit),
                                                        form.Label("bytes", unit)})}));
}

// Filled by position, and all five are ints: the compiler does not notice two ids in the wrong
// order.
struct OriginIds {
  int group, xLabel, x, yLabel, y;
};

QWidget* originBox(CForm& form, std::string_view title, OriginIds ids, QWidget* extra) {
  Cells rows{leftRow({form.Label("X", ids.xLabel), form.Edit(ids.x), form.Label("Y", ids.yLabel),
                      form.Edit(ids.y)})};
  if (extra != nullptr) rows.emplace_back(extra);
  return form.GroupBox(title, column(rows), ids.group);
}

}  // namespace

// The caller makes these type buttons, whereas writeTypeBox makes its own four.
QWidget* readTypeBox(CForm& form, const Cells& types) {
  return typeBox(form, "Read type", types, IDC_READ_SKIP_LABEL, IDC_READ_SKIP, IDC_READ_SKIP_UNIT);
}

QWidget* writeTypeBox(CForm& form) {
  const Cells types = form.RadioButtons({{IDC_WRITE_BMP, "BMP"},
                                         {IDC_WRITE_PXM, "PXM"},
                                         {IDC_WRITE_PICT, "PICT"},
                                         {IDC_WRITE_RGB, "RGB"}});
  return typeBox(form, "Write type", types, IDC_WRITE_SKIP_LABEL, IDC_WRITE_SKIP,
                 IDC_WRITE_SKIP_UNIT);
}

QWidget* sizeBox(CForm& form) {
  return form.GroupBox("Size", leftRow({form.Label("Width"), form.Edit(IDC_WIDTH),
                                        form.Label("Height"), form.Edit(IDC_HEIGHT)}));
}

// The group has an id of its own, so that the box can be reached as well as its buttons.
QWidget* depthBox(CForm& form, const Cells& depths) {
  return form.GroupBox("Bit depth", leftRow(depths), IDC_DEPTH_GROUP);
}

QWidget* imageOrgBox(CForm& form, QWidget* extra) {
  return originBox(form, "Image org",
                   {IDC_ORG_GROUP, IDC_ORG_X_LABEL, IDC_ORG_X, IDC_ORG_Y_LABEL, IDC_ORG_Y}, extra);
}

QWidget* paletteOrgBox(CForm& form, QWidget* extra) {
  return originBox(form, "Palette org",
                   {IDC_PLT_GROUP, IDC_PLT_X_LABEL, IDC_PLT_X, IDC_PLT_Y_LABEL, IDC_PLT_Y}, extra);
}

QWidget* transparencyBox(CForm& form) {
  return form.GroupBox("Transparency",
                       column({form.CheckBox(IDC_TRANSLUCENT, "Translucent except black"),
                               form.CheckBox(IDC_TRANSP_BLACK, "Transparent for black")}),
                       IDC_TRANSP_GROUP);
}

}  // namespace pxmedit
