// The grid, navigator and field bindings over a real data set.
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "gui/DataGrid.h"
#include "gui/DataNavigator.h"
#include "gui/DataSetTableModel.h"
#include "gui/DateField.h"
#include "gui/FieldBinder.h"
#include "support/ModuleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/windows/KeyInput.h"
#include "support/windows/ModalAnswers.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <memory>

// Each test starts on a new database. The tests expect 30 location rows, with row r holding ID r +
// 1, so one row with ID 1 comes before the 29 inserted in init.
class TestBinding : public QObject, private ModuleFixture
{
    Q_OBJECT

    const GridColumns m_columns = {{"", "ID", 40}, {"Ort", "ORT", 120}, {"", "", 64}, {"Gebäude", "GEBAEUDE", 90}};

private slots:
    // The rows go in before activate, so the opened data set reads them.
    void init()
    {
        createDatabase();
        QStringList rows;
        // Inserts IDs 2 to 30, which is 29 rows; ID 12, for example, gets 'Halle 12' and 'Bau 12'.
        for (int id = 2; id <= 30; ++id)
            rows << QString("INSERT INTO T_ORT (ID, ORT, GEBAEUDE) VALUES (%1, 'Halle %1', 'Bau %1')").arg(id);
        m_db->exec(rows);
        activate();
        // With 30 rows and chunks of 7, the reads bring 7, 14, 21 and 28 rows and then all 30.
        m_module->locations.setFetchChunk(7); // several fetches while the view scrolls
    }
    void cleanup() { release(); }

