/*
 * Carries a run from its command line to its exit code. Each drawing is surveyed, built into a
 * model from the points that the survey kept, has its triangles paired where the run wants that,
 * gets its normals and is written to outputs opened beforehand. A drawing that gives no model is
 * skipped and the loop goes on. The run's state, the colours and the palette are shared by all the
 * drawings, so what one of them changes there can reach the next.
 */
#include "mshconv/converter.h"

#include <optional>
#include <utility>
#include <vector>

#include "mshconv/builder.h"
#include "mshconv/exit_codes.h"
#include "mshconv/normals.h"
#include "mshconv/quadrangulate.h"
#include "mshconv/set_writer.h"
#include "mshconv/statistics.h"
#include "toollib/file_rec.h"

namespace mshconv {
namespace {

constexpr std::string_view notice = "mshconv: makes Quorvex model sets from DXF drawings\n";
constexpr std::string_view noPolygon = "\n\tSorry... No polygon is found...\n\n";
constexpr std::size_t ruleLength = 50;

/// The name under which an argument opens: as it is, or completed with ".dxf".
std::optional<std::string> findDrawing(const std::string& argument) {
  // The name as given wins, even where a file with the extension added exists as well.
  if (toollib::fileExists(argument)) return argument;
  std::string name = toollib::mkFileName(argument, "dxf", {".dxf", ".DXF"});
  if (toollib::fileExists(name)) return name;
  return std::nullopt;
}

std::vector<std::string> inputsOf(const Options& options) {
  std::vector<std::string> inputs;
  for (const std::string& argument : options.files) {
    // Arguments that match no file are left out silently here, since processFile reports them when
    // their turn comes.
    if (auto name = findDrawing(argument)) inputs.push_back(std::move(*name));
  }
  if (options.colourFile) inputs.push_back(*options.colourFile);
  return inputs;
}

class Converter {
 public:
  // The members are set in the order of their declaration, which matters: run_ takes over the
  // options, options_ refers to those inside run_, and inputs_ is worked out from options_.
  Converter(const Release& release, toollib::Context& context, Options options, Palette& palette)
      : run_(release, context, std::move(options)),
        options_(run_.options),
        inputs_(inputsOf(options_)),
        colours_{{}, palette} {}

  int convertAll() {
    const Release& release = run_.release;
    if (options_.verbose) run_.err().print("mshconv %s %s\n", release.version, release.buildDate);
    if (!release.colourTablePerFile) loadColours();

    int result = exitCodes::success;
    bool first = true;
    for (const std::string& argument : options_.files) {
      // addNormals may have switched the mode to none for the last drawing. This puts the user's
      // choice back, unless the release lets the fallback last for the rest of the run.
      if (!release.normalsFallBackLasts) run_.state.normalsMode = options_.normalsMode;
      // The exchange spends `first` on the first argument even when that one is skipped, so the -o
      // name never passes to a later drawing.
      if (!processFile(argument, std::exchange(first, false))) result = exitCodes::incomplete;
    }
    return result;
  }

 private:
  void loadColours() { colours_.table = load_color_table(run_, colours_.palette); }

  /// False when the file, or a face of it, was skipped. -o names the first file's set alone.
  bool processFile(const std::string& argument, bool first) {
    const auto name = findDrawing(argument);
    if (!name) {
      run_.err().print(run_.release.cannotOpen, argument);
      return false;
    }
    const bool named = first && options_.outputBase;
    const std::string base(
        dos::withoutExtension(named ? *options_.outputBase : dos::pathBase(argument)));
    OutputSet outputs;
    if (!options_.infoOnly) {
      refuseUnnamable(run_, base);
      // Both refusals come before openOutputs. This one gets the inputs of the whole run, so that
      // a drawing still to come, or the colour file, is considered too.
      refuseToReplace(run_, base, inputs_);
      outputs = openOutputs(run_, base);
    }

    run_.verbose("%s\n  Input DXF file: %s\n", std::string(ruleLength, '='), *name);
    if (run_.release.colourTablePerFile) loadColours();
    const std::optional<Model> model = convert_file(*name);
    // Without a model the file counts as skipped, except when only information was asked for: then
    // none is expected.
    if (!model) return options_.infoOnly;
    write_outputs(run_, *model, *name, base, outputs);
    return !(model->lostFace && run_.release.lostFaceFails);
  }

