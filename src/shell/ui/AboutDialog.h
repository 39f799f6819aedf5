#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

/// "Über QX Protokollsoftware": the program's version, the version of the database engine in use
/// and the path of the database the program works on.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    /// engineVersion and databasePath are empty while no database is connected.
    AboutDialog(const QString& engineVersion, const QString& databasePath, QWidget* parent = nullptr);

    QLabel* versionLabel;
    QLabel* engineLabel;
    QLabel* databaseLabel;
    QPushButton* okButton;
};
