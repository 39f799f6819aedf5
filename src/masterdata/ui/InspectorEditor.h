#pragma once

#include "masterdata/RecordEditing.h"

#include <QDialog>

class DataModule;
class FieldBinder;
class QComboBox;
class QLabel;
class DateField;
class QLineEdit;
class QPushButton;

/// "Eingabe Prüfer": the inspector editor. It works on the row that was current when its mode was
/// set, found again by its ID while the list stays usable beside it. The salutation box offers the
/// salutations of all inspectors and is written by the editor itself. The password is not shown;
/// it can be reset, so that the inspector sets a new one at the next sign-in.
class InspectorEditor : public QDialog
{
    Q_OBJECT
public:
    InspectorEditor(DataModule& module, QWidget* parent = nullptr);

    /// Takes the current row as the editor's row, and how the editor came to it; the mode decides
    /// what "Abbrechen" does with the row.
    void setEditMode(recordediting::EditMode mode);
    recordediting::EditMode editMode() const { return m_editMode; }

    QLineEdit* edit(const QString& field) const;
    QComboBox* salutationBox;
    DateField* trainingDateEdit;
    QLabel* passwordLabel;            // whether the inspector has a password
    QPushButton* passwordResetButton; // takes it away until the next sign-in sets one
    QPushButton* okButton;            // "Übernehmen"
    QPushButton* cancelButton;        // "Abbrechen"

    /// "Abbrechen"; Escape and the close box come here too.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillSalutations();
    void showPasswordState();
    void onPasswordResetClicked();
    void onOkClicked();

    DataModule& m_module;
    recordediting::EditMode m_editMode = recordediting::EditMode::None;
    QString m_rowSalutation; // of the editor's row, whichever row the list shows
    FieldBinder* m_binder;
};
