// The rewriting of a model set's four files. The new texts are only collected here, so that a
// fault in any input leaves every output untouched.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mshformat/model_check.h"
#include "mshtrans/options.h"
#include "mshtrans/source.h"

namespace mshtrans {

inline constexpr std::string_view oldFileWarning = "\"%s\" is old.  Convert to the new version.\n";

/// A file that the MSH file names.
struct Companion {
  std::string name;        ///< As the input writes it. Empty for a missing GRP line.
  std::string path;        ///< Where it is read.
  std::string outputName;  ///< What the new MSH file calls it.
};

struct NewFile {
  std::string name;
  std::string tag;   ///< The line that goes before the text, or none.
  std::string text;  ///< Its lines end as a text file's do on the disk.
  /// The new PLY file's vertices, normals and polygons, in their order: as text they would take
  /// as much room as the input, so they are written only with the file, from Job's numbers.
  std::vector<LaterLines> later;
};

/// The state of one run.
struct Job {
  Job(toollib::Context& owner, TransOptions chosen);

  toollib::Context& context;
  TransOptions options;
  std::string inputPath;
  std::string outputPath;
  Companion ply;
  Companion mat;
  Companion grp;

  /// What the linker reads: the MAT file's version tells the form of the whole set.
  bool oldForm = false;
  std::size_t textureCount = 0;
  std::optional<mshformat::ModelCheck> check;

  /// Whether the new set leaves the old form, whose corners 1 and 2 are in each other's place.
  [[nodiscard]] bool leavesOldForm() const { return oldForm && !options.keepVersion; }

  /// Ends the run, with the rewriters' code for a set that the linker would refuse.
  [[noreturn]] void refuse(std::string_view path, std::string_view what) const;

  /// The PLY file's vertices as the range scan read them, for the rewrite to take over.
  std::vector<std::array<float, 3>> vertices;

  /// The new PLY file's vertices, then its normals, as they are written. Its polygons are the
  /// check's, in the current form.
  std::vector<Vector> newVectors;

  std::int32_t polygonCount = 0;
  /// The numbers of the faces, and of the lines and sprites, of a PLY file that was rewritten.
  std::vector<std::int32_t> faces;
  std::vector<std::int32_t> nonFaces;
  /// Lets go of the polygons' numbers, which only the PLY and MAT files need, and of their check
  /// unless the new PLY file is written from it.
  void releasePolygons();

  std::vector<NewFile> newFiles;
  bool complete = true;  ///< False once a file could not be overwritten.

  [[nodiscard]] bool isInput(std::string_view output) const;

  /// Queues a file, under a tag line that names `source`.
  void addFile(std::string name, std::string_view source, std::string text,
               std::vector<LaterLines> later = {});
  /// Writes a queued file, with the lines that it left out.
  void writeFile(dos::Output& out, const NewFile& file) const;

  void reportRewrite(std::string_view source, std::string_view output,
                     std::string_view remark = "") const;
};

/// What the rewriting of a PLY, MAT or GRP file has in common.
struct CompanionKind {
  mshformat::FileKind kind;
  std::int32_t newVersion;
  int syntaxCode;
  int versionCode;
  ShareBit shareBit;
  std::string_view cannotShareWarning;
};

/// A companion file that has been opened and taken past its version line.
class CompanionSource : public Source {
 public:
  CompanionSource(Job& job, Companion& companion, const CompanionKind& kind);

  [[nodiscard]] std::int32_t outputVersion() const {
    return converting_ ? kind_.newVersion : fileVersion_;
  }

  /// Chooses the output name. False when the input stays in use, shared or not to be overwritten.
  /// `changes` tells whether the transform touches this file.
  bool beginOutput(bool changes);

  /// Queues the new text.
  void finishOutput();

 private:
  Job& job_;
  Companion& companion_;
  const CompanionKind& kind_;
  std::int32_t fileVersion_;
  bool converting_;
  std::string output_;
};

/// Fills in the names and paths of the companions.
void readTransHeader(Job& job);

/// Whether a polygon line's first number, its type, is written as "%d" reads it and a blank
/// follows: other readers take the type as hexadecimal.
bool hasDecimalType(std::string_view line);

Range scanPlyRange(Job& job);

/// Returns the range of the vertices that the new set has.
Range rewritePly(Job& job, const Range& inputRange);
void rewriteMat(Job& job);
void rewriteGrp(Job& job);
void rewriteMsh(Job& job);

}  // namespace mshtrans
