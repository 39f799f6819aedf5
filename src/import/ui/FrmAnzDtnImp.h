#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

/// "Einlesen Daten": the import's progress window, and in its second use the closing message.
class FrmAnzDtnImp : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAnzDtnImp(QWidget* parent = nullptr);

    /// Turns the window into the closing message: text instead of the count, "Beenden" instead
    /// of the bar.
    void showAsFinalMessage(const QString& text);

    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QPushButton* Button1; // "Beenden"
};
