// The names and the blocks of data that an instance knows by handle. No handle is used twice, so a
// stale one finds nothing.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/ddeml/types.h"

namespace ddeml {

struct Data {
  std::string bytes;
  Format format = CF_TEXT;
  DataOwner owner = HDATA_LIBRARY;
};

class Handles {
 public:
  /// Adds a reference to a name. Names that differ only in case share one handle, so handles can
  /// be compared. The empty name is 0.
  HSZ CreateStringHandle(std::string_view text);
  bool KeepStringHandle(HSZ name);
  bool FreeStringHandle(HSZ name);
  [[nodiscard]] std::string QueryString(HSZ name) const;

  HDDEDATA CreateDataHandle(Data data);
  bool FreeDataHandle(HDDEDATA data) { return m_data.erase(data) != 0; }
  /// None for a handle that is not valid. It lasts until the handle is freed.
  [[nodiscard]] const Data* AccessData(HDDEDATA data) const;

  /// How many handles are alive.
  [[nodiscard]] std::size_t HandleCount() const { return m_names.size() + m_data.size(); }

 protected:
  std::uint32_t NextHandle() { return ++m_lastHandle; }
  void FreeAllHandles();

 private:
  struct Name {
    std::string text;
    std::size_t references;
  };

  std::map<HSZ, Name> m_names;
  std::map<HDDEDATA, Data> m_data;
  std::uint32_t m_lastHandle = 1;  // 1 is the outcome of a transaction that brings no data
};

/// One reference to a name, for as long as this lives.
class ScopedString {
 public:
  ScopedString(Handles& handles, std::string_view text)
      : m_handles(handles), m_name(handles.CreateStringHandle(text)) {}
  ScopedString(const ScopedString&) = delete;
  ScopedString& operator=(const ScopedString&) = delete;
  ~ScopedString() { m_handles.FreeStringHandle(m_name); }

  [[nodiscard]] HSZ get() const { return m_name; }

 private:
  Handles& m_handles;
  HSZ m_name;
};

/// A text with its terminating zero, as CF_TEXT data holds it.
inline std::string terminated(std::string_view text) { return std::string(text) + '\0'; }

}  // namespace ddeml
