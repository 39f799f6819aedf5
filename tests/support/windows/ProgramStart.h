#pragma once

#include "shell/ui/ProgramWindows.h"

#include <QString>

#include <memory>

class ModalAnswers;

/// The program's windows started in folder as a user starts them: the database selection is
/// answered with path ("Abbrechen" for a null path), then the main window is shown and activated.
std::unique_ptr<ProgramWindows> startProgramWindows(ModalAnswers& answers, const QString& folder, const QString& path);
