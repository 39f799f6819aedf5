#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

/// "Auswahl Datenbank": proposes the database file chosen last time, lets the user type, browse
/// for or create one, and remembers the confirmed choice in gdspath.txt.
class DatabaseSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    /// selectedPath is the program's selected database path; OK sets it, "Abbrechen" empties it.
    DatabaseSelectionDialog(QString& selectedPath, const QString& databaseFolder, QWidget* parent = nullptr);

    QLineEdit* pathEdit;
    QToolButton* browseButton;
    QPushButton* newButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

    /// The chooser's filter: database files of any letter case.
    static QString databaseFilter();

    void reject() override; // Escape acts like "Abbrechen"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void proposeRememberedDatabase();
    void onBrowseClicked();
    void onNewClicked();
    void onOkClicked();
    void onCancelClicked();

    QString& m_selectedPath;
    QString m_databaseFolder;
};
