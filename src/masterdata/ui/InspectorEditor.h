#pragma once

#include <QDialog>

class DataModule;
class FieldBinder;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct SharedValues;

/// "Eingabe Prüfer": the inspector editor on the current row of the inspectors data set. The salutation
/// box offers the salutations of all inspectors and is written by the editor itself.
class InspectorEditor : public QDialog
{
    Q_OBJECT
public:
    InspectorEditor(DataModule& module, SharedValues& shared, QWidget* parent = nullptr);

    QLineEdit* edit(const QString& field) const;
    QComboBox* salutationBox;
    QDateEdit* trainingDateEdit;
    QPushButton* okButton;     // "Übernehmen"
    QPushButton* cancelButton; // "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillSalutations();
    void onOkClicked();
    void onCancelClicked();

    DataModule& m_module;
    SharedValues& m_shared;
    FieldBinder* m_binder;
};
