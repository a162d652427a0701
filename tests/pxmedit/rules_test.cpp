// The image tool's decisions, without a window.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "pxmedit/form_rules.h"
#include "pxmedit/resource.h"
#include "pxmedit/save_plan.h"
#include "pxmedit/texture_list.h"
#include "tests/support/sandbox.h"

namespace {

using namespace pxmedit;
using codecs::ConversionParams;
using enum codecs::ImageType;
using testing::ElementsAre;
using testing::Optional;
using testing::StartsWith;

FormSettings form(codecs::ImageType read, codecs::ImageType write, int depth) {
  return {typeIndex(read), typeIndex(write), depthIndex(depth)};
}

TEST(FormRules, DepthMovesToOneThatTheWriteTypeHas) {
  // A depth that the type lacks can move either way: 16 becomes 24 for bmp, while for pict 24
  // becomes 16 and 15 becomes 8. For rgb the result is 24 in both cases.
  const struct {
    codecs::ImageType write;
    int chosen, written;
  } cases[] = {{bmp, 1, 4},    {bmp, 8, 8},   {bmp, 16, 24}, {pxm, 16, 16}, {pxm, 24, 24},
               {pict, 24, 16}, {pict, 15, 8}, {rgb, 4, 24},  {rgb, 16, 24}};
  for (const auto& c : cases) {
    EXPECT_EQ(withTargetRules(form(bmp, c.write, c.chosen), {}).Depth(), c.written) << c.chosen;
  }
}

TEST(FormRules, EnablingFollowsSourceAndTarget) {
  // The order here is the order of the letters in the expected strings. In the first case, for
  // instance, the letters stand for the bmp button, three depths and the group of the image's
  // origin.
  const std::vector<int> watched{IDC_READ_BMP,  IDC_READ_PXM,     IDC_READ_SKIP,  IDC_WRITE_SKIP,
                                 IDC_DEPTH_8,   IDC_DEPTH_16,     IDC_DEPTH_24,   IDC_ORG_GROUP,
                                 IDC_PLT_GROUP, IDC_TRANSP_GROUP, IDC_INFO_ORG_X, IDC_INFO_PLT_X,
                                 IDC_CLUT_LIST};
  const struct {
    ConversionParams detected;
    FormSettings settings;
    std::string enabled;
  } cases[] = {
      {{.type = bmp, .depth = 24}, form(bmp, pxm, 24), "x...xxxx....."},
      {{.type = bmp, .depth = 8}, form(bmp, pict, 8), "x...xx......."},
      {{.type = pxm, .depth = 8}, form(pxm, pxm, 8), ".x..xxxxxxxxx"},
      {{.type = pxm, .depth = 16}, form(pxm, pxm, 16), ".x..xxxx.xx.."},
      {{.type = pxm, .depth = 4}, form(rgb, bmp, 4), ".xx.x.x...xx."},
      {{.type = rgb, .depth = 24}, form(rgb, rgb, 24), "..xx..x......"},
  };
  for (const auto& c : cases) {
    // A question mark that remains means that no rule mentions the control, and the comparison
    // fails.
    std::string enabled(watched.size(), '?');
    for (const Enabling& rule : enablingRules(c.settings, c.detected)) {
      for (std::size_t i = 0; i < watched.size(); ++i) {
        // A later rule for the same control overrides an earlier one, as it would when the rules
        // are applied in turn.
        if (std::ranges::count(rule.controls, watched[i])) enabled[i] = rule.enabled ? 'x' : '.';
      }
    }
    EXPECT_EQ(enabled, c.enabled);
  }
}

TEST(FormRules, APictureReadAsRawDataHasNoPalettesAndItsSizeDoesNotWrap) {
  // The file has three palettes, but the form reads it as raw data. The selection {1, 2} then
  // refers to nothing, and the list falls back to the single 0.
  const ConversionParams detected{.type = pxm, .depth = 4, .clutIds = {0, 1, 2}};
  FormSettings settings = form(rgb, pxm, 8);
  EXPECT_THAT(targetParams(settings, sourceParams(settings, detected), {}, {1, 2}).clutIds,
              ElementsAre(0));
  settings.m_nWidth = settings.m_nHeight = 65535;
  settings.m_nReadSkip = 5;
  // 65535 * 65535 pixels of three bytes, plus the 5 skipped, which is more than 32 bits can hold.
  EXPECT_EQ(rawFileSize(settings), 12884508680);
}

TEST(FormRules, APaletteSelectionFitsTheTargetAndNeverEmpties) {
  // One target that can take several palettes and one that takes a single one. The cases below
  // refer to both.
  const FormSettings many = form(pxm, pxm, 8);
  const FormSettings one = form(pxm, bmp, 8);
  EXPECT_EQ(selectionForTarget(one, {1, 2}), ClutSelection{1});
  // Several palettes are of no use at 16 bits either, so the first selected one remains.
  EXPECT_EQ(selectionForTarget(form(pxm, pxm, 16), {1, 2}), ClutSelection{1});
  EXPECT_EQ(selectionForTarget(many, {1, 2}), (ClutSelection{1, 2}));

  // An empty selection takes the palette at the caret, or the first if there is no caret (-1). If
  // there are too many, the one at the caret stays. A selection that already fits is kept,
  // wherever the caret is.
  const struct {
    const FormSettings& form;
    ClutSelection selection;
    int caret;
    ClutSelection mended;
  } cases[] = {
      {one, {}, 2, {2}},         {many, {}, 2, {2}}, {one, {0, 1}, 1, {1}},
      {many, {0, 1}, 1, {0, 1}}, {one, {0}, 2, {0}}, {many, {}, -1, {0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mendedSelection(c.form, c.selection, 3, c.caret), c.mended) << c.caret;
  }
  // Without any palettes there is nothing to select, and this is the one case here that stays
  // empty.
  EXPECT_EQ(mendedSelection(one, {}, 0, -1), ClutSelection{});
}

TEST(SavePlan, NothingMayDestroyASourceOrAnotherOutput) {
  const test::Sandbox box;
  for (const char* name : {"Tex.PXM", "a.bmp", "a.pct", "b.pxm"}) box.write(name, "x");
  // Two more names for the same file, which comparing paths as text would not recognise.
  std::filesystem::create_symlink(box.path("Tex.PXM"), box.path("soft"));
  std::filesystem::create_hard_link(box.path("Tex.PXM"), box.path("hard"));
  const ConversionParams texture{.height = 40000, .depth = 8, .clutIds = {0}};
  // The source always has the same parameters, so what the target differs in decides the action.
  const auto request = [&](const char* from, const char* to, const ConversionParams& target) {
    return SaveRequest{box.path(from), texture, target, box.path(to)};
  };
  const auto plan = [](const std::vector<SaveRequest>& requests) { return planSave(requests); };

  // Each entry differs from the source in one respect that needs a real conversion. Writing new
  // origins into the existing file would not be enough.
  std::vector<ConversionParams> changed(5, texture);
  changed[0].type = bmp;
  changed[1].depth = 4;
  changed[2].clutIds = {0, 1};
  changed[3].translucent = true;
  changed[4].transparentBlack = true;
  // The second name differs in case as well and must still be recognised as the source.
  for (const char* alias : {"Tex.PXM", "./Tex.pxm", "soft", "hard"}) {
    const SavePlan patch = plan({request("Tex.PXM", alias, texture)});
    ASSERT_EQ(patch.steps.size(), 1U);
    EXPECT_EQ(patch.steps.front().action, SaveAction::patchOrigins);
    for (const ConversionParams& target : changed) {
      // The message names the source, not the alias that was given as the output.
      EXPECT_EQ(plan({request("Tex.PXM", alias, target)}).refusal,
                "Input and output files are identical.\n(" + box.path("Tex.PXM") + ")");
    }
  }

  // Neither spelling of a.pxm exists as a file yet, so the clash has to be found from the paths.
  const SaveRequest first = request("a.bmp", "a.pxm", texture);
  EXPECT_THAT(plan({first, request("a.pct", "./a.pxm", texture)}).refusal,
              Optional(StartsWith("Two documents")));
  // The output of one document is the source of another, which would be overwritten in the course
  // of the same saving.
  EXPECT_THAT(plan({first, request("b.pxm", "a.bmp", texture)}).refusal,
              Optional(StartsWith("The output file is the source")));
  const SavePlan mixed =
      plan({first, request("b.pxm", "b.pxm", texture), request("a.pct", "c", texture)});
  // The two conversions count 40000 rows each. Changing origins in place adds none.
  EXPECT_EQ(mixed.totalRows, 80000);
  std::vector<std::pair<SaveAction, std::string>> steps;
  for (const auto& [action, carried] : mixed.steps) steps.emplace_back(action, carried.outputPath);
  EXPECT_THAT(steps, ElementsAre(std::pair(SaveAction::convert, box.path("a.pxm")),
                                 std::pair(SaveAction::patchOrigins, box.path("b.pxm")),
                                 std::pair(SaveAction::convert, box.path("c"))));
}

TEST(TextureList, NeedsTheMarkOnTheFirstRealLine) {
  const test::Sandbox box;
  // The text always goes into "m". The path is passed separately and serves as the base for the
  // relative names.
  const auto read = [&](std::string_view text, std::string_view path) {
    dos::InputFile file(box.write("m", text), dos::Mode::text);
    return readTextureList(file, path);
  };
  // Comments and empty lines may precede the mark, keys ignore case, and blanks around a line are
  // dropped but kept inside a name. A line without "=" is skipped, and "/c=d" is split at the
  // first "=" alone. NTEX=2 does not limit the list to two. Names with a drive or a leading slash
  // stay as they are.
  EXPECT_THAT(read("# c\r\n\r\n @MSH940102\r\nNTEX=2\r\n tex[0]=a b.pxm \r\n#TEX[1]=no\nTEX[1]\n"
                   "TEX[1]=c:\\t\\b.pxm\nTEX[2]=/c=d",
                   "art/x.msh"),
              Optional(ElementsAre("art/../pxm/a b.pxm", "c:\\t\\b.pxm", "/c=d")));
  EXPECT_THAT(read("@MSH\nTEX[0]=a", "x.msh"), Optional(ElementsAre("../pxm/a")));
  // Without the mark in first place the result is no list at all, which differs from an empty one.
  // The mark's capitals matter, unlike those of the keys.
  for (const char* other : {"", "@msh940102\nTEX[0]=a", "TEX[0]=a\n@MSH940102"}) {
    EXPECT_EQ(read(other, "x.msh"), std::nullopt) << other;
  }
}

TEST(Preferences, OddValuesInTheProfile) {
  const test::Sandbox box;
  Preferences preferences;
  // Numbers may be hexadecimal or octal (010 is 8), and 65537 wraps to 1 in 16 bits. "True" counts
  // but "true" does not. The unknown type leaves the default, and PltY belongs to another section.
  preferences.ReadParams(classlib::Profile(
      box.write("p.ini",
                "[Params]\nType=tga\nWidth=0x200\nHeight=010\nOrgX=65537\nTranspHalf=true\n"
                "TranspBlack=True\nDfltSrcType=bmp\nChangeClutY=\n[Other]\nPltY=1\n")));
  EXPECT_EQ(
      preferences.m_params,
      (ConversionParams{.width = 512, .height = 8, .imageOrgX = 1, .transparentBlack = true}));
  // The profile says bmp, which is not taken over as the default source type.
  EXPECT_EQ(preferences.m_nDfltSrcType, rgb);
  EXPECT_FALSE(preferences.m_bChangeClutY);
}

}  // namespace
