// The linker's exit codes, and the two reports that point at a line of a file.
#pragma once

#include <cstdint>
#include <string_view>

#include "toollib/file_rec.h"

namespace mshbind {

namespace exitCodes {
inline constexpr int failed = 1;
inline constexpr int badArgument = 2;
inline constexpr int notAProject = 3;
inline constexpr int cannotOpen = toollib::exitCodeBase::file;

inline constexpr int wrongKind = toollib::exitCodeBase::format;
inline constexpr int badVersion = toollib::exitCodeBase::format + 1;
inline constexpr int badPolygonList = toollib::exitCodeBase::format + 2;
inline constexpr int endInClut = toollib::exitCodeBase::format + 3;
inline constexpr int readInClut = toollib::exitCodeBase::format + 4;
inline constexpr int endInImage = toollib::exitCodeBase::format + 5;
inline constexpr int readInImage = toollib::exitCodeBase::format + 6;
inline constexpr int badData = toollib::exitCodeBase::format + 7;

inline constexpr int plyNameLine = toollib::exitCodeBase::syntax;
inline constexpr int matNameLine = toollib::exitCodeBase::syntax + 1;
inline constexpr int textureCountLine = toollib::exitCodeBase::syntax + 2;
inline constexpr int plyCountLine = toollib::exitCodeBase::syntax + 4;
inline constexpr int vertexLine = toollib::exitCodeBase::syntax + 5;
inline constexpr int normalLine = toollib::exitCodeBase::syntax + 6;
inline constexpr int polygonLine = toollib::exitCodeBase::syntax + 7;
inline constexpr int matCountLine = toollib::exitCodeBase::syntax + 8;
inline constexpr int materialLine = toollib::exitCodeBase::syntax + 9;
/// A material line with too few numbers: this code plus the place of its kind in `shortLineKinds`.
inline constexpr int shortMaterialLine = toollib::exitCodeBase::syntax + 10;
inline constexpr std::string_view shortLineKinds = "GCTDH";

inline constexpr int plyMissing = 100;
inline constexpr int matMissing = 200;
}  // namespace exitCodes

/// `line`, the last one read from the file, does not have the form that is due.
[[noreturn]] inline void syntaxError(const toollib::FileRec& file, int code,
                                     std::string_view line) {
  toollib::fatalError(file.context, code, toollib::errorMessages::syntaxError.format, file.path(),
                      file.line(), line);
}

/// A line is well formed, but what it says would make a corrupt GMF file.
[[noreturn]] inline void badData(toollib::Context& context, std::string_view path,
                                 std::uint64_t line, std::string_view what) {
  toollib::fatalError(context, exitCodes::badData, "Bad Data: %s line=%ld: %s\n", path, line, what);
}

[[noreturn]] inline void badData(const toollib::FileRec& file, std::string_view what) {
  badData(file.context, file.path(), file.line(), what);
}

}  // namespace mshbind
