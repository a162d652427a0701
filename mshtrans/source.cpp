#include "mshtrans/source.h"

namespace mshtrans {

using namespace toollib;

Source::Source(Context& context, std::string_view path)
    : file_(fileOpen(context, path, OpenMode::readText)) {}

std::optional<std::string_view> Source::next() {
  while (const auto line = file_->lines().next(dos::Skip::empty)) {
    line_ = *line;
    if (!line_.starts_with('#')) return line_;
    copy();
  }
  // The end of the file is no failure here, but a read that fails is.
  line_ = {};
  if (file_->in().error()) missingLine(*file_, dos::Skip::empty);
  return std::nullopt;
}

std::string_view Source::need() {
  if (!next()) line_ = fileGetLine(*file_);  // which reports the end of the file
  return line_;
}

std::int32_t Source::needVersion(mshformat::FileKind kind, int syntaxCode) {
  const auto version = mshformat::parseVersionLine(need(), kind);
  if (!version) syntaxError(syntaxCode);
  return *version;
}

void Source::checkVersion(std::int32_t version, std::string_view name, int code) const {
  if (!mshformat::isKnownVersion(version)) {
    fatalError(file_->context, code, errorMessages::badVersion.format, name, line_);
  }
}

void Source::syntaxError(int code, std::optional<std::string_view> remark) const {
  fatalError(file_->context, code, errorMessages::syntaxError.format, line_, file_->line(),
             remark.value_or(file_->name()));
}

void Source::startLater() { later_.push_back({text_.size(), 1}); }

void Source::copyRest() {
  while (next()) copy();
}

}  // namespace mshtrans
