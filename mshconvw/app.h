// The mshconvw application: a frame for settings forms, one to each DXF drawing.
#pragma once

#include "mshconv/palette.h"
#include "platform/classlib/app.h"

namespace mshconvw {

class CMshconvwApp : public classlib::CWinApp {
 public:
  CMshconvwApp();

  bool InitInstance() override;

  /// Outlives the runs, so that a DXF colour keeps the colour that it was given first.
  [[nodiscard]] mshconv::Palette& GetPalette() { return m_palette; }

 private:
  void OnFileOpen();
  void OnAppAbout() const;

  mshconv::Palette m_palette{mshconv::release27};
};

}  // namespace mshconvw
