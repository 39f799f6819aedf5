// "Anzeige Protokoll" offscreen over a real database: the order number, the preview with its
// comment click and PDF; a display writes no protocol rows into any table.
#include "data/DataModule.h"
#include "data/Database.h"
#include "gui/WindowSelection.h"
#include "reports/ProtocolSheetRows.h"
#include "reports/ui/CommentDialog.h"
#include "reports/ui/OrderNumberDialog.h"
#include "reports/ui/ProtocolWindow.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "support/ModuleFixture.h"
#include "support/PdfProbe.h"
#include "support/SampleRecords.h"
#include "support/StoredTests.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {
// Device number of every stored test. The proposed PDF name Protokoll_G7_1.pdf contains it.
constexpr int kDevice = 7;

// Anything other than the preview aborts the run with the class name found, instead of letting a
// script act on the wrong dialog.
ReportPreviewWindow& asPreview(QDialog& dialog)
{
    auto* preview = qobject_cast<ReportPreviewWindow*>(&dialog);
    if (!preview)
        qFatal("expected the preview, got %s", dialog.metaObject()->className());
    return *preview;
}

// A click into the middle of the previewed page, as the user clicks.
void clickPage(ReportPreviewWindow& preview)
{
    // The centre of the first page's rectangle, in the page view's own coordinates.
    QTest::mouseClick(preview.pageView, Qt::LeftButton, {}, preview.pageView->pageRect(0).center());
}
}

class TestProtocolWindow : public QObject, private ModuleFixture
{
    Q_OBJECT

    WindowSelection m_selection;
    // Recreated in each init, so no state of one test's window reaches the next.
    std::unique_ptr<ProtocolWindow> m_window;
    // -1 means no preview was seen; countRowsAndClose overwrites it.
    int m_rowsWhileShown = -1;

    // The window was built over m_selection, so setting selectedTest chooses the test that
    // showProtocol displays.
    void show(int test)
    {
        m_selection.selectedTest = TestKey{kDevice, test};
        m_window->showProtocol();
    }
    /// A preview that notes how many report rows it shows and closes.
    ModalAnswers::DialogScript countRowsAndClose()
    {
        // Runs while the preview is open, when shownRows() still holds the rows on display.
        return [this](QDialog& dialog) {
            asPreview(dialog);
            m_rowsWhileShown = m_window->shownRows()->rowCount();
        };
    }
    QStringList storedOrderNumber(int test)
    {
        // COALESCE turns a missing order number into '-', which the tests compare against.
        return committed(QString("SELECT COALESCE(PAUFTRAGNR, '-') FROM T_PDATEN WHERE ID_PID = %1 AND ID_PIDIND = %2")
                             .arg(kDevice)
                             .arg(test));
    }
    // Number of rows left in T_PROTOKOLL, which a display must never change.
    QStringList protocolRowsLeft() { return committed("SELECT COUNT(*) FROM T_PROTOKOLL"); }

    // Lives as long as the test object, so the settings file stays valid for every test of the
    // run.
    QTemporaryDir m_config;

private slots:
    // The remembered export folder goes into a settings file of this run.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }
    void init()
    {
        // Three tests of device 7: test 1 with order A-1, test 2 without an order, and test 3
        // whose record is cut to 200 bytes. They are stored before activate so the module loads
        // them.
        createDatabase();
        storeTestDevices(*m_db);
        const QByteArray record = sampleStandardRecord().toBytes();
        storeTests(*m_db,
                   {
                       {1, kDevice, 1, record, "A-1"},
                       {2, kDevice, 2, record, {}},
                       {3, kDevice, 3, record.left(200), {}},
                   });
        activate();
        m_window = std::make_unique<ProtocolWindow>(*m_module, m_selection);
        m_rowsWhileShown = -1;
    }
    void cleanup()
    {
        // The window is destroyed before release, since it was built over the module that release
        // gives up.
        m_window.reset();
        release();
        m_selection = WindowSelection();
    }

