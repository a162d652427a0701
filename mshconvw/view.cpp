/*
 * Builds the settings form and carries out its commands. DoDataExchange ties the controls to
 * fields of m_settings, and UpdateData runs it in either direction: true reads the form, false
 * writes it. Convert reads the form, hands the settings to the document, asks for an output path
 * and has the document do the run. Information needs just the drawing's path and leaves the
 * settings alone.
 */
#include "mshconvw/view.h"

#include <algorithm>

#include "mshconvw/converter_run.h"
#include "mshconvw/number_text.h"
#include "mshconvw/resource.h"
#include "platform/classlib/file_dialog.h"
#include "platform/classlib/message_box.h"
#include "platform/dos/path.h"

namespace mshconvw {

using namespace classlib;

namespace {

// A float reproduces a decimal of six significant digits, so 0.1 is shown as "0.1"; with
// float_text's default of 10 digits it would be "0.1000000015".
constexpr int floatDigits = 6;
constexpr int floatEditWidth = 10;

// Keeps the order of the choices, so that the index picked in a drop list is also the index into
// the array it was made from.
template <std::size_t Count>
std::array<std::string_view, Count> labelsOf(const std::array<ListChoice, Count>& choices) {
  std::array<std::string_view, Count> labels;
  std::ranges::transform(choices, labels.begin(), &ListChoice::label);
  return labels;
}

}  // namespace

CMshconvwView::CMshconvwView(CMshconvwApp& app, CMshconvwDoc& document)
    : m_app(app), m_document(document) {
  // The layouts create the controls, so this comes before the code below that looks controls up by
  // number.
  setLayout(column(
      {row({ModelControls(), PolygonControls()}), ColorControls(),
       row({stretch, DefaultButton(ID_FILE_SAVE_AS, "Convert..."),
            PushButton(IDC_INFORMATION, "Information..."), PushButton(ID_FILE_CLOSE, "Close")})}));
  // The converter ignores these two settings, so the form keeps them out of sight.
  for (const int id :
       {IDC_AUTOFACET_LABEL, IDC_AUTOFACET_ANGLE, IDC_AUTOFACET_UNIT, IDC_POLYLINES_AS_LINES}) {
    // Hidden controls still take part in DoDataExchange, so they have to exist even though nobody
    // sees them.
    GetDlgItem(id).hide();
  }

  OnCommand(IDC_SMOOTH_SHADING, [this] { OnSmoothShading(); });
  OnCommand(IDC_REFERENCE_COLOR_TABLE, [this] { OnReferenceColorTable(); });
  OnCommand(ID_FILE_SAVE_AS, [this] { OnConvert(); });
  OnCommand(IDC_INFORMATION, [this] { OnInformation(); });
}

QLayout* CMshconvwView::ModelControls() {
  return column({GroupBox("Position", grid({{Label("X"), Edit(IDC_POSITION_X, floatEditWidth)},
                                            {Label("Y"), Edit(IDC_POSITION_Y, floatEditWidth)},
                                            {Label("Z"), Edit(IDC_POSITION_Z, floatEditWidth)}})),
                 grid({{Label("Scale factor"), Edit(IDC_SCALE, floatEditWidth)},
                       {Label("Coord"), DropList(IDC_COORDINATES, axisWords)}}),
                 CheckBox(IDC_AUTO_RESIZE, "Auto-resize/translate"), stretch});
}

QLayout* CMshconvwView::PolygonControls() {
  return column(
      {grid({{Label("Polygon style"), DropList(IDC_POLYGON_STYLE, labelsOf(polygonStyles))},
             {Label("Polygon attr."), DropList(IDC_POLYGON_ATTRIBUTE, labelsOf(polygonAttributes))},
             {Label("Maximum polygons"), Edit(IDC_MAX_POLYGONS, floatEditWidth)},
             {Label("Error of vertex"), Edit(IDC_VERTEX_ERROR, floatEditWidth)}}),
       row({CheckBox(IDC_SMOOTH_SHADING, "Smooth shading"),
            Label("Autofacet angle", IDC_AUTOFACET_LABEL), Edit(IDC_AUTOFACET_ANGLE, 3),
            Label("(degree)", IDC_AUTOFACET_UNIT)}),
       CheckBox(IDC_REDUCE_NORMALS, "Reduce normals"),
       CheckBox(IDC_IGNORE_POLYLINES, "Ignore POLYLINEs"),
       CheckBox(IDC_POLYLINES_AS_LINES, "POLYLINEs as lines"), stretch});
}

QLayout* CMshconvwView::ColorControls() {
  return column(
      {GroupBox("Color", row({Label("R"), Edit(IDC_RED, 3), Label("G"), Edit(IDC_GREEN, 3),
                              Label("B"), Edit(IDC_BLUE, 3), stretch,
                              CheckBox(IDC_DUMP_COLORS, "Dump undefined colors")})),
       GroupBox("Color table file", row({Edit(IDC_COLOR_TABLE, 0),
                                         PushButton(IDC_REFERENCE_COLOR_TABLE, "Reference...")}))});
}

void CMshconvwView::DoDataExchange(CDataExchange& exchange) {
  const auto show = [](float value) { return float_text(value, floatDigits); };
  exchange.Number(IDC_RED, m_settings.red, 0, 255);
  exchange.Number(IDC_GREEN, m_settings.green, 0, 255);
  exchange.Number(IDC_BLUE, m_settings.blue, 0, 255);
  exchange.Float(IDC_POSITION_X, m_settings.translation[0], show);
  exchange.Float(IDC_POSITION_Y, m_settings.translation[1], show);
  exchange.Float(IDC_POSITION_Z, m_settings.translation[2], show);
  // The upper bound is the largest number that int_text's 16 bits can carry: 65536 would come out
  // as 0.
  exchange.Number(IDC_MAX_POLYGONS, m_settings.maxPolygons, 1, 65535);
  exchange.Float(IDC_SCALE, m_settings.scale, show);
  exchange.Float(IDC_VERTEX_ERROR, m_settings.vertexError, show);
  // This and the two other lists exchange a position, not a word, so reordering a list's choices
  // changes what a stored index means.
  exchange.ListIndex(IDC_COORDINATES, m_settings.coordinateIndex);
  exchange.Check(IDC_DUMP_COLORS, m_settings.dumpUndefinedColors);
  exchange.Check(IDC_AUTO_RESIZE, m_settings.autoResize);
  exchange.Check(IDC_IGNORE_POLYLINES, m_settings.ignorePolylines);
  exchange.Check(IDC_REDUCE_NORMALS, m_settings.reduceNormals);
  exchange.Check(IDC_SMOOTH_SHADING, m_settings.smoothShading);
  exchange.Number(IDC_AUTOFACET_ANGLE, m_settings.autofacetAngle, 0, 180);
  exchange.ListIndex(IDC_POLYGON_STYLE, m_settings.styleIndex);
  exchange.ListIndex(IDC_POLYGON_ATTRIBUTE, m_settings.attributeIndex);
  exchange.Text(IDC_COLOR_TABLE, m_settings.colorTablePath);
  exchange.Check(IDC_POLYLINES_AS_LINES, m_settings.polylinesAsLines);
}

void CMshconvwView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  // Brings the autofacet controls in line with the initial settings, before the first click on the
  // shading box.
  EnableAutofacetControls();
}

