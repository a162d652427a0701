/*
 * Turns the command line into one linked GMF file, and an ID list when a project is named. It goes
 * through the model words one at a time, gathers an object record for each model found, and hands
 * the whole list on to be checked, written and matched with the project. The records keep the
 * order of the words, which is also the order of the objects in the outputs.
 */
#include "mshbind/driver.h"

#include "mshbind/failure.h"
#include "mshbind/gmf_writer.h"
#include "mshbind/id_list.h"
#include "mshbind/identity.h"
#include "mshbind/options.h"
#include "mshbind/project.h"
#include "mshbind/summary.h"
#include "mshbind/word_list.h"

namespace mshbind {
namespace {

using namespace toollib;

/// Ends the run if one of its outputs would destroy an input, or the other output.
void guardInputs(Context& context, const Settings& settings,
                 std::span<const ObjectRecord> objects) {
  std::vector<std::string> outputs{settings.outputName};
  // The lambda holds `outputs` by reference, so the ID list added below is also guarded against
  // every input checked after it.
  const auto guard = [&](std::string_view input) {
    for (const std::string& output : outputs) {
      if (dos::wouldReplace(output, input)) {
        endWithMessage(context, exitCodes::cannotOpen, dos::replacesInputLine(output));
      }
    }
  };

  if (settings.projectName) {
    outputs.push_back(idListName(settings.outputName));
    if (dos::sameOutput(outputs.front(), outputs.back())) {
      fatalError(context, exitCodes::cannotOpen, "%s: The ID list would replace the GMF file\n",
                 outputs.back());
    }
    guard(*settings.projectName);
  }
  for (const ObjectRecord& object : objects) {
    for (const std::string& input : inputPaths(context, object)) guard(input);
  }
}

void writeOutputs(Context& context, const Settings& settings, std::span<ObjectRecord> objects) {
  // This must come first: once writeGmf has opened its output, an input of the same name could no
  // longer be read.
  guardInputs(context, settings, objects);
  writeGmf(context, settings, objects);
  if (settings.projectName) {
    readPrj(context, *settings.projectName, objects);
    writeIdList(context, settings.outputName, objects);
  }
}

int link(Context& context, dos::Arguments arguments) {
  context.errorStream.write(banner);
  const std::vector<std::string> words = expandWords(context, arguments);
  OptionParser options(context, words);
  if (!options.parseLeadingOptions()) {
    printUsage(context.errorStream);
    return 0;
  }
  if (context.verboseMode) context.errorStream.print("mshbind %s %s\n", version, releaseDate);

  int status = 0;
  std::vector<ObjectRecord> objects;
  while (const auto word = options.nextModel()) {
    showProgress(context, "(Reading %s...)             \r", *word);
    if (auto object = findModel(context, *word, options.settings().placement)) {
      objects.push_back(std::move(*object));
    } else {
      // A missing model doesn't stop the run. With three words of which the second is not found,
      // the other two are still linked and the exit code is 1.
      status = exitCodes::failed;
    }
  }
  if (context.infoLevel != 0) printInputList(context.infoStream, objects);
  if (!objects.empty()) writeOutputs(context, options.settings(), objects);
  return status;
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  Context context(console);
  return runTool(context, [&] { return link(context, arguments); });
}

}  // namespace mshbind
