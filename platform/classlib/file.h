// A binary file, open either to read or to write. The first failure to write sticks, so a writer
// may check once, at Close().
#pragma once

#include <cstdint>
#include <string_view>
#include <system_error>

#include "platform/dos/byte_order.h"
#include "platform/dos/input_file.h"
#include "platform/dos/output_file.h"
#include "platform/dos/staged_file.h"

namespace classlib {

/// Why a file did not open.
struct CFileException {
  std::error_code m_cause;
};

class CFile {
 public:
  enum OpenMode {
    modeRead,
    modeWrite,   ///< Write over parts of an existing file.
    modeCreate,  ///< Write a new file beside the old one, which it replaces at Close().
  };

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile() = default;

  virtual bool Open(std::string_view name, OpenMode mode, CFileException* error = nullptr);

  /// False when something written has not reached the file. A file opened with modeCreate takes
  /// its name only here, once it is whole. Closing twice does no harm.
  virtual bool Close();

  /// Closes without finishing: a file opened with modeCreate is dropped, and an earlier file of
  /// its name keeps its contents.
  void Abort();

  [[nodiscard]] bool IsOpen() const { return input_ || writer_ != nullptr; }

  /// Fills `bytes`; false when the file ends first.
  [[nodiscard]] bool Read(dos::ByteSpan bytes) { return input_.read(bytes) == bytes.size(); }

  /// False when this or an earlier write is known to have failed.
  bool Write(dos::ByteView bytes);

  bool Seek(std::uint64_t position);
  [[nodiscard]] std::uint64_t GetPosition() const;

  /// Of a file that is open to read.
  [[nodiscard]] std::uint64_t GetLength() const { return input_.size(); }

 private:
  dos::InputFile input_;
  dos::OutputFile patched_;  // modeWrite
  dos::StagedFile created_;  // modeCreate
  dos::OutputFile* writer_ = nullptr;
};

}  // namespace classlib
