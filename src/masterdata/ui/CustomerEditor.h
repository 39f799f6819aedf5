#pragma once

#include "masterdata/RecordEditing.h"

#include <QDialog>

class DataModule;
class FieldBinder;
class QLineEdit;
class QPushButton;

/// "Kunden": the customer editor on the current row of the customer data set. One instance
/// serves the list and the import.
class CustomerEditor : public QDialog
{
    Q_OBJECT
public:
    CustomerEditor(DataModule& module, QWidget* parent = nullptr);

    /// How the editor came to the current row; decides what "Abbrechen" does with it.
    void setEditMode(recordediting::EditMode mode) { m_editMode = mode; }
    recordediting::EditMode editMode() const { return m_editMode; }

    QLineEdit* edit(const QString& field) const;
    QPushButton* okButton;     // "Übernehmen/Ändern"
    QPushButton* cancelButton; // "Abbruch"

private:
    void onOkClicked();
    void onCancelClicked();

    DataModule& m_module;
    recordediting::EditMode m_editMode = recordediting::EditMode::None;
    FieldBinder* m_binder;
};
