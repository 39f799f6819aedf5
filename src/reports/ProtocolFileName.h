#pragma once

#include <QString>

/// The file name a protocol's PDF is saved under: "Protokoll_<Geräte-ID>_<Prüfung>.pdf". The
/// device ID is typed by users and may hold characters no file name can (a '/' would even name a
/// folder) or that a terminal would act on (control bytes such as ESC); those and blanks
/// become '_'.
QString protocolFileName(const QString& pid, int idPidInd);
