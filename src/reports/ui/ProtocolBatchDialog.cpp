/*
 * Dialog and driver for saving, as PDF, the last-test protocol of every listed device.
 * runOverDeviceList counts the rows and shows the dialog with the folder offered. On "Speichern"
 * it remembers the chosen folder, runs ProtocolBatch with a progress window, and ends with a
 * summary whose details list the refused devices. accept is overridden so the dialog cannot close
 * on a folder that does not exist. A failure partway through closes the progress window and
 * reports how far the batch got, taken from batch.result().
 */
#include "reports/ui/ProtocolBatchDialog.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/ExportFolder.h"
#include "gui/Modal.h"
#include "reports/ui/WindowProtocolBatchUi.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ProtocolBatchDialog::ProtocolBatchDialog(const QString& folder, int devices, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("ProtocolBatchDialog");
    setWindowTitle("PDF-Protokolle");
    auto* intro = new QLabel(
        QString("Das Protokoll der letzten Prüfung jedes Geräts der Liste (%1 Geräte) als PDF speichern.").arg(devices),
        this);
    folderEdit = new QLineEdit(folder, this);
    folderEdit->setObjectName("folderEdit");
    folderEdit->setMinimumWidth(320);
    chooseButton = new QPushButton("Auswählen...", this);
    chooseButton->setObjectName("chooseButton");
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel("Ordner:", this));
    folderRow->addWidget(folderEdit, 1);
    folderRow->addWidget(chooseButton);
    // Per-device output is the default. Both radio buttons share this parent, so Qt makes them
    // mutually exclusive, and output() needs to read only oneFileButton.
    perDeviceButton = new QRadioButton("Eine PDF-Datei je Gerät (Protokoll_<Geräte-ID>_<Prüfung>.pdf)", this);
    perDeviceButton->setObjectName("perDeviceButton");
    perDeviceButton->setChecked(true);
    oneFileButton
        = new QRadioButton(QString("Alle Protokolle in einer PDF-Datei (%1)").arg(ProtocolBatch::kOneFileName), this);
    oneFileButton->setObjectName("oneFileButton");
    const DialogButtons buttons = makeDialogButtons(this, "Speichern");
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(folderRow);
    layout->addWidget(perDeviceButton);
    layout->addWidget(oneFileButton);
    layout->addLayout(buttons.row);
    connect(chooseButton, &QPushButton::clicked, this, &ProtocolBatchDialog::chooseFolder);
    connect(okButton, &QPushButton::clicked, this, &ProtocolBatchDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &ProtocolBatchDialog::reject);
    // Makes Enter trigger "Speichern", which runs the folder check in accept.
    makeDefaultButton(okButton);
}

QString ProtocolBatchDialog::folder() const
{
    // Trimmed so that blanks around a typed path do not defeat the check; the same trimmed value
    // is checked, remembered and used for the run.
    return folderEdit->text().trimmed();
}

ProtocolBatch::Output ProtocolBatchDialog::output() const
{
    return oneFileButton->isChecked() ? ProtocolBatch::Output::OneFile : ProtocolBatch::Output::FilePerDevice;
}

void ProtocolBatchDialog::chooseFolder()
{
    const QString chosen = exportfolder::choose(this, {"Ordner für die PDF-Protokolle", folder(), QString(), QString()},
                                                Modal::folderName);
    if (!chosen.isEmpty())
        folderEdit->setText(QDir::toNativeSeparators(chosen));
}

void ProtocolBatchDialog::accept()
{
    // Either failing condition keeps the dialog open, and the message quotes the folder as
    // entered.
    if (folder().isEmpty() || !QFileInfo(folder()).isDir()) {
        Modal::error(
            this,
            QString("Der Ordner \"%1\" existiert nicht; bitte wählen Sie einen vorhandenen Ordner.").arg(folder()));
        return;
    }
    QDialog::accept();
}

void ProtocolBatchDialog::runOverDeviceList(DataModule& module, QString& folder, QWidget* parent)
{
    int devices = 0;
    // When the list cannot be read, the error is shown and the dialog never opens.
    if (!runShowingErrors(parent, "Die Geräteliste konnte nicht gelesen werden.",
                          [&] { devices = module.deviceList.recordCount(); }))
        return;
    ProtocolBatchDialog dialog(folder, devices, parent);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return;
    // folder is passed by reference, so the caller gets the chosen folder back and can offer it
    // next time.
    folder = dialog.folder();
    exportfolder::remember(folder);

    ProtocolBatchResult result;
    {
        // ui and batch live only inside this block, so both are destroyed before the closing
        // message appears.
        WindowProtocolBatchUi ui(parent);
        ProtocolBatch batch(module, ui);
        try {
            result = batch.run(folder, dialog.output());
        } catch (const DatabaseError& e) {
            ui.close();
            showError(parent,
                      QString("Die PDF-Protokolle wurden nicht alle gespeichert (%1).").arg(batch.result().summary()),
                      e);
            return;
        } catch (const std::exception& e) {
            // The sentence names the file; the files written before it stay.
            ui.close();
            Modal::error(parent,
                         QString("%1 Bis dahin: %2.").arg(QString::fromUtf8(e.what()), batch.result().summary()));
            return;
        }
    }
    // The refused entries go, one per line, into the message's details.
    Modal::message(parent,
                   {QMessageBox::Information, "PDF-Protokolle", result.summary() + ".", QMessageBox::Ok,
                    result.refused.join(u'\n')});
}
