/*
 * Reads and writes the preferences as text in a profile section. forEachKey holds the one list of
 * keys and fields, and both directions pass it a visitor, so a key added there is read and written
 * alike. The overloads of toText and fromText are chosen by the type of the field, and each pair
 * must agree on the text.
 */
#include "pxmedit/preferences.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <string>

#include "platform/dos/scanner.h"

namespace pxmedit {
namespace {

using codecs::ImageType;

constexpr std::string_view section = "Params";
// The place of a name is its type's index, so the order must match typeIndex and typeAt.
constexpr std::array<std::string_view, 4> typeNames{"bmp", "pxm", "pict", "rgb"};

std::string toText(ImageType type) { return std::string(typeNames[typeIndex(type)]); }
// bool is an integral type as well, but a plain function is preferred to a template that fits
// equally well, so switches are not written as numbers.
std::string toText(bool on) { return on ? "True" : "False"; }
std::string toText(std::integral auto number) { return std::to_string(number); }

void fromText(std::string_view text, ImageType& type) {
  const auto* name = std::ranges::find(typeNames, text);
  if (name != typeNames.end()) type = codecs::typeAt(static_cast<int>(name - typeNames.begin()));
}
// Any text but exactly "True" turns the switch off.
void fromText(std::string_view text, bool& on) { on = text == "True"; }
void fromText(std::string_view text, std::integral auto& number) {
  // Only the low 16 bits are kept: 65537 would become 1.
  number = static_cast<std::uint16_t>(dos::toLong(text, 0));
}

void forEachKey(auto& preferences, const auto& visit) {
  auto& params = preferences.m_params;
  visit("Type", params.type);
  visit("Width", params.width);
  visit("Height", params.height);
  visit("BitCount", params.depth);
  visit("OrgX", params.imageOrgX);
  visit("OrgY", params.imageOrgY);
  visit("PltX", params.paletteOrgX);
  visit("PltY", params.paletteOrgY);
  visit("TranspHalf", params.translucent);
  visit("TranspBlack", params.transparentBlack);
  visit("HeaderSize", params.headerSize);
  visit("UseDfltSrcType", preferences.m_bUseDfltSrcType);
  visit("DfltSrcType", preferences.m_nDfltSrcType);
  visit("DfltSrcHeaderSize", preferences.m_nDfltSrcHeaderSize);
  visit("UseDfltOrg", preferences.m_bUseDfltOrg);
  visit("UseDfltPlt", preferences.m_bUseDfltPlt);
  visit("UseDfltDepth", preferences.m_bUseDfltDepth);
  visit("UseAllClutId", preferences.m_bUseAllClutId);
  visit("ChangeClutY", preferences.m_bChangeClutY);
}

}  // namespace

void Preferences::ReadParams(const classlib::Profile& profile) {
  // The field's present value serves as the default text, so a missing key reads back as what was
  // there.
  forEachKey(*this, [&](std::string_view key, auto& field) {
    fromText(profile.getString(section, key, toText(field)), field);
  });
  // Has to follow the loop, which has just put the stored type into this field.
  m_nDfltSrcType = ImageType::rgb;  // the only type that any file can be read as
}

void Preferences::WriteParams(classlib::Profile& profile) const {
  forEachKey(*this, [&](std::string_view key, const auto& field) {
    profile.writeString(section, key, toText(field));
  });
}

}  // namespace pxmedit
