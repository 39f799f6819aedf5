#include "cli/CliDatabase.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "data/Schema.h"

#include <QFile>
#include <QFileInfo>

CliDatabase::CliDatabase(const QString& path, DatabaseUse use, CliIo io)
    : m_path(path)
    , m_io(io)
{
    if (!isExistingFile(path, "Die Datenbank", io))
        return;
    if (QFileInfo(path).isWritable()) {
        m_fileToOpen = path;
        return;
    }
    if (use == DatabaseUse::Write) {
        io.err << "Die Datenbank \"" << path << "\" ist schreibgeschützt; dieser Befehl würde sie ändern.\n";
        return;
    }
    m_copyFolder = std::make_unique<QTemporaryDir>();
    const QString copy = m_copyFolder->filePath(QFileInfo(path).fileName());
    QFile original(path);
    if (!original.copy(copy)) {
        io.err << "Die schreibgeschützte Datenbank \"" << path
               << "\" konnte nicht zum Lesen kopiert werden: " << original.errorString() << "\n";
        return;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    m_fileToOpen = copy;
}

void CliDatabase::reportFailure(const DatabaseError& error, Database& db, const QString& sentence) const
{
    QStringList missing;
    if (db.isOpen()) {
        try {
            missing = schema::missingTables(db);
        } catch (const DatabaseError&) {
            // Then the engine's own text is all there is to say.
        }
    }
    if (missing.isEmpty()) {
        const ErrorReport report = errorReport(error);
        m_io.err << sentence << ": " << report.cause << "\n";
        if (!report.details.isEmpty())
            m_io.err << report.details << "\n";
    } else
        m_io.err << "Die Datei \"" << m_path << "\" ist keine Datenbank dieses Programms; ihr fehlen die Tabellen "
                 << missing.join(", ") << ".\n"
                 << error.message() << "\n";
}
