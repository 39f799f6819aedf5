/*
 * Turns exceptions into error boxes. showError builds the text, runShowingErrors wraps an action,
 * and notify catches what escapes event handlers.
 */
#include "gui/ErrorDisplay.h"

#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "gui/Modal.h"

QString unknownErrorText()
{
    return QStringLiteral("Ein unbekannter Fehler ist aufgetreten; die Aktion wurde abgebrochen.");
}

void showError(QWidget* parent, const QString& whatFailed, const std::exception& error)
{
    // errorReport splits a database error into cause and details; any other exception offers only
    // its what() text as the cause.
    const auto* db = dynamic_cast<const DatabaseError*>(&error);
    const ErrorReport report = db ? errorReport(*db) : ErrorReport{QString::fromLocal8Bit(error.what()), {}};
    // With a whatFailed sentence, a database cause follows it on the same line, while another
    // exception's text moves to the details.
    if (whatFailed.isEmpty())
        Modal::error(parent, report.cause, report.details);
    else if (db)
        Modal::error(parent, whatFailed + u' ' + report.cause, report.details);
    else
        Modal::error(parent, whatFailed, report.cause);
}

void showError(QWidget* parent, const std::exception& error)
{
    showError(parent, QString(), error);
}

bool runShowingErrors(QWidget* parent, const QString& whatFailed, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        showError(parent, whatFailed, e);
        return false;
    }
}

bool runShowingErrors(QWidget* parent, const std::function<void()>& action)
{
    return runShowingErrors(parent, QString(), action);
}

bool ErrorReportingApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showError(nullptr, e);
    } catch (...) {
        Modal::error(nullptr, unknownErrorText());
    }
    // After a caught error, false tells Qt the event was not handled.
    return false;
}
