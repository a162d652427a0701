#include "platform/classlib/file_dialog.h"

#include <QColorDialog>
#include <QFileDialog>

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

std::optional<std::string> choose(QFileDialog& dialog) {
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
