#include "protocol/ui/ProtocolWindow.h"

#include "data/DataModule.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "gui/WindowSelection.h"
#include "masterdata/ui/CommentDialog.h"
#include "masterdata/ui/OrderNumberDialog.h"
#include "protocol/ProtocolSheet.h"
#include "reports/ProtocolFileName.h"
#include "reports/ProtocolTemplate.h"
#include "reports/ProtocolSheetRows.h"
#include "reports/ui/ReportPreviewWindow.h"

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
}

void ProtocolWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString ProtocolWindow::askOrderNumber()
{
    return OrderNumberDialog::ask(m_selection, this);
}

std::shared_ptr<const ProtocolSheetRows> ProtocolWindow::readSheet(TestKey test,
                                                                   const std::function<QString()>& askOrderNumber)
{
    LoadedProtocolSheet loaded;
    if (!runShowingErrors(this, "Das Protokoll konnte nicht erzeugt werden.", [&] {
            loaded = loadProtocolSheet(m_module.database, test, askOrderNumber);
        }))
        return nullptr;
    if (!loaded.sheet) {
        Modal::error(this, loaded.refusal);
        return nullptr;
    }
    return std::make_shared<const ProtocolSheetRows>(std::move(*loaded.sheet));
}

void ProtocolWindow::showProtocol()
{
    bool orderNumberStored = false;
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
    m_shown = rows;
    ReportPreviewWindow preview(protocolTemplate(), std::move(rows), m_module.database.path(), this);
    preview.setProposedFileName(fileName);
    connect(&preview, &ReportPreviewWindow::pageClicked, this, &ProtocolWindow::onPageClicked);
    m_preview = &preview;
    Modal::exec(preview);
    m_preview = nullptr;
    m_shown.reset();
}

void ProtocolWindow::onPageClicked()
{
    if (!m_shown || !m_shown->sheet().header.value("PCOMMENT").toString().isEmpty())
        return;
    const TestKey test = m_shown->sheet().test;
    DataSet& tests = m_module.deviceTests;
    // The comment dialog writes into the current row of the device view's tests.
    const int row = tests.isOpen() ? tests.findRow({"ID_PID", "ID_PIDIND"}, {test.idPid, test.idPidInd},
                                                   LocateIndex::Match::Last)
                                   : -1;
    if (row < 0)
        return;
    tests.moveTo(row);
    CommentDialog dialog(m_module, m_preview);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return;
    // The new comment belongs on the page now, not at the next display.
    if (std::shared_ptr<const ProtocolSheetRows> rows = readSheet(test, [] { return QString(); }); rows && m_preview) {
        m_shown = rows;
        m_preview->setRows(std::move(rows));
    }
}
