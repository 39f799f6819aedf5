#pragma once

#include "masterdata/DeviceListFilter.h"

#include <QDialog>

#include <array>

class DataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

/// "IBX-Filter-Dialogfeld": one row per filter column with its search type, value or range and
/// the case and non-matching options. "OK" puts the conditions on the device list; a value it
/// cannot use is named in a message and the dialog stays open with what was typed.
class DeviceFilterDialog : public QDialog
{
    Q_OBJECT
public:
    /// The search types in the order of the box; the last one is a range.
    enum SearchType { Exact, Begins, Ends, Contains, Range };

    DeviceFilterDialog(DeviceListFilter& filter, DataSet& deviceList, QWidget* parent = nullptr);

    struct ColumnControls
    {
        QComboBox* searchType;
        QLineEdit* value;
        QLineEdit* from;
        QLineEdit* to;
        QCheckBox* caseSensitive;
        QCheckBox* nonMatching;
    };
    const ColumnControls& controls(int column) const { return m_controls.at(column); }

    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* clearButton; // "Alle Bedingungen löschen"

private:
    void addColumnRow(int column);
    void showCondition(int column, const FilterCondition& condition);
    FilterCondition typedCondition(int column) const;
    void updateEnabled(int column);
    void onOkClicked();
    void onClearClicked();

    DeviceListFilter& m_filter;
    DataSet& m_deviceList;
    std::array<ColumnControls, DeviceListFilter::ColumnCount> m_controls{};
};
