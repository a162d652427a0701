#include "platform/classlib/file_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTreeView>

#include <algorithm>

#include "platform/classlib/message_box.h"
#include "platform/classlib/qt_text.h"
#include "platform/dos/file_system.h"
#include "platform/dos/path.h"

namespace classlib {
namespace {

/// Qt wants "Description (*.a *.b)", and its "*.*" would hide names without a dot.
QStringList nameFilters(std::string_view filter) {
  const QStringList fields = toQt(filter).split('|', Qt::SkipEmptyParts);
  QStringList filters;
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    const QString patterns = fields[i + 1].trimmed().replace(';', ' ').replace("*.*", "*");
    filters << fields[i].section('(', 0, 0).trimmed() + " (" + patterns + ')';
  }
  return filters;
}

/// The toolkit opens its dialog at a size of its own, which cuts the columns of the file list and
/// a long directory name. Here each column takes what its cells need, and the dialog grows to hold
/// them and the directory's name, as far as the screen allows. It looks again whenever the list
/// changes width or its columns do.
class FitToContents : public QObject {
 public:
  FitToContents(QFileDialog& dialog, QTreeView& files, QComboBox& directory)
      : QObject(&dialog), m_dialog(dialog), m_files(files), m_directory(directory) {
    m_files.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_files.header(), &QHeaderView::sectionResized, this, &FitToContents::Grow);
    connect(&m_dialog, &QFileDialog::directoryEntered, this, &FitToContents::Grow);
    m_files.viewport()->installEventFilter(this);
  }

 private:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Resize) Grow();
    return false;
  }

  void Grow() {
    if (!m_dialog.isVisible()) return;  // until then, nothing has its size
    const int columns = m_files.header()->length() - m_files.viewport()->width();
    QStyleOptionComboBox option;
    option.initFrom(&m_directory);
    const int field = m_directory.style()
                          ->subControlRect(QStyle::CC_ComboBox, &option,
                                           QStyle::SC_ComboBoxEditField, &m_directory)
                          .width();
    const int name = m_directory.fontMetrics().horizontalAdvance(m_directory.currentText()) +
                     m_directory.iconSize().width() + 4 - field;
    const int missing = std::max(columns, name);
    const int room = m_dialog.screen()->availableSize().width() - m_dialog.frameGeometry().width();
    if (missing > 0 && room > 0) {
      m_dialog.resize(m_dialog.width() + std::min(missing, room), m_dialog.height());
    }
  }

  QFileDialog& m_dialog;
  QTreeView& m_files;
  QComboBox& m_directory;
};

std::optional<std::string> choose(QFileDialog& dialog) {
  auto* files = dialog.findChild<QTreeView*>("treeView");
  auto* directory = dialog.findChild<QComboBox*>("lookInCombo");
  if (files != nullptr && directory != nullptr) new FitToContents(dialog, *files, *directory);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace

bool CFileDialog::DoModal() {
  const bool saving = kind == Kind::save;
  QFileDialog dialog(dialogOwner(), saving ? "Save As" : "Open", QDir::currentPath());
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(nameFilters(filter));
  dialog.setDefaultSuffix(toQt(defaultExtension));
  dialog.selectFile(toQt(pathName));
  const std::optional<std::string> chosen = choose(dialog);
  if (!chosen) return false;
  pathName = *chosen;
  dos::changeDir(dos::pathPrefix(pathName));
  return true;
}

std::optional<std::string> chooseDirectory(std::string_view caption) {
  QFileDialog dialog(dialogOwner(), toQt(caption), QDir::currentPath());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  std::optional<std::string> chosen = choose(dialog);
  if (chosen) dos::changeDir(*chosen);
  return chosen;
}

std::optional<Rgb> chooseColor(Rgb initial) {
  const QColor color =
      QColorDialog::getColor(QColor(initial.red, initial.green, initial.blue), dialogOwner());
  if (!color.isValid()) return std::nullopt;
  return Rgb{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
             static_cast<std::uint8_t>(color.blue())};
}

}  // namespace classlib