    // The model must stay in step with the data set through append, post, delete, cancel, refresh,
    // filtering, close and open. The tester fails the test on any signal that contradicts the
    // model's state.
    void modelFollowsEveryChangeOfTheDataSet()
    {
        DataSet& ds = m_module->locations;
        DataSetTableModel model(ds, m_columns);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), "Gebäude");
        // Fetches chunk after chunk until canFetchMore reports the end, so all 30 rows are in the
        // model.
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 30);
        // Row 4 holds ID 5, so its ORT is 'Halle 5'.
        QCOMPARE(model.index(4, 1).data().toString(), "Halle 5");
        QVERIFY(model.index(4, 2).data().isNull()); // a column without a field

        ds.append();
        ds.field("ID").setInteger(31);
        ds.field("ORT").setText("Lager");
        // The appended row counts as soon as append runs, before post stores it.
        QCOMPARE(model.rowCount(), 31);
        ds.post();
        // The posted row is the last one, at index 30.
        QCOMPARE(model.index(30, 1).data().toString(), "Lager");
        ds.locate("ID", 3);
        ds.remove();
        QCOMPARE(model.rowCount(), 30);
        // Deleting ID 3 at index 2 moves ID 4 up to that index.
        QCOMPARE(model.index(2, 0).data().toString(), "4");
        // These steps assert nothing themselves; the tester checks the signals each one emits.
        ds.append();
        ds.cancel();
        ds.refresh();
        ds.setFiltered(true);
        ds.close();
        // A closed data set leaves the model empty.
        QCOMPARE(model.rowCount(), 0);
        ds.open();
        QVERIFY(model.rowCount() > 0);
    }

    // A filter handler that fails part-way through a chunk: the rows it accepted before stay in the
    // set and are announced, so the model still agrees with the data set.
    void failingFilterKeepsTheRowsReadBefore()
    {
        DataSet& ds = m_module->locations;
        // The counter marks the failing call. At -1 the handler never fails. Set to 2, the first
        // two rows pass (2 to 1, then 1 to 0) and the third throws, leaving -1 so no later row
        // fails. The shared pointer lets the handler's copy and the test see one counter.
        const auto judgedBeforeFailure = std::make_shared<int>(-1);
        ds.setFilterHandler([judgedBeforeFailure](DataSet& d) {
            if (*judgedBeforeFailure >= 0 && (*judgedBeforeFailure)-- == 0)
                throw DatabaseError(QString("Filter gescheitert bei ID %1").arg(d.field("ID").asInteger()));
            return true;
        });
        ds.setFiltered(true); // the first chunk again
        DataSetTableModel model(ds, m_columns);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // These are the rows of the first chunk, read before the failure is armed.
        const int before = model.rowCount();
        *judgedBeforeFailure = 2;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, model.fetchMore({}));
        // The two rows accepted before the throw are in the model.
        QVERIFY(model.rowCount() >= before + 2);
        QCOMPARE(model.index(before + 1, 0).data().toString(), QString::number(before + 2)); // row r has ID r + 1
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 29); // every row but the one the filter failed on
    }

    // Binding makes the grid's current index and the data set's record move together, whichever
    // side moves.
    void gridAndDataSetShareTheCurrentRow()
    {
        DataSet& ds = m_module->locations;
        DataGrid grid;
        grid.bind(ds, m_columns);
        grid.resize(400, 300);
        grid.show();
        QCOMPARE(grid.currentIndex().row(), 0);
        ds.locate("ID", 6);
        // ID 6 sits at row 5.
        QCOMPARE(grid.currentIndex().row(), 5);
        grid.setCurrentIndex(grid.model()->index(2, 1));
        // Choosing row 2 in the grid moves the data set to ID 3.
        QCOMPARE(ds.field("ID").asInteger(), 3);
        ds.last(); // fetches every row; the grid follows to the end
        QCOMPARE(grid.currentIndex().row(), 29);
        ds.refresh();
        // After refresh the grid's row and the data set's record still agree.
        QCOMPARE(grid.currentIndex().row(), ds.recNo());
    }

    // Confirming removes the current row from the set, leaving 29; declining keeps all 30.
    void navigatorButtonsAndDeleteQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("confirmed") << QMessageBox::Ok << 29;
        QTest::newRow("declined") << QMessageBox::Cancel << 30;
    }
    void navigatorButtonsAndDeleteQuestion()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, rowsAfter);
        DataSet& ds = m_module->locations;
        DataNavigator nav;
        // Binds every button but Post, so Post stays hidden while Refresh shows.
        nav.bind(ds, DataNavigator::AllButtons & ~DataNavigator::Buttons(DataNavigator::Post));
        nav.show();
        QVERIFY(!nav.button(DataNavigator::Post)->isVisible());
        QVERIFY(nav.button(DataNavigator::Refresh)->isVisible());
        // Last reaches ID 30; two Prior steps go back to ID 28, the row the Delete button then
        // targets.
        nav.button(DataNavigator::Last)->click();
        QCOMPARE(ds.field("ID").asInteger(), 30);
        nav.button(DataNavigator::Prior)->click();
        nav.button(DataNavigator::Prior)->click();
        QCOMPARE(ds.field("ID").asInteger(), 28);

        // Answers the delete question with the row's button in place of a user and records the
        // message.
        ModalAnswers answers;
        answers.answerMessage(answer);
        nav.button(DataNavigator::Delete)->click();
        // Exactly one question was asked, with this text.
        QCOMPARE(answers.messages().size(), 1);
        QCOMPARE(answers.messages().first().text, "Datensatz löschen?");
        QCOMPARE(ds.recordCount(), rowsAfter);
        QCOMPARE(m_db->column("SELECT COUNT(*) FROM T_ORT").first().toInt(), 30); // not committed yet

        bool ownInsert = false;
        // A handler of its own replaces Insert's default: the data set stays in Browse, so no row
        // was appended.
        nav.setHandler(DataNavigator::Insert, [&] { ownInsert = true; });
        nav.button(DataNavigator::Insert)->click();
        QVERIFY(ownInsert);
        QCOMPARE(ds.state(), DataSet::State::Browse);
    }

    // The binder keeps the edits and the current row's fields in step both ways. Moving the data
    // set fills the edits, and typing writes into the field.
    void editsGoIntoTheCurrentRow()
    {
        DataSet& ds = m_module->locations;
        FieldBinder binder(ds);
        QLineEdit ort;
        QLineEdit gebaeude;
        binder.bind(&ort, "ORT");
        binder.bind(&gebaeude, "GEBAEUDE");
        ds.locate("ID", 4);
        QCOMPARE(ort.text(), "Halle 4");
        QCOMPARE(gebaeude.text(), "Bau 4");

        ort.setFocus();
        ort.selectAll();
        // Typing over the selection replaces 'Halle 4' and puts the data set in Edit.
        QTest::keyClicks(&ort, "Werk");
        QCOMPARE(ds.state(), DataSet::State::Edit);
        QCOMPARE(ds.field("ORT").asText(), "Werk");
        gebaeude.clear(); // programmatic changes are no user input
        QCOMPARE(ds.field("GEBAEUDE").asText(), "Bau 4");
        ds.post();
        QCOMPARE(m_module->locations.field("ORT").asText(), "Werk");

        ds.next();
        QCOMPARE(ort.text(), "Halle 5");
        ds.edit();
        ds.field("ORT").setText("Anbau");
        // A change made on the field shows in the edit at once.
        QCOMPARE(ort.text(), "Anbau");
        ds.cancel();
        // Cancel brings back the stored text.
        QCOMPARE(ort.text(), "Halle 5");
        ds.close();
        // A closed data set leaves the edits empty.
        QCOMPARE(ort.text(), "");
    }

    // Inspector 1 has every bound column set. Inspector 2 has only ID, short name and surname, so
    // its date, salutation and note are null.
    void datesChoicesAndLongTexts()
    {
        m_db->exec({"INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME, ANREDE, PRDATAUSB, QUALI)"
                    " VALUES (1, 'A', 'Alt', 'Herr', '2001-07-31', 'Meister')",
                    "INSERT INTO T_PRUEFER (ID, PRNAMEKURZ, NACHNAME) VALUES (2, 'B', 'Neu')"});
        // Reactivates so the inspectors data set reads the rows just inserted.
        reactivate();
        DataSet& ds = m_module->inspectors;
        FieldBinder binder(ds);
        DateField date;
        QComboBox salutation;
        salutation.addItems({"Herr", "Frau"});
        QPlainTextEdit note;
        binder.bind(&date, "PRDATAUSB");
        binder.bind(&salutation, "ANREDE");
        binder.bind(&note, "QUALI");
        QCOMPARE(date.date(), QDate(2001, 7, 31));
        QCOMPARE(salutation.currentText(), "Herr");
        QCOMPARE(note.toPlainText(), "Meister");

        ds.next();
        // Null fields show as an empty date, no chosen salutation (index -1) and empty text.
        QVERIFY(date.isEmpty());
        QCOMPARE(salutation.currentIndex(), -1);
        QCOMPARE(note.toPlainText(), "");
        // Index 1 is 'Frau'; post stores it together with the typed date and the note.
        salutation.setCurrentIndex(1);
        // 29 February 2020 is a leap day, typed in day.month.year order.
        typeText(date.lineEdit(), "29.02.2020");
        note.setPlainText("Elektrofachkraft");
        ds.post();
        QCOMPARE(ds.field("ANREDE").asText(), "Frau");
        QCOMPARE(ds.field("PRDATAUSB").asDate(), QDate(2020, 2, 29));
        QCOMPARE(ds.field("QUALI").asText(), "Elektrofachkraft");
        ds.edit();
        date.lineEdit()->selectAll();
        // Deleting the whole date text makes the field null.
        QTest::keyClick(date.lineEdit(), Qt::Key_Delete);
        QVERIFY(ds.field("PRDATAUSB").isNull());
        // Cancel drops the null date; the row keeps what was posted.
        ds.cancel();
    }

    // Each row types text into an edit bound to a numeric column, then compares what the edit
    // shows and what the field holds.
    void numericEntry_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed"); // under a German locale unless it starts with "en:"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("stored"); // invalid: nothing the column can hold yet
        QTest::newRow("whole number") << "NENNU"
                                      << "230"
                                      << "230" << QVariant(230.0);
        QTest::newRow("decimal comma") << "NENNU"
                                       << "1,5"
                                       << "1,5" << QVariant(1.5);
        // The letter never reaches the edit, and 230 is stored.
        QTest::newRow("letter refused") << "NENNU"
                                        << "23a0"
                                        << "230" << QVariant(230.0);
        // Under German the point is shown and stored as the decimal comma: 9,6 is 9.6.
        QTest::newRow("decimal point taken as the comma") << "NENNU"
                                                          << "9.6"
                                                          << "9,6" << QVariant(9.6);
        // A lone comma or sign shows but is no number, so storing it is refused.
        QTest::newRow("lone comma") << "NENNU"
                                    << ","
                                    << "," << QVariant();
        QTest::newRow("lone sign") << "NENNU"
                                   << "-"
                                   << "-" << QVariant();
        // Under English the comma becomes the point.
        QTest::newRow("decimal comma under an English locale") << "NENNU"
                                                               << "en:9,6"
                                                               << "9.6" << QVariant(9.6);
        QTest::newRow("whole number column") << "MESSUNG"
                                             << "15"
                                             << "15" << QVariant(15.0);
        // MESSUNG takes whole numbers only, so 1.5 and 1,5 show but cannot be stored.
        QTest::newRow("point in a whole number") << "MESSUNG"
                                                 << "1.5"
                                                 << "1.5" << QVariant();
        QTest::newRow("comma in a whole number") << "MESSUNG"
                                                 << "1,5"
                                                 << "1,5" << QVariant();
    }
    void numericEntry()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        // Keeps the default locale from before this row; it is restored at the end so the next row
        // starts from it.
        const QLocale previous;
        const bool english = typed.startsWith("en:");
        QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                    : QLocale(QLocale::German, QLocale::Germany));
        // Only the text after 'en:' is typed.
        typed.remove(QRegularExpression("^en:"));
        // Device 2 has 100 in both numeric columns before the entry.
        m_db->exec({"INSERT INTO T_DEVICE (ID, GERAETEBEZ, NENNU, MESSUNG, ID_NORM, ID_SK, ID_INTERV)"
                    " VALUES (2, 'Bohrer', 100, 100, 0, 0, 0)"});
        reactivate();
        DataSet& ds = m_module->deviceTypes;
        QVERIFY(ds.locate("ID", 2));
        QWidget form;
        // The buddy label supplies the name in the refusal message: 'Nennspannung' without its
        // colon, for either column.
        auto* caption = new QLabel("Nennspannung:", &form);
        auto* edit = new QLineEdit(&form);
        caption->setBuddy(edit);
        FieldBinder binder(ds);
        binder.bind(edit, field);
        // Records every message box shown from here on.
        ModalAnswers answers;
        edit->selectAll();
        typeText(edit, typed);
        QCOMPARE(edit->text(), shown);
        QVERIFY(answers.messages().isEmpty()); // no box while typing
        if (stored.isValid()) {
            // The field holds the parsed number, and requireStorableEntries lets the entry through
            // without throwing.
            QCOMPARE(ds.field(field).asFloat(), stored.toDouble());
            binder.requireStorableEntries();
        } else {
            // The field may hold what was storable before the last keystroke; storing is refused.
            try {
                binder.requireStorableEntries();
                QFAIL("an entry the column cannot hold was accepted");
            } catch (const DatabaseError& e) {
                // The message quotes the edit's text as it is shown.
                QCOMPARE(e.message(),
                         QString("Der Wert \"%1\" im Feld \"Nennspannung\" ist keine gültige Zahl.").arg(shown));
            }
        }
        // Cancel drops the edit, and the previous locale comes back for the next row.
        ds.cancel();
        QLocale::setDefault(previous);
    }
};

QX_TEST_MAIN(TestBinding)
#include "tst_binding.moc"
