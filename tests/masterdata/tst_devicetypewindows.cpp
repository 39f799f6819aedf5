// The device-type list and editor on a real database: numbering, the sequence stored by the
// editor's controls and the cancel rules.
#include "gui/DataGrid.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "masterdata/ui/DeviceTypeListWindow.h"
#include "support/TestMain.h"
#include "support/windows/ListEditorFixture.h"
#include "support/windows/ModalAnswers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {
// Fails with the text as its message unless exactly one item of the list shows that exact text,
// then sets that item's check box on or off.
void check(QListWidget* list, const QString& text, bool on)
{
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(text));
    items.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}
}

// The fixture supplies the list window, the editor, the module, the selection and the helpers
// open, committed, closeWindows and checkHeadersFit that every test here uses.
class TestDeviceTypeWindows : public QObject, private ListEditorFixture<DeviceTypeListWindow, DeviceTypeEditor>
{
    Q_OBJECT

    QString stored(const QString& column, int id)
    {
        // Reads the committed value, not the editor's buffer. A missing row gives "(none)", so it
        // differs from an empty column; with "COUNT(*)" as the column it counts the rows with that
        // ID.
        const QStringList values = committed(QString("SELECT %1 FROM T_DEVICE WHERE ID = %2").arg(column).arg(id));
        return values.isEmpty() ? "(none)" : values.first();
    }

private slots:
    // Closes the windows after each test function, so every test opens its own list and editor.
    void cleanup() { closeWindows(); }

