#include "qrvcons/lib/keyin.h"

#include "platform/pc98/hardware.h"
#include "qrvcons/result.h"

namespace qrvcons {
namespace {

namespace bios = pc98::bios;
namespace scan = pc98::scan;

// A raw code is a character, or a scan code with these marks.
constexpr int scanned = 0x100;
constexpr int shifted = 0x200;
constexpr int controlled = 0x400;

constexpr int senseAttempts = 8;

/// Consecutive raw codes that map to consecutive codes.
struct fkeys {
  int raw;
  int code;
  int count = 1;
};

constexpr fkeys scancode[] = {
    {scanned | scan::shiftF1, scanned | shifted | scan::f1, scan::functionKeys},
    {scanned | scan::controlF1, scanned | controlled | scan::f1, scan::functionKeys},
};

constexpr fkeys fkeytbl[] = {
    {scanned | scan::up, key::up},
    {scanned | scan::down, key::down},
    {scanned | scan::left, key::left},
    {scanned | scan::right, key::right},
    {scanned | scan::insert, key::insert},
    {scanned | scan::del, key::del},
    {scanned | scan::home, key::home},
    {scanned | scan::help, key::help},
    {scanned | scan::rollUp, key::rollUp},
    {scanned | scan::rollDown, key::rollDown},
    {scanned | scan::f1, key::f(1), scan::functionKeys},
    {scanned | shifted | scan::f1, key::shiftF1},
    {scanned | shifted | (scan::f1 + 1), key::shiftF2},
};

int translate(std::span<const fkeys> table, int raw) {
  for (const fkeys& run : table) {
    if (raw >= run.raw && raw < run.raw + run.count) return run.code + raw - run.raw;
  }
  return raw;
}

/// The key code of a special key; any other raw code stays as it is.
int function(int raw) { return translate(fkeytbl, raw); }

}  // namespace

std::uint8_t Keyboard::scan_shift_key() { return machine_.keyboardBios(bios::shiftStatus).al; }

int Keyboard::inkey() {
  for (int attempt = 1; machine_.keyboardBios(bios::senseKey).bh == 0; ++attempt) {
    if (attempt == senseAttempts) return 0;
  }
  const pc98::BiosResult read = machine_.keyboardBios(bios::readKey);
  if (read.al != 0) return read.al;

  int raw = translate(scancode, scanned | read.ah);
  if ((scan_shift_key() & bios::shift) != 0) raw |= shifted;
  if ((scan_shift_key() & bios::control) != 0) raw |= controlled;
  return raw;
}

bool Keyboard::keyhit() {
  if (keybuf_.full()) return true;
  // A key without a code is dropped: its low byte would pass for a letter.
  const int code = function(inkey());
  if (code > 0 && code < scanned) keybuf_.put(static_cast<std::uint8_t>(code));
  if (code == key::escape) {
    breakflag = true;
    throw UserBreak{};
  }
  return !keybuf_.empty();
}

std::uint8_t Keyboard::getkey() {
  while (!keyhit()) {
    if (gone()) return '\r';
    machine_.idle(idleTime);
  }
  return keybuf_.get();
}

void Keyboard::check_exit(bool poll) {
  if (poll) keyhit();
  if (breakflag) throw UserBreak{};
}

}  // namespace qrvcons
