#pragma once

#include "masterdata/RecordEditing.h"

#include <QDialog>

class DataModule;
class FieldBinder;
class QLineEdit;
class QPushButton;

/// "Kunden": the customer editor. It works on the row that was current when its mode was set,
/// found again by its ID, even when the list moves meanwhile. One instance serves the list and
/// the import.
class CustomerEditor : public QDialog
{
    Q_OBJECT
public:
    CustomerEditor(DataModule& module, QWidget* parent = nullptr);

    /// Takes the current row as the editor's row, and how the editor came to it; the mode decides
    /// what "Abbruch" does with the row.
    void setEditMode(recordediting::EditMode mode);
    recordediting::EditMode editMode() const { return m_editMode; }

    QLineEdit* edit(const QString& field) const;
    QPushButton* okButton;     // "Übernehmen/Ändern"
    QPushButton* cancelButton; // "Abbruch"

    /// "Abbruch"; Escape and the close box come here too.
    void reject() override;

private:
    void onOkClicked();

    DataModule& m_module;
    recordediting::EditMode m_editMode = recordediting::EditMode::None;
    FieldBinder* m_binder;
};
