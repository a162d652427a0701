#include "platform/classlib/file.h"

namespace classlib {

bool CFile::Open(std::string_view name, OpenMode mode, CFileException* error) {
  CFile::Close();
  std::error_code cause;
  if (mode == modeRead) {
    input_ = dos::InputFile(name, dos::Mode::binary);
    cause = input_.error();
  } else if (mode == modeCreate) {
    created_ = dos::StagedFile(name, dos::Mode::binary);
    if (created_) writer_ = &created_.file();
    cause = created_.error();
  } else {
    patched_ = dos::OutputFile(name, dos::Mode::binary, dos::Disposition::update);
    if (patched_) writer_ = &patched_;
    cause = patched_.error();
  }
  if (error != nullptr) error->m_cause = cause;
  return IsOpen();
}

bool CFile::Close() {
  bool written = writer_ == nullptr || writer_->close();
  if (written && writer_ == &created_.file()) written = !created_.commit();
  Abort();
  return written;
}

void CFile::Abort() {
  writer_ = nullptr;
  input_ = dos::InputFile();
  patched_ = dos::OutputFile();
  created_ = dos::StagedFile();
}

bool CFile::Write(dos::ByteView bytes) {
  if (writer_ == nullptr) return false;
  writer_->write(bytes);
  return !writer_->error();
}

bool CFile::Seek(std::uint64_t position) {
  if (writer_ != nullptr) return position == writer_->tell() || writer_->seek(position);
  return input_ && input_.seek(position);
}

std::uint64_t CFile::GetPosition() const {
  return writer_ != nullptr ? writer_->tell() : input_.tell();
}

}  // namespace classlib
