#pragma once

#include <QString>

class DatabaseError;

/// The German sentence that opens the message of a database error: what failed, in the user's
/// words (file not found, not a database file, locked, no write permission, a required field
/// empty). The engine's own text belongs under it as details. Errors of our own, already German,
/// give their message; an engine error of another kind says that the database reported an error.
QString errorCause(const DatabaseError& error);

/// The text to show for a database error: the cause sentence, and the engine's text when there is
/// one (empty otherwise).
struct ErrorReport
{
    QString cause;
    QString details;
};
ErrorReport errorReport(const DatabaseError& error);

/// Whether the engine ended the connection under the work (the program was told to stop, or the
/// server closed it): nothing more can be done with it, not even a commit.
bool connectionEnded(const DatabaseError& error);
