// Keyboard access to the program's windows as it starts them: Alt and a letter for every menu,
// button and page, each letter once per window; F10 opens the menu bar; the captions read as before.
#include "gui/KeyboardAccess.h"
#include "masterdata/ui/DeviceTypeEditor.h"
#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/windows/ModalAnswers.h"
#include "support/windows/ProgramFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <memory>

namespace {
// Returns the lower-cased character after the first '&': '&Datei' gives 'd'. With no '&', or with
// '&' as the last character, it gives a null QChar.
QChar mnemonicOf(const QString& text)
{
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

// Captions without letters, such as '...' or '+', need no letter of their own.
bool hasLetter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

/// Adds a fault for a caption without a letter of its own or with one another caption of the
/// scope has.
void checkCaption(const QString& where, const QString& caption, QSet<QChar>& taken, QStringList& faults)
{
    if (!hasLetter(caption))
        return;
    const QChar letter = mnemonicOf(caption);
    if (letter.isNull())
        faults << where + ": \"" + caption + "\" ohne Buchstaben";
    else if (taken.contains(letter))
        faults << where + ": \"" + caption + "\" mit einem doppelten Buchstaben";
    // The null letter of a caption without one goes into the set too. It never counts as taken,
    // because such a caption is reported before the taken check.
    taken.insert(letter);
}

// Each menu is a scope of its own: its items share one set, and every submenu starts a fresh one
// through the recursion. Hidden items and separators are skipped.
void checkMenu(const QMenu* menu, QStringList& faults)
{
    QSet<QChar> taken;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        checkCaption(menu->title(), action->text(), taken, faults);
        if (action->menu())
            checkMenu(action->menu(), faults);
    }
}

/// What is missing for the window's visible menus, buttons and pages.
QStringList mnemonicFaults(QWidget* window)
{
    QStringList faults;
    // One scope covers the menu bar titles, buttons and page tabs of the window.
    QSet<QChar> taken;
    const QString name = window->objectName();
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        // Children belonging to another window, such as a dialog parented here, are left out.
        if (bar->window() != window)
            continue;
        for (const QAction* action : bar->actions()) {
            if (!action->isVisible())
                continue;
            checkCaption(name, action->text(), taken, faults);
            if (action->menu())
                checkMenu(action->menu(), faults);
        }
    }
    // isVisibleTo counts buttons that would show with the window, even before the window itself is
    // shown.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && button->isVisibleTo(window))
            checkCaption(name, button->text(), taken, faults);
    // Every tab counts, whether or not its page is visible.
    for (const QTabBar* tabs : window->findChildren<QTabBar*>())
        if (tabs->window() == window)
            for (int i = 0; i < tabs->count(); ++i)
                checkCaption(name, tabs->tabText(i), taken, faults);
    return faults;
}

// Gives the captions as shown, without the '&': 'Ger&äteliste' reads 'Geräteliste'.
QStringList shownCaptions(const QList<QPushButton*>& buttons)
{
    QStringList captions;
    for (const QPushButton* button : buttons)
        captions << QString(button->text()).remove(u'&');
    return captions;
}
}

class TestKeyboardAccess : public QObject, private ProgramFixture
{
    Q_OBJECT

    MainWindow& start()
    {
        // Set before openProgramWindows, so it is in place when the database selection dialog
        // opens. It checks that dialog's letters, gives it the test database's path and confirms.
        m_answers->handleDialog([this](QDialog& dialog) {
            auto& selection = static_cast<DatabaseSelectionDialog&>(dialog);
            QVERIFY2(mnemonicFaults(&selection).isEmpty(), qPrintable(mnemonicFaults(&selection).join("; ")));
            selection.pathEdit->setText(m_db->path());
            selection.okButton->click();
        });
        return openProgramWindows();
    }
    // Matches the title without its '&' and returns null when no menu has it.
    QMenu* menuTitled(MainWindow& main, const QString& title)
    {
        for (QAction* action : main.menuBar()->actions())
            if (QString(action->text()).remove(u'&') == title)
                return action->menu();
        return nullptr;
    }

private slots:
    // One filter on the application serves all tests and is owned by qApp.
    void initTestCase() { qApp->installEventFilter(new KeyboardAccess(qApp)); }
    void init() { setUpProgram(); }
    void cleanup() { tearDownProgram(LeftAnswers::Allowed); }

    void menusOpenFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << "Datei";
        QTest::newRow("Alt+T") << int(Qt::Key_T) << int(Qt::AltModifier) << "Tabellen";
        // F10 opens the first menu, Datei.
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "Datei";
    }
    void menusOpenFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        MainWindow& main = start();
        main.activateWindow();
        // Key presses go to the active window, so the test waits until the main window is active.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QMenu* expected = menuTitled(main, menu);
        QVERIFY(expected);
        QVERIFY(!expected->isVisible());
        QTest::keyClick(&main, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Polls until the menu shows.
        QTRY_VERIFY(expected->isVisible());
        // Closes the menu again so it does not stay open for cleanup.
        expected->hide();
    }

    // The main window, the lists it opens and the editors of the device types: every visible menu,
    // button and page has a letter of its own; the captions read as before.
    void everyCommandHasItsOwnLetter()
    {
        MainWindow& main = start();
        QVERIFY2(mnemonicFaults(&main).isEmpty(), qPrintable(mnemonicFaults(&main).join("; ")));
        QCOMPARE(shownCaptions({main.deviceListButton, main.customersButton, main.deviceTypesButton,
                                main.inspectorsButton, main.locationsButton}),
                 (QStringList{"Geräteliste", "Kunden", "Gerätetypen", "Prüfer", "Standorte"}));
        QStringList windows;
        // Records each dialog's name in the order opened and checks its letters.
        const auto check = [&](QDialog& dialog) {
            windows << dialog.objectName();
            QVERIFY2(mnemonicFaults(&dialog).isEmpty(), qPrintable(mnemonicFaults(&dialog).join("; ")));
        };
        for (QPushButton* command : {main.deviceListButton, main.customersButton, main.deviceTypesButton,
                                     main.inspectorsButton, main.locationsButton}) {
            // A handler is set before each click that opens a list window.
            m_answers->handleDialog(check);
            command->click();
        }
        m_answers->handleDialog(check);
        // The first entry of Tabellen opens the contractor editor, which check handles like the
        // lists.
        QAction* contractor = menuTitled(main, "Tabellen")->actions().first();
        QCOMPARE(QString(contractor->text()).remove(u'&'), "Auftragnehmer");
        contractor->trigger();
        DeviceTypeEditor& typeEditor = *m_windows->deviceTypeEditor;
        // The device type editor is shown directly, not as a handled dialog, and checked the same
        // way.
        typeEditor.show();
        QVERIFY2(mnemonicFaults(&typeEditor).isEmpty(), qPrintable(mnemonicFaults(&typeEditor).join("; ")));
        // Alt and a page's letter turns to the page.
        typeEditor.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&typeEditor));
        // Alt+P turns to page 1.
        QTest::keyClick(&typeEditor, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(typeEditor.pages->currentIndex(), 1);
        typeEditor.hide();
        // The windows opened in the order of the clicks, followed by the menu entry's editor.
        QCOMPARE(windows,
                 (QStringList{"DeviceListWindow", "CustomerListWindow", "DeviceTypeListWindow", "InspectorListWindow",
                              "LocationWindow", "ContractorEditor"}));
    }
};

QX_TEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
