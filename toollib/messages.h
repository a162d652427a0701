// The failure messages and exit-code classes that the model tools share.
#pragma once

#include <string_view>

namespace toollib {

/// A message format that can be silenced. It is known by its address, not by its text.
struct Message {
  constexpr explicit Message(std::string_view text) : format(text) {}
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  std::string_view format;
};

namespace errorMessages {
inline constexpr Message cannotOpen{"Cannot open: \"%s\"\n"};
inline constexpr Message allocError{"Alloc Error: \"%s\" %d x %ld(+%ld-%ld:sum=%ld)\n"};
inline constexpr Message eofAtByte{"Unexpected EOF: \"%s\" at %ld bytes\n"};
inline constexpr Message readAtByte{"Fail to read: \"%s\" at %ld bytes\n"};
inline constexpr Message writeAtByte{"Fail to write: \"%s\" at %ld bytes\n"};
inline constexpr Message eofAtLine{"Unexpected EOF: \"%s\" line=%ld\n"};
inline constexpr Message readAtLine{"Fail to read: \"%s\" line=%ld\n"};
inline constexpr Message badArgument{"Bad argument: %s %s\n"};
inline constexpr Message wrongKind{"\"%s\" is not a %s file\n"};
inline constexpr Message badVersion{"\"%s\" has a bad version: %s\n"};
inline constexpr Message syntaxError{"Syntax Error: %s line=%ld \"%s\"\n"};
inline constexpr Message closeError{"Fail to Close File : %s\n"};
inline constexpr Message seekError{"Seek error \"%s\" at %ld bytes"};
inline constexpr Message badIndex{"Bad index: %u [0-%u]\n"};
inline constexpr Message badPath{"Bad path name: \"%s\"\n"};
}  // namespace errorMessages

/// The first exit code of each class of failure; every report adds an offset of its own.
namespace exitCodeBase {
inline constexpr int allocation = 10;
inline constexpr int file = 30;
inline constexpr int argument = 50;
inline constexpr int format = 70;
inline constexpr int syntax = 90;
}  // namespace exitCodeBase

}  // namespace toollib
