#pragma once

#include "gui/Modal.h"

#include <QString>

class QWidget;

/// The folder the user last saved an export (a PDF, a CSV table, the protocols of a list) into,
/// kept in the program's settings across runs, so that every save dialog for an export starts
/// there and not in the working folder.
namespace exportfolder {

/// The remembered folder while it exists; otherwise the user's home folder.
QString remembered();
/// Remembers the folder of a chosen file, or the path itself when it is a folder.
void remember(const QString& path);

using Chooser = QString (*)(QWidget*, const Modal::FileRequest&);
/// Runs chooser (Modal::saveFileName, Modal::newFileName or Modal::folderName) starting in the
/// remembered folder unless request names one, and remembers the folder of the choice. Returns
/// the choice, empty when the user cancelled.
QString choose(QWidget* parent, Modal::FileRequest request, Chooser chooser);

}
