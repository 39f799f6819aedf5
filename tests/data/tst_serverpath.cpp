// Which database paths name a server: as the Firebird client reads them, with Windows drive
// letters and ordinary local paths left alone.
#include "data/ServerLogin.h"
#include "support/TestMain.h"

class TestServerPath : public QObject
{
    Q_OBJECT
private slots:
    void serverOrLocal_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("server"); // empty: a local file
        QTest::newRow("absolute file") << "/daten/kunden.fdb"
                                       << "";
        QTest::newRow("relative file") << "kunden.fdb"
                                       << "";
        // A colon that follows a relative folder part does not make a host: the path stays local.
        QTest::newRow("parent folder") << "../a:b.fdb"
                                       << "";
        // One letter before the colon is a drive letter, so this Windows path is local.
        QTest::newRow("drive letter") << "C:\\Daten\\KUNDEN.IB"
                                      << "";
        QTest::newRow("host") << "buero-pc:/var/lib/firebird/3.0/data/qx.fdb"
                              << "buero-pc";
        // A port after the slash is kept as part of the server.
        QTest::newRow("host and port") << "buero-pc/3051:/data/qx.fdb"
                                       << "buero-pc/3051";
        QTest::newRow("address") << "192.168.1.5:/data/qx.fdb"
                                 << "192.168.1.5";
        // Only the first colon separates the host; the drive letter after it belongs to the path
        // on the server.
        QTest::newRow("Windows server") << "server:C:\\Daten\\qx.fdb"
                                        << "server";
        // A host with nothing after its colon names no database, so the path counts as local and
        // no server is returned.
        QTest::newRow("host without path") << "server:"
                                           << "";
    }
    void serverOrLocal()
    {
        QFETCH(QString, path);
        QFETCH(QString, server);
        // isServerPath must agree with serverOf: true exactly when a server name is found.
        QCOMPARE(isServerPath(path), !server.isEmpty());
        QCOMPARE(serverOf(path), server);
    }
};

QX_TEST_MAIN(TestServerPath)
#include "tst_serverpath.moc"
