/*
 * An application-wide event filter that gives each window and menu its mnemonics as it is shown,
 * and adds an F10 shortcut to each window that has its own menu bar; the helpers find that bar and
 * open its first usable menu.
 */
#include "gui/KeyboardAccess.h"

#include "gui/Mnemonics.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

namespace {
constexpr char kF10Name[] = "menuBarF10";

// The dialogs are matched by class name through inherits(), so subclasses of these dialogs are
// skipped as well.
bool isQtsOwnDialog(const QWidget* window)
{
    for (const char* name : {"QFileDialog", "QAbstractPrintDialog", "QPageSetupDialog", "QColorDialog", "QFontDialog"})
        if (window->inherits(name))
            return true;
    return false;
}

void openFirstMenu(QMenuBar* bar)
{
    for (QAction* action : bar->actions()) {
        if (action->isVisible() && action->isEnabled() && action->menu()) {
            bar->setActiveAction(action);
            return;
        }
    }
}

void addF10(QWidget* window)
{
    // The named shortcut marks a window that was already handled, so showing it again adds no
    // second F10.
    if (window->findChild<QShortcut*>(kF10Name, Qt::FindDirectChildrenOnly))
        return;
    QMenuBar* bar = nullptr;
    // Only a bar whose window is this one counts, not the bar of a window nested inside it; the
    // first one found wins.
    for (QMenuBar* candidate : window->findChildren<QMenuBar*>())
        if (candidate->window() == window)
            bar = bar ? bar : candidate;
    if (!bar)
        return;
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setObjectName(kF10Name);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] { openFirstMenu(bar); });
}
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event)
{
    // After the window's own show handler, which may still set captions.
    if (event->type() == QEvent::ShowToParent && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (auto* menu = qobject_cast<QMenu*>(widget)) {
            mnemonics::give(menu);
        } else if (widget->isWindow() && !isQtsOwnDialog(widget)) {
            mnemonics::give(widget);
            addF10(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}
