#pragma once

#include "reports/ProtocolBatch.h"

#include <QDialog>

class DataModule;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "PDF-Protokolle": where the protocols of the listed devices go, a file per device or all in
/// one, and the run itself with its progress window and closing line.
class ProtocolBatchDialog : public QDialog
{
    Q_OBJECT
public:
    ProtocolBatchDialog(const QString& folder, int devices, QWidget* parent = nullptr);

    /// The dialog, then the run over the device list as it is filtered. folder is the one offered
    /// and afterwards the one chosen.
    static void runOverDeviceList(DataModule& module, QString& folder, QWidget* parent);

    QString folder() const;
    ProtocolBatch::Output output() const;
    /// "Speichern": only with a folder that exists.
    void accept() override;

    QLineEdit* folderEdit;
    QPushButton* chooseButton; // "Auswählen..."
    QRadioButton* perDeviceButton;
    QRadioButton* oneFileButton;
    QPushButton* okButton;     // "Speichern"
    QPushButton* cancelButton; // "Abbrechen"

private:
    void chooseFolder();
};
