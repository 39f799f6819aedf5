#pragma once

#include <QString>

/// The program's version, the one number the build, the package, `qxtool --version` and the
/// "Über" box share.
QString programVersion();
