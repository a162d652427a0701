/*
 * Defines the two releases as constant tables, which the rest of the program reads through
 * Run::release instead of asking for a version. A behaviour is switched by a flag, a text or, for
 * allocation failures, a function pointer.
 */
#include "mshconv/release.h"

#include "platform/dos/format.h"

namespace mshconv {
namespace {

constexpr std::array<std::string_view, 2> optionsAddedAfter27{"-nogrp", "-skip"};

// The sum is the running count from the statistics, not the product of the two numbers before it:
// a request of 100 x 24 with 5000 bytes counted ends in "(sum=5000 bytes)".
std::string describeCannotAlloc(const toollib::AllocRequest& request,
                                const toollib::AllocStats& stats) {
  return dos::format("Cannot alloc: %u x %u bytes for \"%s\"(sum=%ld bytes)\n", request.first,
                     request.second, request.name, stats.bytes);
}

// Both palettes draw on these colours, but grey is used only by 2.81 and black only by 2.7. This
// grey is darker than defaultGrey.
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb magenta{255, 0, 255};
constexpr Rgb cyan{0, 255, 255};
constexpr Rgb white{255, 255, 255};
constexpr Rgb grey{128, 128, 128};
constexpr Rgb black{0, 0, 0};

}  // namespace

// The extern declaration in the header gives this constant external linkage, which constexpr alone
// would not. A field left out of the list would become false or empty without an error, so a new
// field needs a value in both tables.
constexpr Release release281{
    .version = "Version 2.81",
    .shortVersion = "v2.81",
    .buildDate = "Thu Apr 25 12:00:00 1996",
    .missingOptions = {},
    .quadUsage = "-quad[1-3]     ... Quadrangulate              (default: OFF)",
    .pairsTriangles = true,
    .paletteOpensWithGrey = true,
    .primaryColours = {red, yellow, green, cyan, blue, magenta, white, grey},
    .coloursLast = false,
    .colourTablePerFile = false,
    .pairsReturns = true,
    .dedupesExactCorners = true,
    .dedupesLongOutlines = true,
    .countsBackCopies = true,
    .normalsFallBackLasts = false,
    .writesGroups = true,
    .lostFaceFails = true,
    .cannotOpen = toollib::errorMessages::cannotOpen.format,
    .syntaxErrorQuotesText = true,
    .outputIsInput = {},
    .describeAllocFailure = toollib::describeAllocError,
    .fatalCode = std::nullopt,
};

constexpr Release release27{
    .version = "Version 2.7",
    .shortVersion = "v2.7",
    .buildDate = "Tue Aug 30 14:54:00 1994",
    .missingOptions = optionsAddedAfter27,
    .quadUsage = "-quad          ... Quadrangulate              (default: OFF)",
    .pairsTriangles = false,
    .paletteOpensWithGrey = false,
    .primaryColours = {red, green, blue, yellow, magenta, cyan, white, black},
    .coloursLast = true,
    .colourTablePerFile = true,
    .pairsReturns = false,
    .dedupesExactCorners = false,
    .dedupesLongOutlines = false,
    .countsBackCopies = false,
    .normalsFallBackLasts = true,
    .writesGroups = false,
    .lostFaceFails = false,
    .cannotOpen = "Cannot open: %s!!\n",
    .syntaxErrorQuotesText = false,
    .outputIsInput = "Input and output files are identical.",
    .describeAllocFailure = describeCannotAlloc,
    .fatalCode = 1,
};

}  // namespace mshconv
