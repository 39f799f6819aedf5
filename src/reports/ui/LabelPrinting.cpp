/*
 * Desktop flow for test labels. It gathers the labels (one device read fresh, or the whole list),
 * tells the user when there are none, asks which label stock to print on and opens the report
 * preview. The chosen stock is stored in the program settings under a layout name.
 * rememberedLayout falls back to the A4 sheet when that name is missing or unknown.
 */
#include "reports/ui/LabelPrinting.h"

#include "data/DataModule.h"
#include "data/ProgramSettings.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "reports/LabelSheet.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QInputDialog>

#include <optional>

namespace {
const QString kLayoutKey = QStringLiteral("labels/layout");
// kLayoutChoices and kLayouts keep the same order: the index of the chosen text picks the layout.
const QStringList kLayoutChoices = {"A4-Bogen, 3 × 8 Etiketten zu 70 × 37 mm", "Rolle, Etiketten zu 62 × 29 mm"};
const LabelLayout kLayouts[] = {LabelLayout::A4Sheet, LabelLayout::Roll};

std::optional<LabelLayout> askLayout(QWidget* parent)
{
    QInputDialog ask(parent);
    ask.setObjectName("labelLayoutDialog");
    ask.setWindowTitle("Prüfetiketten");
    ask.setLabelText("Auf welche Etiketten wird gedruckt?");
    ask.setComboBoxItems(kLayoutChoices);
    ask.setComboBoxEditable(false);
    // Preselects the remembered stock; anything other than Roll preselects the first entry.
    ask.setTextValue(kLayoutChoices[labelprinting::rememberedLayout() == LabelLayout::Roll ? 1 : 0]);
    ask.setOkButtonText("OK");
    ask.setCancelButtonText("Abbrechen");
    if (Modal::exec(ask) != QDialog::Accepted)
        return std::nullopt;
    // indexOf gives -1 for text not in the list, and std::max turns that into 0, the A4 sheet.
    const LabelLayout chosen = kLayouts[std::max(0, int(kLayoutChoices.indexOf(ask.textValue())))];
    // Only a confirmed choice is stored; cancelling leaves the remembered stock unchanged.
    labelprinting::rememberLayout(chosen);
    return chosen;
}
}

namespace labelprinting {

LabelLayout rememberedLayout()
{
    return labelLayoutNamed(ProgramSettings().value(kLayoutKey).toString()).value_or(LabelLayout::A4Sheet);
}

void rememberLayout(LabelLayout layout)
{
    ProgramSettings().setValue(kLayoutKey, labelLayoutName(layout));
}

void showForDeviceList(DataModule& module, int idPid, QWidget* parent)
{
    QList<TestLabel> labels;
    // When collecting fails, the message is shown and nothing else happens.
    if (!runShowingErrors(parent, "Die Prüfetiketten konnten nicht zusammengestellt werden.", [&] {
            labels = idPid > 0 ? testLabelsOfDevice(module, idPid) : testLabelsOfDeviceList(module);
        }))
        return;
    // The note differs for one device and for the whole list, since each case has its own reason
    // for having no label.
    if (labels.isEmpty()) {
        Modal::note(parent,
                    idPid > 0 ? QStringLiteral("Das Gerät wurde noch nicht geprüft: es gibt kein Etikett.")
                              : QStringLiteral("Keines der Geräte der Liste wurde geprüft: es gibt kein Etikett."));
        return;
    }
    const std::optional<LabelLayout> layout = askLayout(parent);
    if (!layout)
        return;
    ReportPreviewWindow preview(labelSheetTemplate(*layout), std::make_shared<LabelSheetRows>(labels, *layout),
                                module.database.path(), parent);
    // A single label is named after its device, e.g. device "A12" gives "Etikett A12.pdf"; more
    // labels share one fixed name.
    preview.setProposedFileName(labels.size() == 1 ? QString("Etikett %1.pdf").arg(labels.first().deviceId)
                                                   : QStringLiteral("Pruefetiketten.pdf"));
    Modal::exec(preview);
}

}
