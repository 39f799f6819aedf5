/*
 * Builds the inspector dialog over the inspectors data set and edits one pinned row. setEditMode
 * records the mode and the row's salutation, and pins the row by its ID; showing the dialog fills
 * the salutation box from the fetched rows. Each action first returns to the pinned row through
 * the binder, because the list beside the editor may have moved the current row, and only then
 * edits, resets the password, posts or abandons. Bound fields go through the FieldBinder, while
 * the salutation and the password state are read and written here.
 */
#include "masterdata/ui/InspectorEditor.h"

#include "data/DataModule.h"
#include "gui/BoundFieldGrid.h"
#include "gui/DateField.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "masterdata/RecordEditing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

InspectorEditor::InspectorEditor(DataModule& module, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_binder(new FieldBinder(module.inspectors, this))
{
    setObjectName("InspectorEditor");
    setWindowTitle("Eingabe Prüfer");
    auto* grid = new QGridLayout(this);
    BoundFieldGrid form(this, grid, *m_binder);
    // The ID is shown but not typed; setEditMode pins the row by this field.
    form.addField("Prüfer-ID:", "ID", 10)->setReadOnly(true), form.nextRow();
    form.addField("Prüferkürzel:", "PRNAMEKURZ", 20), form.nextRow();
    // Not bound: the editor reads and writes the salutation itself.
    salutationBox = new QComboBox(this);
    salutationBox->setObjectName("salutationBox");
    salutationBox->setEditable(true);
    // The line edit keeps the 15-character limit, and NoInsert keeps typed text out of the list,
    // so the entries stay those read from the rows.
    salutationBox->lineEdit()->setMaxLength(15);
    salutationBox->setInsertPolicy(QComboBox::NoInsert);
    form.addWidget("Anrede:", salutationBox), form.nextRow();
    form.addField("Titel:", "TITEL", 15), form.nextRow();
    form.addField("Vorname:", "VORNAME", 35), form.nextRow();
    form.addField("Name:", "NACHNAME", 35), form.nextRow();
    form.addField("Straße:", "PRSTR", 35), form.nextRow();
    form.addField("PLZ:", "PRPLZ", 10, 0, 1), form.addField("Ort:", "PRORT", 35, 2, 1), form.nextRow();
    form.addField("Telefon:", "PRTEL", 25), form.nextRow();
    form.addField("Tel. Mobil:", "PRMOBIL", 20), form.nextRow();
    form.addField("E-Mail:", "PRMAIL", 35), form.nextRow();
    grid->addWidget(new QLabel("<b>Ausbildung</b>", this), form.row(), 0, 1, 4), form.nextRow();
    form.addField("Beruf:", "PRAUSBILD", 25), form.nextRow();
    trainingDateEdit = new DateField(this);
    trainingDateEdit->setObjectName("DatePRDATAUSB");
    form.addWidget("Datum:", trainingDateEdit, 0, 1), form.nextRow();
    // The date field is placed by hand and then bound to PRDATAUSB, so the binder handles it like
    // the fields added through the grid.
    m_binder->bind(trainingDateEdit, "PRDATAUSB");
    // The sign-in keeps the password; here it can only be taken away, to be set anew at the
    // inspector's next sign-in.
    passwordLabel = new QLabel(this);
    passwordLabel->setObjectName("passwordLabel");
    passwordResetButton = new QPushButton("Passwort &zurücksetzen", this);
    passwordResetButton->setObjectName("passwordResetButton");
    passwordResetButton->setAutoDefault(false); // Enter in a field must not take the password away
    passwordResetButton->setToolTip("Der Prüfer legt bei der nächsten Anmeldung ein neues Passwort fest.");
    form.addWidget("Passwort:", passwordLabel, 0, 1);
    grid->addWidget(passwordResetButton, form.row(), 2, 1, 2, Qt::AlignLeft), form.nextRow();
    connect(passwordResetButton, &QPushButton::clicked, this, &InspectorEditor::onPasswordResetClicked);
    grid->setColumnStretch(3, 1);
    okButton = BoundFieldGrid::button(this, "Übernehmen", "okButton");
    cancelButton = BoundFieldGrid::button(this, "Abbrechen", "cancelButton");
    form.addButtons(okButton, cancelButton);
    connect(okButton, &QPushButton::clicked, this, &InspectorEditor::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &InspectorEditor::reject);
    makeDefaultButton(okButton);
    resize(520, sizeHint().height());
}

QLineEdit* InspectorEditor::edit(const QString& field) const
{
    return findChild<QLineEdit*>("Edit" + field);
}

void InspectorEditor::setEditMode(recordediting::EditMode mode)
{
    m_editMode = mode;
    DataSet& ds = m_module.inspectors;
    // Read while the row is current, because fillSalutations compares against it later even if the
    // list has moved on. It is empty when the set is closed or has no current row.
    m_rowSalutation = ds.isOpen() && ds.recNo() >= 0 ? ds.field("ANREDE").asText() : QString();
    m_binder->pinCurrentRow("ID");
    showPasswordState();
    // The box is refilled at once only when the dialog is already shown; otherwise showEvent fills
    // it.
    if (isVisible())
        fillSalutations();
}

void InspectorEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fillSalutations();
}

