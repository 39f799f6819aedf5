#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

/// "Einlesen Daten": the import's progress window, and in its second use the closing message.
class ImportProgressWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ImportProgressWindow(QWidget* parent = nullptr);

    /// Turns the window into the closing message: text instead of the count, "Beenden" instead
    /// of the bar.
    void showAsFinalMessage(const QString& text);
    /// A line under the count saying why the run waits or ended (a format that is not read).
    void showNote(const QString& text);

    QLabel* countCaption;
    QLabel* countLabel;
    QProgressBar* progressBar;
    QLabel* noteLabel;
    QPushButton* closeButton; // "Beenden"

private:
    void fitToText();
};
