/*
 * Edits the current row of the module's customers data set through a FieldBinder, with one grid
 * row per customer field. setEditMode records how the editor came to the row and pins that row by
 * its ID. Both buttons first return to the pinned row before acting on it. "Übernehmen/Ändern"
 * checks the entries and posts; "Abbruch" hands the row to recordediting::abandon with the stored
 * mode. Each closes the dialog only when its work ran without an error.
 */
#include "masterdata/ui/CustomerEditor.h"

#include "data/DataModule.h"
#include "gui/BoundFieldGrid.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "masterdata/RecordEditing.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

CustomerEditor::CustomerEditor(DataModule& module, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_binder(new FieldBinder(module.customers, this))
{
    setObjectName("CustomerEditor");
    setWindowTitle("Kunden");
    BoundFieldGrid form(this, new QGridLayout(this), *m_binder);
    form.addField("Kundennummer:", "KUNDENNR", 16), form.nextRow();
    form.addField("Anrede:", "ANREDE", 10), form.nextRow();
    form.addField("Name:", "NACHNAME", 35), form.nextRow();
    form.addField("Vorname:", "VORNAME", 35), form.nextRow();
    form.addField("Adresszusatz:", "ZUSATZ", 35), form.nextRow();
    form.addField("Straße:", "STRASSE", 35), form.nextRow();
    form.addField("PLZ:", "PLZ", 5, 0, 1), form.addField("Ort:", "ORT", 35, 2, 1), form.nextRow();
    form.addField("Telefon:", "TEL", 16, 0, 1), form.addField("Mobil:", "MOBIL", 16, 2, 1), form.nextRow();
    form.addField("e-Mail:", "MAIL", 50), form.nextRow();
    form.addField("Web:", "WEB", 255), form.nextRow();
    okButton = BoundFieldGrid::button(this, "Übernehmen/Ändern", "okButton");
    cancelButton = BoundFieldGrid::button(this, "Abbruch", "cancelButton");
    form.addButtons(okButton, cancelButton);
    connect(okButton, &QPushButton::clicked, this, &CustomerEditor::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &CustomerEditor::reject);
    makeDefaultButton(okButton);
    resize(560, sizeHint().height());
}

QLineEdit* CustomerEditor::edit(const QString& field) const
{
    return findChild<QLineEdit*>("Edit" + field);
}

void CustomerEditor::setEditMode(recordediting::EditMode mode)
{
    m_editMode = mode;
    // This must run before the editor is shown on a row, because both buttons find their row again
    // by this ID.
    m_binder->pinCurrentRow("ID");
}

void CustomerEditor::onOkClicked()
{
    const bool posted = runShowingErrors(this, [this] {
        // When returnToPinnedRow reports false, the lambda returns without checking, posting or
        // throwing.
        if (!m_binder->returnToPinnedRow())
            return;
        m_binder->requireStorableEntries();
        recordediting::post(m_module.customers);
    });
    if (posted)
        accept();
}

void CustomerEditor::reject()
{
    // An error while returning to the row or abandoning it is shown and keeps the editor open with
    // the row as it is.
    const bool abandoned = runShowingErrors(this, [this] {
        if (m_binder->returnToPinnedRow())
            recordediting::abandon(m_module.customers, m_editMode);
    });
    if (abandoned)
        QDialog::reject();
}
