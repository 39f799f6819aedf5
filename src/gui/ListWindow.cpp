#include "gui/ListWindow.h"

#include "data/DataSet.h"
#include "gui/DataGrid.h"
#include "gui/Modal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

ListWindow::ListWindow(DataSet& dataSet, const GridColumns& columns, DataNavigator::Buttons buttons,
                       QWidget* mainWindow, QWidget* parent)
    : QDialog(parent)
    , m_mainWindow(mainWindow)
{
    auto* layout = new QVBoxLayout(this);
    m_navigator = new DataNavigator(this);
    m_navigator->bind(dataSet, buttons);
    layout->addWidget(m_navigator);
    m_grid = new DataGrid(this);
    m_grid->setObjectName("Grid");
    m_grid->bind(dataSet, columns);
    layout->addWidget(m_grid);
    // The rows take the keys first: Enter opens the current one instead of pressing a navigator button.
    m_grid->setFocus();
    resize(900, 500);
    m_grid->setRowChangeGuard([this] { return mayLeaveEditor(); });
    // Storing the editor's row is what the navigator's post does; every other button moves,
    // replaces or drops the row the editor works on.
    m_navigator->setGuard(
        [this](DataNavigator::Button which) { return which == DataNavigator::Post || mayLeaveEditor(); });
    // Quitting the application closes every window; see done().
    QCoreApplication::instance()->installEventFilter(this);
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
        // The windows close while this event is handled; the mark lasts only that long.
        m_applicationQuitting = true;
        QTimer::singleShot(0, this, [this] { m_applicationQuitting = false; });
    }
    return QDialog::eventFilter(watched, event);
}

ListWindow::~ListWindow()
{
    for (QDialog* editor : std::as_const(m_editors))
        if (editor && editor->parentWidget() == this)
            editor->setParent(nullptr, editor->windowFlags());
}

void ListWindow::adopt(QDialog& editor)
{
    if (editor.parentWidget() != this)
        editor.setParent(this, editor.windowFlags() | Qt::Dialog);
    if (!m_editors.contains(&editor))
        m_editors.append(&editor);
}

int ListWindow::execEditor(QDialog& editor)
{
    adopt(editor);
    // A window already shown beside the list would not become modal.
    if (editor.isVisible() && !editor.isModal())
        editor.hide();
    return Modal::exec(editor);
}

void ListWindow::showEditor(QDialog& editor)
{
    adopt(editor);
    editor.show();
    editor.raise();
    editor.activateWindow();
}

QDialog* ListWindow::editorWithInput() const
{
    const DataSet* ds = m_grid->dataSet();
    if (!ds || (ds->state() != DataSet::State::Edit && ds->state() != DataSet::State::Insert))
        return nullptr;
    // The editors keep the data set on their row while it holds their input.
    for (QDialog* editor : m_editors)
        if (editor && editor->isVisible())
            return editor;
    return nullptr;
}

bool ListWindow::mayLeaveEditor()
{
    QDialog* editor = editorWithInput();
    if (!editor)
        return true;
    const QString text
        = QString("Die Eingaben in \"%1\" sind nicht gespeichert. Verwerfen?").arg(editor->windowTitle());
    const auto answer = Modal::message(
        this, {QMessageBox::Warning, "Warnung", text, QMessageBox::Yes | QMessageBox::No, {}, QMessageBox::No});
    if (answer != QMessageBox::Yes) {
        editor->raise();
        editor->activateWindow();
        return false;
    }
    editor->reject(); // its cancel puts the row back as it was
    return !editor->isVisible();
}

void ListWindow::done(int result)
{
    // Quitting drops pending edits as "Beenden" does; asked then, nobody could answer.
    if (!m_applicationQuitting && !mayLeaveEditor())
        return;
    // An editor left open would go on working on a row after the list is gone.
    for (QDialog* editor : std::as_const(m_editors)) {
        if (!editor || !editor->isVisible())
            continue;
        editor->reject();
        editor->hide(); // also when its cancel was refused
    }
    QDialog::done(result);
}

QMenuBar* ListWindow::menu()
{
    if (!m_menu) {
        m_menu = new QMenuBar(this);
        layout()->setMenuBar(m_menu);
    }
    return m_menu;
}

void ListWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mainWindow)
        resize(std::max(m_mainWindow->width() - 10, 300), height());
}
