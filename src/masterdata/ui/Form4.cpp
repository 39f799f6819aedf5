/*
 * Builds the customer editor as a grid of edits bound to the current row of IBDataSet2 through a
 * FieldBinder. The dialog only closes once its button's work has run without error. OK posts the
 * row and accepts. Cancel abandons the row according to the shared edit mode and rejects. Callers
 * reach the generated edits by field name through edit().
 */
#include "masterdata/ui/Form4.h"

#include "data/DataModule2.h"
#include "gui/BoundFieldGrid.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "masterdata/RecordEditing.h"
#include "shell/SharedValues.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

Form4::Form4(DataModule2& module, SharedValues& shared, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_shared(shared)
    , m_binder(new FieldBinder(module.IBDataSet2, this))
{
    setObjectName("Form4");
    setWindowTitle("Kunden");
    BoundFieldGrid form(this, new QGridLayout(this), *m_binder);
    form.addField("Kundennummer:", "KUNDENNR", 16), form.nextRow();
    form.addField("Anrede:", "ANREDE", 10), form.nextRow();
    form.addField("Name:", "NACHNAME", 35), form.nextRow();
    form.addField("Vorname:", "VORNAME", 35), form.nextRow();
    form.addField("Adresszusatz:", "ZUSATZ", 35), form.nextRow();
    form.addField("Straße:", "STRASSE", 35), form.nextRow();
    // PLZ and Ort share one grid row, since nextRow is called only after both fields are added.
    // Telefon and Mobil share the next row the same way.
    form.addField("PLZ:", "PLZ", 5, 0, 1), form.addField("Ort:", "ORT", 35, 2, 1), form.nextRow();
    form.addField("Telefon:", "TEL", 16, 0, 1), form.addField("Mobil:", "MOBIL", 16, 2, 1), form.nextRow();
    form.addField("e-Mail:", "MAIL", 50), form.nextRow();
    form.addField("Web:", "WEB", 255), form.nextRow();
    ButtonOk = BoundFieldGrid::button(this, "Übernehmen/Ändern", "ButtonOk");
    ButtonCancel = BoundFieldGrid::button(this, "Abbruch", "ButtonCancel");
    form.addButtons(ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &Form4::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &Form4::ButtonCancelClick);
    // The width is fixed at 560 and the height is taken from the layout's size hint, so every row
    // fits without spare space.
    resize(560, sizeHint().height());
}

QLineEdit* Form4::edit(const QString& field) const
{
    // Finds the line edit whose object name is "Edit" followed by the field name. It returns null
    // when no field of that name was added.
    return findChild<QLineEdit*>("Edit" + field);
}

void Form4::ButtonOkClick()
{
    // accept() runs only when runShowingErrors reports that the post went through. On failure the
    // dialog stays open with the row still in edit.
    if (runShowingErrors(this, [this] { recordediting::post(m_module.IBDataSet2); }))
        accept();
}

void Form4::ButtonCancelClick()
{
    // The shared edit mode tells abandon how the current row came to be edited. The dialog rejects
    // only if that step succeeded.
    if (runShowingErrors(this, [this] { recordediting::abandon(m_module.IBDataSet2, m_shared.editMode); }))
        reject();
}
