#pragma once

#include <QString>

/// What an account that never confirmed a database (no gdspath.txt in the database folder) is
/// offered at its first start: a demo database to look around in, created in the database folder
/// and remembered in gdspath.txt, so the selection dialog proposes it. "Neu..." and the chooser
/// stay there for the user's own database.
namespace firststart {
inline constexpr const char* DemoFileName = "qxprotokoll-demo.fdb";

/// Does nothing when gdspath.txt exists. An existing demo file is proposed as it is. Returns the
/// failure's text when the demo could not be made or remembered (nothing is proposed then),
/// else empty.
QString proposeDemoDatabase(const QString& databaseFolder);
}
