// The import with the program's windows: the editors it opens for new rows, the progress window
// and its messages, over a real database file.
#include "import/ImportFolder.h"
#include "import/ImportRun.h"
#include "import/ui/ImportProgressWindow.h"
#include "import/ui/WindowImportUi.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/InspectorEditor.h"
#include "masterdata/ui/WindowRecordEditors.h"
#include "support/DatFileBuilder.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"
#include "support/TesterRecords.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

// Each test slot gets a fresh database from init, which cleanup releases again. m_answers holds
// the scripted answers to the modal windows the import opens, queued in the order those windows
// are expected to come up.
class TestImportWindows : public QObject, private ModuleFixture
{
    Q_OBJECT

    std::unique_ptr<ModalAnswers> m_answers;

    // Groups the three record editors bound to one module with the WindowRecordEditors that shows
    // them and the import UI. Each import run in these tests gets its own Windows.
    struct Windows
    {
        // editors takes the three editors declared above it. The member declaration order makes
        // sure they are built first, so moving editors above them would hand it objects that are
        // not yet constructed.
        explicit Windows(DataModule& module)
            : customer(module)
            , deviceType(module)
            , inspector(module)
            , editors(customer, deviceType, inspector)
        { }
        CustomerEditor customer;
        DeviceTypeEditor deviceType;
        InspectorEditor inspector;
        WindowRecordEditors editors;
        WindowImportUi ui;
    };

