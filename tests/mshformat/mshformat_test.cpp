/*
 * Checks the readers, writers and checks for the text lines of a model set. Fixed lines with known
 * results pin the rules, while random lines compare each quick routine with a slower reference:
 * dos::Scanner or scanPolygonLine for reading, dos::format for writing, and zero-padded text for
 * polygon lists. Both sides must agree on refusals as well as on values. The engines have fixed
 * seeds and failing lines are printed, so that a failure can be repeated.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <random>

#include "mshformat/mat_lines.h"
#include "mshformat/model_check.h"
#include "mshformat/msh_lines.h"
#include "mshformat/ply_lines.h"
#include "mshformat/polygon_list.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"
#include "tests/support/sandbox.h"

namespace mshformat {
namespace {

TEST(ModelCheck, FindsWhatTheLinkerRefuses) {
  const auto head = [](std::string_view line) { return parseMaterialHead(line).value(); };
  const auto fault = [&](std::string_view polygon, std::string_view material = {}) {
    // The model has vertices 0 to 2 and a single normal, polygon and texture, each numbered 0. The
    // first number past the end therefore equals the count, as in "no vertex 3: the model has 3".
    ModelCheck check({.vertices = 3, .normals = 1, .polygons = 1}, 1);
    check.addPolygon(parsePolygonLine(polygon).value());
    if (!material.empty()) {
      const MaterialHead read = head(material);
      const MaterialKind* kind = findMaterialKind(read.kind);
      // An unknown letter such as X gives a null kind. Empty numbers then take the place of parsed
      // ones, so that addMaterial itself gets to report the kind.
      const auto numbers = kind ? parseMaterialNumbers(read.numbers, *kind) : MaterialNumbers{};
      if (auto wrong = check.addMaterial(read, kind, numbers.value())) return *wrong;
    }
    // What a polygon needs depends on its material, so this is asked after both are added. Normals
    // 0 1 0 0 pass without a material, fail with a G material because normal 1 does not exist, and
    // pass again once the flag is 1.
    const auto found = check.firstFault();
    return found ? found->what : "";
  };
  EXPECT_EQ(fault("0 0 1 2 2 0 0 0 0"), "");
  EXPECT_EQ(fault("0 0 1 2 2 0 1 0 0"), "");  // a flat face uses its first normal only
  EXPECT_EQ(fault("0 0 1 2 2 0 1 0 0", "0 0 G C 1 2 3"), "no normal 1: the model has 1");
  EXPECT_EQ(fault("0 0 1 2 2 0 1 0 0", "0 1 G C 1 2 3"), "");  // unlit
  EXPECT_EQ(fault("2 0 3 0 0 0 0 0 0"), "no vertex 3: the model has 3");
  EXPECT_EQ(fault("3 0 40 24 0 0 0 0 0"), "a sprite needs a textured material");
  // The 40 and 24 of a sprite are not held against the three vertices, nor the 9 against the
  // normals.
  EXPECT_EQ(fault("3 0 40 24 0 9 0 0 0", "0 0 F T 0 1 2 3 4 5 6 7 8"), "");
  EXPECT_EQ(fault("3 0 40 24 0 0 0 0 0", "0 0 F T 1 1 2 3 4 5 6 7 8"),
            "no texture 1: the model has 1");
  EXPECT_EQ(fault("5 0 1 2 2 0 0 0 0"), "no type 5");
  EXPECT_EQ(fault("0 0 1 2 2 0 0 0 0", "0 0 F X 1"), "no material kind 'X'");
  EXPECT_EQ(fault("0 0 1 2 2 0 0 0 0", "0-1 0 F C 1 2 3"), "no polygon 1: the model has 1");
  // Polygon 4 does not exist either, but the unreadable part of the list is what gets reported.
  EXPECT_EQ(fault("0 0 1 2 2 0 0 0 0", "4,- 0 F C 1 2 3"), "bad polygon list: -");
}

TEST(PolygonList, OffsetRaisesOnlyWhatIsRead) {
  const auto raised = [](std::string_view text) { return offsetPolygonList(text, 10, 20).text; };
  EXPECT_EQ(raised("0-11,15,007"), "10-21,25,17");
  // A range takes two numbers, so the 3 behind 1-2 stays as it is. The comma then starts a new
  // item, and 4 is raised to 14 although an x follows.
  EXPECT_EQ(raised("1-2-3,4x"), "11-12-3,14x");
  EXPECT_EQ(raised("+4-5"), "+4-5");
  EXPECT_EQ(raised("3-1"), "13-11");
  // With an offset of 0 the numbers are still written anew and lose their leading zeros.
  EXPECT_EQ(offsetPolygonList("0-11,15,007,08-9,1-02", 0, 20).text, "0-11,15,7,8-9,1-2");
}

TEST(VersionLine, TellsAnotherKindFromAMissingNumber) {
  EXPECT_EQ(parseVersionLine("@PLY940102", FileKind::ply), versions::current);
  EXPECT_EQ(parseVersionLine("@PLY", FileKind::ply), std::nullopt);
  // parseVersionLine returns nothing for "@PLY", so isVersionLine is what shows that the kind was
  // right and just the number is missing.
  EXPECT_TRUE(isVersionLine("@PLY", FileKind::ply));
  EXPECT_FALSE(isVersionLine("@MAT940102", FileKind::ply));
  EXPECT_FALSE(isVersionLine(" @PLY940102", FileKind::ply));
  EXPECT_EQ(formatVersionLine(FileKind::mat, versions::colouredTextures), "@MAT940801");
}

TEST(MshLines, BlanksBeforeSignsNeedLooseSpacing) {
  // A name reaches up to the first extension of its kind, in either case, and may hold blanks
  // before it, as in "my car.GRP". Without that extension it ends at the first blank, so "a b"
  // gives "a".
  EXPECT_EQ(parseFileLine("GRP= a.grp b", FileKind::grp), "a.grp");
  EXPECT_EQ(parseFileLine("GRP=a.grp # not b.grp", FileKind::grp), "a.grp");
  EXPECT_EQ(parseFileLine("GRP=a b", FileKind::grp), "a");
  EXPECT_EQ(parseFileLine("GRP= my car.GRP ", FileKind::grp), "my car.GRP");
  EXPECT_EQ(parseFileLine("GRP=", FileKind::grp), std::nullopt);
  EXPECT_EQ(parseTextureCountLine("NTEX= 2"), 2);
  // Strict spacing allows a blank after the equals sign but none before it. Loose spacing allows
  // both, and the count is handed on unchecked, even -2.
  EXPECT_EQ(parseTextureCountLine("NTEX = 2"), std::nullopt);
  EXPECT_EQ(parseTextureCountLine("NTEX = -2", Spacing::loose), -2);
  EXPECT_EQ(parseTextureLine("TEX[5]=a.pxm"), "a.pxm");
  EXPECT_EQ(parseTextureLine("TEX [ 5 ] = a.pxm"), std::nullopt);
  EXPECT_EQ(parseTextureLine("TEX [ 5 ] = a.pxm", Spacing::loose), "a.pxm");
}

TEST(PolygonLine, SwapsCornersAndKeepsTheBaseOfItsType) {
  PolygonLine polygon = parsePolygonLine("a 0 1 2 3\t4 5 6 7 tail").value();
  // The second and third places change in both groups: vertices 0 1 2 3 become 0 2 1 3 and normals
  // 4 5 6 7 become 4 6 5 7.
  swapCorners(polygon);
  EXPECT_EQ(formatPolygonLine(polygon), "a 0 2 1 3 4 6 5 7");
  EXPECT_EQ(formatPolygonLine(polygon, TypeBase::decimal), "10 0 2 1 3 4 6 5 7");
  EXPECT_FALSE(parsePolygonLine("a 0 1 2 3 4 5 6 7", TypeBase::decimal));
  EXPECT_FALSE(parsePolygonLine("0 0 1 2 3 4 5 6"));
}

TEST(PolygonLine, ReadsAsTheScannerDoesWhateverTheNumbersAndBlanks) {
  std::mt19937_64 random(7);
  const auto pick = [&](std::initializer_list<std::string_view> choices) {
    return std::string(*(choices.begin() + random() % choices.size()));
  };
  // Gives 0 to 11 digits: an empty run leaves a place without its number, and the longest can
  // exceed 32 bits.
  const auto digits = [&] {
    std::string run;
    for (std::uint64_t k = random() % 12; k-- != 0;) run += static_cast<char>('0' + random() % 10);
    return run;
  };
  for (int round = 0; round < 50000; ++round) {
    std::string line = pick({"", "", " ", "\t"});
    // Nine numbers make a full line: type, four vertices and four normals. About a quarter of the
    // lines draw 0 to 10 instead, which covers lines that are too short or too long.
    const auto numbers = random() % 4 == 0 ? random() % 11 : 9;
    for (std::uint64_t place = 0; place < numbers; ++place) {
      // An empty separator runs two numbers into one, which leaves the line a number short.
      if (place != 0) line += random() % 8 != 0 ? " " : pick({"  ", "\t", ""});
      line += random() % 32 == 0 ? pick({"-", "+", "0x", "a", "F", "."}) : "";
      line += random() % 2 == 0 ? std::to_string(random() % 10) : digits();
      line += random() % 32 == 0 ? pick({"a", "x", ".5", "e1", "-", "/", ":"}) : "";
    }
    line += pick({"", "", " ", " tail", "x", "\r"});
    // The same line goes through both bases, because a leading "a" is a type in hexadecimal and an
    // error in decimal.
    for (const TypeBase base : {TypeBase::hexadecimal, TypeBase::decimal}) {
      ASSERT_EQ(parsePolygonLine(line, base), scanPolygonLine(line, base)) << '"' << line << '"';
    }
  }
}

/// The three numbers as the scanner reads them, bit for bit, so that -0 differs from 0.
template <typename Real>
auto scannedBits(std::string_view line) {
  using Bits = std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>;
  std::array<Real, 3> vector{};
  // Unless all three numbers are read the result is empty, whatever vector holds by then.
  const bool read = dos::Scanner(line).read(vector[0], vector[1], vector[2]);
  return read ? std::optional(std::bit_cast<std::array<Bits, 3>>(vector)) : std::nullopt;
}

// Gives the quick reader's answer in the same form as scannedBits, so that two refusals compare
// equal.
template <typename Real>
auto parsedBits(std::string_view line) {
  using Bits = std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>;
  const auto vector = parseVectorLine<Real>(line);
  return vector ? std::optional(std::bit_cast<std::array<Bits, 3>>(*vector)) : std::nullopt;
}

TEST(PlyLines, ReadVectorsAsTheScannerDoesInTheKitsFormAndNearIt) {
  std::mt19937_64 random(11);
  const auto anyReal = [&]() -> double {
    switch (random() % 4) {
      case 0:
        return std::bit_cast<double>(random());  // any exponent, and now and then no number
      case 1:
        return std::ldexp(static_cast<double>(random() % 2000000) - 1e6, -20);  // a normal
      case 2:
        // Yields a power of ten from 1e-25 to 1e24 with either sign, or zero.
        return std::pow(10.0, static_cast<double>(random() % 50) - 25) *
               (static_cast<double>(random() % 3) - 1);
      default:
        // The cast comes before the subtraction, since an unsigned 5 - 100000 would wrap round
        // instead of giving -99995.
        return static_cast<double>(static_cast<std::int32_t>(random() % 200000) - 100000);
    }
  };
  constexpr std::string_view stray = " -+.eE0123456789x\t";
  for (int round = 0; round < 100000; ++round) {
    std::array<char, maxVectorLineLength> text;
    // writeVectorLine returns the length it wrote, and the string takes just that many characters,
    // so the buffer needs no terminator.
    std::string line(text.data(), writeVectorLine(text.data(), anyReal(), anyReal(), anyReal()));
    // Half of the lines are in the kit's form; the others miss it by a character.
    const std::size_t at = random() % (line.size() + 1);
    const char c = stray[random() % stray.size()];
    switch (random() % 8) {
      case 0:
        line.insert(at, 1, c);
        break;
      case 1:
        if (at < line.size()) line.erase(at, 1);
        break;
      case 2:
        // The place may equal the length. That is a valid point for insert, but no character may
        // be written there.
        if (at < line.size()) line[at] = c;
        break;
      case 3:
        line += c;
        break;
      default:
        break;
    }
    ASSERT_EQ(parsedBits<float>(line), scannedBits<float>(line)) << '"' << line << '"';
    ASSERT_EQ(parsedBits<double>(line), scannedBits<double>(line)) << '"' << line << '"';
  }
}

TEST(PlyLines, WriteTheirNumbersAsTheFormatsDo) {
  std::mt19937_64 random(3);
  const auto anyIndex = [&] {
    // Keeps the low 32 bits, so about half of the values are negative; the short ones run from
    // -999 to 999.
    const auto bits = static_cast<std::int32_t>(random());
    return random() % 2 == 0 ? bits : bits % 1000;  // long and short numbers alike
  };
  for (int round = 0; round < 2000; ++round) {
    PolygonLine polygon{anyIndex()};
    for (auto& index : polygon.vertices) index = anyIndex();
    for (auto& index : polygon.normals) index = anyIndex();
    const auto& [type, v, n] = polygon;
    for (const auto& [base, typeForm] :
         {std::pair{TypeBase::hexadecimal, "%x"}, std::pair{TypeBase::decimal, "%d"}}) {
      // Only the type follows the base: -1 reads ffffffff in hexadecimal and -1 in decimal, while
      // the eight indices are decimal in both.
      const std::string expected =
          dos::format(typeForm, type) +
          dos::format(" %d %d %d %d %d %d %d %d", v[0], v[1], v[2], v[3], n[0], n[1], n[2], n[3]);
      // The constant must cover the longest line: nine numbers of 11 characters, such as
      // -2147483648, and eight blanks make 107.
      std::array<char, maxPolygonLineLength> line;
      ASSERT_EQ(std::string_view(line.data(), writePolygonLine(line.data(), polygon, base)),
                expected);
    }

    // Any bit pattern, infinities included, a seventh of an index, and a third number where -0.0
    // must keep its sign. Round 0 takes the -0.0 branch, so 1.0 / round has no zero divisor.
    const std::array<double, 3> vector{std::bit_cast<double>(random()),
                                       static_cast<float>(anyIndex()) / 7,
                                       round % 3 == 0 ? -0.0 : 1.0 / round};
    std::array<char, maxVectorLineLength> line;
    ASSERT_EQ(std::string_view(line.data(),
                               writeVectorLine(line.data(), vector[0], vector[1], vector[2])),
              dos::format("% 10E % 10E % 10E", vector[0], vector[1], vector[2]));
  }
}

TEST(MaterialLine, EachKindHasItsOwnNumbersAndSwap) {
  // The swap exchanges the data of the second and third corner. In G these are the triples 4 5 6
  // and 7 8 9; in T, after the texture number 9, the pairs 3 4 and 5 6. The colour that ends D
  // belongs to no corner and stays, and H swaps both its pairs and its triples.
  const std::pair<std::string, std::string_view> cases[] = {
      {"C 1 2 300", " 1 2 300"},
      {"G 1 2 3 4 5 6 7 8 9 10 11 12", " 1 2 3 7 8 9 4 5 6 10 11 12"},
      {"T 9 1 2 3 4 5 6 7 8", " 9 1 2 5 6 3 4 7 8"},
      {"D 9 1 2 3 4 5 6 7 8 10 11 12", " 9 1 2 5 6 3 4 7 8 10 11 12"},
      {"H 9 1 2 3 4 5 6 7 8 0 0 0 1 1 1 2 2 2 3 3 3", " 9 1 2 5 6 3 4 7 8 0 0 0 2 2 2 1 1 1 3 3 3"},
  };
  for (const auto& [tail, swapped] : cases) {
    const std::string line = "0-3,7\t1c G " + tail;
    const MaterialHead head = parseMaterialHead(line).value();
    EXPECT_EQ(head.polygons, "0-3,7");
    EXPECT_EQ(head.flag, 0x1c);
    const MaterialKind& kind = *findMaterialKind(head.kind);
    MaterialNumbers numbers = parseMaterialNumbers(head.numbers, kind).value();
    swapCorners(numbers);
    EXPECT_EQ(formatMaterialNumbers(numbers, kind), swapped);
    // Cutting at the last blank takes one number away, and a kind accepts no fewer than its own
    // count.
    EXPECT_FALSE(parseMaterialNumbers(head.numbers.substr(0, head.numbers.rfind(' ')), kind));
  }
  EXPECT_FALSE(parseMaterialHead("0 0 F C "));
  EXPECT_EQ(findMaterialKind('c'), nullptr);
}

TEST(PolygonList, StopsAtTheFirstTextThatIsNoItem) {
  using Ranges = std::vector<PolygonRange>;
  // A single 5 becomes the range 5 to 5, and 9-7 is kept in descending order. The blank ends the
  // list without making it malformed, and rest begins with it.
  const PolygonList list = parsePolygonList("1-3,5,9-7 0 F");
  EXPECT_EQ(list.ranges, (Ranges{{1, 3}, {5, 5}, {9, 7}}));
  EXPECT_EQ(list.rest, " 0 F");
  EXPECT_FALSE(list.malformed);
  EXPECT_EQ(parsePolygonList("all").ranges, Ranges{});

  // A comma calls for another item. The "-" is none, so the list is malformed and rest starts at
  // the offending text.
  const PolygonList bad = parsePolygonList("4,-,6");
  EXPECT_TRUE(bad.malformed);
  EXPECT_EQ(bad.rest, "-,6");
}

/// Zeros in front of each digit run, so that every number is too long for the quick reader of
/// usual items and goes through the general one, which must read the same values.
std::string padded(std::string_view text) {
  constexpr std::size_t longRun = 12;
  std::string out;
  std::size_t run = 0;
  // Goes one step past the end so that digits closing the text are handled too. "7,15" becomes
  // "000000000007,000000000015".
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && dos::isDigit(text[at])) {
      ++run;
      continue;
    }
    const std::size_t start = at - run;
    if (run > 0 && run < longRun) out.append(longRun - run, '0');
    // Copies the digits together with the character that ended them; at the end of the text there
    // is no such character.
    out.append(text.substr(start, run + (at < text.size() ? 1 : 0)));
    run = 0;
  }
  return out;
}

TEST(PolygonList, UsualItemsReadAsTheGeneralReaderReadsThem) {
  // Pieces are joined without separators, so 7 and 42 may form 742. Two of the numbers lie on
  // either side of the signed 32-bit limit, and repeated dashes and commas make ranges and lists
  // more likely.
  const std::vector<std::string> pieces{
      "0",           "7", "42", "65535", "123456789", "999999999", "2147483647", "2147483648",
      "99999999999", "-", "-",  ",",     ",",         ",",         "x"};
  std::mt19937 random(5);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<std::size_t> length(1, 12);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (std::size_t count = length(random); count > 0; --count) text += pieces[pick(random)];
    const PolygonList quick = parsePolygonList(text);
    const PolygonList general = parsePolygonList(padded(text));
    ASSERT_EQ(quick.ranges, general.ranges) << text;
    ASSERT_EQ(quick.malformed, general.malformed) << text;
    const RaisedList raised = offsetPolygonList(text, 1000, 50000);
    // Text behind the point where reading stops is copied as it stands, padding included. For
    // "1-2-3" the last number comes out as 3 on one side and 000000000003 on the other, so both
    // results are padded before they are compared.
    ASSERT_EQ(padded(raised.text), padded(offsetPolygonList(padded(text), 1000, 50000).text))
        << text;
    ASSERT_EQ(raised.hasPolygons, hasPolygons(general, 50000)) << text;
  }
}

}  // namespace
}  // namespace mshformat
