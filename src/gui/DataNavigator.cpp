/*
 * Builds a row of tool buttons from the kLooks table and sends each click through trigger. trigger
 * asks the guard, then runs the handler set for that button, or else the data set's own operation.
 * bind must come first, because clicks do nothing until a data set is set. An exception thrown by
 * any of these steps is shown by runShowingErrors and ends only that click.
 */
#include "gui/DataNavigator.h"

#include "data/DataSet.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {
struct ButtonLook
{
    DataNavigator::Button button;
    const char* objectName;
    const char* symbol;
    const char* toolTip;
};

// The order of the entries is the left-to-right order of the buttons, and each button value also
// keys m_buttons, so bind can hide a button by its flag.
const ButtonLook kLooks[] = {
    {DataNavigator::First, "navFirst", "|◀", "Erster Datensatz"},
    {DataNavigator::Prior, "navPrior", "◀", "Vorheriger Datensatz"},
    {DataNavigator::Next, "navNext", "▶", "Nächster Datensatz"},
    {DataNavigator::Last, "navLast", "▶|", "Letzter Datensatz"},
    {DataNavigator::Insert, "navInsert", "+", "Datensatz einfügen"},
    {DataNavigator::Delete, "navDelete", "−", "Datensatz löschen"},
    {DataNavigator::Edit, "navEdit", "▲", "Datensatz bearbeiten"},
    {DataNavigator::Post, "navPost", "✔", "Datensatz speichern"},
    {DataNavigator::Cancel, "navCancel", "✘", "Bearbeitung abbrechen"},
    {DataNavigator::Refresh, "navRefresh", "⟳", "Daten aktualisieren"},
};
}

DataNavigator::DataNavigator(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const ButtonLook& look : kLooks) {
        auto* button = new QToolButton(this);
        button->setObjectName(look.objectName);
        button->setText(QString::fromUtf8(look.symbol));
        button->setToolTip(QString::fromUtf8(look.toolTip));
        button->setMinimumSize(28, 24);
        layout->addWidget(button);
        m_buttons.insert(look.button, button);
        // The enum value is copied into a local so the lambda captures that value and not the loop
        // variable.
        const Button which = look.button;
        connect(button, &QToolButton::clicked, this, [this, which] { trigger(which); });
    }
    layout->addStretch();
}

void DataNavigator::bind(DataSet& dataSet, Buttons visible)
{
    m_dataSet = &dataSet;
    // A button whose flag is missing from visible is hidden; for example, First|Next|Last hides
    // the other seven.
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->setVisible(visible.testFlag(it.key()));
}

void DataNavigator::setHandler(Button button, std::function<void()> handler)
{
    m_handlers.insert(button, std::move(handler));
}

void DataNavigator::trigger(Button which)
{
    if (!m_dataSet)
        return;
    // A refused post (moving posts a pending row) is shown; the data set stays where it was.
    runShowingErrors(this, [&] {
        // A guard that returns false cancels the click silently, before any handler or default
        // runs.
        if (m_guard && !m_guard(which))
            return;
        if (const auto it = m_handlers.constFind(which); it != m_handlers.constEnd() && *it)
            (*it)();
        else
            runDefault(which);
    });
}

void DataNavigator::runDefault(Button which)
{
    DataSet& ds = *m_dataSet;
    // While the data set is closed, every default action is ignored, Refresh included.
    if (!ds.isOpen())
        return;
    switch (which) {
    case First:
        ds.first();
        break;
    case Prior:
        ds.prior();
        break;
    case Next:
        ds.next();
        break;
    case Last:
        ds.last();
        break;
    case Insert:
        ds.append();
        break;
    case Edit:
        ds.edit();
        break;
    case Post:
        // In Browse state Post does nothing, so a click with nothing pending raises no error.
        if (ds.state() == DataSet::State::Edit || ds.state() == DataSet::State::Insert)
            ds.post();
        break;
    case Cancel:
        ds.cancel();
        break;
    case Refresh:
        ds.refresh();
        break;
    case Delete:
        // Nothing is asked on an empty data set, and remove runs only after the user confirms.
        if (!ds.isEmpty() && Modal::confirm(this, "Datensatz löschen?"))
            ds.remove();
        break;
    }
}
