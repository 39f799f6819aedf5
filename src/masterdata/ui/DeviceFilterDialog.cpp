/*
 * Edits one FilterCondition per column of DeviceListFilter::columns(), with one grid row each
 * under a header row, starting from the conditions of the given filter. "OK" reads every row into
 * a new filter and applies it to the device list. The caller's filter is replaced only once
 * applying it succeeded. An input error leaves the dialog open behind a warning. Any other error
 * re-applies the old filter so the list gets its rows back. "Alle Bedingungen löschen" only resets
 * the controls.
 */
#include "masterdata/ui/DeviceFilterDialog.h"

#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

namespace {
// The order must match SearchType, because the box index is the enum value, and indexes 0 to 3 are
// also cast to FilterCondition::Match.
const char* const kSearchTypes[] = {"Exakte Übereinstimmung", "Teilweise am Anfang", "Teilweise am Ende",
                                    "Teilweise beliebig", "Bereich (von ... bis)"};
// Seven headers for the seven widgets of each row: label, search type, value, from, to and the two
// check boxes.
const char* const kHeaders[] = {"Feld", "Suchart", "Wert", "von", "bis", "", ""};
constexpr int kDateWidth = 100;
constexpr int kValueWidth = 140;
}

DeviceFilterDialog::DeviceFilterDialog(DeviceListFilter& filter, DataSet& deviceList, QWidget* parent)
    : QDialog(parent)
    , m_filter(filter)
    , m_deviceList(deviceList)
{
    setObjectName("DeviceFilterDialog");
    setWindowTitle("IBX-Filter-Dialogfeld");
    auto* grid = new QGridLayout;
    for (int i = 0; i < int(std::size(kHeaders)); ++i)
        grid->addWidget(new QLabel(kHeaders[i], this), 0, i);
    setLayout(grid);
    for (int column = 0; column < DeviceListFilter::ColumnCount; ++column) {
        addColumnRow(column);
        showCondition(column, m_filter.condition(column));
    }
    auto* hint
        = new QLabel("Datumswerte als Tag.Monat.Jahr, z. B. 1.3.2024. Ein leeres Feld setzt keine Bedingung.", this);
    // The hint sits one row below the last column row and spans all seven grid columns.
    grid->addWidget(hint, DeviceListFilter::ColumnCount + 1, 0, 1, 7);

    clearButton = new QPushButton("Alle Bedingungen löschen", this);
    clearButton->setObjectName("clearButton");
    const DialogButtons buttons = makeDialogButtons(this, "OK", clearButton);
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    grid->addLayout(buttons.row, DeviceListFilter::ColumnCount + 2, 0, 1, 7);
    connect(clearButton, &QPushButton::clicked, this, &DeviceFilterDialog::onClearClicked);
    connect(okButton, &QPushButton::clicked, this, &DeviceFilterDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void DeviceFilterDialog::addColumnRow(int column)
{
    const FilterColumn& field = DeviceListFilter::columns()[column];
    auto* grid = static_cast<QGridLayout*>(layout());
    // Row 0 holds the headers, so filter column 0 goes into grid row 1.
    const int row = column + 1;
    ColumnControls& c = m_controls[column];
    c.searchType = new QComboBox(this);
    for (const char* type : kSearchTypes)
        c.searchType->addItem(type);
    if (field.isDate) {
        // A part of a date is no date: dates match whole or by range.
        auto* model = static_cast<QStandardItemModel*>(c.searchType->model());
        for (const SearchType partial : {Begins, Ends, Contains})
            model->item(partial)->setEnabled(false);
    }
    c.value = new QLineEdit(this);
    c.from = new QLineEdit(this);
    c.to = new QLineEdit(this);
    c.caseSensitive = new QCheckBox("Groß-/Kleinschreibung beachten", this);
    c.nonMatching = new QCheckBox("nicht übereinstimmende", this);
    c.value->setMinimumWidth(kValueWidth);
    c.from->setMinimumWidth(field.isDate ? kDateWidth : kValueWidth);
    c.to->setMinimumWidth(field.isDate ? kDateWidth : kValueWidth);
    const QString name = field.field;
    c.searchType->setObjectName("searchType" + name);
    c.value->setObjectName("value" + name);
    c.from->setObjectName("from" + name);
    c.to->setObjectName("to" + name);
    c.caseSensitive->setObjectName("caseSensitive" + name);
    c.nonMatching->setObjectName("nonMatching" + name);
    auto* label = new QLabel(field.label, this);
    label->setBuddy(c.value);
    const QList<QWidget*> widgets = {label, c.searchType, c.value, c.from, c.to, c.caseSensitive, c.nonMatching};
    for (int i = 0; i < widgets.size(); ++i)
        grid->addWidget(widgets[i], row, i);
    // Changing the search type switches input between the value field and the range fields.
    connect(c.searchType, &QComboBox::currentIndexChanged, this, [this, column] { updateEnabled(column); });
}

void DeviceFilterDialog::showCondition(int column, const FilterCondition& condition)
{
    const ColumnControls& c = m_controls[column];
    const bool range = condition.kind == FilterCondition::Kind::Range;
    // A range shows as the last entry; a value condition shows its Match as the index, so the
    // Match values must line up with Exact to Contains.
    c.searchType->setCurrentIndex(range ? Range : int(condition.match));
    c.value->setText(condition.value);
    c.from->setText(condition.from);
    c.to->setText(condition.to);
    c.caseSensitive->setChecked(condition.caseSensitive);
    c.nonMatching->setChecked(condition.nonMatching);
    updateEnabled(column);
}

FilterCondition DeviceFilterDialog::typedCondition(int column) const
{
    const ColumnControls& c = m_controls[column];
    FilterCondition condition;
    const bool range = c.searchType->currentIndex() == Range;
    condition.kind = range ? FilterCondition::Kind::Range : FilterCondition::Kind::Value;
    // A range keeps Exact as its match. Indexes 0 to 3 become the Match of the same number, e.g.
    // "Teilweise am Ende" at index 2.
    condition.match = range ? FilterCondition::Match::Exact : FilterCondition::Match(c.searchType->currentIndex());
    condition.caseSensitive = c.caseSensitive->isChecked();
    condition.nonMatching = c.nonMatching->isChecked();
    condition.value = c.value->text();
    condition.from = c.from->text();
    condition.to = c.to->text();
    return condition;
}

void DeviceFilterDialog::updateEnabled(int column)
{
    const ColumnControls& c = m_controls[column];
    const bool range = c.searchType->currentIndex() == Range;
    c.value->setEnabled(!range);
    c.from->setEnabled(range);
    c.to->setEnabled(range);
    // Case sensitivity can be set only for value searches on columns that are not dates. The
    // checked state is still read into the condition while the box is disabled.
    c.caseSensitive->setEnabled(!range && !DeviceListFilter::columns()[column].isDate);
    c.nonMatching->setEnabled(!range);
}

void DeviceFilterDialog::onOkClicked()
{
    // The new filter is built fresh from the controls, so m_filter stays untouched until the list
    // has accepted the new one.
    DeviceListFilter typed;
    for (int column = 0; column < DeviceListFilter::ColumnCount; ++column)
        typed.setCondition(column, typedCondition(column));
    try {
        typed.applyTo(m_deviceList);
    } catch (const FilterInputError& e) {
        Modal::message(this, {QMessageBox::Warning, "Warnung", e.message(), QMessageBox::Ok});
        // Returning here keeps the dialog open with everything still as typed.
        return;
    } catch (const std::exception& e) {
        showError(this, "Die Geräteliste konnte mit diesem Filter nicht gelesen werden.", e);
        // Back to the list as it was before, so the window does not stay without rows.
        runShowingErrors(this, "Die Geräteliste konnte nicht wieder gelesen werden.",
                         [this] { m_filter.applyTo(m_deviceList); });
        return;
    }
    m_filter = typed;
    accept();
}

void DeviceFilterDialog::onClearClicked()
{
    for (int column = 0; column < DeviceListFilter::ColumnCount; ++column)
        showCondition(column, FilterCondition());
}
