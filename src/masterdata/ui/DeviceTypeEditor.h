#pragma once

#include "masterdata/DeviceTypeSequence.h"
#include "masterdata/RecordEditing.h"

#include <QDialog>

class DataModule;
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

/// "Eingabe Parameter Gerätetyp": edits the current device type, with the test sequence the
/// tester runs for it. The sequence is kept in a working copy until "Übernehmen/Ändern".
class DeviceTypeEditor : public QDialog
{
    Q_OBJECT
public:
    DeviceTypeEditor(DataModule& module, QWidget* parent = nullptr);

    /// The device type the editor works on (its ID, made current) and how it came to it;
    /// "Abbrechen" depends on the mode.
    void setDeviceType(recordediting::EditMode mode, int id);
    recordediting::EditMode editMode() const { return m_editMode; }

    const DeviceTypeSequence& sequence() const { return m_sequence; }

    QLabel* idLabel;
    QTabWidget* pages;
    QComboBox* intervalBox;
    QComboBox* normBox;
    QComboBox* classBox;
    QRadioButton* directRadio;
    QRadioButton* differentialRadio;
    QListWidget* classOneSteps; // SK I and SK Ie
    QListWidget* classTwoSteps;
    QListWidget* classThreeSteps;
    QCheckBox* heatingCheck;
    QLabel* powerLabel;
    QLineEdit* powerEdit;
    QCheckBox* functionTestCheck;
    QRadioButton* standardRadio;
    QRadioButton* expertRadio;
    QRadioButton* manualRadio;
    QRadioButton* automaticRadio;
    QPushButton* okButton;     // "Übernehmen/Ändern"
    QPushButton* cancelButton; // "Abbrechen"

    QLineEdit* edit(const QString& field) const;
    /// The check list offered for a class.
    QListWidget* checkList(int protectionClass) const;

    /// "Abbrechen"; Escape and the close box come here too.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildDevicePage();
    QWidget* buildSequencePage();
    QListWidget* buildCheckList(int protectionClass);
    void loadFromRecord();
    /// Sets every control of the test sequence from the working words.
    void showSequence();
    void showCheckListOf(int protectionClass);
    void onClassChanged(int index);
    void onCheckListItemChanged(QListWidgetItem* item);
    void onOkClicked();

    DataModule& m_module;
    recordediting::EditMode m_editMode = recordediting::EditMode::None;
    FieldBinder* m_binder;
    DeviceTypeSequence m_sequence;
    bool m_loading = false; // controls are being set from the record, not by the user
};
