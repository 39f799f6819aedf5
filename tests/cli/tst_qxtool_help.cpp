// qxtool's own description of its calls: on the standard output and exit 0 when asked for,
// on the error output and exit 1 after a wrong call.
#include "shell/ProgramVersion.h"
#include "support/QxTool.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// Qt's note about a missing run-time folder and the leak checker's summary are not the program's.
QString programLines(const QString& err)
{
    QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith("QStandardPaths: "); });
    return lines.join(u'\n');
}
}

class TestQxToolHelp : public QObject
{
    Q_OBJECT

private slots:
    void commandHelp_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command : {"createdb", "demo", "import", "devices", "due", "check", "history", "protocol",
                                    "protocols", "summary", "labels", "remote", "verify", "backup", "restore"})
            QTest::newRow(command) << command;
    }
    void commandHelp()
    {
        QFETCH(QString, command);
        const QxToolRun run = QxToolRun::run({command, "--help"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(programLines(run.err), QString());
        QVERIFY2(run.out.startsWith("Aufruf: qxtool " + command + " "), qPrintable(run.out));
        // The overview lists the same call.
        const QString call = run.out.mid(QString("Aufruf: qxtool ").size()).section(u'\n', 0, 0);
        const QxToolRun overview = QxToolRun::run({"--help"});
        QVERIFY2(overview.out.contains("  " + call + "\n"), qPrintable(overview.out));
    }

    void overview_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("--help") << QStringList{"--help"} << 0;
        QTest::newRow("-h") << QStringList{"-h"} << 0;
        QTest::newRow("nothing") << QStringList{} << 1;
        QTest::newRow("unknown command") << QStringList{"list"} << 1;
        QTest::newRow("unknown option") << QStringList{"--verbose"} << 1;
    }
    void overview()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const QxToolRun run = QxToolRun::run(args);
        QCOMPARE(run.exitCode, exitCode);
        // Asked for, the overview is the output; after a wrong call it explains the error.
        const QString usage = exitCode == 0 ? run.out : programLines(run.err);
        QVERIFY2(usage.startsWith("Aufruf: qxtool BEFEHL"), qPrintable(run.out + run.err));
        QVERIFY(usage.contains("  demo DATEI "));
        QVERIFY(usage.contains("--version"));
        if (exitCode == 0)
            QCOMPARE(programLines(run.err), QString());
        else
            QCOMPARE(run.out, QString());
    }

    void version()
    {
        const QxToolRun run = QxToolRun::run({"--version"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, "qxtool " + programVersion() + "\n");
        QVERIFY(programVersion().contains(QRegularExpression(R"(^\d+\.\d+\.\d+$)")));
    }

    // Help comes before the work: a call that would create a file only describes itself.
    void helpDoesNothingElse()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("neu.fdb");
        const QxToolRun run = QxToolRun::run({"demo", file, "--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Aufruf: qxtool demo DATEI"));
        QVERIFY(!QFileInfo::exists(file));
    }
};

QX_TEST_MAIN(TestQxToolHelp)
#include "tst_qxtool_help.moc"