    QString writeFile(const DatFileBuilder& file)
    {
        const QString path = QDir(m_db->folder()).filePath("tester.DAT");
        // A failed write stops the whole test program through qFatal, not only the current slot.
        if (!file.writeTo(path))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void init()
    {
        // Customer '123' and inspector 'MM' already exist, so records naming them resolve without
        // an editor. Any other customer number or inspector name brings one up.
        createDatabase(
            {"INSERT INTO T_ADRESSEN (ID, ID_KUNDE, KUNDENNR, NACHNAME) VALUES (10001, 10001, '123', 'Kunde')",
             "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (1, 'MM', 'Mustermann')"});
        activate();
        // A new ModalAnswers for every slot, so answers left over from one test are never consumed
        // by the next.
        m_answers = std::make_unique<ModalAnswers>();
    }
    void cleanup()
    {
        m_answers.reset();
        release();
    }

    // Escape in the editor of a customer that the second record needs: that record is not
    // stored, a warning names it and what is missing, and "Ja" goes on with the third.
    void escapeInAnEditorFailsOnlyItsRecord()
    {
        Windows windows(*m_module);
        // G1 and G3 name the existing customer 123, and only G2 names the unknown 456. So the
        // second record is the only one that opens the customer editor.
        m_answers->chooseFile(
            writeFile(DatFileBuilder().add({testerRecord("G1", "", "123", "MM"), testerRecord("G2", "", "456", "MM"),
                                            testerRecord("G3", "", "123", "MM")})));
        // The first modal must be this module's customer editor, titled with the record's position
        // and device ID and prefilled with the record's number. Escape after typing a name
        // abandons the row even with partial input.
        m_answers->handleDialog([&](QDialog& dialog) {
            QCOMPARE(&dialog, &windows.customer);
            QCOMPARE(dialog.windowTitle(), "Datensatz 2 von 3, Geräte-ID G2: neuer Kunde 456");
            QCOMPARE(windows.customer.edit("KUNDENNR")->text(), "456");
            typeText(windows.customer.edit("NACHNAME"), "Halb");
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // Yes answers the warning about record 2 and lets the import go on with record 3.
        m_answers->answerMessage(QMessageBox::Yes);
        // The last modal is the progress window showing its closing count. The double space is
        // part of the caption as the window writes it. Clicking close lets run() return.
        m_answers->handleDialog([&](QDialog& dialog) {
            auto& final = static_cast<ImportProgressWindow&>(dialog);
            QCOMPARE(final.countCaption->text(), "Es wurden 2  Datensätze importiert, 1 übersprungen");
            final.closeButton->click();
        });
        const ImportResult result = ImportRun(*m_module, windows.editors, windows.ui).run();
        QCOMPARE(result.failedRecords, 1);
        // Once the run is over, the editor's title falls back to its plain caption, so the
        // record-specific title does not linger.
        QCOMPARE(windows.customer.windowTitle(), "Kunden");
        // allUsed fails if a scripted answer was never consumed, and unexpected names the windows
        // that came up with no answer queued.
        QVERIFY2(m_answers->allUsed(), qPrintable(m_answers->unexpected().join(", ")));
        QCOMPARE(m_answers->messages().size(), 1);
        const Modal::Message& warning = m_answers->messages().first();
        QCOMPARE(warning.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(warning.text.startsWith("Datensatz 2 (Geräte-ID „G2“) wurde nicht gespeichert: der Kunde „456“ fehlt"),
                 qPrintable(warning.text));
        // Only G1 and G3 are stored, in the order of their tests.
        QCOMPARE(committed("SELECT d.PID FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID ORDER BY p.ID"),
                 (QStringList{"G1", "G3"}));
        // Still one customer: the half-typed customer 456 was discarded on Escape.
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_ADRESSEN"), QStringList{"1"});
    }

    // Escape in the inspector editor skips the record, but the customer and device type the
    // user completed for it with "Übernehmen" stay: the next record naming them finds them, and
    // only the inspector is asked for again.
    void escapeInTheInspectorEditorKeepsTheConfirmedRows()
    {
        Windows windows(*m_module);
        // Both records name the unknown customer 456, device type SÄGE and inspector NEU.
        m_answers->chooseFile(writeFile(DatFileBuilder().add(
            {testerRecord("G1", "SÄGE", "456", "NEU"), testerRecord("G2", "SÄGE", "456", "NEU")})));
        // Collects the title of each editor in the order the editors appear.
        QStringList shown;
        m_answers->handleDialog([&](QDialog& dialog) {
            shown << dialog.windowTitle();
            typeText(windows.customer.edit("NACHNAME"), "Holzwurm");
            windows.customer.okButton->click();
        });
        m_answers->handleDialog([&](QDialog& dialog) {
            shown << dialog.windowTitle();
            windows.deviceType.okButton->click();
        });
        // The inspector editor for record 1 is left with Escape, after the customer and device
        // type were confirmed.
        m_answers->handleDialog([&](QDialog& dialog) {
            shown << dialog.windowTitle();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        m_answers->answerMessage(QMessageBox::Yes);
        // For record 2 only the inspector editor comes up; customer and device type are found.
        m_answers->handleDialog([&](QDialog& dialog) {
            shown << dialog.windowTitle();
            typeText(windows.inspector.edit("NACHNAME"), "Neumann");
            windows.inspector.okButton->click();
        });
        QString closing;
        m_answers->handleDialog([&](QDialog& dialog) {
            closing = static_cast<ImportProgressWindow&>(dialog).countCaption->text();
            dialog.accept();
        });
        ImportRun(*m_module, windows.editors, windows.ui).run();
        QVERIFY2(m_answers->allUsed(), qPrintable(m_answers->unexpected().join(", ")));
        // Four editors in all, and only the last of them belongs to record 2.
        QCOMPARE(shown,
                 (QStringList{"Datensatz 1 von 2, Geräte-ID G1: neuer Kunde 456",
                              "Datensatz 1 von 2, Geräte-ID G1: neuer Gerätetyp SÄGE",
                              "Datensatz 1 von 2, Geräte-ID G1: neuer Prüfer NEU",
                              "Datensatz 2 von 2, Geräte-ID G2: neuer Prüfer NEU"}));
        QCOMPARE(closing, "Es wurden 1  Datensätze importiert, 1 übersprungen");
        // G2 is joined to customer Holzwurm, the name typed while handling record 1.
        QCOMPARE(committed("SELECT d.PID || ' ' || a.NACHNAME || ' ' || t.GERAETEBEZ FROM T_PDATEN p"
                           " JOIN T_DATEN d ON d.ID_PID = p.ID_PID JOIN T_ADRESSEN a ON a.ID_KUNDE = d.ID_KUNDE"
                           " JOIN T_DEVICE t ON t.ID = d.ID_DEV"),
                 QStringList{"G2 Holzwurm SÄGE"});
        // Two customers and a single SÄGE type show that record 2 reused the rows confirmed for
        // record 1 rather than creating duplicates. RDB$DATABASE is Firebird's one-row table, used
        // here to get both counts in one row.
        QCOMPARE(m_db->column("SELECT (SELECT COUNT(*) FROM T_ADRESSEN) || ' ' || (SELECT COUNT(*) FROM T_DEVICE"
                              " WHERE GERAETEBEZ = 'SÄGE') FROM RDB$DATABASE"),
                 QStringList{"2 1"});
    }

    // A message of several lines, in the progress window or as the closing message, shows whole:
    // the window grows to the height its wrapped lines need.
    void longMessagesShowWhole_data()
    {
        // Chooses which label receives the text: countCaption for the closing message, noteLabel
        // otherwise.
        QTest::addColumn<bool>("closing");
        QTest::newRow("note while waiting") << false;
        QTest::newRow("closing message") << true;
    }
    void longMessagesShowWhole()
    {
        QFETCH(bool, closing);
        ImportProgressWindow window;
        window.countLabel->setText("12");
        window.show();
        // Waits for the window to be exposed so that the label sizes measured below come from a
        // real layout.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Two of the import's messages joined by a blank line give a text of several lines.
        const QString text = ImportRun::busyMessage + "\n\n" + ImportRun::fileChangedMessage;
        if (closing)
            window.showAsFinalMessage(text);
        else
            window.showNote(text);
        QLabel* label = closing ? window.countCaption : window.noteLabel;
        // QTRY_VERIFY polls, because the label may only become visible after pending events are
        // processed.
        QTRY_VERIFY(label->isVisible());
        // The label must be at least as tall as its wrapped text needs at its current width. On
        // failure, both heights are printed.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QString("%1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        QVERIFY(label->wordWrap());
        // Even after growing, the window must still end within the screen's available area.
        QVERIFY(window.geometry().bottom() <= window.screen()->availableGeometry().bottom());
    }

    // A format the import does not read: the progress window stays with the count and says so.
    void olderFormatSaysSoInTheProgressWindow()
    {
        Windows windows(*m_module);
        // A hand-made file of 4 + 508 = 512 bytes instead of one built from tester records.
        m_answers->chooseFile(
            writeFile(DatFileBuilder().addBytes(QByteArray::fromHex("00000006") + QByteArray(508, 0))));
        // No dialog is scripted, and run() returns with the progress window still showing.
        ImportRun(*m_module, windows.editors, windows.ui).run();
        ImportProgressWindow* progress = windows.ui.progressWindow();
        QVERIFY(progress && progress->isVisible());
        QCOMPARE(progress->countLabel->text(), "2");
        QCOMPARE(progress->noteLabel->text(),
                 "Dateien im Format 4 werden nicht gelesen; es wurden keine Daten gespeichert.");
        QVERIFY(progress->noteLabel->isVisible());
        QCOMPARE(committed("SELECT COUNT(*) FROM T_PDATEN"), QStringList{"0"});
    }

    // While another import holds the database the progress window says so and takes input:
    // "Beenden" stops waiting, and nothing is stored.
    void waitingForAnotherImportEndsWithBeenden()
    {
        // The first module runs one import to completion, accepting its closing window.
        Windows first(*m_module);
        m_answers->chooseFile(writeFile(DatFileBuilder().add(testerRecord("G1", "", "123", "MM"))));
        m_answers->handleDialog([](QDialog& dialog) { dialog.accept(); });
        ImportRun(*m_module, first.editors, first.ui).run();
        // Another program's import at work: it holds the database until its run ends.
        QVERIFY(ImportFolder(m_module->database).tryRemember(m_db->folder()));

        // A second DataModule on the same database file stands for the other program.
        DataModule other;
        other.activate(m_db->path());
        Windows second(other);
        m_answers->chooseFile(writeFile(DatFileBuilder().add(testerRecord("G2", "", "123", "MM"))));
        // Ok answers the message shown once waiting ends.
        m_answers->answerMessage(QMessageBox::Ok);
        QString note;
        // run() does not return while it waits, so a timer fired 300 ms into the run checks the
        // waiting window. The window must be visible and modal, and clicking Beenden ends the
        // wait.
        QTimer::singleShot(300, [&] {
            ImportProgressWindow* waiting = second.ui.progressWindow();
            QVERIFY(waiting && waiting->isVisible() && waiting->isModal());
            note = waiting->noteLabel->text();
            waiting->closeButton->click();
        });
        const ImportResult result = ImportRun(other, second.editors, second.ui).run();
        other.closeConnection();
        QCOMPARE(result.outcome, ImportResult::Outcome::Busy);
        QCOMPARE(note, ImportRun::waitingMessage);
        QCOMPARE(m_answers->messages().last().text, ImportRun::busyMessage);
        // Only the first run's G1 is stored; G2 from the waiting run is not.
        QCOMPARE(committed("SELECT d.PID FROM T_PDATEN p JOIN T_DATEN d ON d.ID_PID = p.ID_PID"), QStringList{"G1"});
    }
};

QX_TEST_MAIN(TestImportWindows)
#include "tst_importwindows.moc"
