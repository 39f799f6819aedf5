/*
 * Edits one device type of IBDataSet3 on two tabs. The device page holds plain bound fields. The
 * sequence page maps combos, radio pairs, check boxes and a per-class check list onto a
 * DeviceTypeSequence working copy. FormShow fills every control from the record on each show and
 * sets m_loading while it does. Every user handler checks m_loading, so only real user changes
 * reach m_sequence. OK writes the copy's indexes, its two bit words and the visible combo texts
 * back into the row found by the shared selected id. Cancel undoes the row in the way the shared
 * edit mode asks for.
 */
#include "masterdata/ui/FrmDevInput.h"

#include "data/DataModule2.h"
#include "gui/BoundFieldGrid.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "masterdata/RecordEditing.h"
#include "shell/SharedValues.h"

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

namespace {
// Makes a non-editable combo filled with the given texts. A combo index is then always a position
// in that list, and that index is what m_sequence stores.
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
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    first = new QRadioButton(firstText, box);
    second = new QRadioButton(secondText, box);
    layout->addWidget(first);
    layout->addWidget(second);
    // The button group ties the two radio buttons together so that checking one unchecks the
    // other.
    auto* group = new QButtonGroup(box);
    group->addButton(first);
    group->addButton(second);
    return box;
}
}

// The binder works on IBDataSet3, the device type data set. It must exist before the pages are
// built, because both pages bind widgets to it.
FrmDevInput::FrmDevInput(DataModule2& module, SharedValues& shared, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_shared(shared)
    , m_binder(new FieldBinder(module.IBDataSet3, this))
{
    setObjectName("FrmDevInput");
    setWindowTitle("Eingabe Parameter Gerätetyp");
    auto* layout = new QVBoxLayout(this);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(new QLabel("ID:", this));
    LabelIdValue = new QLabel(this);
    LabelIdValue->setObjectName("LabelIdValue");
    idRow->addWidget(LabelIdValue);
    idRow->addStretch();
    layout->addLayout(idRow);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(buildDevicePage(), "Gerätedaten");
    PageControl1->addTab(buildSequencePage(), "Prüffolge");
    layout->addWidget(PageControl1);

    ButtonOk = BoundFieldGrid::button(this, "Übernehmen/Ändern", "ButtonOk");
    ButtonCancel = BoundFieldGrid::button(this, "Abbrechen", "ButtonCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, &FrmDevInput::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &FrmDevInput::ButtonCancelClick);
}

QWidget* FrmDevInput::buildDevicePage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    BoundFieldGrid form(page, grid, *m_binder);
    // Each device field goes in grid columns 0 and 1. A non-empty unit is placed in column 2
    // beside its edit. Fields with an empty unit leave that column blank.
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
    // The interval combo lists DeviceTypeSequence's interval texts, so its index can be handed to
    // chooseInterval unchanged.
    ComboInterval = fixedList(DeviceTypeSequence::intervalTexts(), page, "ComboInterval");
    form.addWidget("Prüfintervall:", ComboInterval, 0, 1);
    // The stretch row under the last field keeps the fields packed at the top when the tab grows.
    grid->setRowStretch(form.row() + 1, 1);
    // Programmatic index changes during FormShow also emit this signal. The m_loading check keeps
    // them from re-choosing the interval in m_sequence.
    connect(ComboInterval, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading)
            m_sequence.chooseInterval(index);
    });
    return page;
}

