#pragma once

#include <QString>

namespace fb {
/// Makes folder a configuration folder the embedded engine can run from: firebird.conf in
/// SuperClassic mode, and the character sets and message texts of the installed engine.
void prepareEngineFolder(const QString& folder);
}
