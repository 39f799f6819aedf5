// The protocols of every device's latest test as PDF, as the device list's "PDF-Protokolle"
// writes them: a file per device, and all in one file.
#include "BenchCommand.h"
#include "BenchDatabase.h"
#include "ProtocolBenchDatabase.h"

#include "data/DataModule.h"
#include "reports/ProtocolBatch.h"
#include "reports/ProtocolBatchUi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <ctime>
#include <vector>

namespace {
// Notes when each device was done, to compare the run's start with its end.
class TimingUi : public ProtocolBatchUi
{
public:
    TimingUi() { m_clock.start(); }
    bool progress(int, int) override
    {
        m_done.push_back(double(m_clock.nsecsElapsed()) / 1e9);
        return true;
    }
    QString orderNumber() override { return QStringLiteral("A-1"); }

    /// Devices per second over the first or last share of the run.
    double rate(bool last, int devices) const
    {
        const std::size_t n = m_done.size() - 1;
        const std::size_t span = std::max<std::size_t>(1, n / 10);
        const std::size_t from = last ? n - span : 0;
        return double(span) / (m_done[from + span] - m_done[from]) * (double(devices) / double(n));
    }

private:
    QElapsedTimer m_clock;
    std::vector<double> m_done;
};

qint64 folderBytes(const QDir& folder)
{
    qint64 bytes = 0;
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes;
}
}

int runProtocolsBench(const QStringList& args)
{
    QTextStream out(stdout);
    const QString path = protocolBenchDatabase(args);
    bool complete = true;
    for (const auto output : {ProtocolBatch::Output::FilePerDevice, ProtocolBatch::Output::OneFile}) {
        QDir folder(QDir(benchFolder(args)).filePath("protokolle"));
        folder.removeRecursively();
        folder.mkpath(".");
        DataModule data;
        data.activate(path);
        TimingUi ui;
        ProtocolBatch batch(data, ui);
        QElapsedTimer clock;
        clock.start();
        const std::clock_t cpu = std::clock();
        const ProtocolBatchResult& result = batch.run(folder.path(), output);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        // On a shared machine the wall time shows mostly the wait for a core.
        const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
        const bool perDevice = output == ProtocolBatch::Output::FilePerDevice;
        out << (perDevice ? "Eine Datei je Gerät: " : "Alle in einer Datei: ") << result.summary() << " in " << seconds
            << " s, " << qRound(result.saved / seconds) << " Protokolle/s, nach CPU-Zeit "
            << qRound(result.saved / cpuSeconds) << " Protokolle/s (erstes Zehntel "
            << qRound(ui.rate(false, result.saved)) << ", letztes " << qRound(ui.rate(true, result.saved)) << "), "
            << folderBytes(folder) / 1024 / std::max(1, result.saved) << " KiB je Protokoll\n";
        complete = complete && result.saved > 0 && result.refused.isEmpty();
        data.closeConnection();
    }
    return complete ? 0 : 1;
}
