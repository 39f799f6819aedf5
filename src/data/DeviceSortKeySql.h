#pragma once

#include <QHash>
#include <QStringList>

/// The statements behind the device list's stored sort keys (see DeviceSortKeys): their tables,
/// the procedures that compute and refresh them and the triggers that keep them.
namespace devicesortkeysql {

/// The list's fields whose values are stored, by the same names.
const QStringList& fields();
/// Those of them that are the customer's.
const QStringList& customerFields();
/// The statements that create the tables; a stored field takes the type of the column it comes
/// from, by "TABLE.COLUMN" in types (none when one is missing there).
QStringList tableStatements(const QHash<QString, QString>& types);
/// The statements, in one transaction after the tables, that fill the keys and keep them from
/// then on.
QStringList fillingStatements();
/// The trigger whose presence says the keys are kept.
QString ownTrigger();
/// The statement that refreshes the devices of every note of a changed shared row.
QString catchUp();

}
