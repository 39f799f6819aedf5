#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
struct SealCheckResult;

/// "Datenbank prüfen...": what checking the seals of every stored test found, one line per
/// finding, or that every test is unchanged.
class SealCheckWindow : public QDialog
{
    Q_OBJECT
public:
    SealCheckWindow(const QString& databasePath, const SealCheckResult& result, QWidget* parent = nullptr);

    QLabel* verdictLabel;
    QListWidget* findingList;
    QPushButton* closeButton;
};
