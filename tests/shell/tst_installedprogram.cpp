// The programs as a package installs them, staged from this build into a folder of their own
// (DESTDIR): they run from there on an account that has never used them, and what the desktop
// and the administrator read of them passes the system's own checks.
#include "shell/FirstStart.h"
#include "shell/ProgramVersion.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
struct Run
{
    // Stays -1 when the process times out or does not exit normally, so callers checking for 0
    // treat both as failures.
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {})
{
    QProcess process;
    if (!env.isEmpty())
        process.setProcessEnvironment(env);
    // An empty environment leaves the child with the inherited one; only a given environment
    // replaces it.
    process.start(program, args);
    Run result;
    // Waits at most 120000 ms, two minutes; on timeout the process is killed and reaped, and only
    // an error text is returned.
    if (!process.waitForFinished(120000)) {
        result.err = program + " did not finish: " + process.errorString();
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash gives -1 instead of exitCode(), whose value is not meaningful after a crash.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// The name must be a string literal, because it is joined to the skip message by literal
// concatenation.
#define REQUIRE_TOOL(name)                                                                                             \
    if (QStandardPaths::findExecutable(name).isEmpty())                                                                \
        QSKIP(name " is not installed (tools/install-packages installs it)");

// The application id used in the names of the installed menu entry and AppStream file.
const QString kAppId = QStringLiteral("de.qxprotokoll.qxprotokoll");
}

class TestInstalledProgram : public QObject
{
    Q_OBJECT

    QTemporaryDir m_stage;
    // Set by initTestCase to the staged "usr" folder; installed() only gives valid paths after
    // that.
    QString m_usr;

    QString installed(const QString& path) const { return m_usr + "/" + path; }

    /// An account without any file of the program: its own home, no XDG folders set, offscreen.
    static QProcessEnvironment freshAccount(const QString& home)
    {
        // XDG variables are removed so the program falls back to its default folders under the new
        // HOME, and FIREBIRD is removed so the engine cannot be found through it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "FIREBIRD"})
            env.remove(name);
        env.insert("HOME", home);
        // The offscreen platform lets the desktop program run without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

private slots:
    void initTestCase()
    {
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DESTDIR puts every installed file under the temporary stage, so the prefix /usr becomes
        // m_stage/usr and the real system is not touched.
        env.insert("DESTDIR", m_stage.path());
        install.setProcessEnvironment(env);
        // The cmake binary and the build folder come from the environment; if installing fails,
        // the whole test case stops here and stderr is shown.
        install.start(qEnvironmentVariable("CMAKE_COMMAND"),
                      {"--install", qEnvironmentVariable("QX_BUILD_DIR"), "--prefix", "/usr"});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        m_usr = m_stage.filePath("usr");
    }

    void installsItsFiles_data()
    {
        QTest::addColumn<QString>("path");
        // Whether the file must have the executable bit; it is compared both ways, so a data file
        // installed as executable also fails.
        QTest::addColumn<bool>("executable");
        QTest::newRow("desktop program") << "bin/qxprotokoll" << true;
        QTest::newRow("command") << "bin/qxtool" << true;
        QTest::newRow("menu entry") << "share/applications/" + kAppId + ".desktop" << false;
        QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/qxprotokoll.svg" << false;
        QTest::newRow("AppStream") << "share/metainfo/" + kAppId + ".metainfo.xml" << false;
        QTest::newRow("manual qxprotokoll") << "share/man/man1/qxprotokoll.1.gz" << false;
        QTest::newRow("manual qxtool") << "share/man/man1/qxtool.1.gz" << false;
        QTest::newRow("completion") << "share/bash-completion/completions/qxtool" << false;
        QTest::newRow("copyright") << "share/doc/qxprotokoll/copyright" << false;
        QTest::newRow("changelog") << "share/doc/qxprotokoll/changelog.gz" << false;
    }
    void installsItsFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo file(installed(path));
        QVERIFY2(file.isFile(), qPrintable(file.filePath()));
        QCOMPARE(file.isExecutable(), executable);
    }

    void menuEntryAndMetainfoPassTheirChecks()
    {
        REQUIRE_TOOL("desktop-file-validate");
        REQUIRE_TOOL("appstreamcli");
        const QString desktop = installed("share/applications/" + kAppId + ".desktop");
        const Run entry = run("desktop-file-validate", {desktop});
        // A zero exit code is not enough: the validator prints warnings on stdout while still
        // succeeding, so any output fails the test.
        QVERIFY2(entry.exitCode == 0 && entry.out.isEmpty(), qPrintable(entry.out + entry.err));
        const QByteArray text = contentOf(desktop);
        // The leading and trailing newlines make each key match a whole line, not a prefix of a
        // longer value or a localised key.
        QVERIFY(text.contains("\nName=QX Protokollsoftware\n"));
        QVERIFY(text.contains("\nCategories=Office;\n"));
        QVERIFY(text.contains("\nExec=qxprotokoll\n"));

        const QString metainfo = installed("share/metainfo/" + kAppId + ".metainfo.xml");
        // --no-net keeps the check off the network, and --pedantic makes it report even minor
        // issues; only the exit code decides.
        const Run appstream = run("appstreamcli", {"validate", "--no-net", "--pedantic", metainfo});
        QVERIFY2(appstream.exitCode == 0, qPrintable(appstream.out + appstream.err));
        // One version everywhere: the release the software centre shows is the program's.
        QVERIFY(contentOf(metainfo).contains("<release version=\"" + programVersion().toUtf8() + "\""));
    }

    void manualPagesRender_data()
    {
        QTest::addColumn<QString>("page");
        // A word that must appear in the rendered page, picked per page.
        QTest::addColumn<QString>("expected");
        QTest::newRow("qxprotokoll") << "qxprotokoll"
                                     << "gdspath.txt";
        QTest::newRow("qxtool") << "qxtool"
                                << "RÜCKGABEWERT";
    }
    void manualPagesRender()
    {
        REQUIRE_TOOL("man");
        QFETCH(QString, page);
        QFETCH(QString, expected);
        const QString file = installed("share/man/man1/" + page + ".1.gz");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The UTF-8 locale lets characters such as Ü render as they are, and a fixed width of 80
        // makes the output independent of the terminal.
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("MANWIDTH", "80");
        // As Debian's package checker reads them: every warning of the formatter counts.
        const Run checked = run("man", {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", file}, env);
        // Any line on stderr, even a formatter warning that leaves the exit code at 0, fails the
        // page.
        QVERIFY2(checked.exitCode == 0 && checked.err.isEmpty(), qPrintable(checked.err));
        const Run shown = run("man", {"-l", file}, env);
        QCOMPARE(shown.exitCode, 0);
        QVERIFY2(shown.out.contains("BESCHREIBUNG") && shown.out.contains(expected), qPrintable(shown.out));
        // The page header or footer must show the page name followed by the program's version.
        QVERIFY(shown.out.contains(page + " " + programVersion()));
    }

    void completionOffersCommandsAndOptions_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("offered");
        QTest::newRow("command") << QStringList{"pro"} << "protocol protocols";
        QTest::newRow("option") << QStringList{"devices", "--"} << "--db --csv --help";
        QTest::newRow("option of remote") << QStringList{"remote", "--st"} << "--store";
        QTest::newRow("layout of labels") << QStringList{"labels", "--layout", ""} << "a4 rolle";
    }
    void completionOffersCommandsAndOptions()
    {
        // The system's completion library must be sourced first, because the installed completion
        // script uses its helper functions.
        const QString library = "/usr/share/bash-completion/bash_completion";
        if (!QFileInfo::exists(library))
            QSKIP("bash-completion is not installed (tools/install-packages installs it)");
        QFETCH(QStringList, words);
        QFETCH(QString, offered);
        // As bash calls it when Tab is pressed at the end of the line.
        const QString script
            = QString("source %1; source %2; COMP_WORDS=(qxtool %3); COMP_CWORD=%4; "
                      "COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}; "
                      "_qxtool; echo \"${COMPREPLY[*]}\"")
                  .arg(library, installed("share/bash-completion/completions/qxtool"), words.join(u' '))
                  .arg(words.size());
        // COMP_CWORD is words.size() because qxtool is word 0: for {"devices", "--"} the array is
        // (qxtool devices --) and COMP_CWORD is 2. A trailing empty word adds no array element, so
        // the index points one past the end at an empty current word.
        const Run completion = run("bash", {"-c", script});
        // The reply is compared as a whole string, so the order of the offered words matters too.
        QCOMPARE(completion.out.trimmed(), offered);
    }

    // The installed qxtool finds the engine and everything else from its installed place, on an
    // account that has never run it.
    void installedCommandWorks()
    {
        QTemporaryDir home;
        const QProcessEnvironment env = freshAccount(home.path());
        // The exact text of the version line ties the command to programVersion().
        const Run version = run(installed("bin/qxtool"), {"--version"}, env);
        QCOMPARE(version.out, "qxtool " + programVersion() + "\n");
        const QString db = home.filePath("x.fdb");
        const Run demo = run(installed("bin/qxtool"), {"demo", db}, env);
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
        const Run devices = run(installed("bin/qxtool"), {"devices", "--db", db}, env);
        QVERIFY2(devices.exitCode == 0, qPrintable(devices.err));
        // The same line count as firstStartProposesTheDemo expects, so the demo made by the
        // command and the one made on first start list the same devices.
        QCOMPARE(devices.out.count(u'\n'), 18);
    }

    // The first start on a fresh account makes the demo database and proposes it in the selection
    // dialog; settings of an earlier version move to their place.
    void firstStartProposesTheDemo()
    {
        QTemporaryDir home;
        // An empty organisation name gives this path, where settings of an earlier version lie;
        // the program must move them.
        const QString earlierSettings = home.filePath(".config/Unknown Organization/qxprotokoll.conf");
        QVERIFY(QDir().mkpath(QFileInfo(earlierSettings).path()));
        QFile earlier(earlierSettings);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("[tester]\nport=ttyUSB5\n");
        earlier.close();

        QProcess program;
        program.setProcessEnvironment(freshAccount(home.path()));
        program.start(installed("bin/qxprotokoll"), {});
        QVERIFY(program.waitForStarted());
        // The database folder under the default data home, used because freshAccount removed
        // XDG_DATA_HOME.
        const QString folder = home.filePath(".local/share/qxprotokoll/gds_db");
        const QString demo = folder + "/" + firststart::DemoFileName;
        const QString gdsPath = folder + "/gdspath.txt";
        // Waits up to 120 s until the proposal is written or the program ends; a program that
        // ended early is reported with its stderr on the next line.
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(gdsPath) || program.state() == QProcess::NotRunning,
                                  "the program neither proposed a database nor ended", 120000);
        QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError().constData());
        // gdspath.txt holds the demo path followed by a CR LF line end.
        QCOMPARE(contentOf(gdsPath), demo.toLocal8Bit() + "\r\n");
        // The selection dialog waits for the user, with the demo proposed from gdspath.txt.
        QTest::qWait(500);
        // Still running after the wait shows that the program stops at the dialog instead of
        // exiting after writing gdspath.txt.
        QCOMPARE(program.state(), QProcess::Running);
        // The dialog waits for input that never comes, so the program is killed instead of being
        // closed.
        program.kill();
        program.waitForFinished();

        const Run devices = run(installed("bin/qxtool"), {"devices", "--db", demo}, freshAccount(home.path()));
        QVERIFY2(devices.exitCode == 0, qPrintable(devices.err));
        QCOMPARE(devices.out.count(u'\n'), 18);
        // The moved settings must keep their content at the new place, and the old file must be
        // gone.
        QVERIFY(contentOf(home.filePath(".config/qxprotokoll.conf")).contains("port=ttyUSB5"));
        QVERIFY(!QFileInfo::exists(earlierSettings));
    }
};

QX_TEST_MAIN(TestInstalledProgram)
#include "tst_installedprogram.moc"
