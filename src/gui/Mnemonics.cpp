#include "gui/Mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QToolButton>

#include <functional>

namespace {
using Taken = QSet<QChar>;

/// The letter after a single '&' of text, or a null QChar when it has none.
QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower();
        ++i; // "&&" is a plain '&'
    }
    return {};
}

/// Where the '&' goes in text: the first free initial of a word, else the first free letter or
/// digit; -1 when text has no free one or already holds a '&'.
qsizetype mnemonicPosition(const QString& text, const Taken& taken)
{
    if (text.contains(u'&'))
        return -1;
    const auto isFree = [&](qsizetype i) { return text[i].isLetterOrNumber() && !taken.contains(text[i].toLower()); };
    for (qsizetype i = 0; i < text.size(); ++i)
        if ((i == 0 || !text[i - 1].isLetterOrNumber()) && isFree(i))
            return i;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isFree(i))
            return i;
    return -1;
}

/// Takes the caption's letter if it has one, or gives it a free one through set.
void assign(const QString& caption, Taken& taken, const std::function<void(const QString&)>& set)
{
    if (const QChar own = mnemonicOf(caption); !own.isNull()) {
        taken.insert(own);
        return;
    }
    const qsizetype at = mnemonicPosition(caption, taken);
    if (at < 0)
        return;
    taken.insert(caption[at].toLower());
    set(QString(caption).insert(at, u'&'));
}

template <class T> QList<T*> ownWidgets(QWidget* window)
{
    QList<T*> own;
    for (T* widget : window->findChildren<T*>())
        if (widget->window() == window)
            own << widget;
    return own;
}
}

namespace mnemonics {

void give(QMenu* menu)
{
    Taken taken;
    // Letters already given first, so an entry never takes one of them.
    for (const QAction* action : menu->actions())
        if (const QChar own = mnemonicOf(action->text()); !own.isNull())
            taken.insert(own);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        assign(action->text(), taken, [action](const QString& text) { action->setText(text); });
        if (action->menu())
            give(action->menu());
    }
}

void give(QWidget* window)
{
    const QList<QMenuBar*> bars = ownWidgets<QMenuBar>(window);
    const QList<QAbstractButton*> buttons = ownWidgets<QAbstractButton>(window);
    const QList<QTabBar*> tabBars = ownWidgets<QTabBar>(window);

    Taken taken;
    for (const QMenuBar* bar : bars)
        for (const QAction* action : bar->actions())
            if (const QChar own = mnemonicOf(action->text()); !own.isNull())
                taken.insert(own);
    for (const QAbstractButton* button : buttons)
        if (const QChar own = mnemonicOf(button->text()); !own.isNull())
            taken.insert(own);
    for (const QTabBar* tabs : tabBars)
        for (int i = 0; i < tabs->count(); ++i)
            if (const QChar own = mnemonicOf(tabs->tabText(i)); !own.isNull())
                taken.insert(own);

    for (QMenuBar* bar : bars) {
        for (QAction* action : bar->actions()) {
            assign(action->text(), taken, [action](const QString& text) { action->setText(text); });
            if (action->menu())
                give(action->menu());
        }
    }
    for (QTabBar* tabs : tabBars)
        for (int i = 0; i < tabs->count(); ++i)
            assign(tabs->tabText(i), taken, [tabs, i](const QString& text) { tabs->setTabText(i, text); });
    // Buttons the user sees now choose first; hidden ones (shown later, or never) take what is left.
    for (const bool visible : {true, false}) {
        for (QAbstractButton* button : buttons) {
            if (button->isVisibleTo(window) != visible)
                continue;
            // A tool button shows its action's text and takes a new one from there.
            auto* tool = qobject_cast<QToolButton*>(button);
            if (QAction* action = tool ? tool->defaultAction() : nullptr)
                assign(action->iconText(), taken, [action](const QString& text) { action->setIconText(text); });
            else
                assign(button->text(), taken, [button](const QString& text) { button->setText(text); });
        }
    }
}

}
