#pragma once

#include <QString>

/// The one-line file gdspath.txt that remembers the last confirmed database path. It lives in
/// the database folder; the program makes that folder the working directory for each access and
/// returns only after a successful one. When the folder cannot be entered, the file in the
/// current working directory is used.
class GdsPathFile
{
public:
    static constexpr const char* FileName = "gdspath.txt";

    explicit GdsPathFile(QString databaseFolder);
    /// $XDG_DATA_HOME/qxprotokoll/gds_db (~/.local/share/qxprotokoll/gds_db by default), created
    /// when missing.
    static QString defaultFolder();

    struct Proposal
    {
        QString path;  // empty: nothing proposed
        QString error; // text of a failed file operation
    };
    /// The first line of the file. A missing file proposes nothing and leaves the working
    /// directory in the database folder.
    Proposal read() const;
    /// Replaces the file with one line; returns the error text of a failed write, else empty.
    QString write(const QString& path) const;

private:
    /// Makes the database folder the working directory; returns the directory before.
    QString enterFolder() const;

    QString m_folder;
};
