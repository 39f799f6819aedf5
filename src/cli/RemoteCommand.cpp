/*
 * Implements the remote command: it finds the device by ID_PID and, if given, the inspector by
 * short name. It then runs a remote test through a TesterLink on the given port, waiting in a
 * local event loop until RemoteTest reports its end. LineUi writes the messages line by line to
 * the error output and keeps the final result, whose rows go tab-separated to standard output.
 * With --store the result is stored and its test number printed; with --export the record is
 * written to a folder. The way the test ended maps onto ExitOk or one of the three codes defined
 * here.
 */
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/SqlStatement.h"
#include "link/LiveTestStore.h"
#include "link/RecordExport.h"
#include "link/RemoteTest.h"
#include "link/TesterLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <optional>

namespace {
const char kUsage[] = "Aufruf: qxtool remote --db DATEI --port SCHNITTSTELLE --device ID_PID [--inspector KURZNAME]"
                      " [--store] [--export ORDNER]\n";

// Exit codes of a remote test, beside ExitOk and ExitFailure (usage or database).
constexpr int ExitRejected = 3;
constexpr int ExitAborted = 4;
constexpr int ExitSilent = 5;

/// The reactions as lines on the error output, each text on one line when it happens; the
/// standard output carries only the result.
class LineUi : public RemoteTestUi
{
public:
    explicit LineUi(CliIo io)
        : m_io(io)
    { }
    void showRunning() override { }
    void showStrip(const TestStrip&) override { }
    // Text and details are each flattened to one line, so a message takes one or two lines of the
    // error output; the flush makes each appear at once while the test is still running.
    void showMessage(Severity, const QString& text, const QString& details) override
    {
        m_io.err << oneLine(text) << "\n";
        if (!details.isEmpty())
            m_io.err << "  " << oneLine(details) << "\n";
        m_io.err.flush();
    }
    // Only the last result is kept; runRemote reads it after the test has ended.
    void showResult(const LiveTestResult& result) override { this->result = result; }

    std::optional<LiveTestResult> result;

private:
    static QString oneLine(QString text)
    {
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
        return text;
    }
    CliIo m_io;
};

// Any end not listed maps to ExitAborted.
int exitCodeOf(RemoteTest::End end)
{
    switch (end) {
    case RemoteTest::End::Finished:
        return ExitOk;
    case RemoteTest::End::Rejected:
    case RemoteTest::End::NotStarted:
        return ExitRejected;
    case RemoteTest::End::FellSilent:
    case RemoteTest::End::PortLost:
        return ExitSilent;
    default:
        return ExitAborted;
    }
}

void printRows(const LiveTestResult& result, QTextStream& out)
{
    for (const ProtocolRow& row : result.rows)
        out << QStringList{row.PSTEP, row.PRMESS, row.PRMWERT, row.PRZUSATZ, row.PRZUSATZ1, row.PRGWERT}.join(u'\t')
            << "\n";
}

/// Runs the test of the device; the exit code.
int runTest(DataModule& data, const StartDevice& device, const QString& port, LineUi& ui)
{
    TesterLink link;
    PortSettings settings;
    settings.portName = port;
    link.setPortSettings(settings);
    RemoteTest test(link, data, ui);
    QEventLoop loop;
    std::optional<RemoteTest::End> end;
    // The connection is made before start, so an end signalled during start is not lost; the check
    // of end below then skips the loop, which would otherwise wait for a quit that already
    // happened.
    QObject::connect(&test, &RemoteTest::ended, &loop, [&](RemoteTest::End how) {
        end = how;
        loop.quit();
    });
    test.start(device);
    if (!end)
        loop.exec();
    link.close();
    return exitCodeOf(*end);
}
}

int runRemote(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const QString port = optionValue(args, "--port");
    bool deviceGiven = false;
    // deviceGiven stays false when --device is missing or not an integer.
    const int idPid = optionValue(args, "--device").toInt(&deviceGiven);
    const QString inspectorName = optionValue(args, "--inspector").toUpper();
    const bool store = args.contains("--store");
    const QString exportFolder = optionValue(args, "--export");
    const bool exportWanted = args.contains("--export");
    // A stored test needs its inspector: without one it would be missing from its protocol.
    if (path.isEmpty() || port.isEmpty() || !deviceGiven || (store && inspectorName.isEmpty())
        || (exportWanted && exportFolder.isEmpty())) {
        io.err << kUsage;
        if (store && inspectorName.isEmpty())
            io.err << "Zum Speichern (--store) gehört der Prüfer (--inspector).\n";
        return ExitFailure;
    }
    const CliDatabase database(path, store ? DatabaseUse::Write : DatabaseUse::Read, io);
    if (!database.usable())
        return ExitFailure;
    DataModule data;
    try {
        data.activate(database.fileToOpen());
        // The device is looked up from the list's first row; a missing ID_PID ends the command
        // before any port is opened.
        data.deviceList.first();
        if (!data.deviceList.locate("ID_PID", idPid)) {
            io.err << "Das Gerät mit ID_PID " << idPid << " gibt es nicht (oder sein Kunde fehlt).\n";
            return ExitFailure;
        }
        // Without --inspector the inspector stays default-constructed, which the check above
        // allows only for runs without --store.
        SignedInInspector inspector;
        if (!inspectorName.isEmpty()) {
            data.inspectors.first();
            if (!data.inspectors.locate("PRNAMEKURZ", inspectorName)) {
                io.err << "Einen Prüfer mit dem Kurznamen \"" << inspectorName << "\" gibt es nicht.\n";
                return ExitFailure;
            }
            inspector = {data.inspectors.field("ID").asInteger(), inspectorName};
        }
        LineUi ui(io);
        const int code = runTest(data, StartDevice::fromDeviceList(data.deviceList), port, ui);
        // A test that did not finish, or finished without a result, returns here: no rows are
        // printed and nothing is stored or exported.
        if (code != ExitOk || !ui.result)
            return code;
        LiveTestResult& result = *ui.result;
        printRows(result, io.out);
        if (store) {
            // storeLiveTest returns the new row's ID; the query below turns it into ID_PIDIND, and
            // no row found gives 0.
            const int stored = storeLiveTest(data, result, inspector);
            // The test went in through the store's own statements; the engine knows its number.
            const QList<QVariantList> found
                = SqlStatement(data.database, "SELECT ID_PIDIND FROM T_PDATEN WHERE ID = :ID")
                      .selectRows([stored](const QString&) { return stored; });
            const int testIndex = found.isEmpty() ? 0 : found.first().value(0).toInt();
            // The connection is closed before the export, which needs only result.record.
            data.closeConnection();
            if (testIndex == 0) {
                io.err << "Die Prüfung wurde nicht gespeichert.\n";
                return ExitFailure;
            }
            // The number qxtool protocol --test takes.
            io.out << "Gespeichert als Prüfung " << testIndex << "\n";
        }
        if (exportWanted) {
            const recordexport::Outcome written = recordexport::write(result.record, exportFolder);
            if (!written.written()) {
                io.err << written.error << "\n";
                return ExitFailure;
            }
            io.out << QDir::toNativeSeparators(written.path) << "\n";
            // An earlier export of the same name is never lost: say what became of it.
            if (written.kind != recordexport::Outcome::Kind::Created)
                io.out << written.description() << "\n";
        }
        return ExitOk;
    } catch (const DatabaseError& e) {
        database.reportFailure(e, data.database, QString("Fehler in der Datenbank \"%1\"").arg(path));
        return ExitFailure;
    }
}
