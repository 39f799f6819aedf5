// The two reports as PDF: one protocol, and the summary of 10,000 devices.
#include "BenchCommand.h"
#include "BenchDatabase.h"

#include "data/DataModule.h"
#include "reports/ProtocolReport.h"
#include "reports/SummaryList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {
// A protocol with visual inspection, measurements and function test, on one page.
constexpr int kProtocolRows = 20;
constexpr int kProtocolRepeats = 10;

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Rows as the generation writes them for a test with a full set of measurements.
void writeProtocolRows(DataSet& rows, int idPid, int idInd)
{
    for (int pos = 1; pos <= kProtocolRows; ++pos) {
        rows.append();
        rows.field("IDPROT").setInteger(pos);
        rows.field("ID_PID").setInteger(idPid);
        rows.field("ID_IND").setInteger(idInd);
        rows.field("ID_INDPOS").setInteger(pos);
        rows.field("PSTEP").setText(pos == 1 ? "Sichtprüfung" : "");
        rows.field("PRMESS").setText(QString("Messung %1").arg(pos));
        rows.field("PRMWERT").setText("0,25");
        rows.field("PRZUSATZ").setText("10 A");
        rows.field("PRGWERT").setText("0,30");
        rows.post();
    }
}

void removeAll(DataSet& rows)
{
    for (rows.last(); !rows.isEmpty(); rows.last())
        rows.remove();
}
}

int runReportBench(const QStringList& args)
{
    QTextStream out(stdout);
    const QString folder = benchFolder(args);
    const BenchSizes sizes{100, 10000, 10000, 10, 50};
    const QString path = benchDatabase(folder, sizes);
    DataModule module;
    module.activate(path);

    const TestKey test{1, 1};
    writeProtocolRows(module.protocolRows, 1, 1);
    const QString protocolPdf = QDir(folder).filePath("protokoll.pdf");
    int pages = 0;
    const double firstProtocol = secondsOf([&] { pages = renderProtocolPdf(module, test, protocolPdf); });
    const double protocol = secondsOf([&] {
                                for (int i = 0; i < kProtocolRepeats; ++i)
                                    renderProtocolPdf(module, test, protocolPdf);
                            })
        / kProtocolRepeats;
    removeAll(module.protocolRows);
    out << "Protokoll (" << kProtocolRows << " Zeilen, " << pages << " Seiten): erstes " << firstProtocol * 1000
        << " ms, danach " << protocol * 1000 << " ms je PDF (" << pages / protocol
        << " Seiten/s; Abfrage mit Filter, Satz, Schreiben)\n";

    SummaryList summary(module);
    int devices = 0;
    const double fill = secondsOf([&] { devices = summary.fillFromDeviceList(); });
    const QString summaryPdf = QDir(folder).filePath("uebersicht.pdf");
    const double report = secondsOf([&] { pages = summary.exportPdf(summaryPdf); });
    const double clear = secondsOf([&] { summary.clear(); });
    out << "Übersicht: " << devices << " Geräte in T_SPROTO " << fill << " s, PDF " << report << " s für " << pages
        << " Seiten (" << pages / report << " Seiten/s), T_SPROTO leeren " << clear << " s\n";
    out << "PDF-Größen: Protokoll " << QFileInfo(protocolPdf).size() / 1024 << " KiB, Übersicht "
        << QFileInfo(summaryPdf).size() / 1024 << " KiB\n";
    module.closeConnection();
    return 0;
}
