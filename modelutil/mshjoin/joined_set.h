// The set that is being put together. Its lines wait in temporary files until every input has been
// read, so an output may be one of the inputs. The last input's lines wait in memory, where they
// already are: nothing is read after them.
#pragma once

#include <array>
#include <string>

#include "modelutil/mshjoin/renumber.h"
#include "platform/dos/staged_file.h"
#include "platform/dos/temp_file.h"

namespace mshjoin {

/// The message for an input or an output that did not open.
std::string cannotOpenLines(std::string_view name, std::error_code reason);

class JoinedSet {
 public:
  explicit JoinedSet(std::string_view base);

  /// The MSH, PLY, MAT and GRP files to be written.
  [[nodiscard]] const std::array<std::string, 4>& outputs() const { return outputs_; }

  /// Empty tables that begin where the set ends so far.
  [[nodiscard]] Tables nextTables() const;

  /// False, after a message, when a total has grown too large or a temporary file has failed.
  /// The tables of the last input are kept, and no other may follow them.
  bool append(Tables tables, bool isLast, dos::Output& errors);

  /// Opens the four files beside the old ones, before any input is read. False after a message.
  bool open(dos::Output& errors);

  /// Writes the four files and puts them in place together, or gives a message and leaves the
  /// old ones.
  bool write(dos::Output& errors);

 private:
  struct Spool {
    std::string_view name;
    Table Tables::*table;
    std::int32_t total = 0;
    dos::TempFileStream file = {};
  };

  Spool& spool(Table Tables::*table);
  /// Writes all the lines of a table: the spooled ones, then the kept ones.
  void copyLines(Table Tables::*table, dos::Output& out);
  void writeMsh(dos::Output& out);
  void writePly(dos::Output& out);
  void writeMat(dos::Output& out);
  void writeGrp(dos::Output& out);
  bool checkSpools(dos::Output& errors);

  std::array<std::string, 4> outputs_;
  std::array<dos::StagedFile, 4> staged_;
  Tables last_;
  std::array<Spool, 6> spools_{{
      {"vertices", &Tables::vertices},
      {"normals", &Tables::normals},
      {"polygons", &Tables::polygons},
      {"materials", &Tables::materials},
      {"groups", &Tables::groups},
      {"textures", &Tables::textures},
  }};
};

}  // namespace mshjoin
