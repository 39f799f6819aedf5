#pragma once

#include <QApplication>
#include <QScopeGuard>

/// The wait cursor while the user waits for the engine, back when the returned guard goes (also
/// when an error leaves the scope, before it is shown).
[[nodiscard]] inline auto busyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}
