/*
 * Edits one device type in two tabs: plain fields bound through the FieldBinder, and a test
 * sequence held in the DeviceTypeSequence working copy m_sequence. setDeviceType pins the row by
 * ID. Every showEvent returns to that row and loads the record's class, norm, interval and the two
 * measurement words into m_sequence, then sets the controls from it. While m_loading is true the
 * control slots leave m_sequence alone, so only user input changes it. onOkClicked writes the
 * sequence back and posts; reject undoes the record according to the edit mode.
 */
#include "masterdata/ui/DeviceTypeEditor.h"

#include "data/DataModule.h"
#include "gui/BoundFieldGrid.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "masterdata/RecordEditing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
// Builds a non-editable combo box whose index is what m_sequence works with; the object name lets
// the box be found by name.
QComboBox* fixedList(const QStringList& items, QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setEditable(false); // only its items
    return box;
}

/// A radio group of two choices; returns the group box.
QGroupBox* twoChoices(const QString& title, QRadioButton*& first, const QString& firstText, QRadioButton*& second,
                      const QString& secondText, QWidget* parent)
{
    // The QButtonGroup, owned by the group box, keeps the two buttons exclusive; neither starts
    // checked, and showSequence checks one of them.
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    first = new QRadioButton(firstText, box);
    second = new QRadioButton(secondText, box);
    layout->addWidget(first);
    layout->addWidget(second);
    auto* group = new QButtonGroup(box);
    group->addButton(first);
    group->addButton(second);
    return box;
}
}

// The binder works on module.deviceTypes and is owned by the dialog, so it lives as long as the
// editor.
DeviceTypeEditor::DeviceTypeEditor(DataModule& module, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_binder(new FieldBinder(module.deviceTypes, this))
{
    setObjectName("DeviceTypeEditor");
    setWindowTitle("Eingabe Parameter Gerätetyp");
    auto* layout = new QVBoxLayout(this);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(new QLabel("ID:", this));
    idLabel = new QLabel(this);
    idLabel->setObjectName("idLabel");
    idRow->addWidget(idLabel);
    idRow->addStretch();
    layout->addLayout(idRow);

    pages = new QTabWidget(this);
    pages->setObjectName("pages");
    pages->addTab(buildDevicePage(), "Gerätedaten");
    pages->addTab(buildSequencePage(), "Prüffolge");
    layout->addWidget(pages);

    okButton = BoundFieldGrid::button(this, "Übernehmen/Ändern", "okButton");
    cancelButton = BoundFieldGrid::button(this, "Abbrechen", "cancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &DeviceTypeEditor::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &DeviceTypeEditor::reject);
    makeDefaultButton(okButton);
}

// Device data page: text fields bound by column name, each with an optional unit in column 2, and
// the interval choice last.
QWidget* DeviceTypeEditor::buildDevicePage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    BoundFieldGrid form(page, grid, *m_binder);
    // Each call adds one row: caption and bound field, then the unit label if one is given, then
    // moves to the next row.
    const auto field = [&](const QString& caption, const QString& name, const QString& unit) {
        form.addField(caption, name, 35, 0, 1);
        if (!unit.isEmpty())
            form.addLabel(unit, 2);
        form.nextRow();
    };
    field("Gerätebezeichnung:", "GERAETEBEZ", {});
    field("Gerätetyp:", "TYP", {});
    field("Hersteller:", "HERSTELLER", {});
    field("Seriennummer:", "SERIENNR", {});
    field("Nennspannung:", "NENNU", "V");
    field("Nennstrom:", "NENNI", "A");
    field("Nennleistung:", "NENNPWR", "VA");
    field("Leitungslänge:", "LAENGE", "m");
    intervalBox = fixedList(DeviceTypeSequence::intervalTexts(), page, "intervalBox");
    form.addWidget("Prüfintervall:", intervalBox, 0, 1);
    // The stretch in the row after the last field keeps the rows packed at the top of the page.
    grid->setRowStretch(form.row() + 1, 1);
    // Only a user's choice reaches m_sequence; loadFromRecord sets the index with m_loading true.
    connect(intervalBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading)
            m_sequence.chooseInterval(index);
    });
    return page;
}

