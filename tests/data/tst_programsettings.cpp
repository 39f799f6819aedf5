// The settings file is the program's own, ~/.config/qxprotokoll.conf, whichever executable writes
// it; the file earlier versions left under "Unknown Organization" moves there once.
#include "data/ProgramSettings.h"
#include "link/PortSettings.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}

class TestProgramSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

    QString file() const { return m_config.filePath("qxprotokoll.conf"); }
    QString earlierFile() const { return m_config.filePath("Unknown Organization/qxprotokoll.conf"); }

private slots:
    void initTestCase()
    {
        // Settings find their folder once per process: it is set before the first use.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }
    void cleanup()
    {
        QFile::remove(file());
        QDir(m_config.filePath("Unknown Organization")).removeRecursively();
    }

    void rememberedPortGoesToTheProgramsFile()
    {
        QCOMPARE(ProgramSettings::filePath(), file());
        PortSettings port;
        port.portName = "ttyUSB7";
        port.remember();
        QVERIFY2(contentOf(file()).contains("port=ttyUSB7"), contentOf(file()).constData());
        QCOMPARE(PortSettings::remembered(), port);
        QVERIFY(!QFileInfo::exists(m_config.filePath("Unknown Organization")));
    }

    void earlierFileMovesOnce()
    {
        writeFile(earlierFile(), "[tester]\nport=ttyUSB3\n");
        ProgramSettings::moveEarlierFile();
        QCOMPARE(PortSettings::remembered().portName, QString("ttyUSB3"));
        QVERIFY(!QFileInfo::exists(earlierFile()));
        QVERIFY(!QFileInfo::exists(m_config.filePath("Unknown Organization")));

        // A file that turns up there again never replaces the program's own.
        writeFile(earlierFile(), "[tester]\nport=ttyUSB9\n");
        ProgramSettings::moveEarlierFile();
        QCOMPARE(PortSettings::remembered().portName, QString("ttyUSB3"));
        QCOMPARE(contentOf(earlierFile()), QByteArray("[tester]\nport=ttyUSB9\n"));
    }

    // Other programs' files in the earlier folder stay where they are.
    void earlierFolderKeepsOtherFiles()
    {
        writeFile(earlierFile(), "[tester]\nport=ttyUSB3\n");
        writeFile(m_config.filePath("Unknown Organization/anderes.conf"), "x=1\n");
        ProgramSettings::moveEarlierFile();
        QCOMPARE(contentOf(m_config.filePath("Unknown Organization/anderes.conf")), QByteArray("x=1\n"));
        QVERIFY(contentOf(file()).contains("port=ttyUSB3"));
    }
};

QX_TEST_MAIN(TestProgramSettings)
#include "tst_programsettings.moc"
