// A DXF drawing that is open. Nothing of it is read until the converter runs on it.
#pragma once

#include <string>

#include "mshconvw/app.h"
#include "mshconvw/conversion_settings.h"
#include "platform/classlib/document.h"

namespace mshconvw {

class CMshconvwDoc : public classlib::CDocument {
 public:
  explicit CMshconvwDoc(CMshconvwApp& app) : CDocument(app), m_app(app) {}

  /// Converts the drawing into the model set at `path`, and says so when that fails.
  bool OnSaveDocument(const std::string& path);

  /// What the next conversion uses; the form puts it here.
  ConversionSettings m_settings;

 private:
  CMshconvwApp& m_app;
};

}  // namespace mshconvw