    void windowHasItsCaptionAndButtons()
    {
        QCOMPARE(m_window->windowTitle(), "Anzeige Protokoll");
        QCOMPARE(m_window->showButton->text(), "Anzeige Protokoll");
        QCOMPARE(m_window->quitButton->text(), "Beenden");
        // The window offers no close button, so only the quit button closes it.
        QVERIFY(!(m_window->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(m_window->size(), QSize(384, 147));
    }

    void orderNumberIsAskedOnceAndStored()
    {
        {
            ModalAnswers answers;
            answers
                .handleDialog([](QDialog& dialog) {
                    // The first dialog must be the order number dialog; a wrong type makes
                    // dynamic_cast throw and the test fail.
                    auto& order = dynamic_cast<OrderNumberDialog&>(dialog);
                    typeText(order.orderEdit, "B-7");
                    order.okButton->click();
                })
                .handleDialog(countRowsAndClose());
            show(2);
            QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
            // The shown protocol holds rows generated from the record.
            QVERIFY(m_rowsWhileShown > 3);
        }
        // A second display generates the rows anew and asks no more.
        const int firstCount = m_rowsWhileShown;
        m_rowsWhileShown = -1;
        {
            ModalAnswers answers;
            answers.handleDialog(countRowsAndClose());
            show(2);
            // Once the order number is stored, the second display goes straight to the preview.
            QCOMPARE(answers.dialogs(), QStringList{"ReportPreviewWindow"});
        }
        // Generating anew gives the same number of rows as the first display.
        QCOMPARE(m_rowsWhileShown, firstCount);
        QCOMPARE(storedOrderNumber(2), QStringList{"B-7"});
        QCOMPARE(protocolRowsLeft(), QStringList{"0"});
    }

    void orderNumberNotGivenIsAskedAgain_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Abbrechen") << true;
        QTest::newRow("empty entry") << false;
    }
    void orderNumberNotGivenIsAskedAgain()
    {
        QFETCH(bool, cancel);
        // Two displays in a row: neither cancelling nor an empty entry stores anything, so the
        // question comes back each time.
        for (int display = 0; display < 2; ++display) {
            ModalAnswers answers;
            answers.handleDialog([cancel](QDialog& dialog) {
                auto& order = dynamic_cast<OrderNumberDialog&>(dialog);
                (cancel ? order.cancelButton : order.okButton)->click();
            });
            // The empty entry is first answered with a message before the preview still opens.
            if (!cancel)
                answers.answerMessage(QMessageBox::Ok); // "Es wurden keine Zeichen ..."
            answers.handleDialog(countRowsAndClose());
            show(2);
            QCOMPARE(answers.dialogs(), QStringList({"OrderNumberDialog", "ReportPreviewWindow"}));
            QVERIFY(answers.allUsed());
            QVERIFY(m_rowsWhileShown > 0);
        }
        QCOMPARE(storedOrderNumber(2), QStringList{"-"});
        QCOMPARE(protocolRowsLeft(), QStringList{"0"});
    }

    // Rows an older version of the program left in its table are neither shown nor touched.
    void rowsLeftInTheOldTableAreLeftAlone()
    {
        // 7 is this test's device and 8 some other device; both rows must survive the display
        // untouched.
        m_db->exec(
            {"INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS, PRMESS) VALUES (40, 7, 1, 1, 'Alt')",
             "INSERT INTO T_PROTOKOLL (IDPROT, ID_PID, ID_IND, ID_INDPOS, PRMESS) VALUES (41, 8, 1, 1, 'Fremd')"});
        // Reloads the module so it sees the rows inserted after activate.
        reactivate();
        QStringList shown;
        ModalAnswers answers;
        answers.handleDialog([&](QDialog& dialog) {
            asPreview(dialog);
            const ProtocolSheetRows& rows = *m_window->shownRows();
            for (int row = 0; row < rows.rowCount(); ++row)
                shown << rows.text(row, "PRMESS");
        });
        show(1);
        // Rows come from the record's measurements, not from the old table.
        QVERIFY2(shown.contains("Schutzleiterwiderstand") && !shown.contains("Alt"), qPrintable(shown.join("|")));
        QCOMPARE(protocolRowsLeft(), QStringList{"2"});
    }

    void incompleteRecordIsRefusedAndNothingStored()
    {
        ModalAnswers answers;
        answers.answerMessage(QMessageBox::Ok);
        // The truncated record opens no dialog at all, neither the order number nor the preview.
        show(3);
        QCOMPARE(answers.dialogs(), QStringList{});
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY2(answers.messages()[0].text.contains("keinen vollständigen Datensatz"),
                 qPrintable(answers.messages()[0].text));
        // No order number was asked for, so none was stored.
        QCOMPARE(storedOrderNumber(3), QStringList{"-"});
        QCOMPARE(protocolRowsLeft(), QStringList{"0"});
    }

    // Another workplace changes the test and has not committed: the order number cannot be
    // stored, the user hears why with the engine's text, and no half protocol is shown.
    void orderNumberThatCannotBeStoredIsReported()
    {
        auto other = std::make_unique<Database>();
        other->open(m_db->path());
        // An uncommitted change from another connection to test 2's row, so storing the order
        // number cannot succeed.
        other->execute("UPDATE T_PDATEN SET PCOMMENT = 'dort' WHERE ID = 2");
        ModalAnswers answers;
        answers.handleDialog([](QDialog& dialog) {
            auto& order = dynamic_cast<OrderNumberDialog&>(dialog);
            typeText(order.orderEdit, "B-7");
            order.okButton->click();
        });
        answers.answerMessage(QMessageBox::Ok);
        show(2);
        QCOMPARE(answers.dialogs(), QStringList{"OrderNumberDialog"});
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY(answers.messages()[0].text.startsWith("Das Protokoll konnte nicht erzeugt werden."));
        // The details carry the database engine's text behind the failure.
        QVERIFY(!answers.messages()[0].details.isEmpty());
        // The other connection is ended before reading back, and the order number is still
        // missing.
        other.reset();
        QCOMPARE(storedOrderNumber(2), QStringList{"-"});
    }

    void clickOnThePageAsksForAMissingCommentAndShowsIt()
    {
        QString shownComment;
        ModalAnswers answers;
        answers.handleDialog([&](QDialog& dialog) {
            ReportPreviewWindow& preview = asPreview(dialog);
            // Each click with no comment stored opens the comment dialog; cancelling stores
            // nothing.
            clickPage(preview); // cancelled: asked again at the next click
            clickPage(preview);
            clickPage(preview); // a comment is there now: nothing opens
            // Row 0 shows the comment as soon as it is stored, without reopening the preview.
            shownComment = m_window->shownRows()->text(0, "PCOMMENT");
        });
        answers.handleDialog([](QDialog& dialog) { dynamic_cast<CommentDialog&>(dialog).cancelButton->click(); });
        answers.handleDialog([](QDialog& dialog) {
            auto& comment = dynamic_cast<CommentDialog&>(dialog);
            typeText(comment.commentEdit, "Stecker erneuert");
            comment.okButton->click();
        });
        show(1);
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QCOMPARE(answers.dialogs(), QStringList({"ReportPreviewWindow", "CommentDialog", "CommentDialog"}));
        QCOMPARE(shownComment, "Stecker erneuert");
        // Stored in T_PDATEN and shown in the module's deviceTests set as well.
        QCOMPARE(m_db->column("SELECT PCOMMENT FROM T_PDATEN WHERE ID = 1"), QStringList{"Stecker erneuert"});
        // The device view's test list has it too.
        QCOMPARE(m_module->deviceTests.field("PCOMMENT").asText(), "Stecker erneuert");
    }

    // Another workplace entered a comment while this one showed the protocol without one: it is
    // not overwritten, the user hears why, and the page shows it.
    void aCommentStoredElsewhereMeanwhileIsKept()
    {
        QString shownComment;
        ModalAnswers answers;
        answers.handleDialog([&](QDialog& dialog) {
            ReportPreviewWindow& preview = asPreview(dialog);
            // Committed through the test's own database, while the window still holds the protocol
            // with no comment.
            m_db->exec({"UPDATE T_PDATEN SET PCOMMENT = 'vom Nachbarplatz' WHERE ID = 1"});
            // The window still asks, because its shown rows have no comment; the OK that follows
            // meets the stored comment.
            clickPage(preview);
            shownComment = m_window->shownRows()->text(0, "PCOMMENT");
            // Now nothing opens, because the shown rows carry the neighbour's comment.
            clickPage(preview); // the test has a comment now: nothing opens
        });
        answers.handleDialog([](QDialog& dialog) {
            auto& comment = dynamic_cast<CommentDialog&>(dialog);
            typeText(comment.commentEdit, "Stecker erneuert");
            comment.okButton->click();
        });
        answers.answerMessage(QMessageBox::Ok);
        show(1);
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QCOMPARE(answers.dialogs(), QStringList({"ReportPreviewWindow", "CommentDialog"}));
        QCOMPARE(answers.messages().size(), 1);
        QVERIFY2(answers.messages()[0].text.contains("inzwischen einen Kommentar"),
                 qPrintable(answers.messages()[0].text));
        QCOMPARE(shownComment, "vom Nachbarplatz");
        // The neighbour's comment stays; the typed one is dropped.
        QCOMPARE(m_db->column("SELECT PCOMMENT FROM T_PDATEN WHERE ID = 1"), QStringList{"vom Nachbarplatz"});
    }

    // A comment that cannot be stored (another workplace changes the test and has not committed) is
    // offered again as typed, and stored once the way is free.
    void aCommentNotStoredIsOfferedAgainAsTyped()
    {
        auto other = std::make_unique<Database>();
        other->open(m_db->path());
        // Holds test 1's row open in another connection, so the first attempt to store the comment
        // fails.
        other->execute("UPDATE T_PDATEN SET PAUFTRAGNR = 'B-1' WHERE ID = 1");
        ModalAnswers answers;
        answers.handleDialog([](QDialog& dialog) { clickPage(asPreview(dialog)); });
        answers.handleDialog([](QDialog& dialog) {
            auto& comment = dynamic_cast<CommentDialog&>(dialog);
            typeText(comment.commentEdit, "Stecker erneuert");
            comment.okButton->click();
        });
        // Answers the failure message, after which the comment dialog opens again.
        answers.answerMessage(QMessageBox::Ok);
        answers.handleDialog([&other](QDialog& dialog) {
            auto& comment = dynamic_cast<CommentDialog&>(dialog);
            // The second dialog is prefilled with the text typed before.
            QCOMPARE(comment.commentEdit->toPlainText(), "Stecker erneuert");
            // Ending the other connection commits its change, so the next OK can store.
            other.reset(); // the other workplace commits
            comment.okButton->click();
        });
        show(1);
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QCOMPARE(answers.dialogs(), QStringList({"ReportPreviewWindow", "CommentDialog", "CommentDialog"}));
        QVERIFY(answers.messages()[0].text.startsWith("Der Kommentar konnte nicht gespeichert werden."));
        // Both changes end up stored: the other connection's order number and this window's
        // comment.
        QCOMPARE(m_db->column("SELECT PAUFTRAGNR || ': ' || PCOMMENT FROM T_PDATEN WHERE ID = 1"),
                 QStringList{"B-1: Stecker erneuert"});
    }

    void pdfIsSavedUnderTheProposedNameAndReplacedOnlyWhenConfirmed()
    {
        // The file name the window proposes for test 1 of device 7, placed in the database folder.
        const QString pdf = m_db->folder() + "/Protokoll_G7_1.pdf";
        {
            QFile existing(pdf);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            // 12 bytes, so an unchanged size after "Nein" proves the old file was kept.
            existing.write("%PDF-1.4 alt");
        }
        ModalAnswers answers;
        qint64 sizeAfterNo = 0;
        answers.handleDialog([&](QDialog& dialog) {
            ReportPreviewWindow& preview = asPreview(dialog);
            preview.savePdfAction->trigger(); // "Nein": the old file stays
            sizeAfterNo = QFile(pdf).size();
            preview.savePdfAction->trigger(); // "Ja"
        });
        // Answers, in order: chooser, overwrite question "No", chooser, overwrite question "Yes".
        answers.chooseFile(pdf).answerMessage(QMessageBox::No).chooseFile(pdf).answerMessage(QMessageBox::Yes);
        show(1);
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        QCOMPARE(sizeAfterNo, 12);
        QCOMPARE(answers.fileRequests().size(), 2);
        QCOMPARE(answers.fileRequests()[0].fileName, "Protokoll_G7_1.pdf");
        // The second chooser opens in the folder of the first save.
        QCOMPARE(answers.fileRequests()[1].initialFolder, m_db->folder()); // where the first went
        QVERIFY(answers.messages()[0].text.contains("ersetzt"));
        const QString text = pdfprobe::text(pdf);
        // The replaced file holds the new protocol with test 1's order A-1.
        QVERIFY2(text.contains("Prüfprotokoll für elektrische Geräte") && text.contains("A-1"), qPrintable(text));
        QCOMPARE(protocolRowsLeft(), QStringList{"0"});
    }

    void printGoesThroughThePrintDialog()
    {
        const QString printed = m_db->folder() + "/gedruckt.pdf";
        ModalAnswers answers;
        // Printing from the preview opens the print dialog as the next modal dialog.
        answers.handleDialog([](QDialog& dialog) { asPreview(dialog).printAction->trigger(); });
        answers.handleDialog([&printed](QDialog& dialog) {
            // The printer the dialog offers writes into a file here, as no printer is installed.
            QPrinter* printer = dynamic_cast<QPrintDialog&>(dialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printed);
            // accept() would take the settings back from the dialog's own fields.
            dialog.done(QDialog::Accepted);
        });
        show(1);
        QVERIFY2(answers.unexpected().isEmpty(), qPrintable(answers.unexpected().join("; ")));
        // A sample record's protocol fits on one page.
        QCOMPARE(pdfprobe::pageCount(printed), 1);
        QVERIFY(pdfprobe::text(printed).contains("Schutzleiterwiderstand"));
    }

    void quitClosesTheWindowAfterADisplay()
    {
        ModalAnswers answers;
        answers.handleDialog(countRowsAndClose());
        show(1);
        QVERIFY(m_rowsWhileShown > 0);
        // Once the preview is closed the window no longer holds any shown rows.
        QVERIFY(!m_window->shownRows());
        m_window->show();
        // The quit button hides the window.
        m_window->quitButton->click();
        QVERIFY(!m_window->isVisible());
    }
};

QX_TEST_MAIN(TestProtocolWindow)
#include "tst_protocolwindow.moc"
