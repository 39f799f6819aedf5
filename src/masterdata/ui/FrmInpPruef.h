#pragma once

#include <QDialog>

class DataModule2;
class FieldBinder;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct SharedValues;

/// "Eingabe Prüfer": the tester editor on the current row of the tester data set. The salutation
/// box offers the salutations of all testers and is written by the editor itself.
class FrmInpPruef : public QDialog
{
    Q_OBJECT
public:
    FrmInpPruef(DataModule2& module, SharedValues& shared, QWidget* parent = nullptr);

    QLineEdit* edit(const QString& field) const;
    QComboBox* ComboAnrede;
    QDateEdit* DateAusbildung;
    QPushButton* ButtonOk;     // "Übernehmen"
    QPushButton* ButtonCancel; // "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void ButtonOkClick();
    void ButtonCancelClick();

    DataModule2& m_module;
    SharedValues& m_shared;
    FieldBinder* m_binder;
};
