#include "platform/classlib/file.h"

namespace classlib {

bool CFile::Open(std::string_view name, OpenMode mode, CFileException* error) {
  CFile::Close();
  if (mode == modeRead) {
    input_ = dos::InputFile(name, dos::Mode::binary);
  } else {
    output_ =
        dos::OutputFile(name, dos::Mode::binary,
                        mode == modeCreate ? dos::Disposition::create : dos::Disposition::update);
  }
  if (error != nullptr) error->m_cause = mode == modeRead ? input_.error() : output_.error();
  return IsOpen();
}

bool CFile::Close() {
  const bool written = !output_ || output_.close();
  input_ = dos::InputFile();
  output_ = dos::OutputFile();
  return written;
}

bool CFile::Write(dos::ByteView bytes) {
  if (!output_) return false;
  output_.write(bytes);
  return !output_.error();
}

bool CFile::Seek(std::uint64_t position) {
  if (output_) return position == output_.tell() || output_.seek(position);
  return input_ && input_.seek(position);
}

std::uint64_t CFile::GetPosition() const { return output_ ? output_.tell() : input_.tell(); }

}  // namespace classlib