// One checkable list of the steps for a class; the object name adds one to the class value, so a
// class value of 0 gives "CheckListSk1".
QListWidget* DeviceTypeEditor::buildCheckList(int protectionClass)
{
    auto* list = new QListWidget(this);
    list->setObjectName(QString("CheckListSk%1").arg(protectionClass + 1));
    for (const DeviceTypeSequence::StepItem& step : DeviceTypeSequence::stepItems(protectionClass)) {
        auto* item = new QListWidgetItem(step.text, list);
        // The step's bit travels with the item; onCheckListItemChanged reads it back to set that
        // bit in m_sequence.
        item->setData(Qt::UserRole, step.bit);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected only after every item is set to unchecked, so building the list writes no step
    // into m_sequence.
    connect(list, &QListWidget::itemChanged, this, &DeviceTypeEditor::onCheckListItemChanged);
    return list;
}

QWidget* DeviceTypeEditor::buildSequencePage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    normBox = fixedList(DeviceTypeSequence::normTexts(), page, "normBox");
    classBox = fixedList(DeviceTypeSequence::classTexts(), page, "classBox");
    grid->addWidget(new QLabel("Prüfnorm:", page), 0, 0);
    grid->addWidget(normBox, 0, 1);
    grid->addWidget(new QLabel("Schutzklasse:", page), 1, 0);
    grid->addWidget(classBox, 1, 1);
    grid->addWidget(twoChoices("Messmethode:", directRadio, "direkt", differentialRadio, "differenz", page), 2, 0, 1,
                    2);

    // One list per class, stacked in one grid cell; showCheckListOf shows and enables only the
    // list of the current class.
    classOneSteps = buildCheckList(DeviceTypeSequence::SkI);
    classTwoSteps = buildCheckList(DeviceTypeSequence::SkII);
    classThreeSteps = buildCheckList(DeviceTypeSequence::SkIII);
    auto* lists = new QVBoxLayout;
    lists->addWidget(classOneSteps);
    lists->addWidget(classTwoSteps);
    lists->addWidget(classThreeSteps);
    grid->addLayout(lists, 0, 2, 4, 1);

    heatingCheck = new QCheckBox("Mit Heizelementen", page);
    heatingCheck->setObjectName("heatingCheck");
    powerLabel = new QLabel("Eingabe Leistung[W/VA]:", page);
    powerEdit = new QLineEdit(page);
    powerEdit->setObjectName("powerEdit");
    powerLabel->setBuddy(powerEdit);
    // Bound to the same NENNPWR column as the "Nennleistung" field on the device page.
    m_binder->bind(powerEdit, "NENNPWR");
    functionTestCheck = new QCheckBox("Mit Funktionstest", page);
    functionTestCheck->setObjectName("functionTestCheck");
    grid->addWidget(heatingCheck, 3, 0, 1, 2);
    grid->addWidget(powerLabel, 4, 0);
    grid->addWidget(powerEdit, 4, 1);
    grid->addWidget(functionTestCheck, 5, 0, 1, 2);
    grid->addWidget(twoChoices("Modus", standardRadio, "standard", expertRadio, "experte", page), 4, 2, 2, 1);
    grid->addWidget(twoChoices("Ablauf", manualRadio, "manuell", automaticRadio, "automatisch", page), 6, 2);
    grid->setRowStretch(7, 1);

    connect(classBox, &QComboBox::currentIndexChanged, this, &DeviceTypeEditor::onClassChanged);
    connect(normBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading)
            m_sequence.chooseNorm(index);
    });
    // Wraps a sequence setter so it runs only for user changes, not while controls are set from
    // the record.
    const auto onUser = [this](auto apply) {
        return [this, apply](bool on) {
            if (!m_loading)
                apply(on);
        };
    };
    // Only one button of each pair is connected: its toggled signal carries true or false, which
    // covers both choices.
    connect(differentialRadio, &QRadioButton::toggled, this,
            onUser([this](bool on) { m_sequence.setDifferentialMethod(on); }));
    connect(expertRadio, &QRadioButton::toggled, this, onUser([this](bool on) { m_sequence.setExpertMode(on); }));
    connect(automaticRadio, &QRadioButton::toggled, this,
            onUser([this](bool on) { m_sequence.setAutomaticSequence(on); }));
    connect(functionTestCheck, &QCheckBox::toggled, this, onUser([this](bool on) { m_sequence.setFunctionTest(on); }));
    // The power entry belongs to heating elements; the box itself changes no bit.
    connect(heatingCheck, &QCheckBox::toggled, this, [this](bool on) {
        powerLabel->setVisible(on);
        powerEdit->setVisible(on);
    });
    return page;
}

// Looks up a bound line edit by the object name "Edit" plus the column, so edit("TYP") looks for
// "EditTYP"; returns null when no such child exists.
QLineEdit* DeviceTypeEditor::edit(const QString& field) const
{
    return findChild<QLineEdit*>("Edit" + field);
}

QListWidget* DeviceTypeEditor::checkList(int protectionClass) const
{
    switch (protectionClass) {
    case DeviceTypeSequence::SkII:
        return classTwoSteps;
    case DeviceTypeSequence::SkIII:
        return classThreeSteps;
    // Any class other than SkII and SkIII, SkI included, uses the first list.
    default:
        return classOneSteps;
    }
}

void DeviceTypeEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The editor serves one type after another: each starts on its device data.
    pages->setCurrentIndex(0);
    // Reloads on every show, so controls reflect the record as it is now, not a sequence left from
    // an earlier type.
    loadFromRecord();
}

