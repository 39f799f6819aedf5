#pragma once

#include "gui/DataGrid.h"
#include "gui/WindowSelection.h"
#include "support/ModuleFixture.h"
#include "support/windows/KeyInput.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <type_traits>

/// What the tests of a list window with its editor share: a fresh database file per test with the
/// data module on it, and the editor and the list built on it as the program builds them.
template <class List, class Editor> class ListEditorFixture : protected ModuleFixture
{
protected:
    WindowSelection m_selection;
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<List> m_list;

    void open(const QStringList& seed = {})
    {
        createDatabase(seed);
        activate();
        m_editor = std::make_unique<Editor>(*m_module);
        if constexpr (std::is_constructible_v<List, DataModule&, WindowSelection&, Editor&, QWidget*>)
            m_list = std::make_unique<List>(*m_module, m_selection, *m_editor, nullptr);
        else
            m_list = std::make_unique<List>(*m_module, *m_editor, nullptr);
    }
    /// Windows go before the module they are bound to.
    void closeWindows()
    {
        m_list.reset();
        m_editor.reset();
        release();
        m_selection = WindowSelection();
    }
    /// Every column of the list is wide enough for its header text, in the font the grid has.
    void checkHeadersFit()
    {
        QHeaderView* header = m_list->grid()->horizontalHeader();
        for (int i = 0; i < header->count(); ++i) {
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            const int needed = header->fontMetrics().horizontalAdvance(text);
            QVERIFY2(m_list->grid()->columnWidth(i) > needed, qPrintable(text));
        }
    }
    /// Replaces the text of the editor's field as keystrokes.
    void typeInto(const QString& field, const QString& text)
    {
        QLineEdit* edit = m_editor->edit(field);
        edit->setFocus();
        edit->selectAll();
        typeText(edit, text);
    }
};
