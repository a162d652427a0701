/*
 * Runs the transformer from its arguments to its exit code. One Job carries the options, the
 * polygons and the new files through the steps, so their order matters. The PLY file is scanned
 * for its range before it is rewritten, and the outputs are opened only after all four rewrites
 * have returned.
 */
#include "mshtrans/driver.h"

#include <vector>

#include "mshtrans/rewrite.h"

namespace mshtrans {
namespace {

using namespace toollib;

constexpr int overwriteCode = 5004;

void printSettings(Context& context, const TransOptions& options) {
  context.errorStream.print("mshtrans %s\n", versionAndDate);
  dos::Output& out = context.verboseStream;
  const auto printVector = [&](std::string_view label, const Vector& v, std::string_view end) {
    out.print("\t%-12s : %5G, %5G, %5G%s\n", label, v[0], v[1], v[2], end);
  };
  const TransformSettings& transform = options.transform;
  out.print("\n\tInput  MSH   : %s\n\tOutput MSH   : %s\n\n", options.mshName, options.outputBase);
  printVector("Scale", transform.scale, "");
  // The angles are printed as they are stored, and the suffix alone tells their unit.
  printVector("Rotation", transform.rotation, transform.useRadians ? "  (radian)" : "  (degree)");
  printVector("Translation", transform.translation, "");
}

std::string describeRange(std::string_view title, const Range& range) {
  std::string text;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // Title and "center:" stand in the x row only; the widths of 10 and 7 pad the empty strings,
    // so that the y and z rows stay in line.
    dos::appendFormat(text, "\t%-10s %c : %+9.1f ... %+9.1f (%7s%+9.1f)\n", axis == 0 ? title : "",
                      "xyz"[axis], range.minimum()[axis], range.maximum()[axis],
                      axis == 0 ? "center:" : "", range.centre()[axis]);
  }
  return text;
}

void refuseToOverwrite(const Job& job) {
  if (!job.isInput(job.outputPath)) return;
  fatalError(job.context, overwriteCode, "Cannot overwrite \"%s\"!!  Try another output name.\n",
             job.outputPath);
}

int transformSet(Context& context, dos::Arguments arguments) {
  context.errorStream.write("mshtrans: Quorvex model transformer\n");
  Job job(context, parseTransOptions(context, arguments));
  const bool verbose = job.options.verboseMode;
  if (verbose) printSettings(context, job.options);

  // An output that is already known to be an input is refused before the header is read.
  refuseToOverwrite(job);
  readTransHeader(job);
  refuseToOverwrite(job);  // now that the companions are known

  const Range range = scanPlyRange(job);
  if (verbose) context.verboseStream.print("%s\n", describeRange("Range", range));

  const Range newRange = rewritePly(job, range);
  rewriteMat(job);
  job.releasePolygons();  // before the texts that are still to come take their room
  rewriteGrp(job);
  rewriteMsh(job);
  // The new set replaces the old one whole, once every file of it is written.
  std::vector<FilePtr> files;
  // All outputs are opened before the first is written. Their order is that of job.newFiles, which
  // lets the next loop pair the two by index.
  for (const NewFile& newFile : job.newFiles) {
    files.push_back(fileOpen(context, newFile.name, OpenMode::writeText));
  }
  for (std::size_t index = 0; index < files.size(); ++index) {
    job.writeFile(files[index]->out(), job.newFiles[index]);
  }
  fileCloseAll(files);

  if (verbose) context.verboseStream.print("\n%s", describeRange("New Range", newRange));
  // An incomplete job gives exit code 1, although its files have been written by then.
  return job.complete ? 0 : 1;
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  Context context(console);
  return runTool(context, [&] { return transformSet(context, arguments); });
}

}  // namespace mshtrans
