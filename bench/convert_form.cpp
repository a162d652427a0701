// convert_form SRC DST DEPTH TIMES: converts a picture to PXM as pxmedit's form does, with the
// real windows and the progress dialog up. It repeats that, so that starting up weighs little.
#include <QApplication>
#include <QTimer>

#include <stdexcept>

#include "platform/dos/scanner.h"
#include "pxmedit/app.h"
#include "pxmedit/view.h"

namespace {

class Driver : public pxmedit::CPxmeditApp {
 public:
  explicit Driver(const std::vector<std::string>& words)
      : CPxmeditApp({words.at(0)}),
        m_output(classlib::documentPath(words.at(1))),
        m_depth(dos::toLong(words.at(2))),
        m_times(dos::toLong(words.at(3))) {}

  bool InitInstance() override {
    QTimer::singleShot(0, [] { QApplication::closeAllWindows(); });  // the box at start
    if (!CPxmeditApp::InitInstance()) throw std::runtime_error("pxmedit is running already");
    pxmedit::CPxmeditView& view = *GetViewList().at(0);
    view.m_nDepth = pxmedit::depthIndex(m_depth);
    view.ApplyToDocument();
    for (int i = 0; i < m_times; ++i) SaveDocuments({{&view.GetDocument(), m_output}});
    return false;
  }

 private:
  std::string m_output;
  int m_depth;
  int m_times;
};

}  // namespace

int main(int argc, char** argv) {
  return classlib::runApplication(argc, argv, [](const std::vector<std::string>& words) {
    return std::make_unique<Driver>(words);
  });
}
