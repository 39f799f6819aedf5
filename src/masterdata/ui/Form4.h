#pragma once

#include <QDialog>

class DataModule2;
class FieldBinder;
class QLineEdit;
class QPushButton;
struct SharedValues;

/// "Kunden": the customer editor on the current row of the customer data set. One instance
/// serves the list and the import.
class Form4 : public QDialog
{
    Q_OBJECT
public:
    Form4(DataModule2& module, SharedValues& shared, QWidget* parent = nullptr);

    QLineEdit* edit(const QString& field) const;
    QPushButton* ButtonOk;     // "Übernehmen/Ändern"
    QPushButton* ButtonCancel; // "Abbruch"

private:
    void ButtonOkClick();
    void ButtonCancelClick();

    DataModule2& m_module;
    SharedValues& m_shared;
    FieldBinder* m_binder;
};