  /// None when the drawing is only examined, or gives no model.
  std::optional<Model> convert_file(std::string_view name) {
    if (options_.infoOnly) run_.state.verbose = true;
    PointLog points(options_.mergeDistance != 0);
    const Survey survey = surveyDrawing(run_, name, points);
    print_statistics(run_, survey);
    // The order decides the messages: a drawing without polygons is reported even when it is only
    // examined, but the limit is tested only when a model is wanted.
    if (!hasPolygons(survey.polygons) || options_.infoOnly || !isWithinLimit(survey.polygons)) {
      return std::nullopt;
    }

    // The points are given away here, so nothing after this may use them.
    Model model = buildModel(run_, name, survey, std::move(points), colours_);
    // Stays empty when no pairing took place, which differs from a pairing whose widest angle is
    // 0.
    std::optional<double> widestPair;
    if (run_.pairsTriangles()) {
      run_.progress("Quadrangulating...\r");
      widestPair = quadrangulate(run_.context, model, options_.pairingAngle);
    }
    print_statistics(run_, survey, model);
    // The survey's count was only an estimate, so the finished model is tested again.
    if (!hasPolygons(model.polygons.size())) return std::nullopt;

    addNormals(model);
    checkModelSize(run_, model);
    printNormalStatistics(run_, model, widestPair);
    return model;
  }

  [[nodiscard]] bool hasPolygons(std::size_t count) const {
    if (count == 0) run_.err().write(noPolygon);
    return count != 0;
  }

  /// At the highest limit there is no better one to advise, so the model itself decides.
  [[nodiscard]] bool isWithinLimit(std::size_t estimate) const {
    // The limit itself still passes: with a limit of 1000, an estimate of 1000 goes on and 1001 is
    // refused. The advice then names 1001, which is just enough for the same drawing.
    if (estimate <= options_.maxPolygons || options_.maxPolygons == maxElements) return true;
    run_.err().print("\n\tOops!!  Too many polygons: %u.\n", estimate);
    run_.err().print("\tTry \"-max %u\" option.  Good luck!\n\n", estimate);
    return false;
  }

  void addNormals(Model& model) {
    run_.progress("Creating normals...\r");
    // A reference into the run's state, so the fallback below also holds for what follows in the
    // run, not just for this call.
    NormalsMode& mode = run_.state.normalsMode;
    if (mode != NormalsMode::none && !tryNormals(model)) {
      run_.err().write("WARNING: Cannot create normals!! -n option is applied.\n");
      mode = NormalsMode::none;
    }
    // Reached by choice or after a failure, so either way the model leaves with normals of some
    // kind.
    if (mode == NormalsMode::none) createZeroNormal(model);
    // Blanks out the progress text, which ended in a return without a new line.
    run_.progress("                   \r");
  }

  bool tryNormals(Model& model) const {
    // A failure here is not fatal, as addNormals gives its own warning and falls back. The guard
    // needs a name, because an unnamed one would end before the normals are made.
    const toollib::Quietly quietly(run_.context, toollib::errorMessages::allocError);
    const Shading shading = options_.smooth ? Shading::smooth : Shading::flat;
    return run_.state.normalsMode == NormalsMode::reduced ? create_reduced_normals(model, shading)
                                                          : create_normals(model, shading);
  }

  Run run_;
  // Refers into run_ of this same object, so a copied Converter would still read the options of
  // the one it came from.
  const Options& options_;
  std::vector<std::string> inputs_;
  Colours colours_;
};

}  // namespace

int converter_main(dos::Arguments arguments, const Release& release, toollib::Context& context,
                   Palette& palette) {
  context.describeAllocFailure = release.describeAllocFailure;
  context.errorStream.write(notice);
  const int code = toollib::runTool(context, [&] {
    // The options are parsed inside the call, so that an error in them ends the run in the same
    // way as one in a drawing.
    return Converter(release, context, parse_options(arguments, release, context), palette)
        .convertAll();
  });
  // Success is passed on as it is; any other code gives way to the release's own, if it has one.
  return code == exitCodes::success ? code : release.fatalCode.value_or(code);
}

int converter_main(dos::Arguments arguments, const Release& release, Channels channels,
                   Palette& palette) {
  toollib::Context context({channels.out, channels.err});
  context.fatalStream = channels.fatal;
  return converter_main(arguments, release, context, palette);
}

int run(dos::Arguments arguments, dos::Console console) {
  // Made anew for each call, so no palette marks carry over from one run to another.
  Palette palette(release281);
  return converter_main(arguments, release281, {console.out, console.err}, palette);
}

}  // namespace mshconv
