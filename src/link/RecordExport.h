#pragma once

#include <QString>

class TesterRecord;

/// Writing a received test's record to a tester data file, for another program.
namespace recordexport {
/// $XDG_DATA_HOME/qxprotokoll/Daten (~/.local/share/qxprotokoll/Daten by default).
QString defaultFolder();
/// The file name: the instrument's serial number and ".DAT". A name that could leave the folder
/// ('/', "..") has those characters replaced by '_'.
QString fileName(const TesterRecord& record);

struct Outcome
{
    enum class Kind {
        Created,  // a new file of one record
        Appended, // added to the data file of that name, which held records of the same format
        Renamed   // the file of that name is no such data file and stays as it was: another name
    };
    QString path;
    QString error; // German, empty when written
    Kind kind = Kind::Created;
    qint64 records = 1;   // in the file now
    QString occupiedPath; // Renamed: the file that kept the name
    bool written() const { return error.isEmpty(); }
    /// What was done, in German, for the user.
    QString description() const;
};
/// Writes the record into the folder (created when missing) without ever losing an earlier
/// export: a data file of the same name that holds records of the same format gets the record
/// appended; any other file of that name stays, and the record goes to the first free name
/// "SERIAL_2.DAT", "SERIAL_3.DAT", .... The file is written whole or not at all.
Outcome write(const TesterRecord& record, const QString& folder);
}
