#pragma once

#include "masterdata/DeviceTypeSequence.h"

#include <QDialog>

class DataModule2;
class FieldBinder;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct SharedValues;

/// "Eingabe Parameter Gerätetyp": edits the current device type, with the test sequence the
/// tester runs for it. The sequence is kept in a working copy until "Übernehmen/Ändern".
class FrmDevInput : public QDialog
{
    Q_OBJECT
public:
    FrmDevInput(DataModule2& module, SharedValues& shared, QWidget* parent = nullptr);

    const DeviceTypeSequence& sequence() const { return m_sequence; }

    QLabel* LabelIdValue;
    QTabWidget* PageControl1;
    QComboBox* ComboInterval;
    QComboBox* ComboNorm;
    QComboBox* ComboClass;
    QRadioButton* RadioDirect;
    QRadioButton* RadioDifferential;
    QListWidget* CheckListSk1; // SK I and SK Ie
    QListWidget* CheckListSk2;
    QListWidget* CheckListSk3;
    QCheckBox* CheckHeating;
    QLabel* LabelPower;
    QLineEdit* EditPower;
    QCheckBox* CheckFunctionTest;
    QRadioButton* RadioStandard;
    QRadioButton* RadioExpert;
    QRadioButton* RadioManual;
    QRadioButton* RadioAutomatic;
    QPushButton* ButtonOk;     // "Übernehmen/Ändern"
    QPushButton* ButtonCancel; // "Abbrechen"

    QLineEdit* edit(const QString& field) const;
    /// The check list offered for a class.
    QListWidget* checkList(int protectionClass) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildDevicePage();
    QWidget* buildSequencePage();
    QListWidget* buildCheckList(int protectionClass);
    void FormShow();
    void showCheckListOf(int protectionClass);
    void ComboClassChange(int index);
    void CheckListItemChange(QListWidgetItem* item);
    void ButtonOkClick();
    void ButtonCancelClick();

    DataModule2& m_module;
    SharedValues& m_shared;
    FieldBinder* m_binder;
    DeviceTypeSequence m_sequence;
    bool m_loading = false; // controls are being set from the record, not by the user
};
