/*
 * Small window whose "Anzeige Protokoll" button shows the protocol of the test currently selected
 * in WindowSelection. showProtocol loads the sheet (asking for an order number through a callback
 * when needed), re-reads the device's tests if a number was stored, and opens the preview. While
 * the preview is open, m_shown and m_preview point at the rows and the window. A page click can
 * then ask for a comment, store it, reload the sheet and swap the new rows into the open preview.
 * Both are cleared when the preview closes, so a click after that does nothing.
 */
#include "reports/ui/ProtocolWindow.h"

#include "data/DataModule.h"
#include "data/TestComment.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "protocol/ProtocolSheet.h"
#include "reports/ProtocolFileName.h"
#include "reports/ProtocolSheetRows.h"
#include "reports/ProtocolTemplate.h"
#include "reports/ui/CommentDialog.h"
#include "reports/ui/OrderNumberDialog.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "reports/ui/TestFindingsPanel.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

ProtocolWindow::ProtocolWindow(DataModule& module, WindowSelection& selection, QWidget* parent)
    : QDialog(parent)
    , m_module(module)
    , m_selection(selection)
{
    setObjectName("ProtocolWindow");
    setWindowTitle("Anzeige Protokoll");
    // No buttons in the title bar: "Beenden" closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont font("Tahoma");
    font.setPixelSize(13);
    setFont(font);
    // Fixed size with absolute button positions; there is no layout to resize.
    setFixedSize(384, 147);
    showButton = new QPushButton("Anzeige Protokoll", this);
    showButton->setObjectName("showButton");
    showButton->setGeometry(24, 52, 153, 57);
    showButton->setDefault(true);
    quitButton = new QPushButton("Beenden", this);
    quitButton->setObjectName("quitButton");
    quitButton->setGeometry(199, 52, 161, 57);
    connect(showButton, &QPushButton::clicked, this, &ProtocolWindow::showProtocol);
    connect(quitButton, &QPushButton::clicked, this, &ProtocolWindow::reject);
    // The findings panel is created once and filled anew each time the window is shown.
    m_findings = new TestFindingsPanel(module, this);
}

void ProtocolWindow::showEvent(QShowEvent* event)
{
    // Filled before the window appears, with the test selected at that moment, so each opening
    // shows the current selection.
    m_findings->showTest(m_selection.selectedTest);
    QDialog::showEvent(event);
    // Centred after the base showEvent, when the frame geometry is known; with no primary screen,
    // the window stays where it was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString ProtocolWindow::askOrderNumber()
{
    // Cancelling gives an empty string, which is what the sheet loader then receives from its
    // callback.
    return OrderNumberDialog::ask(this).value_or(QString());
}

std::shared_ptr<const ProtocolSheetRows> ProtocolWindow::readSheet(TestKey test,
                                                                   const std::function<QString()>& askOrderNumber)
{
    LoadedProtocolSheet loaded;
    if (!runShowingErrors(this, "Das Protokoll konnte nicht erzeugt werden.",
                          [&] { loaded = loadProtocolSheet(m_module.database, test, askOrderNumber); }))
        return nullptr;
    // A load can end without an exception and without a sheet; the refusal text then says why.
    if (!loaded.sheet) {
        Modal::error(this, loaded.refusal);
        return nullptr;
    }
    // Held by a shared pointer, so the preview and m_shown can own the same rows.
    return std::make_shared<const ProtocolSheetRows>(std::move(*loaded.sheet));
}

void ProtocolWindow::showProtocol()
{
    bool orderNumberStored = false;
    // The callback runs only when the loader asks for a number; the flag records whether it got a
    // non-empty one back.
    std::shared_ptr<const ProtocolSheetRows> rows = readSheet(m_selection.selectedTest, [&] {
        const QString orderNumber = askOrderNumber();
        orderNumberStored = !orderNumber.isEmpty();
        return orderNumber;
    });
    if (!rows)
        return;
    // An order number stored just now belongs in the device view's list of tests too.
    if (orderNumberStored)
        runShowingErrors(this, "Die Prüfungen des Geräts konnten nicht neu gelesen werden.", [this] {
            if (m_module.deviceTests.isOpen())
                m_module.deviceTests.refresh();
        });
    showPreview(std::move(rows));
}

void ProtocolWindow::showPreview(std::shared_ptr<const ProtocolSheetRows> rows)
{
    const ProtocolSheet& sheet = rows->sheet();
    const QString fileName = protocolFileName(sheet.header.value("PID").toString(), sheet.test.idPidInd);
    // Set before the rows are moved into the preview, so onPageClicked keeps its own reference to
    // them.
    m_shown = rows;
    ReportPreviewWindow preview(protocolTemplate(), std::move(rows), m_module.database.path(), this);
    preview.setProposedFileName(fileName);
    connect(&preview, &ReportPreviewWindow::pageClicked, this, &ProtocolWindow::onPageClicked);
    // Points at a stack object and is valid only while exec runs; it is reset straight afterwards.
    m_preview = &preview;
    Modal::exec(preview);
    m_preview = nullptr;
    m_shown.reset();
}

void ProtocolWindow::onPageClicked()
{
    // Acts only while the shown test has no comment yet, so a test never receives a second one
    // from here.
    if (!m_shown || !m_shown->sheet().header.value("PCOMMENT").toString().isEmpty())
        return;
    // The dialog is parented to the open preview, so it appears in front of it.
    QWidget* front = m_preview ? static_cast<QWidget*>(m_preview) : this;
    const TestKey test = m_shown->sheet().test;
    std::optional<QString> comment = CommentDialog::ask({}, front);
    bool stored = false;
    // A comment that could not be stored comes back as typed, until it is stored or given up.
    while (comment && !comment->isEmpty()) {
        // runShowingErrors returns true when no exception was thrown, and the loop ends even if
        // the store returned false. After an exception, the dialog asks again with the typed text.
        if (runShowingErrors(front, "Der Kommentar konnte nicht gespeichert werden.",
                             [&] { stored = storeTestComment(m_module.database, test, *comment); }))
            break;
        comment = CommentDialog::ask(*comment, front);
    }
    // A cancelled or emptied entry stores nothing and reloads nothing.
    if (!comment || comment->isEmpty())
        return;
    if (!stored)
        Modal::error(front,
                     "Die Prüfung hat inzwischen einen Kommentar oder ist gelöscht worden; der neue Kommentar "
                     "wurde nicht gespeichert.");
    // The comment the test holds now belongs in the test list and on the page at once, not at
    // the next display.
    runShowingErrors(front, "Die Prüfungen des Geräts konnten nicht neu gelesen werden.", [this] {
        if (m_module.deviceTests.isOpen())
            m_module.deviceTests.refresh();
    });
    // Reloads without asking for an order number, since the callback always answers empty. Only a
    // successful reload replaces the preview's rows and m_shown, so on failure the page keeps its
    // old content.
    if (std::shared_ptr<const ProtocolSheetRows> rows = readSheet(test, [] { return QString(); }); rows && m_preview) {
        m_shown = rows;
        m_preview->setRows(std::move(rows));
    }
}
