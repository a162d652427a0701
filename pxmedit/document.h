// One open picture: what it is, and what it is to become.
#pragma once

#include <string>

#include "platform/classlib/document.h"
#include "pxmedit/codecs/conversion_params.h"

namespace pxmedit {

class CPxmeditApp;

class CPxmeditDoc : public classlib::CDocument {
 public:
  explicit CPxmeditDoc(CPxmeditApp& app);

  bool OnOpenDocument(const std::string& path) override;

  /// Converts the picture, and reports to the progress dialog, which the caller has set up. False
  /// after a message or Abort. The document keeps its own path.
  bool OnSaveDocument(const std::string& outputPath);

  /// Writes the target's origins into the document's own file. False after a message.
  bool PatchPxmOrigins();

  /// What the file was found to be. Reading it as raw RGB changes `m_src`, but not this.
  [[nodiscard]] const codecs::ConversionParams& GetDetected() const { return m_detected; }

  // The form writes these two before each conversion.
  codecs::ConversionParams m_src;
  codecs::ConversionParams m_dst;

 private:
  CPxmeditApp& m_app;
  codecs::ConversionParams m_detected;
};

}  // namespace pxmedit
