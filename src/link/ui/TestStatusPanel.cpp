/*
 * Shows one remote test in a dialog with two shapes: a narrow coloured strip while it runs and,
 * once finished, a result view with header labels and a grid of protocol lines. The RemoteTestUi
 * overrides are the entry points: showRunning resets to the strip and disables every action,
 * showStrip updates the strip, showMessage raises message boxes and showResult copies the result,
 * fills the view and enables storing and export when it has lines. m_unsaved marks a result
 * neither stored nor exported, and done asks before dropping it. Storing needs a signed-in
 * inspector and enables the label print; export writes the kept record to a folder.
 */
#include "link/ui/TestStatusPanel.h"

#include "data/DataModule.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "link/LiveTestStore.h"
#include "link/RecordExport.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The measurement names are the longest texts; all six columns fit the window's width.
constexpr int ColumnWidths[] = {110, 190, 110, 100, 90, 110};
const QColor kLime(0, 255, 0);
const QColor kCream(255, 251, 240);
// Six headers, matching the six widths below and the six ProtocolRow fields showResult puts in
// each row.
const QStringList kColumns = {"Prüfschritt", "Messung", "Messwert", "M-Zusatz", "M-Zusatz1", "Grenzwert"};
const QString kDiscardQuestion = QStringLiteral("Die Prüfung ist nicht gespeichert. Verwerfen?");

// The palette's Window colour is only painted when auto-fill is on, hence the second call.
void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* valueLabel(QWidget* owner, const char* name)
{
    auto* label = new QLabel(owner);
    label->setObjectName(name);
    // Values can be selected and copied but not edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
}