QListWidget* FrmDevInput::buildCheckList(int protectionClass)
{
    auto* list = new QListWidget(this);
    // The object name comes from protectionClass plus one, so each class gets its own check list
    // name.
    list->setObjectName(QString("CheckListSk%1").arg(protectionClass + 1));
    for (const DeviceTypeSequence::StepItem& step : DeviceTypeSequence::stepItems(protectionClass)) {
        auto* item = new QListWidgetItem(step.text, list);
        // Each item carries its step's bit in UserRole. FormShow and CheckListItemChange use that
        // bit to match the item to m_sequence.
        item->setData(Qt::UserRole, step.bit);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    // The handler is connected after all items are set to unchecked, so building the list sends
    // nothing to m_sequence.
    connect(list, &QListWidget::itemChanged, this, &FrmDevInput::CheckListItemChange);
    return list;
}

QWidget* FrmDevInput::buildSequencePage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    ComboNorm = fixedList(DeviceTypeSequence::normTexts(), page, "ComboNorm");
    ComboClass = fixedList(DeviceTypeSequence::classTexts(), page, "ComboClass");
    grid->addWidget(new QLabel("Prüfnorm:", page), 0, 0);
    grid->addWidget(ComboNorm, 0, 1);
    grid->addWidget(new QLabel("Schutzklasse:", page), 1, 0);
    grid->addWidget(ComboClass, 1, 1);
    // The measuring-method pair spans columns 0 and 1 below the two combos.
    grid->addWidget(twoChoices("Messmethode:", RadioDirect, "direkt", RadioDifferential, "differenz", page), 2, 0, 1, 2);

    CheckListSk1 = buildCheckList(DeviceTypeSequence::SkI);
    CheckListSk2 = buildCheckList(DeviceTypeSequence::SkII);
    CheckListSk3 = buildCheckList(DeviceTypeSequence::SkIII);
    auto* lists = new QVBoxLayout;
    lists->addWidget(CheckListSk1);
    lists->addWidget(CheckListSk2);
    lists->addWidget(CheckListSk3);
    // The three check lists are stacked in one cell spanning rows 0 to 3 of column 2.
    // showCheckListOf shows only one of them at a time.
    grid->addLayout(lists, 0, 2, 4, 1);

    CheckHeating = new QCheckBox("Mit Heizelementen", page);
    CheckHeating->setObjectName("CheckHeating");
    LabelPower = new QLabel("Eingabe Leistung[W/VA]:", page);
    EditPower = new QLineEdit(page);
    EditPower->setObjectName("EditPower");
    // EditPower is bound to NENNPWR, the same column as the Nennleistung field on the device page.
    m_binder->bind(EditPower, "NENNPWR");
    CheckFunctionTest = new QCheckBox("Mit Funktionstest", page);
    CheckFunctionTest->setObjectName("CheckFunctionTest");
    grid->addWidget(CheckHeating, 3, 0, 1, 2);
    grid->addWidget(LabelPower, 4, 0);
    grid->addWidget(EditPower, 4, 1);
    grid->addWidget(CheckFunctionTest, 5, 0, 1, 2);
    grid->addWidget(twoChoices("Modus", RadioStandard, "standard", RadioExpert, "experte", page), 4, 2, 2, 1);
    grid->addWidget(twoChoices("Ablauf", RadioManual, "manuell", RadioAutomatic, "automatisch", page), 6, 2);
    grid->setRowStretch(7, 1);

    connect(ComboClass, &QComboBox::currentIndexChanged, this, &FrmDevInput::ComboClassChange);
    connect(ComboNorm, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_loading)
            m_sequence.chooseNorm(index);
    });
    // Wraps a setter so that it runs only for changes made by the user, not for the ones FormShow
    // makes while loading.
    const auto onUser = [this](auto apply) {
        return [this, apply](bool on) {
            if (!m_loading)
                apply(on);
        };
    };
    // Only the second button of each pair is connected. Checking the first unchecks it, which
    // emits toggled(false). For example, choosing "direkt" calls setDifferentialMethod(false).
    connect(RadioDifferential, &QRadioButton::toggled, this,
            onUser([this](bool on) { m_sequence.setDifferentialMethod(on); }));
    connect(RadioExpert, &QRadioButton::toggled, this, onUser([this](bool on) { m_sequence.setExpertMode(on); }));
    connect(RadioAutomatic, &QRadioButton::toggled, this,
            onUser([this](bool on) { m_sequence.setAutomaticSequence(on); }));
    connect(CheckFunctionTest, &QCheckBox::toggled, this, onUser([this](bool on) { m_sequence.setFunctionTest(on); }));
    // The power entry belongs to heating elements; the box itself changes no bit.
    connect(CheckHeating, &QCheckBox::toggled, this, [this](bool on) {
        LabelPower->setVisible(on);
        EditPower->setVisible(on);
    });
    return page;
}

QLineEdit* FrmDevInput::edit(const QString& field) const
{
    return findChild<QLineEdit*>("Edit" + field);
}

// SkII and SkIII have their own lists. Every other value, SkIe included, falls to CheckListSk1.
QListWidget* FrmDevInput::checkList(int protectionClass) const
{
    switch (protectionClass) {
    case DeviceTypeSequence::SkII: return CheckListSk2;
    case DeviceTypeSequence::SkIII: return CheckListSk3;
    default: return CheckListSk1;
    }
}

