#include "linux/services/qt_file_picker.h"

#include <QFileDialog>
#include <QString>

namespace kestrune {

std::optional<std::string> QtFilePicker::PickProgram(const std::string& title,
                                                     const std::string& current) {
  const QString chosen = QFileDialog::getOpenFileName(nullptr, QString::fromStdString(title),
                                                      QString::fromStdString(current));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

}  // namespace kestrune
