/*
 * Runs the converter core and shares its output out among the windows. Each run sets up three
 * routes: the caller's handler, the main window's message line, and message boxes. A dialog is
 * built before the run and filled during it, but opens only once the core has succeeded.
 */
#include "mshconvw/converter_run.h"

#include <functional>

#include "mshconv/converter.h"
#include "mshconvw/information_dialog.h"
#include "mshconvw/undefined_color_dialog.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/message_box.h"
#include "platform/dos/text.h"

namespace mshconvw {
namespace {

using TextHandler = std::function<void(std::string_view)>;

/// One of the core's output channels, which hands each text to a window.
class Route final : public dos::Output {
 public:
  explicit Route(TextHandler handler) : handler_(std::move(handler)) {}
  void write(std::string_view text) override { handler_(text); }

 private:
  TextHandler handler_;
};

bool runCore(CMshconvwApp& app, const std::vector<std::string>& arguments, TextHandler output) {
  const classlib::CWaitCursor waitCursor;
  const auto set_status_text = [&](std::string_view text) {
    app.GetMainWnd()->SetMessageText(dos::trim(text));
  };
  Route dialog(std::move(output));
  Route statusBar(set_status_text);
  Route boxes([](std::string_view text) { classlib::messageBox(dos::trim(text)); });

  // Replaces whatever an earlier run left in the status bar.
  app.GetMainWnd()->SetMessageText(classlib::AFX_IDS_IDLEMESSAGE);
  // An exit code of 0 counts as success; any other becomes false, on which the callers open no
  // dialog.
  return mshconv::converter_main(arguments, mshconv::release27, {dialog, statusBar, &boxes},
                                 app.GetPalette()) == 0;
}

}  // namespace

bool RunConversion(CMshconvwApp& app, const CMshconvwDoc& document, const std::string& outputPath) {
  CUndefinedColorDlg undefinedColorDlg(app);
  // Each text that arrives here becomes one entry with a default colour.
  const bool converted =
      runCore(app, conversionArguments(document.m_settings, outputPath, document.GetPathName()),
              [&](std::string_view text) { undefinedColorDlg.AddEntry(dos::trim(text), {}); });
  if (converted && undefinedColorDlg.HasEntries()) undefinedColorDlg.DoModal();
  return converted;
}

bool RunInformation(CMshconvwApp& app, const CMshconvwDoc& document) {
  CInformationDlg informationDlg;
  // The text goes in untrimmed, since the pieces are joined and their line ends lay out the
  // result.
  const bool read = runCore(app, {"-info", document.GetPathName()},
                            [&](std::string_view text) { informationDlg.AppendText(text); });
  if (read) informationDlg.DoModal();
  return read;
}

}  // namespace mshconvw
