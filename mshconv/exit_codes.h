// The converter's own results. Failures to get memory have the tool library's codes.
#pragma once

namespace mshconv::exitCodes {

inline constexpr int success = 0;
inline constexpr int incomplete = 1;
// Shares its value with incomplete, so the result alone cannot tell a caller which of the two
// happened.
inline constexpr int usage = 1;

inline constexpr int badColourCharacter = 1000;
inline constexpr int colourFileUnreadable = 1001;
inline constexpr int colourEntryCutShort = 1003;
inline constexpr int badNumber = 1004;
inline constexpr int badMaximum = 1005;

// Also the result when a read fails after the drawing was opened.
inline constexpr int drawingUnreadable = 2000;
inline constexpr int syntaxError = 2001;
// DxfReader picks one of the endIn codes by the place it was reading when the groups ran out.
inline constexpr int endInSection = 2002;
inline constexpr int endInTables = 2003;
inline constexpr int endInEntities = 2004;
inline constexpr int endInBlocks = 2005;
inline constexpr int endInFace = 2006;
inline constexpr int endInPolyline = 2007;
inline constexpr int tooMany = 2008;
inline constexpr int binaryFile = 2009;

inline constexpr int outputFailed = 3000;

}  // namespace mshconv::exitCodes
