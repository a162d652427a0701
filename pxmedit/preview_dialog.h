// Shows a picture as a conversion would read it, in a window of its size. One that is larger than
// the screen gets scroll bars; one narrower than the caption sits in the middle.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classlib/dialog.h"
#include "platform/classlib/frame.h"
#include "platform/dos/byte_order.h"
#include "pxmedit/codecs/image_file.h"

namespace pxmedit {

class PreviewDialog : public classlib::CDialog {
 public:
  /// The reader is not open yet. The frame's status bar shows how far it has come.
  PreviewDialog(classlib::CMDIFrameWnd& frame, std::string path,
                std::unique_ptr<codecs::ImageFile> reader, int clutIndex);

 protected:
  void OnInitDialog() override;

 private:
  [[nodiscard]] int CaptionRoom() const;
  std::vector<dos::Bytes> ReadRows();
  void ShowPicture(QSize pictureSize, std::vector<dos::Bytes> rows);

  classlib::CMDIFrameWnd& m_frame;
  std::string m_strPath;
  std::unique_ptr<codecs::ImageFile> m_pReader;
  int m_nClutIndex;
};

}  // namespace pxmedit
