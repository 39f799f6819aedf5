#include "gui/ErrorDisplay.h"

#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "gui/Modal.h"

QString unknownErrorText()
{
    return QStringLiteral("Ein unbekannter Fehler ist aufgetreten; die Aktion wurde abgebrochen.");
}

void showError(QWidget* parent, const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DatabaseError*>(&error)) {
        const ErrorReport report = errorReport(*db);
        Modal::error(parent, report.cause, report.details);
        return;
    }
    Modal::error(parent, QString::fromLocal8Bit(error.what()));
}

bool runShowingErrors(QWidget* parent, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        showError(parent, e);
        return false;
    }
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
    return false;
}
