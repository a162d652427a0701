#include "platform/classlib/profile.h"

#include <cstdlib>

#include "fuzz/lib/entry.h"
#include "pxmedit/preferences.h"

// Whatever the profile held, the preferences written into it read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("in.ini", {data, size});
  classlib::Profile profile("in.ini");
  pxmedit::Preferences first;
  first.ReadParams(profile);
  first.WriteParams(profile);
  pxmedit::Preferences second;
  second.ReadParams(profile);
  if (first.m_params != second.m_params) std::abort();
  return 0;
}
