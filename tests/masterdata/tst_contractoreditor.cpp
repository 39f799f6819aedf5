// The contractor editor on a real database: the one row keyed 1, new and edited, and its logo
// from BMP, PNG and JPEG files, kept when the file is no picture or the user cancels.
#include "masterdata/ui/ContractorEditor.h"
#include "support/ModuleFixture.h"
#include "support/TestMain.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

class TestContractorEditor : public QObject, private ModuleFixture
{
    Q_OBJECT

    QTemporaryDir m_files;

    /// Opens a fresh editor as the main window does and runs the script in it.
    void inEditor(ModalAnswers& answers, const std::function<void(ContractorEditor&)>& script)
    {
        // The editor is built on the module and run modally. The script runs from the dialog
        // handler, that is, while Modal::exec waits on the open editor.
        ContractorEditor editor(*m_module);
        answers.handleDialog([&](QDialog&) { script(editor); });
        Modal::exec(editor);
        // Every answer queued before the call, file choices and messages included, must have been
        // used in this session.
        QVERIFY(answers.allUsed());
    }
    void typeInto(ContractorEditor& editor, const QString& field, const QString& text)
    {
        // Focus and select-all make the typed text replace the field's content instead of adding
        // to it.
        QLineEdit* edit = editor.edit(field);
        edit->setFocus();
        edit->selectAll();
        typeText(edit, text);
    }
    QString picture(const QString& name, const char* format, QColor colour)
    {
        // A 40×20 picture in one colour, saved in the given format, so the stored logo's size and
        // centre colour can be checked whatever the format.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_files.filePath(name);
        image.save(path, format);
        return path;
    }
    QImage storedLogo()
    {
        // Reactivates the module so the logo is read back from the database rather than from what
        // the editor left in memory.
        reactivate();
        DataSet& contractor = m_module->contractor;
        contractor.first();
        // The N_LOGO bytes are decoded with the BMP format named, the format every logo is stored
        // in.
        return QImage::fromData(contractor.field("N_LOGO").asBytes(), "BMP");
    }

private slots:
    void init()
    {
        createDatabase();
        activate();
    }
    void cleanup() { release(); }

    void newThenEdited()
    {
        ModalAnswers answers;
        inEditor(answers, [&](ContractorEditor& editor) {
            QCOMPARE(editor.windowTitle(), "Eingabe Auftragnehmer");
            typeInto(editor, "N_NAME", "Elektro Müller");
            editor.okButton->click();
        });
        // The first contractor entered gets key 1.
        QCOMPARE(committed("SELECT ID_NEHMER || ' ' || N_NAME FROM T_NEHMER"), QStringList{"1 Elektro Müller"});

        // The second editor loads the same row instead of starting a new one.
        inEditor(answers, [&](ContractorEditor& editor) {
            QCOMPARE(editor.edit("N_NAME")->text(), "Elektro Müller");
            typeInto(editor, "N_ORT", "Köln");
            editor.okButton->click();
        });
        // Still the single row keyed 1, now with the town added.
        QCOMPARE(committed("SELECT ID_NEHMER || ' ' || N_ORT FROM T_NEHMER"), QStringList{"1 Köln"});
    }

    // Enter takes the entry as "Übernehmen" does, from a field or after the logo was loaded; it
    // never opens the logo's file chooser.
    void enterTakesTheEntry_data()
    {
        QTest::addColumn<bool>("afterLogo");
        QTest::newRow("in a field") << false;
        QTest::newRow("after loading the logo") << true;
    }
    void enterTakesTheEntry()
    {
        QFETCH(bool, afterLogo);
        ModalAnswers answers;
        if (afterLogo)
            answers.chooseFile(picture("logo.png", "PNG", Qt::red));
        bool shownAtEnter = false;
        inEditor(answers, [&](ContractorEditor& editor) {
            typeInto(editor, "N_NAME", "Elektro Müller");
            QWidget* focus = editor.edit("N_NAME");
            if (afterLogo) {
                editor.logoButton->setFocus();
                editor.logoButton->click();
                focus = editor.logoButton;
            }
            // Return goes to the logo button when that button holds focus, where it could be taken
            // as the button's own click.
            QTest::keyClick(focus, Qt::Key_Return);
            // Read inside the handler: if Enter took the entry, the editor is already hidden at
            // this point.
            shownAtEnter = editor.isVisible();
        });
        QVERIFY(!shownAtEnter);
        // Only the explicit click asked for a file; Enter opened no chooser.
        QCOMPARE(answers.fileRequests().size(), afterLogo ? 1 : 0);
        QVERIFY(answers.unexpected().isEmpty());
        QCOMPARE(committed("SELECT ID_NEHMER || ' ' || N_NAME FROM T_NEHMER"), QStringList{"1 Elektro Müller"});
    }

    // BMP as before, and PNG and JPEG besides; every logo is stored as BMP.
    void logoFromFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("BMP") << "logo.bmp" << QByteArray("BMP");
        QTest::newRow("PNG") << "logo.png" << QByteArray("PNG");
        QTest::newRow("JPEG") << "logo.JPG" << QByteArray("JPEG");
    }
    void logoFromFile()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        ModalAnswers answers;
        answers.chooseFile(picture(file, format.constData(), Qt::red));
        inEditor(answers, [&](ContractorEditor& editor) {
            editor.logoButton->click();
            QVERIFY(!editor.logoButton->icon().isNull());
            editor.okButton->click();
        });
        const QImage logo = storedLogo();
        QCOMPARE(logo.size(), QSize(40, 20));
        // Red must only be above 200 rather than exactly 255, because JPEG compression alters
        // colours.
        QCOMPARE(QColor(logo.pixel(20, 10)).red() > 200, true);
    }

    // "Abbrechen" and a file that is no picture both leave the stored logo as it was.
    void storedLogoKept()
    {
        ModalAnswers answers;
        // The first session stores a blue logo and types no name, which leaves N_NAME null.
        answers.chooseFile(picture("blau.png", "PNG", Qt::blue));
        inEditor(answers, [&](ContractorEditor& editor) {
            editor.logoButton->click();
            editor.okButton->click();
        });

        QFile text(m_files.filePath("kein-bild.bmp"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Dies ist kein Bild.");
        text.close();
        // Files are handed out in order: first the text file, whose rejection brings up a message,
        // then the red picture.
        answers.chooseFile(text.fileName()).answerMessage(QMessageBox::Ok);
        answers.chooseFile(picture("rot.png", "PNG", Qt::red));
        inEditor(answers, [&](ContractorEditor& editor) {
            editor.logoButton->click();
            // The message about the unreadable file names that file.
            QVERIFY(answers.messages().value(0).text.contains("kein-bild.bmp"));
            editor.logoButton->click();
            typeInto(editor, "N_NAME", "verworfen");
            // Cancelling drops the red logo and the typed name alike.
            editor.cancelButton->click();
        });
        const QImage logo = storedLogo();
        // The blue logo is still stored and the name is still null.
        QCOMPARE(QColor(logo.pixel(20, 10)).blue() > 200, true);
        QCOMPARE(committed("SELECT COALESCE(N_NAME, '-') FROM T_NEHMER"), QStringList{"-"});
    }
};

QX_TEST_MAIN(TestContractorEditor)
#include "tst_contractoreditor.moc"
