/*
 * Wraps a text browser that renders Markdown pages held in memory in a dialog with a Back button.
 * Each page has a URL of a private scheme: setting the browser's source makes Qt ask loadResource
 * for that page's text. A click goes through follow, which checks the target before it leaves the
 * current page. The pages left behind form a stack, and Back is enabled just while that stack
 * holds something.
 */
#include "platform/classlib/help_window.h"

#include <QApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

#include "platform/classlib/dialog.h"
#include "platform/classlib/layout.h"
#include "platform/classlib/qt_text.h"

namespace classlib {
namespace {

/// Pages are named by URLs of this scheme, so that a relative link resolves as it does on disk.
constexpr char scheme[] = "help";

/// Qt sets a table's text hard against its rules.
void loosen(QTextDocument& document) {
  constexpr int padding = 4;
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
    QTextTableFormat format = table->format();
    format.setCellPadding(padding);
    format.setCellSpacing(0);
    format.setTopMargin(2 * padding);
    format.setBottomMargin(2 * padding);
    table->setFormat(format);
  }
}

/// Shows one page of the book at a time, and remembers the pages that led to it.
class HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(HelpBook book, QPushButton& back) : m_book(book), m_back(back) {
    m_back.setEnabled(false);
    // Otherwise Qt would follow a click itself, past the check in follow and without an entry in
    // the trail.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
    // Each page brings new tables, so they are adjusted after every change of source. The
    // connection comes before setSource so that the start page gets it too.
    connect(this, &QTextBrowser::sourceChanged, this, [this] { loosen(*document()); });
    setSource(url(m_book.start), QTextDocument::MarkdownResource);
  }

  QVariant loadResource(int type, const QUrl& name) override {
    if (const HelpPage* page = find(name)) return toQt(page->text);
    return QTextBrowser::loadResource(type, name);
  }

  void back() {
    if (m_trail.empty()) return;
    setSource(m_trail.back(), QTextDocument::MarkdownResource);
    // Popped after setSource, which was given a reference into the vector.
    m_trail.pop_back();
    m_back.setEnabled(!m_trail.empty());
  }

 private:
  // "formats/pxm.md" becomes "help:/formats/pxm.md", and find drops the slash again.
  static QUrl url(std::string_view path) { return QUrl(QString(scheme) + ":/" + toQt(path)); }

  // The result points into the caller's array, which the book merely views, so the pages must
  // outlive the window.
  const HelpPage* find(const QUrl& name) const {
    if (name.scheme() != scheme) return nullptr;
    const std::string path = name.path().mid(1).toStdString();
    const auto found = std::ranges::find(m_book.pages, path, &HelpPage::path);
    return found == m_book.pages.end() ? nullptr : &*found;
  }

  void follow(const QUrl& link) {
    // From "help:/formats/pxm.md", "../a.md#b" gives "help:/a.md": find compares whole paths, and
    // the page opens at its top.
    const QUrl target = source().resolved(link).adjusted(QUrl::RemoveFragment);
    if (find(target) == nullptr) return;
    m_trail.push_back(source());
    setSource(target, QTextDocument::MarkdownResource);
    m_back.setEnabled(true);
  }

  HelpBook m_book;
  QPushButton& m_back;
  std::vector<QUrl> m_trail;
};

}  // namespace

QWidget* createHelpWindow(HelpBook book) {
  auto* window = new CDialog(QApplication::applicationName().toStdString() + " Help");
  QPushButton* back = window->PushButton(IDC_HELP_BACK, "Back");
  auto* browser = new HelpBrowser(book, *back);
  window->OnCommand(IDC_HELP_BACK, [browser] { browser->back(); });
  window->setLayout(
      column({browser, row({back, stretch, window->DefaultButton(IDCANCEL, "Close")})}));
  const QFontMetrics font = window->fontMetrics();
  window->resize(font.horizontalAdvance('0') * 96, font.height() * 36);
  return window;
}

}  // namespace classlib
