#pragma once

#include "masterdata/RecordEditing.h"

#include <QDialog>

class DataModule;
class FieldBinder;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

/// "Eingabe Prüfer": the inspector editor on the current row of the inspectors data set. The salutation
/// box offers the salutations of all inspectors and is written by the editor itself.
class InspectorEditor : public QDialog
{
    Q_OBJECT
public:
    InspectorEditor(DataModule& module, QWidget* parent = nullptr);

    /// How the editor came to the current row; decides what "Abbrechen" does with it.
    void setEditMode(recordediting::EditMode mode) { m_editMode = mode; }
    recordediting::EditMode editMode() const { return m_editMode; }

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
    recordediting::EditMode m_editMode = recordediting::EditMode::None;
    FieldBinder* m_binder;
};
