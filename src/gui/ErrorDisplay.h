#pragma once

#include <QApplication>

#include <exception>
#include <functional>

class QWidget;

/// The application's error display: the error's text in a box titled "Error"; the program goes on.
void showError(QWidget* parent, const std::exception& error);
/// Runs the action; an error it raises is shown and false returned.
bool runShowingErrors(QWidget* parent, const std::function<void()>& action);
/// The text shown for an error: the engine's full message for database errors.
QString errorText(const std::exception& error);
/// The text shown for a failure that carries no text of its own.
QString unknownErrorText();

/// An application object that shows errors escaping event handlers instead of ending.
class ErrorReportingApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