void InspectorEditor::showPasswordState()
{
    // Called while the editor's row is current: when it is taken and right after a reset.
    DataSet& ds = m_module.inspectors;
    // A non-null PRAN counts as a password, and the button is offered only then, so after a reset
    // it stays disabled.
    const bool set = ds.isOpen() && ds.recNo() >= 0 && !ds.field("PRAN").isNull();
    passwordLabel->setText(set ? "gesetzt" : "keines (neu bei der Anmeldung)");
    passwordResetButton->setEnabled(set);
}

void InspectorEditor::onPasswordResetClicked()
{
    DataSet& ds = m_module.inspectors;
    runShowingErrors(this, [&] {
        // If the pinned row is not current again, the reset is skipped.
        if (!m_binder->returnToPinnedRow())
            return;
        // Only a browsing row is put into edit; a row already being inserted or edited keeps its
        // state and pending changes.
        if (ds.state() == DataSet::State::Browse)
            ds.edit();
        ds.field("PRAN").setNull(); // stored with "Übernehmen", like every other entry
    });
    // Runs even after an error, so the label matches the field as it stands in the buffer.
    showPasswordState();
}

void InspectorEditor::fillSalutations()
{
    DataSet& ds = m_module.inspectors;
    salutationBox->clear();
    if (!ds.isOpen())
        return;
    // One entry per inspector, in the data set's order, duplicates included.
    const int column = ds.layout().indexOf("ANREDE");
    // Values are read by row and column index from the fetched rows, without moving the current
    // row.
    for (int row = 0; row < ds.fetchedCount(); ++row)
        salutationBox->addItem(ds.valueAt(row, column).toString());
    if (salutationBox->count() == 0)
        return;
    // The first entry when the inspector has its salutation, else the second.
    const bool firstEntry = m_rowSalutation == salutationBox->itemText(0) || salutationBox->count() < 2;
    salutationBox->setCurrentIndex(firstEntry ? 0 : 1);
}

void InspectorEditor::onOkClicked()
{
    DataSet& ds = m_module.inspectors;
    const bool posted = runShowingErrors(this, [&] {
        if (!m_binder->returnToPinnedRow())
            return;
        // The entries are checked before the row is put into edit and before the salutation is
        // written.
        m_binder->requireStorableEntries();
        if (ds.state() == DataSet::State::Browse)
            ds.edit();
        // The box is not bound, so its text is written here; typed text that matches no entry is
        // stored as it stands.
        ds.field("ANREDE").setText(salutationBox->currentText());
        recordediting::post(ds);
    });
    // When the block raises an error, the dialog stays open with what was typed.
    if (posted)
        accept();
}

void InspectorEditor::reject()
{
    DataSet& ds = m_module.inspectors;
    const bool abandoned = runShowingErrors(this, [&] {
        // abandon uses the mode given to setEditMode to decide what becomes of the row.
        if (m_binder->returnToPinnedRow())
            recordediting::abandon(ds, m_editMode);
    });
    // On an error the dialog stays open.
    if (abandoned)
        QDialog::reject();
}