// FormShow runs on every show, so a reopened dialog always starts from the record's current
// values.
void FrmDevInput::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Returns without touching the controls when the data set is closed or has no current row, so the
// previous contents stay. load must come first, because every setter below reads its value from
// m_sequence.
void FrmDevInput::FormShow()
{
    DataSet& ds = m_module.IBDataSet3;
    if (!ds.isOpen() || ds.recNo() < 0)
        return;
    m_loading = true;
    LabelIdValue->setText(ds.field("ID").asText());
    // MESSUNGOPT and MESSUNG are read as signed integers and taken back to unsigned words. For
    // example, -2147483648 becomes 0x80000000. This mirrors the cast in ButtonOkClick.
    m_sequence.load(ds.field("ID_SK").asInteger(), ds.field("ID_NORM").asInteger(), ds.field("ID_INTERV").asInteger(),
                    quint32(ds.field("MESSUNGOPT").asInteger()), quint32(ds.field("MESSUNG").asInteger()));
    ComboClass->setCurrentIndex(m_sequence.classIndex());
    ComboNorm->setCurrentIndex(m_sequence.normIndex());
    ComboInterval->setCurrentIndex(m_sequence.intervalIndex());
    (m_sequence.differentialMethod() ? RadioDifferential : RadioDirect)->setChecked(true);
    CheckHeating->setChecked(m_sequence.heatingElements());
    // Visibility is set directly because setChecked emits toggled only when the state changes. A
    // box that was already in the right state would otherwise leave the power entry as it was.
    LabelPower->setVisible(m_sequence.heatingElements());
    EditPower->setVisible(m_sequence.heatingElements());
    (m_sequence.expertMode() ? RadioExpert : RadioStandard)->setChecked(true);
    (m_sequence.automaticSequence() ? RadioAutomatic : RadioManual)->setChecked(true);
    CheckFunctionTest->setChecked(m_sequence.functionTest());
    // For SkIII both the heating and the function-test boxes are hidden and disabled. Every other
    // class shows both.
    const bool boxesOffered = m_sequence.classIndex() != DeviceTypeSequence::SkIII;
    for (QCheckBox* box : {CheckHeating, CheckFunctionTest}) {
        box->setVisible(boxesOffered);
        box->setEnabled(boxesOffered);
    }
    showCheckListOf(m_sequence.classIndex());
    QListWidget* list = checkList(m_sequence.classIndex());
    // Each item of the class's list is ticked exactly when m_sequence has its stored bit set.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(m_sequence.step(list->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
    // Cleared only after the last setter, so every signal fired while loading is ignored.
    m_loading = false;
}

void FrmDevInput::showCheckListOf(int protectionClass)
{
    for (QListWidget* list : {CheckListSk1, CheckListSk2, CheckListSk3}) {
        const bool offered = list == checkList(protectionClass);
        list->setVisible(offered);
        list->setEnabled(offered);
    }
}

void FrmDevInput::ComboClassChange(int index)
{
    if (m_loading)
        return;
    // Only the sequence's class and the visible list change here. Ticks and boxes keep their
    // current state.
    m_sequence.chooseClass(index);
    // What the lists and boxes show stays; the user sets the sequence again.
    showCheckListOf(index);
    // For SkIe the heating box is shown, enabled and ticked. Its toggled handler then shows the
    // power entry if the box was unticked before.
    if (index == DeviceTypeSequence::SkIe) {
        CheckHeating->setVisible(true);
        CheckHeating->setEnabled(true);
        CheckHeating->setChecked(true);
    }
}

void FrmDevInput::CheckListItemChange(QListWidgetItem* item)
{
    if (!m_loading)
        m_sequence.setStep(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
}

void FrmDevInput::ButtonOkClick()
{
    DataSet& ds = m_module.IBDataSet3;
    const bool stored = runShowingErrors(this, [&] {
        // The row is found by the id the list stored in m_shared, not by the data set's current
        // position.
        if (ds.locate("ID", m_shared.selectedDevTypeId)) {
            ds.edit();
            ds.field("ID_SK").setInteger(m_sequence.classIndex());
            ds.field("ID_NORM").setInteger(m_sequence.normIndex());
            ds.field("ID_INTERV").setInteger(m_sequence.intervalIndex());
            // The columns are signed; the words travel as their bit patterns.
            ds.field("MESSUNGOPT").setInteger(qint32(m_sequence.messungOptWord()));
            ds.field("MESSUNG").setInteger(qint32(m_sequence.messungWord()));
            // The visible combo texts are stored next to their indexes, so SK, VDE and INTVTXT
            // hold the same text the user saw.
            ds.field("SK").setText(ComboClass->currentText());
            ds.field("VDE").setText(ComboNorm->currentText());
            ds.field("INTVTXT").setText(ComboInterval->currentText());
            ds.post();
        }
    });
    if (stored)
        accept();
}

void FrmDevInput::ButtonCancelClick()
{
    DataSet& ds = m_module.IBDataSet3;
    const bool closed = runShowingErrors(this, [&] {
        // Insert hands the new row to abandon. Edit cancels and then refreshes to reload the
        // stored values. None only cancels the pending changes and keeps the row.
        switch (m_shared.editMode) {
        case SharedValues::EditMode::Insert:
            recordediting::abandon(ds, SharedValues::EditMode::Insert);
            break;
        case SharedValues::EditMode::Edit:
            ds.cancel();
            ds.refresh();
            break;
        case SharedValues::EditMode::None:
            // The type created by the import stays as it was created.
            ds.cancel();
            break;
        }
    });
    if (closed)
        reject();
}
