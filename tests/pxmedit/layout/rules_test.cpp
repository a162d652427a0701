// The layout editor's rules, without its window.
#include <gmock/gmock.h>

#include "pxmedit/layout/conflicts.h"
#include "pxmedit/layout/mouse.h"

namespace layout {

// Has to be in the namespace of Point, where the test library finds it by the argument's type.
void PrintTo(Point point, std::ostream* out) { *out << point.x << ',' << point.y; }

namespace {

using enum SnapMode;
using testing::ElementsAre;
using testing::IsEmpty;

// The default size is exactly one page, so textures at page borders touch without overlapping.
LayoutItem texture(Point at, int width = 64, int height = 256) {
  return {ItemKind::texture, at, width, height, {}, {}};
}
LayoutItem clut(Point at, int height = 1) { return {ItemKind::clut, at, 16, height, {}, {}}; }

LayoutMap mapOf(const std::vector<LayoutItem>& items, Resolution resolution = {}) {
  LayoutMap map;
  map.SetResolution(resolution);
  for (const LayoutItem& item : items) map.AddItem(item);
  return map;
}

std::vector<Point> positions(LayoutMap& map) {
  std::vector<Point> points;
  for (const LayoutItem& item : map.draggable()) points.push_back(item.position);
  return points;
}

TEST(Snapping, PullsToPagesAndToCorners) {
  const struct {
    int displayWidth;
    SnapMode mode;
    Point dropped;
    Point expected;
  } cases[] = {
      {640, none, {700, 100}, {700, 100}},
      {640, pageXY, {700, 100}, {640, 0}},
      {640, pageXY, {1000, 600}, {960, 256}},
      {640, pageXY, {-20, -5}, {640, 0}},
      {320, pageX, {500, 77}, {448, 77}},
      {640, pageY, {5, 255}, {5, 0}},
      {640, pageY, {5, 256}, {5, 256}},
      {640, magnetXY, {700, 10}, {704, 0}},
      {640, magnetX, {700, 10}, {704, 10}},
      {640, magnetY, {700, 10}, {700, 0}},
      {640, magnetX, {672, 0}, {640, 0}},  // a tie
      {640, magnetXY, {32767, 32767}, {640, 480}},
  };
  for (const auto& [displayWidth, mode, dropped, expected] : cases) {
    const LayoutMap map = mapOf({texture({640, 0}), texture(dropped)}, {displayWidth, 480, 1});
    // The map holds an entry of its own ahead of the added ones, so index 2 is the dropped
    // texture.
    EXPECT_EQ(SnapPosition(map, map.items()[2], mode), expected) << dropped.x << ',' << dropped.y;
  }
}

TEST(Snapping, SortsEachKindAndLeavesTheOther) {
  LayoutMap map =
      mapOf({texture({660, 10}), clut({900, 400}, 40), texture({720, 250}), clut({900, 300})},
            {640, 240, 2});
  // The first texture goes from (660, 10) to (640, 0), so its lower right corner is then at (704,
  // 256), the nearest one for the second texture at (720, 250).
  RearrangeTextures(map);  // the second one finds the first at its new place
  EXPECT_THAT(positions(map),
              ElementsAre(Point{640, 0}, Point{900, 400}, Point{704, 256}, Point{900, 300}));
  // Palettes go to column 0 below the two buffers of 240 lines. The first is 40 lines high, so the
  // next begins at 480 + 40 = 520.
  RearrangePalettes(map);
  EXPECT_THAT(positions(map),
              ElementsAre(Point{640, 0}, Point{0, 480}, Point{704, 256}, Point{0, 520}));
}

TEST(Conflicts, AreOverlapsAndWhatSticksOut) {
  const auto conflicts = [](const std::vector<LayoutItem>& items) {
    return findConflicts(mapOf(items, {320, 240, 2}));
  };
  EXPECT_THAT(
      conflicts({texture({320, 0}), texture({384, 0}), texture({960, 256}), clut({0, 480})}),
      IsEmpty());
  EXPECT_THAT(conflicts({clut({310, 300})}), ElementsAre(Rect{310, 300, 320, 301}));
  EXPECT_THAT(conflicts({texture({1100, 0})}), ElementsAre(Rect{1100, 0, 1164, 256}));
  // What sticks out on the right and at the bottom is reported as two strips, which share the
  // corner.
  EXPECT_THAT(conflicts({texture({1000, 300})}),
              ElementsAre(Rect{1024, 300, 1064, 556}, Rect{1000, 512, 1064, 556}));
  // Three items on one spot give one rectangle for each pair.
  EXPECT_THAT(conflicts({texture({400, 0}), clut({400, 0}), texture({410, 0})}),
              ElementsAre(Rect{400, 0, 416, 1}, Rect{410, 0, 464, 256}, Rect{410, 0, 416, 1}));
  // Equal rectangles must not pile up: 500 textures on one spot form 124750 pairs, but each one
  // after the first is reported once.
  EXPECT_EQ(conflicts(std::vector(500, texture({400, 0}))).size(), 499U);
}

TEST(Viewport, ZoomsOntoTheSelectionAndStaysInRange) {
  LayoutMap map = mapOf({texture({640, 300}), texture({700, 256})});
  Viewport view;
  view.Resize(400, 300);
  view.ScrollTo({100, 1000});
  view.SetZoom({3, 1}, map);
  EXPECT_EQ(view.scroll(), (Point{300, 636}));

  for (LayoutItem& item : map.draggable()) item.selected = true;
  view.SetZoom({5, 1}, map);
  // The corner of both items together counts, (640, 256), though neither of them has it as its
  // position.
  EXPECT_EQ(view.scroll(), (Point{3200, 1280}));
  EXPECT_EQ(view.ScaleRect({32767, 256, 32767 + 65535, 257}), (Rect{160635, 0, 488310, 5}));
  view.SetZoom({1, 2}, map);
  // At half size the memory is 512 by 256 pixels. Across, 512 - 400 = 112 is the limit, and its
  // height fits entirely, so there is nothing to scroll.
  EXPECT_EQ(view.scroll(), (Point{112, 0}));
  // The lower edge 481 / 2 is rounded up, or an item of one line would vanish.
  EXPECT_EQ(view.ScaleRect({224, 480, 240, 481}), (Rect{0, 240, 8, 241}));
}

TEST(Mouse, SelectsAndCyclesThroughAPile) {
  LayoutMap map = mapOf({texture({640, 0}), texture({660, 0}), texture({800, 0})});
  // The presses build on each other. A plain press on a selected item (650) keeps the whole
  // selection, so that it can be dragged. At 670 two textures overlap and the press passes from
  // the selected second one to the first. Ctrl beside all items changes nothing, while a plain
  // press there deselects.
  const struct {
    int x;
    bool extend;
    std::string selection;
  } presses[] = {{670, false, "x--"}, {810, true, "x-x"}, {650, false, "x-x"}, {900, true, "x-x"},
                 {710, false, "-x-"}, {670, true, "x--"}, {650, true, "x--"},  {10, false, "---"}};
  for (const auto& [x, extend, expected] : presses) {
    EXPECT_EQ(selectAt(map, {}, {x, 5}, extend), x >= 640 && x < 864) << x;
    std::string selection;
    for (const LayoutItem& item : map.draggable()) selection += item.selected ? 'x' : '-';
    EXPECT_EQ(selection, expected) << x;
  }
}

TEST(Mouse, DragsFromFourPixelsOnAndSnapsTexturesOnly) {
  // Three pixels are still a click. From four on the distance is converted to units, towards zero:
  // -7 pixels at zoom 3 are -2.
  const struct {
    Zoom zoom;
    int pixels;
    int units;
  } cases[] = {{{1, 1}, 3, 0}, {{1, 1}, -4, -4}, {{1, 2}, 7, 14}, {{3, 1}, -7, -2}};
  for (const auto& [zoom, pixels, units] : cases) {
    LayoutMap map = mapOf({texture({700, 9}), clut({0, 490})});
    Viewport view;
    view.SetZoom(zoom, map);
    for (LayoutItem& item : map.draggable()) item.selected = true;
    Drag drag({50, 50});
    drag.MoveTo({50 + pixels, 50});
    drag.Drop({50 + pixels, 50}, map, view, pageY);
    EXPECT_THAT(positions(map),
                ElementsAre(Point{700 + units, units == 0 ? 9 : 0}, Point{units, 490}));
  }
}

}  // namespace
}  // namespace layout
