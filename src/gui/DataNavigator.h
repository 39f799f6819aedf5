#pragma once

#include <QFlags>
#include <QHash>
#include <QWidget>

#include <functional>

class DataSet;
class QToolButton;

/// A row of buttons that move through and change a data set. Windows choose the buttons they show
/// and may take over insert, edit and delete with handlers of their own.
class DataNavigator : public QWidget
{
    Q_OBJECT
public:
    enum Button {
        First = 0x1,
        Prior = 0x2,
        Next = 0x4,
        Last = 0x8,
        Insert = 0x10,
        Delete = 0x20,
        Edit = 0x40,
        Post = 0x80,
        Cancel = 0x100,
        Refresh = 0x200,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr Buttons AllButtons = Buttons(0x3ff);

    explicit DataNavigator(QWidget* parent = nullptr);

    void bind(DataSet& dataSet, Buttons visible = AllButtons);
    /// Replaces what a button does; without a handler insert appends, edit starts editing and
    /// delete asks "Datensatz löschen?" and removes the current row when confirmed.
    void setHandler(Button button, std::function<void()> handler);
    /// Asked before any button runs; false stops it.
    void setGuard(std::function<bool(Button)> guard) { m_guard = std::move(guard); }
    QToolButton* button(Button which) const { return m_buttons.value(which); }
    /// Runs what the button does, as a click would.
    void trigger(Button which);

private:
    void runDefault(Button which);

    DataSet* m_dataSet = nullptr;
    QHash<Button, QToolButton*> m_buttons;
    QHash<Button, std::function<void()>> m_handlers;
    std::function<bool(Button)> m_guard;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataNavigator::Buttons)