TestStatusPanel::TestStatusPanel(DataModule& module, WindowSelection& selection, std::function<void()> signIn,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_module(module)
    , m_selection(selection)
    , m_signIn(std::move(signIn))
    , m_exportFolder(recordexport::defaultFolder())
{
    setObjectName("TestStatusPanel");
    setWindowTitle("Status Prüfung");
    setWindowModality(Qt::ApplicationModal);

    strip = new QLabel(this);
    strip->setObjectName("strip");
    // The strip keeps a fixed height and a bold font one and a half times the default size.
    strip->setFixedHeight(41);
    strip->setAlignment(Qt::AlignCenter);
    QFont bold = strip->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    strip->setFont(bold);
    strip->setAutoFillBackground(true);

    closeButton = new QPushButton("Beenden", this);
    closeButton->setObjectName("closeButton");
    storeButton = new QPushButton("Daten speichern", this);
    storeButton->setObjectName("storeButton");
    // Storing and export wait for a result; the label button also stays hidden until
    // setLabelPrinter supplies a printer.
    storeButton->setEnabled(false);
    exportButton = new QPushButton("Daten in Datei", this);
    exportButton->setObjectName("exportButton");
    exportButton->setEnabled(false);
    labelButton = new QPushButton("Etikett drucken...", this);
    labelButton->setObjectName("labelButton");
    labelButton->setEnabled(false);
    labelButton->setVisible(false);
    exportLabel = valueLabel(this, "exportLabel");
    exportLabel->setWordWrap(true);
    // Enter must never close the window over a finished test: only "Daten speichern", while it
    // can store, is the default; a button that has the focus does not take over Enter.
    for (QPushButton* button : {closeButton, storeButton, exportButton, labelButton})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(closeButton);
    buttons->addWidget(exportLabel, 1);
    buttons->addWidget(storeButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(labelButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(strip);
    // The result view takes the spare height; while it is hidden, the stretch below keeps the
    // buttons at the bottom.
    column->addWidget(buildResultView(), 1);
    column->addStretch();
    column->addLayout(buttons);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(storeButton, &QPushButton::clicked, this, &TestStatusPanel::storeTest);
    connect(exportButton, &QPushButton::clicked, this, &TestStatusPanel::exportRecord);
    connect(labelButton, &QPushButton::clicked, this, &TestStatusPanel::printLabel);
    resultView->hide();
    // Starts in the running shape, 762 by 146; a result grows it to 640 high.
    resize(Width, RunningHeight);
}

QWidget* TestStatusPanel::buildResultView()
{
    resultView = new QWidget(this);
    resultView->setObjectName("resultView");
    setBackground(resultView, kCream);
    auto* column = new QVBoxLayout(resultView);
    auto* grid = new QGridLayout;
    int row = 0;
    // Each call puts a caption in column 0 and a selectable value label in column 1 of the next
    // row, and stores that label in the member passed by reference.
    const auto add = [&](const QString& caption, QLabel*& label, const char* name) {
        grid->addWidget(new QLabel(caption, resultView), row, 0);
        label = valueLabel(resultView, name);
        grid->addWidget(label, row++, 1, Qt::AlignLeft);
    };
    add("Geräte-ID:", deviceIdLabel, "deviceIdLabel");
    add("Gerätebezeichnung:", designationLabel, "designationLabel");
    add("Prüfer:", inspectorLabel, "inspectorLabel");
    add("Prüfdatum:", dateLabel, "dateLabel");
    add("Seriennummer(Prüftgerät):", serialLabel, "serialLabel");
    add("Prüfergebnis:", resultLabel, "resultLabel");
    QFont bold = resultLabel->font();
    bold.setBold(true);
    resultLabel->setFont(bold);
    // Auto-fill lets showResult colour this label's background; the margins pad the text inside
    // the colour.
    resultLabel->setAutoFillBackground(true);
    resultLabel->setContentsMargins(6, 1, 6, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    lineGrid = new QTableWidget(0, int(kColumns.size()), resultView);
    lineGrid->setObjectName("lineGrid");
    lineGrid->setHorizontalHeaderLabels(kColumns);
    lineGrid->verticalHeader()->hide();
    lineGrid->verticalHeader()->setDefaultSectionSize(20);
    lineGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < lineGrid->columnCount(); ++c)
        lineGrid->setColumnWidth(c, ColumnWidths[c]);
    // The last column takes whatever width is left.
    lineGrid->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(lineGrid, 1);
    return resultView;
}

void TestStatusPanel::showRunning()
{
    // Each test starts with the narrow strip; the previous result stays below, out of sight.
    resultView->hide();
    strip->show();
    strip->setEnabled(true);
    exportLabel->clear();
    // The buttons act on the result shown last; during a new test they would store or write the
    // previous one as if it were this.
    storeButton->setEnabled(false);
    // showResult may have made it the default; left so, Enter would still trigger a disabled
    // button's role.
    storeButton->setDefault(false);
    exportButton->setEnabled(false);
    labelButton->setEnabled(false);
    // A running test has nothing to lose, so closing now asks nothing.
    m_unsaved = false;
    resize(Width, RunningHeight);
    show();
    raise();
    activateWindow();
}

void TestStatusPanel::showStrip(const TestStrip& shown)
{
    strip->setText(shown.text);
    QPalette palette = strip->palette();
    switch (shown.colour) {
    case TestStrip::Colour::Lime:
        palette.setColor(QPalette::Window, kLime);
        break;
    case TestStrip::Colour::Red:
        palette.setColor(QPalette::Window, Qt::red);
        break;
    case TestStrip::Colour::Window:
        // The panel's own window colour, so the strip looks uncoloured.
        palette.setColor(QPalette::Window, this->palette().color(QPalette::Window));
        break;
    }
    strip->setPalette(palette);
    // repaint() paints at once instead of queueing an update.
    strip->repaint();
}

QWidget* TestStatusPanel::messageParent()
{
    // A box is parented to the panel only while it is visible, otherwise to the panel's parent.
    return isVisible() ? this : parentWidget();
}

void TestStatusPanel::showMessage(Severity severity, const QString& text, const QString& details)
{
    // For example "A\r\nB" becomes "A\n\nB", so a CR LF pair shows as an empty line between the
    // two.
    QString shown = text;
    shown.replace(u'\r', u'\n'); // the tester's texts break lines both ways
    switch (severity) {
    case Severity::Error:
        Modal::error(messageParent(), shown, details);
        break;
    case Severity::Warning:
        Modal::message(messageParent(), {QMessageBox::Warning, "Warnung", shown, QMessageBox::Ok, details});
        break;
    case Severity::Note:
        Modal::message(messageParent(), {QMessageBox::Information, "Hinweis", shown, QMessageBox::Ok, details});
        break;
    }
}

void TestStatusPanel::showResult(const LiveTestResult& result)
{
    // Storing, export and label printing all act on this copy.
    m_result = result;
    const TesterRecord& record = result.record;
    strip->hide();
    strip->setEnabled(false);
    resultView->show();
    resize(Width, ResultHeight);
    // Closed while the test ran, the window comes back with the result.
    show();
    raise();

    deviceIdLabel->setText(record.pid());
    designationLabel->setText(record.device_name());
    inspectorLabel->setText(record.tester());
    dateLabel->setText(formatTestDate(record.test_date()));
    serialLabel->setText(record.instrument_serial());
    const bool passed = record.passed();
    resultLabel->setText(passed ? "Prüfung OK." : "Prüfung nicht OK!");
    // Green background for a pass, red for a fail.
    setBackground(resultLabel, passed ? kLime : QColor(Qt::red));

    // Exactly this test's lines: rows of a longer earlier test would read as part of this one.
    lineGrid->setRowCount(int(result.rows.size()));
    for (int r = 0; r < lineGrid->rowCount(); ++r) {
        const ProtocolRow& line = result.rows[size_t(r)];
        const QString texts[] = {line.PSTEP, line.PRMESS, line.PRMWERT, line.PRZUSATZ, line.PRZUSATZ1, line.PRGWERT};
        // Six matches the texts array and the grid's column count.
        for (int c = 0; c < 6; ++c)
            lineGrid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    // A result without lines can be neither stored nor exported, and closing it asks nothing.
    const bool hasLines = !result.rows.empty();
    storeButton->setEnabled(hasLines);
    exportButton->setEnabled(hasLines);
    // As the default button, "Daten speichern" takes Enter; with the focus on it, Enter stores
    // rather than closes.
    storeButton->setDefault(hasLines);
    if (hasLines)
        storeButton->setFocus();
    m_unsaved = hasLines;
}

void TestStatusPanel::storeTest()
{
    // A test needs its inspector: stored without one it would be missing from its protocol.
    if (m_selection.signedInInspectorId == 0 && m_signIn)
        m_signIn();
    if (m_selection.signedInInspectorId == 0)
        return;
    // stored stays 0 when the store fails inside runShowingErrors or reports nothing stored; the
    // buttons then stay as they were, so the user can try again.
    int stored = 0;
    runShowingErrors(this, "Die Prüfung konnte nicht gespeichert werden.", [&] {
        stored = storeLiveTest(m_module, m_result, {m_selection.signedInInspectorId, m_selection.signedInInspectorKey});
        // The device view below shows the device's tests; the new one belongs there too.
        if (m_module.deviceTests.isOpen())
            m_module.deviceTests.refresh();
        // The device view and the list show the device's last and next test from the list. A
        // filtered list may no longer hold the device: it is read again when the view closes.
        if (m_module.deviceList.isOpen() && m_module.deviceList.paramNames().isEmpty())
            m_module.reloadDeviceList();
    });
    if (stored == 0)
        return;
    storeButton->setEnabled(false);
    storeButton->setDefault(false);
    m_unsaved = false;
    inspectorLabel->setText(m_result.record.tester());
    // The label can be printed only after a successful store.
    labelButton->setEnabled(true);
}

void TestStatusPanel::setLabelPrinter(LabelPrinter print)
{
    m_printLabel = std::move(print);
    // An empty function hides the button.
    labelButton->setVisible(bool(m_printLabel));
}

void TestStatusPanel::printLabel()
{
    // Checks the button's state too, so a call before the test is stored prints nothing.
    if (m_printLabel && labelButton->isEnabled())
        m_printLabel(this, m_result.deviceKey);
}

void TestStatusPanel::exportRecord()
{
    // The folder is recordexport's default unless setExportFolder changed it.
    const recordexport::Outcome outcome = recordexport::write(m_result.record, m_exportFolder);
    if (!outcome.written()) {
        Modal::error(this, outcome.error);
        return;
    }
    // After a write, closing no longer asks, even though the test may still be stored while the
    // panel is open.
    exportButton->setEnabled(false);
    exportLabel->setText(outcome.description());
    m_unsaved = false;
}

void TestStatusPanel::done(int result)
{
    // A hidden panel closes without the question; the question's default button is No.
    if (m_unsaved && isVisible()) {
        const QMessageBox::StandardButton answer = Modal::message(this,
                                                                  {QMessageBox::Question,
                                                                   "Warnung",
                                                                   kDiscardQuestion,
                                                                   QMessageBox::Yes | QMessageBox::No,
                                                                   {},
                                                                   QMessageBox::No});
        // No, or closing the box without Yes, keeps the panel open with its result.
        if (answer != QMessageBox::Yes)
            return;
    }
    // Cleared only once closing goes ahead; the next showResult enables storing again.
    m_unsaved = false;
    storeButton->setEnabled(false);
    storeButton->setDefault(false);
    QDialog::done(result);
}
