#pragma once

#include <QDialog>

class DataModule;
class FieldBinder;
class QLineEdit;
class QPushButton;
struct SharedValues;

/// "Kunden": the customer editor on the current row of the customer data set. One instance
/// serves the list and the import.
class CustomerEditor : public QDialog
{
    Q_OBJECT
public:
    CustomerEditor(DataModule& module, SharedValues& shared, QWidget* parent = nullptr);

    QLineEdit* edit(const QString& field) const;
    QPushButton* okButton;     // "Übernehmen/Ändern"
    QPushButton* cancelButton; // "Abbruch"

private:
    void onOkClicked();
    void onCancelClicked();

    DataModule& m_module;
    SharedValues& m_shared;
    FieldBinder* m_binder;
};
