#pragma once

#include "data/ServerLogin.h"

#include <QString>

class QWidget;

/// The "Datei" menu's commands that look after the database as a whole: checking its seals,
/// writing a backup, restoring one. Each says what it did or why it failed in a window of its own.
namespace databasecare {
/// "Datenbank prüfen...": checks the seals through a read-only connection of its own and shows
/// the result window.
void checkDatabase(QWidget* parent, const QString& databasePath, const ServerLogin& login);
/// "Datensicherung...": asks for the backup file and writes it.
void backUp(QWidget* parent, const QString& databasePath, const ServerLogin& login);
/// "Wiederherstellen...": asks for a backup file and a new database file, restores, checks the
/// seals of the result; returns the new database when the user wants to work with it now, else
/// empty.
QString restore(QWidget* parent, const QString& databaseFolder);
}
