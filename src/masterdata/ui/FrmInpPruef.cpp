/*
 * Edits one tester on the current row of DataQueryPruefer. Most fields are bound edits, but the
 * salutation is an editable combo that the dialog fills and writes itself. FormActivate runs on
 * every show: it lists the salutations of all fetched testers and preselects one. OK puts the row
 * into edit if needed, writes the salutation, checks the required fields and posts. Cancel checks
 * those fields too when the row came from an import, then abandons it according to the shared edit
 * mode.
 */
#include "masterdata/ui/FrmInpPruef.h"

#include "data/DataModule2.h"
#include "gui/BoundFieldGrid.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "masterdata/RecordEditing.h"
#include "shell/SharedValues.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Fields that must hold a value before the row is stored. They are checked on OK, and on Cancel
// when no edit mode is set.
const QStringList kRequired = {"PRNAMEKURZ", "NACHNAME"};
}

FrmInpPruef::FrmInpPruef(DataModule2& module, SharedValues& shared, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_shared(shared)
    , m_binder(new FieldBinder(module.DataQueryPruefer, this))
{
    setObjectName("FrmInpPruef");
    setWindowTitle("Eingabe Prüfer");
    auto* grid = new QGridLayout(this);
    BoundFieldGrid form(this, grid, *m_binder);
    form.addField("Prüfer-ID:", "ID", 10)->setReadOnly(true), form.nextRow();
    form.addField("Prüferkürzel:", "PRNAMEKURZ", 20), form.nextRow();
    // Not bound: the editor reads and writes the salutation itself.
    ComboAnrede = new QComboBox(this);
    ComboAnrede->setObjectName("ComboAnrede");
    ComboAnrede->setEditable(true);
    // Typed text is limited to 15 characters. NoInsert keeps typed text out of the item list; it
    // reaches the record only through ButtonOkClick.
    ComboAnrede->lineEdit()->setMaxLength(15);
    ComboAnrede->setInsertPolicy(QComboBox::NoInsert);
    form.addWidget("Anrede:", ComboAnrede), form.nextRow();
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
    DateAusbildung = new QDateEdit(this);
    DateAusbildung->setObjectName("DatePRDATAUSB");
    DateAusbildung->setDisplayFormat("dd.MM.yyyy");
    DateAusbildung->setCalendarPopup(true);
    // QDateEdit shows the special value text when the date equals its minimum. A date of 1.1.1900
    // therefore shows as blank.
    DateAusbildung->setMinimumDate(QDate(1900, 1, 1));
    DateAusbildung->setSpecialValueText(" "); // no date
    form.addWidget("Datum:", DateAusbildung, 0, 1), form.nextRow();
    m_binder->bind(DateAusbildung, "PRDATAUSB");
    grid->setColumnStretch(3, 1);
    ButtonOk = BoundFieldGrid::button(this, "Übernehmen", "ButtonOk");
    ButtonCancel = BoundFieldGrid::button(this, "Abbrechen", "ButtonCancel");
    form.addButtons(ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &FrmInpPruef::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &FrmInpPruef::ButtonCancelClick);
    resize(520, sizeHint().height());
}

QLineEdit* FrmInpPruef::edit(const QString& field) const
{
    return findChild<QLineEdit*>("Edit" + field);
}

void FrmInpPruef::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void FrmInpPruef::FormActivate()
{
    DataSet& ds = m_module.DataQueryPruefer;
    ComboAnrede->clear();
    if (!ds.isOpen())
        return;
    // One entry per tester, in the data set's order, duplicates included.
    const int column = ds.layout().indexOf("ANREDE");
    // Walks every fetched row by position and reads the ANREDE column straight from the data, so
    // the current row does not move.
    for (int row = 0; row < ds.fetchedCount(); ++row)
        ComboAnrede->addItem(ds.valueAt(row, column).toString());
    if (ComboAnrede->count() == 0)
        return;
    // The first entry when the tester has its salutation, else the second.
    const QString salutation = ds.recNo() >= 0 ? ds.field("ANREDE").asText() : QString();
    // Example: with items Herr, Frau, Herr and a tester whose salutation is Frau, index 1 is
    // chosen. A tester with Herr gets index 0. With a single item, index 0 is always chosen.
    ComboAnrede->setCurrentIndex(salutation == ComboAnrede->itemText(0) || ComboAnrede->count() < 2 ? 0 : 1);
}

void FrmInpPruef::ButtonOkClick()
{
    DataSet& ds = m_module.DataQueryPruefer;
    const bool posted = runShowingErrors(this, [&] {
        // edit() is called only from Browse, so a row already being inserted or edited keeps that
        // state.
        if (ds.state() == DataSet::State::Browse)
            ds.edit();
        // The salutation is written before the required check, so a failed check leaves the
        // combo's text already in the row.
        ds.field("ANREDE").setText(ComboAnrede->currentText());
        recordediting::requireValues(ds, kRequired);
        recordediting::post(ds);
    });
    if (posted)
        accept();
}

void FrmInpPruef::ButtonCancelClick()
{
    DataSet& ds = m_module.DataQueryPruefer;
    const bool closed = runShowingErrors(this, [&] {
        // A tester created by an import stays, so it needs its required fields as well.
        if (m_shared.editMode == SharedValues::EditMode::None)
            recordediting::requireValues(ds, kRequired);
        recordediting::abandon(ds, m_shared.editMode);
    });
    if (closed)
        reject();
}
