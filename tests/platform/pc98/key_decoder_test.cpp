/*
 * Feeds terminal byte sequences to a fresh pc98::KeyDecoder and compares the keys that come out,
 * written as text. One table holds sequences that must give keys, the other holds input that must
 * vanish without spoiling the key after it.
 */
#include "platform/pc98/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/dos/format.h"

namespace {

/// Characters as they are, other keys as <scan code/shift status>; then the line falls quiet.
std::string decode(std::string_view bytes) {
  pc98::KeyDecoder decoder;
  std::string keys;
  const auto note = [&](std::optional<pc98::Key> key) {
    if (key && key->character != 0) keys += static_cast<char>(key->character);
    if (key && key->character == 0) keys += dos::format("<%x/%x>", key->scanCode, key->shiftStatus);
  };
  for (const char byte : bytes) note(decoder.feed(byte));
  // A lone ESC could still begin a sequence, so it becomes a key only here, as in "x\033".
  note(decoder.expire());
  return keys;
}

TEST(KeyDecoder, KnowsTheKeysOfEachTerminal) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\x03\r\x7f", "a\x03\r\b"},
      {"\033OP\033[11~\033[[A", "<62/0><62/0><62/0>"},
      {"\033OS\033[[E\033[15~\033[17~\033[21~", "<65/0><66/0><66/0><67/0><6b/0>"},
      {"\033[A\033OB\033[C\033[D\033[3~\033[1~", "<3a/0><3d/0><3c/0><3b/0><39/0><3e/0>"},
      {"\033[1;2P\033[26~\033[15;5~\033[1;2A\033[1;2~", "<82/1><83/1><96/10><3a/1><3e/1>"},
      {"x\033", "x\033"},
  };
  for (const auto& [bytes, keys] : cases) EXPECT_EQ(decode(bytes), keys);
}

TEST(KeyDecoder, DropsWhatHasNoKey) {
  // A parameter of 500 digits tests a sequence that is far too long; the k after its end must
  // still arrive.
  const std::string endless = "\033[" + std::string(500, '1') + "~";
  for (const std::string bytes : {"\033[24~", "\033[200~", "\033x", "\033[P", "\033[1;3P",
                                  "\033[?1;2c", "\xF0\x9F\x99\x82\xE3\x81\x82", endless.c_str()}) {
    EXPECT_EQ(decode(bytes + "k"), "k") << bytes;
  }
  for (const char* begun : {"\033[", "\033O", "\033[1;"}) EXPECT_EQ(decode(begun), "");
}

}  // namespace
