/*
 * Saving here means converting the drawing to the given path; a failed run brings up a message box
 * before false is returned.
 */
#include "mshconvw/document.h"

#include "mshconvw/converter_run.h"
#include "mshconvw/resource.h"
#include "platform/classlib/message_box.h"

namespace mshconvw {

bool CMshconvwDoc::OnSaveDocument(const std::string& path) {
  const bool converted = RunConversion(m_app, *this, path);
  if (!converted) classlib::messageBox(m_app.LoadString(IDS_CONVERT_FAILED));
  return converted;
}

}  // namespace mshconvw