void CMshconvwView::EnableAutofacetControls() {
  EnableControls({IDC_AUTOFACET_LABEL, IDC_AUTOFACET_ANGLE, IDC_AUTOFACET_UNIT},
                 m_settings.smoothShading);
}

void CMshconvwView::OnSmoothShading() {
  // EnableAutofacetControls looks at m_settings and not at the check box, so the click has to be
  // read in first.
  UpdateData(true);
  EnableAutofacetControls();
}

void CMshconvwView::OnReferenceColorTable() {
  // UpdateData(false) below rewrites the controls from m_settings, so edits that were not read in
  // first would be lost.
  if (!UpdateData(true)) return;
  CFileDialog dialog{CFileDialog::Kind::open, m_app.LoadString(IDS_COLOR_TABLE_OPEN_FILTER)};
  if (!dialog.DoModal()) return;
  m_settings.colorTablePath = dialog.pathName;
  UpdateData(false);
}

void CMshconvwView::OnConvert() {
  if (!UpdateData(true)) return;
  // RunConversion takes its settings from the document, so they are copied there before the run.
  // They stay there even if the user then cancels the file dialog.
  m_document.m_settings = m_settings;

  const std::string& drawing = m_document.GetPathName();
  const std::string extension = m_app.LoadString(IDS_MSH_EXTENSION);
  CFileDialog dialog{CFileDialog::Kind::save, m_app.LoadString(IDS_MSH_FILTER), extension,
                     dos::withExtension(dos::pathBase(drawing), extension)};
  if (!dialog.DoModal()) return;
  if (outputReplacesInput(m_settings, dialog.pathName, drawing)) {
    messageBox(m_app.LoadString(IDS_SAME_FILE));
  } else {
    // The result needs no check, because OnSaveDocument reports a failure itself.
    m_document.OnSaveDocument(dialog.pathName);
  }
}

void CMshconvwView::OnInformation() {
  // The form is not read here, so a field with invalid content does not block this command.
  if (!RunInformation(m_app, m_document)) messageBox(m_app.LoadString(IDS_INFORMATION_FAILED));
}

}  // namespace mshconvw
