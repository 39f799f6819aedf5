/*
 * Edits the single contractor row keyed ID_NEHMER 1 in the module's contractor data set, through
 * line edits bound by a FieldBinder. Each showing locates that row and puts it in edit state, or
 * appends it with that key when it is missing, then loads the fields and the logo. The logo button
 * reads an image file through contractorlogo::bmpFromFile into the row's N_LOGO. "Übernehmen"
 * posts the row and closes. reject cancels the row, which drops field changes and a newly chosen
 * logo together.
 */
#include "masterdata/ui/ContractorEditor.h"

#include "data/DataModule.h"
#include "gui/BoundFieldGrid.h"
#include "gui/DialogButtons.h"
#include "gui/ErrorDisplay.h"
#include "gui/FieldBinder.h"
#include "gui/Modal.h"
#include "masterdata/ContractorLogo.h"
#include "masterdata/RecordEditing.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {
// The reports print the contractor with this key.
constexpr int ContractorId = 1;
const QSize kLogoFrame(160, 120);
}

ContractorEditor::ContractorEditor(DataModule& module, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_binder(new FieldBinder(module.contractor, this))
{
    setObjectName("ContractorEditor");
    setWindowTitle("Eingabe Auftragnehmer");
    // "Übernehmen" and "Abbrechen" are the ways out; Escape counts as "Abbrechen".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* grid = new QGridLayout(this);
    BoundFieldGrid form(this, grid, *m_binder);
    form.addField("Name:", "N_NAME", 25, 0, 1), form.nextRow();
    form.addField("Vorname", "N_PRENAME", 25, 0, 1), form.nextRow();
    form.addField("Ansprechpartner:", "N_ANSPRECHP", 30, 0, 1), form.nextRow();
    form.addField("Straße:", "N_STRASSE", 30, 0, 1), form.nextRow();
    form.addField("PLZ:", "N_PLZ", 5, 0, 1), form.addField("Ort:", "N_ORT", 35, 2, 1), form.nextRow();
    form.addField("Telefon:", "N_TEL", 20, 0, 1), form.addField("Mobiltelefon:", "N_MOBIL", 20, 2, 1), form.nextRow();
    form.addField("Mailadresse:", "N_MAIL", 80), form.nextRow();
    form.addField("Web-Adresse:", "N_WEB", 150), form.nextRow();
    logoButton = BoundFieldGrid::button(this, QString(), "logoButton");
    // The button is 8 pixels larger than the 160 by 120 icon frame in each direction, leaving room
    // for its border.
    logoButton->setFixedSize(kLogoFrame + QSize(8, 8));
    logoButton->setIconSize(kLogoFrame);
    logoButton->setToolTip("Firmenlogo aus einer Bilddatei laden");
    grid->addWidget(new QLabel("Firmenlogo:", this), 0, 2, Qt::AlignRight | Qt::AlignTop);
    // The logo button spans grid rows 0 to 3 in column 3, beside the first four fields, with its
    // label in column 2 of row 0.
    grid->addWidget(logoButton, 0, 3, 4, 1);
    okButton = BoundFieldGrid::button(this, "Übernehmen", "okButton");
    cancelButton = BoundFieldGrid::button(this, "Abbrechen", "cancelButton");
    form.addButtons(okButton, cancelButton);
    resize(640, sizeHint().height());
    connect(logoButton, &QPushButton::clicked, this, &ContractorEditor::chooseLogo);
    connect(okButton, &QPushButton::clicked, this, &ContractorEditor::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ContractorEditor::reject);
    makeDefaultButton(okButton);
}

QLineEdit* ContractorEditor::edit(const QString& field) const
{
    // Looks the line edit up by the object name "Edit" followed by the field name, e.g.
    // "EditN_NAME"; findChild gives null when no such child exists.
    return findChild<QLineEdit*>("Edit" + field);
}

void ContractorEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DataSet& contractor = m_module.contractor;
    // The reports print the row keyed 1, so that is the row to edit, wherever it stands.
    runShowingErrors(this, "Der Auftragnehmer konnte nicht gelesen werden.", [&contractor] {
        contractor.first();
        if (contractor.locate("ID_NEHMER", ContractorId)) {
            contractor.edit();
        } else {
            // With no contractor row yet, a new row is appended with key 1, so "Übernehmen"
            // inserts it and "Abbrechen" drops it unposted.
            contractor.append();
            contractor.field("ID_NEHMER").setInteger(ContractorId);
        }
    });
    // The binder loads only after the row is in edit or insert state, so the fields show the row
    // that will be stored.
    m_binder->load();
    showLogo();
    edit("N_NAME")->setFocus();
}

void ContractorEditor::showLogo()
{
    DataSet& contractor = m_module.contractor;
    QPixmap logo;
    if (contractor.isOpen() && contractor.recNo() >= 0)
        logo.loadFromData(contractor.field("N_LOGO").asBytes());
    logoButton->setIcon(logo.isNull() ? QIcon()
                                      : QIcon(logo.scaled(kLogoFrame, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    logoButton->setText(logo.isNull() ? "(kein Logo)" : QString());
}

void ContractorEditor::chooseLogo()
{
    const QString path = Modal::openFileName(
        this, {"Firmenlogo laden", QString(), QString(), "Bilder (*.bmp *.BMP *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)"});
    if (path.isEmpty())
        return;
    QString reason;
    const auto bmp = contractorlogo::bmpFromFile(path, reason);
    // When the file cannot be read, nothing in the row changes, and the reason from bmpFromFile is
    // shown under the message.
    if (!bmp) {
        Modal::error(this,
                     QString("Die Datei \"%1\" enthält kein lesbares Bild; das bisherige Firmenlogo bleibt."
                             "\n\nDetails:\n%2")
                         .arg(path, reason));
        return;
    }
    runShowingErrors(this, "Das Firmenlogo konnte nicht übernommen werden.",
                     [&] { m_module.contractor.field("N_LOGO").setBytes(*bmp); });
    // The button is redrawn from the field, so it shows what N_LOGO holds even when setting the
    // bytes failed.
    showLogo();
}

void ContractorEditor::onOkClicked()
{
    // recordediting::post posts only in Edit or Insert state. When the post throws, the error is
    // shown and the dialog stays open with the row still being edited.
    if (runShowingErrors(this, "Der Auftragnehmer konnte nicht gespeichert werden.",
                         [this] { recordediting::post(m_module.contractor); }))
        accept();
}

void ContractorEditor::reject()
{
    // The stored contractor stays as it was, logo included; a new row goes away unposted.
    m_module.contractor.cancel();
    QDialog::reject();
}
