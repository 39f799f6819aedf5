#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "protocol/StoredProtocol.h"
#include "reports/ProtocolReport.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {
const char kUsage[] = "Aufruf: qxtool protocol --db DATEI --pid ID_PID --test ID_PIDIND [--order TEXT]"
                      " [--pdf AUSGABE.pdf]\n";
const QStringList kRowFields = {"PSTEP", "PRMESS", "PRMWERT", "PRZUSATZ", "PRZUSATZ1", "PRGWERT"};

std::optional<int> integerOption(const QStringList& args, const QString& name)
{
    bool ok = false;
    const int value = optionValue(args, name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

/// The test's rows in ID_INDPOS order, one line each, the six texts verbatim, joined by tabs.
void printProtocolRows(DataSet& rows, TestKey test, QTextStream& out)
{
    std::vector<std::pair<int, QString>> lines;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (TestKey{rows.field("ID_PID").asInteger(), rows.field("ID_IND").asInteger()} != test)
            continue;
        QStringList texts;
        for (const QString& name : kRowFields)
            texts << rows.field(name).asText();
        lines.emplace_back(rows.field("ID_INDPOS").asInteger(), texts.join(u'\t'));
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& line : lines)
        out << line.second << "\n";
}

/// Everything that needs the protocol rows in T_PROTOKOLL runs here, after they were prepared
/// and before they are deleted. Returns the exit code.
int useProtocolRows(DataModule& data, TestKey test, const QString& pdf, CliIo io)
{
    printProtocolRows(data.protocolRows, test, io.out);
    if (pdf.isEmpty())
        return ExitOk;
    try {
        renderProtocolPdf(data, test, pdf);
    } catch (const std::runtime_error& e) {
        io.err << QString::fromUtf8(e.what()) << "\n";
        return ExitFailure;
    }
    return ExitOk;
}
}

int runProtocol(const QStringList& args, CliIo io)
{
    const QString path = optionValue(args, "--db");
    const std::optional<int> idPid = integerOption(args, "--pid");
    const std::optional<int> idPidInd = integerOption(args, "--test");
    if (path.isEmpty() || !idPid || !idPidInd) {
        io.err << kUsage;
        return ExitUsage;
    }
    const std::optional<QString> orderNumber = orderNumberOption(args, io);
    if (!orderNumber)
        return ExitUsage;
    const QString pdf = optionValue(args, "--pdf");
    // An order number is stored with the test; without one the protocol only reads.
    const CliDatabase database(path, args.contains("--order") ? DatabaseUse::Write : DatabaseUse::Read, io);
    if (!database.usable() || (!pdf.isEmpty() && !pdfTargetAccepted(pdf, path, io)))
        return ExitFailure;
    const TestKey test{*idPid, *idPidInd};
    DataModule data;
    try {
        // The device view shows the tests of one device; the condition does the same in the
        // select instead of reading every test of the file.
        data.deviceTests.setSelectCondition("a.ID_PID = :ID_PID", {{"ID_PID", *idPid}});
        database.prepare(data.database);
        data.activate(database.fileToOpen());

        StoredProtocol protocol(data, test);
        const auto outcome = protocol.prepareRows([&orderNumber] { return *orderNumber; });
        if (const QString refusal = protocol.refusal(outcome); !refusal.isEmpty()) {
            io.err << refusal << "\n";
            return ExitFailure;
        }
        const int result = useProtocolRows(data, test, pdf, io);
        protocol.removeRows();
        data.closeConnection();
        return result;
    } catch (const DatabaseError& e) {
        database.reportFailure(e, data.database, QString("Fehler in der Datenbank \"%1\"").arg(path));
        return ExitFailure;
    }
}
