// An open file, the form that shows it, and the recipe that joins the two in a child frame.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/classlib/form.h"
#include "platform/classlib/menu.h"

namespace classlib {

class CMDIChildWnd;
class CWinApp;

class CDocument {
 public:
  explicit CDocument(CWinApp& app) : m_app(app) {}
  virtual ~CDocument() = default;

  /// Takes a full path. This version makes sure that the file can be read, says so if it cannot,
  /// and otherwise keeps the path and enters it in the recent-file list.
  virtual bool OnOpenDocument(const std::string& path);

  [[nodiscard]] const std::string& GetPathName() const { return m_pathName; }

 private:
  CWinApp& m_app;
  std::string m_pathName;
};

/// A derived class makes its controls in its constructor and hands them to setLayout().
class CFormView : public QWidget, public CForm {
 public:
  CFormView();

  /// Runs once, when the view is in its frame and before it is shown. This version writes the
  /// members to the controls.
  virtual void OnInitialUpdate() { UpdateData(false); }

  [[nodiscard]] CMDIChildWnd& GetParentFrame() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

struct CMultiDocTemplate {
  /// In force while a document is open.
  FrameResources resources;
  std::function<std::unique_ptr<CDocument>()> createDocument;
  std::function<std::unique_ptr<CMDIChildWnd>()> createFrame;
  std::function<std::unique_ptr<CFormView>(CDocument&)> createView;

  /// The template of three classes, whose constructors take (App&), () and (App&, Document&).
  template <typename Document, typename Frame, typename View, typename App>
  static CMultiDocTemplate Of(App& app, FrameResources frameResources) {
    return {std::move(frameResources), [&app] { return std::make_unique<Document>(app); },
            [] { return std::make_unique<Frame>(); },
            [&app](CDocument& document) {
              return std::make_unique<View>(app, static_cast<Document&>(document));
            }};
  }
};

}  // namespace classlib
