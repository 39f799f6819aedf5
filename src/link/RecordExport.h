#pragma once

#include <QString>

class TesterRecord;

/// Writing a received test's record to a tester data file of one record, for another program.
namespace recordexport {
/// $XDG_DATA_HOME/qxprotokoll/Daten (~/.local/share/qxprotokoll/Daten by default).
QString defaultFolder();
/// The file name: the instrument's serial number and ".DAT". A name that could leave the folder
/// ('/', "..") has those characters replaced by '_'.
QString fileName(const TesterRecord& record);

struct Outcome
{
    QString path;
    QString error; // German, empty when written
    bool written() const { return error.isEmpty(); }
};
/// Writes the 256 bytes whole or not at all into the folder (created when missing), replacing a
/// file of the same name.
Outcome write(const TesterRecord& record, const QString& folder);
}
