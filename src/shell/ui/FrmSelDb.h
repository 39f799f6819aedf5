#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

/// "Auswahl Datenbank": proposes the database file chosen last time, lets the user type, browse
/// for or create one, and remembers the confirmed choice in gdspath.txt.
class FrmSelDb : public QDialog
{
    Q_OBJECT
public:
    /// selectedPath is the program's selected database path; OK sets it, "Abbrechen" empties it.
    FrmSelDb(QString& selectedPath, const QString& databaseFolder, QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QPushButton* ButtonNew;
    QPushButton* Button1;
    QPushButton* Button2;

    /// The chooser's filter: database files of any letter case.
    static QString databaseFilter();

    void reject() override; // Escape acts like "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    void SpeedButton1Click();
    void ButtonNewClick();
    void Button1Click();
    void Button2Click();

    QString& m_selectedPath;
    QString m_databaseFolder;
};
