#pragma once

#include <QString>
#include <QStringList>

class Database;

/// The tables whose new keys come from an engine sequence of their own, so that workplaces
/// inserting at the same moment never compute the same key. Taking a key also moves the sequence
/// past rows another program wrote without it (the highest key, found in the descending index),
/// so programs that still compute the highest key plus 1 can share the database.
namespace tablesequences {
/// The sequence of the table; empty when its keys follow another rule.
QString sequenceOf(const QString& table);
/// Procedure statements that put a new key of table into the INTEGER variable keyVariable; they
/// use the INTEGER variable highestVariable too (both declared by the caller). Without the
/// sequence (a database whose sequences the account may not create) the key is the highest key
/// plus 1, as older versions took it.
QString takeKeyPsql(const QString& table, const QString& keyVariable, const QString& highestVariable,
                    bool fromSequence = true);
/// The sequences the database lacks, each created in a transaction of its own and set past its
/// table's highest key. Another program creating the same sequence at the same moment is no
/// error. Creating needs a database opened for writing. False when the account may not create
/// them (a workplace account on a server: the database's owner creates them at its next open).
bool createMissing(Database& db);
/// The statements that create every sequence in a new database (created at 0: the tables are empty).
QStringList creationStatements();
}
