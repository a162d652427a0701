/*
 * Carries texture and palette origins from the open forms to the layout dialog and back.
 * ReadQualifyingViews first brings the forms into their views and picks those that take part.
 * addItems then adds a texture for each view, and a palette where the depth calls for one. After
 * OK, OnPxmLayout walks the same views in the same order, so the order of the items is all that
 * ties them to their views.
 */
#include "pxmedit/layout_command.h"

#include <algorithm>
#include <cstdint>

#include "platform/dos/format.h"
#include "platform/dos/path.h"
#include "pxmedit/app.h"
#include "pxmedit/layout/dialog.h"
#include "pxmedit/view.h"

namespace pxmedit {
namespace {

constexpr int unitBits = 16;

bool hasClut(const FormSettings& form) { return form.Depth() <= 8; }

// The forms show an origin's 16 bits without a sign, and the map with one.

layout::Point toPoint(std::uint16_t x, std::uint16_t y) {
  // 0xFFFF becomes -1 here, and takeOrigin turns -1 back into 0xFFFF.
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

void takeOrigin(const layout::LayoutItem& item, std::uint16_t& x, std::uint16_t& y) {
  x = static_cast<std::uint16_t>(item.position.x);
  y = static_cast<std::uint16_t>(item.position.y);
}

void addItems(layout::LayoutDialog& dialog, const CPxmeditView& view) {
  const std::string& path = view.GetDocument().GetPathName();
  const codecs::ConversionParams& file = view.GetDocument().GetDetected();
  const auto add = [&](layout::ItemKind kind, layout::Point origin, int width, int height) {
    const std::string_view word = kind == layout::ItemKind::clut ? "clut" : "texture";
    dialog.AddItem({kind, origin, width, height,
                    dos::format("%s\n(%d bits %s)", path, file.depth, word),
                    dos::format("%s(%s)", dos::pathBase(path), word)});
  };
  // Widths on the map count units of 16 bits: 256 pixels of 4 bits take 64 units, and of 8 bits
  // 128.
  add(layout::ItemKind::texture, toPoint(view.m_nOrgX, view.m_nOrgY),
      view.m_nWidth * view.Depth() / unitBits, view.m_nHeight);
  // A palette is one unit wide per colour, 16 at 4 bits and 256 at 8, and one line high per CLUT.
  if (hasClut(view)) {
    // A source without palettes gets one when it is converted.
    add(layout::ItemKind::clut, toPoint(view.m_nPltX, view.m_nPltY), 1 << view.Depth(),
        std::max(static_cast<int>(file.clutIds.size()), 1));
  }
}

}  // namespace

std::optional<std::vector<CPxmeditView*>> LayoutCommand::ReadQualifyingViews() const {
  std::vector<CPxmeditView*> views;
  for (CPxmeditView* view : m_app.GetViewList()) {
    // Must come before ReadType and Depth, which are to see what the form holds now. One form that
    // fails ends the whole search.
    if (!view->ExchangeAll(true)) return std::nullopt;
    if (view->ReadType() == codecs::ImageType::pxm && view->Depth() != 24) views.push_back(view);
  }
  return views;
}

void LayoutCommand::OnUpdatePxmLayout(classlib::CCmdUI& state) {
  // While a form is not valid, the command keeps the state it had last.
  if (const auto views = ReadQualifyingViews()) m_enabled = !views->empty();
  state.enabled = m_enabled;
}

void LayoutCommand::OnPxmLayout() {
  const auto views = ReadQualifyingViews();
  if (!views) return;
  layout::LayoutDialog dialog(m_choices);
  for (const CPxmeditView* view : *views) addItems(dialog, *view);
  const bool ok = dialog.DoModal();
  // Kept after a cancel too, unlike the origins.
  m_choices = dialog.GetChoices();
  if (!ok) return;

  // Item 0 is passed over. From there the index must advance just as addItems added: one for the
  // texture, one more if there is a palette.
  std::size_t index = 1;
  for (CPxmeditView* view : *views) {
    takeOrigin(dialog.GetItem(index++), view->m_nOrgX, view->m_nOrgY);
    if (hasClut(*view)) takeOrigin(dialog.GetItem(index++), view->m_nPltX, view->m_nPltY);
    view->ExchangeAll(false);
  }
}

}  // namespace pxmedit
