/*
 * Gathers the renumbered lines of several models and writes them out as one set of four files. The
 * caller opens the outputs, then for each input fills the tables from nextTables and passes them
 * to append, and finally calls write. Six spools keep the running totals and, in temporary files,
 * the lines of every input but the last, whose tables stay in last_. The totals must be final
 * before writing, since they stand in the headers ahead of the lines.
 */
#include "modelutil/mshjoin/joined_set.h"

#include <algorithm>

#include "mshformat/version.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "platform/dos/staged_file.h"

namespace mshjoin {

using namespace mshformat;

std::string cannotOpenLines(std::string_view name, std::error_code reason) {
  return dos::format("can't open %s\n%s", name, dos::failureLine(name, reason));
}

// The order matters: staged_, the writers in write and callers that index outputs() by FileKind
// all follow it.
JoinedSet::JoinedSet(std::string_view base)
    : outputs_{dos::format("%s.msh", base), dos::format("%s.ply", base),
               dos::format("%s.mat", base), dos::format("%s.grp", base)} {}

Tables JoinedSet::nextTables() const {
  Tables tables;
  // After inputs of 8 and 12 vertices the total is 20, so the next input's vertex 0 becomes 20.
  for (const Spool& spool : spools_) (tables.*spool.table).offset = spool.total;
  return tables;
}

bool JoinedSet::append(Tables tables, bool isLast, dos::Output& errors) {
  for (Spool& spool : spools_) {
    const Table& table = tables.*spool.table;
    // The total never passes maxCount, so this difference can't go negative, while adding the
    // counts first might overflow. A table that fills the room exactly is accepted.
    if (table.count > maxCount - spool.total) {
      errors.print("%s: more than %d %s\n", outputs_[0], maxCount, spool.name);
      return false;
    }
    // The last input counts here too, though its lines are not spooled, because the headers print
    // these totals.
    spool.total += table.count;
    if (!isLast) spool.file.write(table.lines);
  }
  if (isLast) last_ = std::move(tables);
  return checkSpools(errors);
}

bool JoinedSet::open(dos::Output& errors) {
  for (std::size_t index = 0; index < staged_.size(); ++index) {
    staged_[index] = dos::StagedFile(outputs_[index], dos::Mode::text);
    if (!staged_[index]) {
      errors.write(cannotOpenLines(outputs_[index], staged_[index].error()));
      return false;
    }
  }
  return true;
}

bool JoinedSet::write(dos::Output& errors) {
  // In the order of outputs_, as one index picks the writer, the staged file and the name.
  constexpr std::array writers{&JoinedSet::writeMsh, &JoinedSet::writePly, &JoinedSet::writeMat,
                               &JoinedSet::writeGrp};
  for (std::size_t index = 0; index < staged_.size(); ++index) {
    dos::OutputFile& file = staged_[index].file();
    (this->*writers[index])(file);
    // All four files are closed without error before any is committed, so a full disk leaves the
    // old set whole.
    if (!file.close()) {
      errors.write(dos::failureLine(outputs_[index], file.error()));
      return false;
    }
  }
  // copyLines returns no result, so the temporary files are checked once more before the old set
  // is replaced.
  if (!checkSpools(errors)) return false;

  std::array<dos::StagedFile*, 4> members{};
  std::ranges::transform(staged_, members.begin(), [](dos::StagedFile& file) { return &file; });
  if (const auto failure = dos::commitAll(members)) {
    errors.write(
        dos::commitFailureLines(outputs_[failure->index], staged_[failure->index], failure->error));
    return false;
  }
  return true;
}

JoinedSet::Spool& JoinedSet::spool(Table Tables::*table) {
  // The result of the search is used without a check, so `table` must be one of the six in
  // spools_.
  return *std::ranges::find(spools_, table, &Spool::table);
}

void JoinedSet::copyLines(Table Tables::*table, dos::Output& out) {
  spool(table).file.copyTo(out);
  out.writeEnded((last_.*table).lines);
}

// Only base names are written, so for the base out/car the line is PLY=car.ply and the set can be
// moved as a whole.
void JoinedSet::writeMsh(dos::Output& out) {
  out.print("%s\nPLY=%s\nMAT=%s\nGRP=%s\nNTEX=%d\n",
            formatVersionLine(FileKind::msh, versions::current), dos::pathBase(outputs_[1]),
            dos::pathBase(outputs_[2]), dos::pathBase(outputs_[3]), spool(&Tables::textures).total);
  copyLines(&Tables::textures, out);
}

void JoinedSet::writePly(dos::Output& out) {
  out.print("%s\n# Number of Items\n%d %d %d\n# Vertex\n",
            formatVersionLine(FileKind::ply, versions::current), spool(&Tables::vertices).total,
            spool(&Tables::normals).total, spool(&Tables::polygons).total);
  copyLines(&Tables::vertices, out);
  out.write("# Normal\n");
  copyLines(&Tables::normals, out);
  out.write("# Polygon\n");
  copyLines(&Tables::polygons, out);
}

void JoinedSet::writeMat(dos::Output& out) {
  out.print("%s\n# Number of Items\n%d\n# Materials\n",
            formatVersionLine(FileKind::mat, versions::colouredTextures),
            spool(&Tables::materials).total);
  copyLines(&Tables::materials, out);
}

// The total includes the group that the driver adds for each input whose MSH file could be read.
void JoinedSet::writeGrp(dos::Output& out) {
  out.print("%s\n# Number of Group\n%d\n# Group list\n",
            formatVersionLine(FileKind::grp, versions::current), spool(&Tables::groups).total);
  copyLines(&Tables::groups, out);
}

bool JoinedSet::checkSpools(dos::Output& errors) {
  for (Spool& spool : spools_) {
    if (!spool.file.flush()) {
      errors.write(dos::failureLine(spool.file.name(), spool.file.error()));
      return false;
    }
  }
  return true;
}

}  // namespace mshjoin
