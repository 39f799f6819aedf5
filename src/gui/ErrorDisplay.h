#pragma once

#include <QApplication>

#include <exception>
#include <functional>

class QWidget;

/// The application's error display: a box titled "Error" that opens with what failed in German;
/// a database engine's own text is under "Details". The program goes on.
void showError(QWidget* parent, const std::exception& error);
/// Runs the action; an error it raises is shown and false returned.
bool runShowingErrors(QWidget* parent, const std::function<void()>& action);
/// The same, with a German sentence saying what could not be done ahead of the error's cause.
void showError(QWidget* parent, const QString& whatFailed, const std::exception& error);
bool runShowingErrors(QWidget* parent, const QString& whatFailed, const std::function<void()>& action);
/// The text shown for a failure that carries no text of its own.
QString unknownErrorText();

/// An application object that shows errors escaping event handlers instead of ending.
class ErrorReportingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
