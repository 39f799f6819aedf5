#pragma once

#include "masterdata/DueState.h"

#include <QColor>
#include <QIcon>
#include <QString>

class QWidget;

/// How the device list shows a due state: a tint for the row and a symbol whose shape alone
/// tells the states apart (for users who cannot tell red from amber), and the legend saying so.
namespace duemarks {
/// Invalid for DueState::NotDue: such rows stay as they are.
QColor tint(DueState state);
/// Null for DueState::NotDue.
QIcon symbol(DueState state);
QString meaning(DueState state);
/// One line: each marked state's symbol and meaning.
QWidget* legend(QWidget* parent);
}
