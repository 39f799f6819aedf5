#include "data/ErrorCause.h"

#include "data/DatabaseError.h"

#include <ibase.h>

#include <cerrno>
#include <initializer_list>

namespace {
bool hasAny(const EngineStatus& status, std::initializer_list<qint64> codes)
{
    for (qint64 code : codes)
        if (status.has(code))
            return true;
    return false;
}

// The file the error names: an I/O error's arguments are the operation and the file, a wrong
// format's first argument is the file.
QString fileNamed(const EngineStatus& status)
{
    const QStringList& arguments = status.arguments;
    if (status.has(isc_io_error))
        return arguments.size() >= 2 ? arguments.at(1) : QString();
    if (hasAny(status, {isc_bad_db_format, isc_wrong_ods}))
        return arguments.value(0);
    return {};
}

QString withFile(const QString& sentence, const QString& file)
{
    return sentence.arg(file.isEmpty() ? QString("Die Datei") : QString("Die Datei \"%1\"").arg(file));
}
}

QString errorCause(const DatabaseError& error)
{
    const EngineStatus& status = error.status();
    if (status.isEmpty())
        return error.message();
    const QString file = fileNamed(status);
    switch (status.systemError) {
    case ENOENT:
        return withFile("%1 wurde nicht gefunden.", file);
    case EACCES:
    case EPERM:
    case EROFS:
        return withFile("%1 darf nicht geöffnet oder beschrieben werden: die Berechtigung fehlt.", file);
    case EAGAIN:
    case EBUSY:
        return withFile("%1 ist von einem anderen Programm gesperrt.", file);
    case ENOSPC:
    case EDQUOT:
        return withFile("Der Datenträger ist voll: %1 kann nicht weiter beschrieben werden.", file);
    default:
        break;
    }
    // The engine ends a connection when the program is told to stop (SIGTERM, SIGINT) or the
    // server closes it: the work in progress was stopped, nothing went wrong in the database.
    if (connectionEnded(error))
        return "Die Arbeit wurde abgebrochen; was noch nicht gespeichert war, ist verworfen.";
    // Another engine (a server, another program's embedded engine of another setup) has the file
    // open in a way this one cannot share.
    if (hasAny(status, {isc_already_opened, isc_instance_conflict}))
        return "Die Datenbank wird von einem anderen Programm benutzt.";
    // The engine names the right first: reading is not writing.
    if (status.has(isc_no_priv) && status.arguments.contains("SELECT"))
        return "Die Daten dürfen nicht gelesen werden: dem Datenbankbenutzer fehlt die Leseberechtigung.";
    if (status.has(isc_login))
        return "Der Datenbankserver hat die Anmeldung abgelehnt: Benutzername oder Kennwort sind falsch.";
    if (status.has(isc_network_error))
        return "Der Datenbankserver ist nicht erreichbar.";
    if (hasAny(status, {isc_bad_db_format, isc_wrong_ods}))
        return withFile("%1 ist keine Datenbankdatei, die dieses Programm lesen kann.", file);
    // Another transaction changed the row and has not committed yet: with several workplaces on
    // one database, another person is editing it.
    if (hasAny(status, {isc_update_conflict, isc_concurrent_transaction}))
        return "Der Datensatz wird gerade von einem anderen Arbeitsplatz bearbeitet; bitte später noch einmal "
               "versuchen.";
    if (hasAny(status, {isc_lock_conflict, isc_deadlock, isc_update_conflict, isc_lock_timeout, isc_lock_dir_access}))
        return "Die Datenbank ist von einem anderen Programm gesperrt.";
    if (hasAny(status, {isc_read_only_database, isc_read_only_trans, isc_io_write_err, isc_no_priv}))
        return "In die Datenbank darf nicht geschrieben werden: die Schreibberechtigung fehlt.";
    if (status.has(isc_not_valid)) {
        // The engine names the column and shows a missing value as "*** null ***".
        if (status.arguments.filter("*** null ***").isEmpty())
            return "Ein Wert passt nicht zu seinem Feld.";
        return "Ein Pflichtfeld ist leer.";
    }
    if (hasAny(status, {isc_unique_key_violation, isc_no_dup}))
        return "Der Schlüssel des Datensatzes ist bereits vergeben.";
    if (status.has(isc_foreign_key))
        return "Der Datensatz verweist auf einen Datensatz, den es nicht gibt, oder wird noch verwendet.";
    if (hasAny(status, {isc_string_truncation, isc_arith_except, isc_convert_error}))
        return "Ein Wert ist zu lang oder zu groß für sein Feld.";
    if (hasAny(status, {isc_dsql_relation_err, isc_dsql_field_err}))
        return "Die Datei ist keine Datenbank dieses Programms: eine Tabelle oder Spalte fehlt.";
    if (status.has(isc_io_error))
        return withFile("%1 konnte nicht gelesen oder geschrieben werden.", file);
    return "Die Datenbank hat einen Fehler gemeldet.";
}

ErrorReport errorReport(const DatabaseError& error)
{
    if (error.status().isEmpty())
        return {error.message(), {}};
    return {errorCause(error), error.message()};
}

bool connectionEnded(const DatabaseError& error)
{
    return hasAny(error.status(), {isc_att_shutdown, isc_cancelled});
}