void DeviceTypeEditor::loadFromRecord()
{
    DataSet& ds = m_module.deviceTypes;
    // Without the pinned row there is no record to show, and the controls keep what they had.
    if (!m_binder->returnToPinnedRow())
        return;
    idLabel->setText(ds.field("ID").asText());
    // The signed columns are read back as 32-bit patterns: a stored -1 becomes the word
    // 0xFFFFFFFF.
    m_sequence.load(ds.field("ID_SK").asInteger(), ds.field("ID_NORM").asInteger(), ds.field("ID_INTERV").asInteger(),
                    quint32(ds.field("MESSUNGOPT").asInteger()), quint32(ds.field("MESSUNG").asInteger()));
    // m_sequence is loaded first because the combo indices below come from it; the guard keeps
    // those index changes from calling chooseClass, chooseNorm or chooseInterval.
    m_loading = true;
    classBox->setCurrentIndex(m_sequence.classIndex());
    normBox->setCurrentIndex(m_sequence.normIndex());
    intervalBox->setCurrentIndex(m_sequence.intervalIndex());
    showSequence();
    m_loading = false;
}

void DeviceTypeEditor::showSequence()
{
    // Saves and restores the guard, so this works both inside loadFromRecord, where it is already
    // set, and from onClassChanged, where it is not.
    const bool wasLoading = std::exchange(m_loading, true);
    (m_sequence.differentialMethod() ? differentialRadio : directRadio)->setChecked(true);
    heatingCheck->setChecked(m_sequence.heatingElements());
    powerLabel->setVisible(m_sequence.heatingElements());
    powerEdit->setVisible(m_sequence.heatingElements());
    (m_sequence.expertMode() ? expertRadio : standardRadio)->setChecked(true);
    (m_sequence.automaticSequence() ? automaticRadio : manualRadio)->setChecked(true);
    functionTestCheck->setChecked(m_sequence.functionTest());
    // For SkIII the heating and function test boxes are hidden and disabled; they are still set
    // from m_sequence above.
    const bool boxesOffered = m_sequence.classIndex() != DeviceTypeSequence::SkIII;
    for (QCheckBox* box : {heatingCheck, functionTestCheck}) {
        box->setVisible(boxesOffered);
        box->setEnabled(boxesOffered);
    }
    showCheckListOf(m_sequence.classIndex());
    // Only the current class's list is ticked from the step bits; the hidden lists keep their old
    // ticks.
    QListWidget* list = checkList(m_sequence.classIndex());
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(m_sequence.step(list->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                                : Qt::Unchecked);
    m_loading = wasLoading;
}

void DeviceTypeEditor::showCheckListOf(int protectionClass)
{
    for (QListWidget* list : {classOneSteps, classTwoSteps, classThreeSteps}) {
        const bool offered = list == checkList(protectionClass);
        list->setVisible(offered);
        list->setEnabled(offered);
    }
}

void DeviceTypeEditor::onClassChanged(int index)
{
    if (m_loading)
        return;
    m_sequence.chooseClass(index);
    // A new class clears the test steps; the boxes show it, so what is ticked is what is stored.
    showSequence();
}

// Each tick or untick sets the step bit stored in the item.
void DeviceTypeEditor::onCheckListItemChanged(QListWidgetItem* item)
{
    if (!m_loading)
        m_sequence.setStep(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
}

void DeviceTypeEditor::setDeviceType(recordediting::EditMode mode, int id)
{
    m_editMode = mode;
    // loadFromRecord and onOkClicked both return to this row, so it must be set before the dialog
    // is shown.
    m_binder->pinRow("ID", id);
}

void DeviceTypeEditor::onOkClicked()
{
    DataSet& ds = m_module.deviceTypes;
    // The dialog closes only when the call reports success; otherwise it stays open with the
    // entries as typed.
    const bool stored = runShowingErrors(this, [&] {
        if (m_binder->returnToPinnedRow()) {
            // Checked before ds.edit, so failing entries leave the dataset out of edit state.
            m_binder->requireStorableEntries();
            ds.edit();
            ds.field("ID_SK").setInteger(m_sequence.classIndex());
            ds.field("ID_NORM").setInteger(m_sequence.normIndex());
            ds.field("ID_INTERV").setInteger(m_sequence.intervalIndex());
            // The columns are signed; the words travel as their bit patterns.
            ds.field("MESSUNGOPT").setInteger(qint32(m_sequence.messungOptWord()));
            ds.field("MESSUNG").setInteger(qint32(m_sequence.messungWord()));
            // The texts of the current choices are stored beside their indices, so the text
            // columns match the chosen class, norm and interval.
            ds.field("SK").setText(classBox->currentText());
            ds.field("VDE").setText(normBox->currentText());
            ds.field("INTVTXT").setText(intervalBox->currentText());
            ds.post();
        }
    });
    if (stored)
        accept();
}

void DeviceTypeEditor::reject()
{
    DataSet& ds = m_module.deviceTypes;
    // If this fails the dialog stays open, as with "Übernehmen/Ändern".
    const bool closed = runShowingErrors(this, [&] {
        if (!m_binder->returnToPinnedRow())
            return;
        switch (m_editMode) {
        case recordediting::EditMode::Insert:
            // A newly inserted type is dropped again.
            recordediting::abandon(ds, recordediting::EditMode::Insert);
            break;
        case recordediting::EditMode::Edit:
            ds.cancel();
            // After cancel, refresh reloads the record, so other views see the stored values
            // again.
            ds.refresh();
            break;
        case recordediting::EditMode::None:
            // The type created by the import stays as it was created.
            ds.cancel();
            break;
        }
    });
    if (closed)
        QDialog::reject();
}