    // Each row gives the class index chosen in the editor, the step texts checked in that class's
    // list, the MESSUNG word expected and the class bits expected at bits 8–9 of MESSUNGOPT.
    void newTypeWithSequence_data()
    {
        QTest::addColumn<int>("protectionClass");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<qint64>("messung");
        QTest::addColumn<qint64>("optionClassBits");
        QTest::newRow("SK II") << 1 << QStringList{"Isolationswiderstand", "Berührungsstrom"} << 0x12LL << 1LL;
        QTest::newRow("SK III") << 2 << QStringList{"SELV", "PELV"} << 0x600LL << 2LL;
        QTest::newRow("SK I") << 0 << QStringList{"Schutzleiterwiderstand", "Ableistrom(Ersatz)"} << 0x5LL << 0LL;
    }
    void newTypeWithSequence()
    {
        QFETCH(int, protectionClass);
        QFETCH(QStringList, checked);
        // Row 7 is seeded so that the new type's number shows numbering from the highest ID: 7 + 1
        // = 8.
        open({"INSERT INTO T_DEVICE (ID, ID_SK, ID_NORM, ID_INTERV) VALUES (7, 1, 0, 0)"});
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            QCOMPARE(m_editor->idLabel->text(), "8"); // highest ID 7
            m_editor->edit("GERAETEBEZ")->setFocus();
            QTest::keyClicks(m_editor->edit("GERAETEBEZ"), "Bohrmaschine");
            m_editor->classBox->setCurrentIndex(protectionClass);
            // Each protection class has its own check list; switching the class must show that
            // class's list.
            QListWidget* list = m_editor->checkList(protectionClass);
            QVERIFY(!list->isHidden());
            for (const QString& text : checked)
                check(list, text, true);
            m_editor->normBox->setCurrentIndex(1);
            m_editor->intervalBox->setCurrentIndex(4);
            m_editor->okButton->click();
        });
        m_list->newType();
        // Exactly one dialog, the editor, was opened for the new type.
        QCOMPARE(answers.dialogs(), QStringList{"DeviceTypeEditor"});
        QCOMPARE(m_selection.selectedDevTypeId, 8);
        QCOMPARE(stored("GERAETEBEZ", 8), "Bohrmaschine");
        QTEST(stored("MESSUNG", 8).toLongLong(), "messung");
        const qint64 options = stored("MESSUNGOPT", 8).toLongLong();
        // Takes bits 8–9 of MESSUNGOPT; for the "SK III" row, (options >> 8) & 3 must be 2.
        QTEST((options >> 8) & 3, "optionClassBits");
        QCOMPARE((options >> 3) & 3, 1); // norm 1
        QCOMPARE(stored("ID_INTERV", 8), "4");
        QCOMPARE(stored("ID_SK", 8).toInt(), protectionClass);
    }

    void newerNormIsListedAndStored()
    {
        open({});
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            // Indices 3 and 4 are the newer norms; the names are compared verbatim.
            QCOMPARE(m_editor->normBox->count(), 5);
            QCOMPARE(m_editor->normBox->itemText(3), "DIN EN 50699");
            QCOMPARE(m_editor->normBox->itemText(4), "DIN EN 50678");
            m_editor->normBox->setCurrentIndex(1);
            m_editor->normBox->setCurrentIndex(3);
            m_editor->okButton->click();
        });
        m_list->newType();
        const int id = m_selection.selectedDevTypeId;
        QCOMPARE(stored("ID_NORM", id), "3");
        QCOMPARE((stored("MESSUNGOPT", id).toLongLong() >> 3) & 3, 0); // the tester runs a VDE test
        // The join shows that the stored ID_NORM points at the norm listed at index 3.
        QCOMPARE(
            committed(
                QString("SELECT n.NORM FROM T_DEVICE d JOIN T_NORM n ON n.ID = d.ID_NORM WHERE d.ID = %1").arg(id)),
            QStringList{"DIN EN 50699"});
    }

    void heatingElementsKeepTheSequence()
    {
        // MESSUNG 32779 is 0x800B, which sets bits 0, 1, 3 and 15.
        open({"INSERT INTO T_DEVICE (ID, ID_SK, ID_NORM, ID_INTERV, MESSUNG, MESSUNGOPT)"
              " VALUES (2, 0, 0, 0, 32779, 0)"}); // 0x800B
        m_module->deviceTypes.locate("ID", 2);
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            // The class-I step list is loaded from the stored word when the editor opens.
            QCOMPARE(m_editor->classOneSteps->item(0)->checkState(), Qt::Checked);
            QCOMPARE(m_editor->classOneSteps->item(2)->checkState(), Qt::Unchecked);
            QVERIFY(m_editor->functionTestCheck->isChecked());
            QVERIFY(m_editor->powerEdit->isHidden());
            // Switching to index 3 keeps the class-I steps, sets the heating box and shows the
            // power field.
            m_editor->classBox->setCurrentIndex(3); // SK Ie
            QVERIFY(m_editor->heatingCheck->isChecked());
            QVERIFY(!m_editor->powerEdit->isHidden());
            m_editor->expertRadio->setChecked(true);
            m_editor->automaticRadio->setChecked(true);
            m_editor->okButton->click();
        });
        m_list->editType();
        QCOMPARE(stored("MESSUNG", 2).toLongLong(), 0x6000800BLL);
        QCOMPARE(stored("MESSUNGOPT", 2).toLongLong(), 0x8300LL);
    }

    void cancelRules()
    {
        // The type starts with a name and MESSUNG 2, so a cancelled edit can be told apart from a
        // saved one.
        open({"INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV, MESSUNG) VALUES (2, 'Föhn', 1, 0, 0, "
              "2)"});
        ModalAnswers answers;
        // "Abbrechen" after "Neu" removes the new type.
        answers.handleDialog([&](QDialog&) { m_editor->cancelButton->click(); });
        m_list->newType();
        // The row that "Neu" inserted is gone again, and only the two earlier types are listed.
        QCOMPARE(m_module->deviceTypes.recordCount(), 2);
        // "Abbrechen" after "Ändern" leaves the stored type as it was, although "Neu" came first.
        m_module->deviceTypes.locate("ID", 2);
        answers.handleDialog([&](QDialog&) {
            m_editor->edit("GERAETEBEZ")->setFocus();
            m_editor->edit("GERAETEBEZ")->selectAll();
            QTest::keyClicks(m_editor->edit("GERAETEBEZ"), "Toaster");
            m_editor->classBox->setCurrentIndex(2);
            m_editor->cancelButton->click();
        });
        m_list->editType();
        // The dataset field and the committed row both keep the old name.
        QCOMPARE(m_module->deviceTypes.field("GERAETEBEZ").asText(), "Föhn");
        QCOMPARE(stored("GERAETEBEZ", 2), "Föhn");
        QCOMPARE(stored("MESSUNG", 2), "2");
        // No row with ID 3, the number the cancelled new type would have had, is left behind.
        QCOMPARE(stored("COUNT(*)", 3).toInt(), 0);
        // Neither cancel raised a dialog or message that was not queued.
        QVERIFY(answers.unexpected().isEmpty());
    }

    // The editor serves one type after another: each opening starts on the device data, whichever
    // page the last one ended on; Enter there takes the entry.
    void everyOpeningStartsOnTheDeviceData()
    {
        open({"INSERT INTO T_DEVICE (ID, GERAETEBEZ, ID_SK, ID_NORM, ID_INTERV) VALUES (2, 'Föhn', 1, 0, 0)"});
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            // Leaving the editor on page 1 at OK checks that the next opening goes back to page 0.
            QCOMPARE(m_editor->pages->currentIndex(), 0);
            m_editor->pages->setCurrentIndex(1);
            m_editor->okButton->click();
        });
        m_list->newType();
        m_module->deviceTypes.locate("ID", 2);
        int shownPage = -1;
        answers.handleDialog([&](QDialog&) {
            shownPage = m_editor->pages->currentIndex();
            QLineEdit* name = m_editor->edit("GERAETEBEZ");
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, "Toaster");
            QTest::keyClick(name, Qt::Key_Return);
        });
        m_list->editType();
        QCOMPARE(shownPage, 0);
        QCOMPARE(stored("GERAETEBEZ", 2), "Toaster");
        QVERIFY(answers.unexpected().isEmpty());
    }

    void fallbackTypeIsNotEdited()
    {
        open();
        // Type 1 is the fallback type; editType must open no editor for it and leave the edit mode
        // at None.
        m_module->deviceTypes.locate("ID", 1);
        ModalAnswers answers;
        m_list->editType();
        QVERIFY(answers.dialogs().isEmpty());
        QCOMPARE(m_editor->editMode(), recordediting::EditMode::None);
    }

    void emptyTableStartsAtOne()
    {
        // With the table empty, the first new type is numbered 1.
        open({"DELETE FROM T_DEVICE"});
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) { m_editor->okButton->click(); });
        m_list->newType();
        QCOMPARE(stored("COUNT(*)", 1), "1");
        QCOMPARE(m_module->deviceTypes.recordCount(), 1); // listed: lookup rows 0 exist
    }

    void escapeAndCloseBoxCancel_data()
    {
        QTest::addColumn<bool>("closeBox"); // else Escape
        QTest::newRow("Escape") << false;
        QTest::newRow("close box") << true;
    }
    void escapeAndCloseBoxCancel()
    {
        QFETCH(bool, closeBox);
        open();
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            // Closing by the window's close box and pressing Escape must both hide the editor as a
            // cancel does.
            if (closeBox)
                m_editor->close();
            else
                QTest::keyClick(m_editor.get(), Qt::Key_Escape);
            QVERIFY(m_editor->isHidden());
        });
        m_list->newType();
        // ID 2, next after the single default type, must not exist, so no blank type was saved.
        QCOMPARE(stored("COUNT(*)", 2).toInt(), 0); // no empty type stays
        QCOMPARE(m_module->deviceTypes.recordCount(), 1);
    }

    void boxesShowTheSequenceAfterAClassChange()
    {
        open({"INSERT INTO T_DEVICE (ID, ID_SK, ID_NORM, ID_INTERV, MESSUNG, MESSUNGOPT)"
              " VALUES (2, 0, 0, 0, 1610645515, 0)"}); // 0x6000800B: steps, function test, expert, automatic
        m_module->deviceTypes.locate("ID", 2);
        // Checks each box of the current class's list against the bit in its UserRole data, and
        // checks the function test, expert and automatic controls against bits 15, 30 and 29 of
        // the editor's word.
        const auto boxesShowTheWords = [this] {
            const quint32 steps = m_editor->sequence().messungWord();
            QListWidget* list = m_editor->checkList(m_editor->classBox->currentIndex());
            for (int i = 0; i < list->count(); ++i) {
                const int bit = list->item(i)->data(Qt::UserRole).toInt();
                QCOMPARE(list->item(i)->checkState() == Qt::Checked, bool(steps >> bit & 1u));
            }
            QCOMPARE(m_editor->functionTestCheck->isChecked(), bool(steps >> 15 & 1u));
            QCOMPARE(m_editor->expertRadio->isChecked(), bool(steps >> 30 & 1u));
            QCOMPARE(m_editor->automaticRadio->isChecked(), bool(steps >> 29 & 1u));
        };
        ModalAnswers answers;
        answers.handleDialog([&](QDialog&) {
            boxesShowTheWords();
            m_editor->classBox->setCurrentIndex(1); // SK II clears the steps
            boxesShowTheWords();
            m_editor->classBox->setCurrentIndex(0);
            boxesShowTheWords();
            QCOMPARE(m_editor->classOneSteps->item(0)->checkState(), Qt::Unchecked);
            m_editor->okButton->click();
        });
        m_list->editType();
        QCOMPARE(stored("MESSUNG", 2), "0");
    }

    void headersAreNotCut()
    {
        open();
        // Checks that the list's column headers are not cut off.
        checkHeadersFit();
    }
};

QX_TEST_MAIN(TestDeviceTypeWindows)
#include "tst_devicetypewindows.moc"
