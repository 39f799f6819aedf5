// SIGTERM and SIGINT end the running program as "Beenden" does: it exits by itself, the edit left
// open is dropped and what was posted is committed as the connection closes. The program runs in
// a child process (this executable again, offscreen) and gets a real signal.
#include "data/DataModule.h"
#include "gui/DataGrid.h"
#include "gui/ErrorDisplay.h"
#include "gui/Modal.h"
#include "masterdata/ui/CustomerEditor.h"
#include "masterdata/ui/CustomerListWindow.h"
#include "shell/CoreEnvironment.h"
#include "shell/ui/DatabaseSelectionDialog.h"
#include "shell/ui/DesktopStart.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ProgramWindows.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {
const char* const ChildOption = "--run-program";
const char* const SelectionChildOption = "--wait-in-selection";

void appendCustomer(DataSet& customers, int id, const QString& name)
{
    customers.append();
    customers.field("ID").setInteger(id);
    customers.field("ID_KUNDE").setInteger(id);
    customers.field("KUNDENNR").setText(QString::number(id));
    customers.field("NACHNAME").setText(name);
}

/// The customer list open with the editor holding a change of the posted customer; says "bereit".
void editInTheCustomerList(ProgramWindows& windows)
{
    QTimer::singleShot(0, [&windows] {
        auto* list = qobject_cast<CustomerListWindow*>(QApplication::activeModalWidget());
        if (!list)
            return;
        list->grid()->rowActivated(0);
        QLineEdit* name = windows.customerEditor->edit("NACHNAME");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "Halb");
        std::puts("bereit");
        std::fflush(stdout);
    });
    windows.mainWindow->customersButton->click();
}

/// The program on the database, one customer posted and one being entered (in the data set or
/// in the customer list's editor); says "bereit" then.
int runProgram(int argc, char* argv[], const QString& database, const QString& folder, bool inList)
{
    ErrorReportingApplication app(argc, argv);
    prepareDesktopApplication(app);
    Modal::setDialogHook([database](QDialog& dialog) {
        auto* selection = qobject_cast<DatabaseSelectionDialog*>(&dialog);
        if (!selection)
            return dialog.exec();
        selection->pathEdit->setText(database);
        selection->okButton->click();
        return int(QDialog::Accepted);
    });
    return runDesktopProgram(app, folder, [inList](ProgramWindows& windows) {
        DataSet& customers = windows.dataModule->customers;
        appendCustomer(customers, 10001, "Gespeichert");
        customers.post();
        if (inList)
            return editInTheCustomerList(windows);
        appendCustomer(customers, 10002, "Offen");
        std::puts("bereit");
        std::fflush(stdout);
    });
}

/// The program at its start, the database selection open and waiting for the user; says
/// "auswahl" then.
int waitInSelection(int argc, char* argv[], const QString& folder)
{
    ErrorReportingApplication app(argc, argv);
    prepareDesktopApplication(app);
    Modal::setDialogHook([](QDialog& dialog) {
        if (qobject_cast<DatabaseSelectionDialog*>(&dialog))
            QTimer::singleShot(0, [] {
                std::puts("auswahl");
                std::fflush(stdout);
            });
        return dialog.exec();
    });
    return runDesktopProgram(app, folder);
}

/// Starts this executable as the program with the given arguments and waits for its line.
void startProgram(QProcess& program, const QStringList& arguments, const QByteArray& line)
{
    // The program's daily backup goes to a folder of the test, not the user's.
    static QTemporaryDir dataHome;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dataHome.path());
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), arguments);
    QVERIFY(program.waitForStarted());
    while (!program.canReadLine())
        QVERIFY2(program.waitForReadyRead(60000), program.readAllStandardError().constData());
    QCOMPARE(program.readLine().trimmed(), line);
}
}

class TestTerminationSignal : public QObject
{
    Q_OBJECT

private slots:
    void signalEndsTheProgramLikeBeenden_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("where"); // "list": the input is in the customer list's editor
        QTest::newRow("SIGTERM") << int(SIGTERM) << "";
        QTest::newRow("SIGINT") << int(SIGINT) << "";
        QTest::newRow("SIGTERM, customer list with editor") << int(SIGTERM) << "list";
    }
    void signalEndsTheProgramLikeBeenden()
    {
        QFETCH(int, signal);
        QFETCH(QString, where);
        TestDatabase db;
        QTemporaryDir folder;
        QProcess program;
        startProgram(program, {ChildOption, db.path(), folder.path(), where}, "bereit");
        ::kill(pid_t(program.processId()), signal);
        const bool ended = program.waitForFinished(30000);
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(db.column("SELECT NACHNAME FROM T_ADRESSEN"), QStringList{"Gespeichert"});
    }

    // The selection has an event loop of its own, before the main window exists.
    void signalEndsTheProgramInTheDatabaseSelection_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalEndsTheProgramInTheDatabaseSelection()
    {
        QFETCH(int, signal);
        QTemporaryDir folder;
        QProcess program;
        startProgram(program, {SelectionChildOption, folder.path()}, "auswahl");
        ::kill(pid_t(program.processId()), signal);
        const bool ended = program.waitForFinished(30000);
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

int main(int argc, char* argv[])
{
    if (argc == 5 && qstrcmp(argv[1], ChildOption) == 0)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                          qstrcmp(argv[4], "list") == 0);
    if (argc == 3 && qstrcmp(argv[1], SelectionChildOption) == 0)
        return waitInSelection(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    prepareCoreEnvironment();
    TestTerminationSignal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terminationsignal.moc"
