/*
 * Rewrites the MAT file material by material, exchanging corners where the form or a mirror calls
 * for it, and completes the check of the whole model. It must run after rewritePly, which creates
 * job.check and fills job.faces and job.nonFaces. Materials are parsed and checked even when the
 * input file is shared, and the new text is queued only when a file is to be written.
 */
#include <algorithm>

#include "mshformat/mat_lines.h"
#include "mshformat/ply_lines.h"
#include "mshformat/polygon_list.h"
#include "mshtrans/rewrite.h"

namespace mshtrans {
namespace {

using namespace mshformat;

constexpr CompanionKind matKind{.kind = FileKind::mat,
                                .newVersion = versions::colouredTextures,
                                .syntaxCode = 6006,
                                .versionCode = 6007,
                                .shareBit = SHARE_MAT,
                                .cannotShareWarning = "Cannot share MAT file.\n"};

constexpr int countCode = 6008;
constexpr int headCode = 6009;

struct KindCodes {
  char letter;
  int tooFewNumbers;
  int tooNewForFile;  ///< 0 for a kind that every version has.
};

constexpr std::array<KindCodes, 5> kindCodes{{
    {'C', 6010, 0},
    {'G', 6011, 0},
    {'T', 6012, 0},
    {'D', 6014, 6013},
    {'H', 6016, 6015},
}};

bool namesAny(const PolygonList& list, const std::vector<std::int32_t>& sortedPolygons) {
  // The lists are in ascending order because rewritePolygons appends rising indices. With {2, 5,
  // 9}, the range 3 to 4 finds 5, which lies past its end, while 3 to 5 finds 5 and matches.
  return std::ranges::any_of(list.ranges, [&](PolygonRange range) {
    const auto found = std::ranges::lower_bound(sortedPolygons, range.first);
    return found != sortedPolygons.end() && *found <= range.last;
  });
}

/// Lines and sprites keep their corners in a mirror, so a material of theirs alone does too.
bool isMirrored(const Job& job, const PolygonList& list) {
  // A material that faces and lines share is mirrored for the sake of the faces. One that names
  // neither is mirrored too.
  return job.options.transform.mirrors() &&
         (namesAny(list, job.faces) || !namesAny(list, job.nonFaces));
}

void rewriteMaterial(Job& job, CompanionSource& source, bool writes) {
  const auto head = parseMaterialHead(source.need());
  if (!head || !parseCountLine(head->numbers)) source.syntaxError(headCode);
  // A list that names a polygon that the model lacks is refused by the check below.
  const PolygonList list = parsePolygonList(head->polygons);
  if (list.malformed) source.syntaxError(headCode);

  const MaterialKind* kind = findMaterialKind(head->kind);
  if (!kind) job.refuse(job.mat.path, *materialFault(*head, kind, {}, 0));
  // The search result is used without a test for the end, so each letter that findMaterialKind
  // accepts needs a row in kindCodes.
  const KindCodes& codes = *std::ranges::find(kindCodes, kind->letter, &KindCodes::letter);
  // A converted file has the new version by now, so this concerns an old file that keeps its
  // version.
  if (writes && codes.tooNewForFile != 0 && source.outputVersion() < versions::colouredTextures) {
    source.syntaxError(codes.tooNewForFile, "Don't use -k.");
  }
  auto numbers = parseMaterialNumbers(head->numbers, *kind);
  if (!numbers) source.syntaxError(codes.tooFewNumbers);
  // The check gets the numbers as the file has them, before corners are exchanged below.
  if (const auto fault = job.check->addMaterial(*head, list, kind, *numbers)) {
    job.refuse(job.mat.path, *fault);
  }

  // Leaving the old form and mirroring each exchange the corners once; when both apply they cancel
  // out, hence the inequality.
  if (job.leavesOldForm() != isMirrored(job, list)) swapCorners(*numbers);
  source.print("%s\t%x %c %c%s", head->polygons, head->flag, head->shading, head->kind,
               formatMaterialNumbers(*numbers, *kind));
}

}  // namespace

void rewriteMat(Job& job) {
  CompanionSource source(job, job.mat, matKind);
  const bool writes = source.beginOutput(job.options.transform.mirrors());
  const auto count = parseCountLine(source.need());
  if (!count || !isCount(*count)) source.syntaxError(countCode);
  source.copy();
  for (std::int32_t index = 0; index < *count; ++index) rewriteMaterial(job, source, writes);
  // Whether a polygon names what the model lacks is known only after every material has been
  // added, so the PLY file is refused here.
  if (const auto fault = job.check->firstFault()) {
    job.refuse(job.ply.path, dos::format("polygon %u: %s", fault->polygon, fault->what));
  }
  if (!writes) return;

  // With no materials the loop reads nothing past the count line, so the remainder is copied here.
  if (*count == 0) source.copyRest();
  source.finishOutput();
}

}  // namespace mshtrans
