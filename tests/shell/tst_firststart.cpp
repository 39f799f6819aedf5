// The first start of an account: without gdspath.txt the selection dialog proposes a demo database
// made for it; an account that chose before keeps its choice.
#include "shell/FirstStart.h"
#include "shell/GdsPathFile.h"
#include "shell/ui/DatabaseSelectionDialog.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
}

class TestFirstStart : public QObject
{
    Q_OBJECT

    QString m_startDir;
    std::unique_ptr<QTemporaryDir> m_folder; // the database folder

    QString inFolder(const QString& name) const { return m_folder->filePath(name); }
    QString demoPath() const { return inFolder(firststart::DemoFileName); }

    QString proposal()
    {
        QString selected;
        DatabaseSelectionDialog dialog(selected, m_folder->path());
        dialog.show();
        return dialog.pathEdit->text();
    }

private slots:
    void initTestCase() { m_startDir = QDir::currentPath(); }
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        QDir::setCurrent(m_startDir);
        m_folder.reset();
    }

    void newAccountIsOfferedTheDemo()
    {
        QCOMPARE(firststart::proposeDemoDatabase(m_folder->path()), QString());
        QCOMPARE(contentOf(inFolder("gdspath.txt")), demoPath().toLocal8Bit() + "\r\n");
        QCOMPARE(proposal(), demoPath());
        // A database full of tests, not an empty file.
        QVERIFY(QFileInfo(demoPath()).size() > 100000);
    }

    // Only an account that never confirmed a database gets the demo; a demo left from earlier is
    // taken as it is, never made again over the user's changes.
    void earlierChoicesStay_data()
    {
        QTest::addColumn<QByteArray>("remembered"); // gdspath.txt; empty: none
        QTest::addColumn<bool>("demoExists");
        QTest::addColumn<QByteArray>("gdsPathAfter");
        const QByteArray own = "%FOLDER%/kunden.fdb\r\n";
        const QByteArray demo = "%FOLDER%/qxprotokoll-demo.fdb\r\n";
        QTest::newRow("own database") << own << false << own;
        QTest::newRow("own database beside the demo") << own << true << own;
        QTest::newRow("empty choice") << QByteArray("\r\n") << false << QByteArray("\r\n");
        QTest::newRow("demo left, choice lost") << QByteArray() << true << demo;
    }
    void earlierChoicesStay()
    {
        QFETCH(QByteArray, remembered);
        QFETCH(bool, demoExists);
        QFETCH(QByteArray, gdsPathAfter);
        const QByteArray folder = m_folder->path().toLocal8Bit();
        writeFile(inFolder("kunden.fdb"), "eigene Daten");
        if (!remembered.isEmpty())
            writeFile(inFolder("gdspath.txt"), remembered.replace("%FOLDER%", folder));
        const QByteArray earlierDemo = "die Demo mit den Änderungen des Benutzers";
        if (demoExists)
            writeFile(demoPath(), earlierDemo);

        QCOMPARE(firststart::proposeDemoDatabase(m_folder->path()), QString());

        QCOMPARE(contentOf(inFolder("gdspath.txt")), gdsPathAfter.replace("%FOLDER%", folder));
        QCOMPARE(contentOf(demoPath()), demoExists ? earlierDemo : QByteArray("<none>"));
    }

    void demoThatCannotBeMadeProposesNothing()
    {
        QVERIFY(QDir().mkpath(demoPath())); // a folder where the file would go
        QVERIFY(!firststart::proposeDemoDatabase(m_folder->path()).isEmpty());
        QVERIFY(!QFileInfo::exists(inFolder("gdspath.txt")));
        QCOMPARE(proposal(), QString());
    }
};

QX_TEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
