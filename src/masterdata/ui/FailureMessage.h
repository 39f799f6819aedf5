#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

/// A failure as the user reads it: a German sentence naming what could not be done, then the
/// engine's own text under "Details".
namespace failuremessage {
void show(QWidget* parent, const QString& cause, const std::exception& error);
/// Runs the action; a failure is shown with the cause and false returned.
bool run(QWidget* parent, const QString& cause, const std::function<void()>& action);
}
