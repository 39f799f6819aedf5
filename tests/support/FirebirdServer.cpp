/*
 * Runs a private Firebird server from a temporary folder. The constructor links the system's
 * engine files there, copies the security database, writes a configuration for a free loopback
 * port, creates two accounts with isql and starts the server; it keeps an error text in m_failure,
 * which is empty on success. pathOf builds connection paths through that port. createDatabase
 * makes a file with the local engine, then seeds it through the server as administrator and grants
 * its user tables to the workplace account. The destructor kills the server if it still runs.
 */
#include "support/FirebirdServer.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// These are fixed install paths; setUp reports the package as missing when the server or the
// security template is absent.
const QString kSystemFolder = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kSecurityTemplate = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
const QString kServer = QStringLiteral("/usr/sbin/firebird");

sockaddr_in loopback(int port)
{
    // IPv4 loopback with the port in network byte order; port 0 lets bind pick a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port the system just handed out and took back: free unless someone grabs it in between.
int freePort()
{
    // If socket, bind or getsockname fails, 0 is returned.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

bool accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    // Connecting succeeds only once something listens on the port.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}
}

FirebirdServer::FirebirdServer()
{
    m_failure = setUp();
}

FirebirdServer::~FirebirdServer()
{
    // There is nothing to do when the server never started or has already ended.
    if (m_server.state() == QProcess::NotRunning)
        return;
    // Started this way the server ignores SIGTERM and SIGINT; its databases are scratch files.
    m_server.kill();
    m_server.waitForFinished();
}

ServerLogin FirebirdServer::administrator()
{
    return {"SYSDBA", "masterpw"};
}

ServerLogin FirebirdServer::workplace()
{
    return {"BUERO", "arbeitsplatz"};
}

QString FirebirdServer::setUp()
{
    if (!QFile::exists(kServer) || !QFile::exists(kSecurityTemplate))
        return "Das Paket firebird3.0-server ist nicht installiert.";
    const QString folder = m_dir.path();
    // The server finds these through its FIREBIRD root, which is set to this folder below; failed
    // links are not checked.
    for (const char* part : {"intl", "plugins", "lib", "UDF", "firebird.msg"})
        QFile::link(kSystemFolder + "/" + part, folder + "/" + part);
    if (!QFile::copy(kSecurityTemplate, folder + "/security3.fdb"))
        return "Die Sicherheitsdatenbank des Servers ließ sich nicht kopieren.";
    // isql writes the accounts into this copy, so its owner must be able to write it.
    QFile::setPermissions(folder + "/security3.fdb", QFile::ReadOwner | QFile::WriteOwner);
    m_port = freePort();
    QFile conf(folder + "/firebird.conf");
    if (!conf.open(QIODevice::WriteOnly))
        return "Die Konfiguration des Servers ließ sich nicht schreiben.";
    conf.write(QString("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                       "SecurityDatabase = %2/security3.fdb\nAuthServer = Srp\nAuthClient = Srp, Legacy_Auth\n"
                       "UserManager = Srp\n")
                   .arg(m_port)
                   .arg(folder)
                   .toUtf8());
    conf.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD", folder);
    // Lock and shared-memory files of its own: the server is ended by SIGKILL, which must not
    // leave a dead owner in the files every other Firebird process on the machine shares.
    QDir().mkpath(folder + "/lock");
    environment.insert("FIREBIRD_LOCK", folder + "/lock");
    environment.insert("FIREBIRD_TMP", folder + "/lock");
    // The accounts go into the private security database, through the embedded engine of isql.
    QProcess isql;
    isql.setProcessEnvironment(environment);
    isql.start("isql-fb", {"-q", "-user", "SYSDBA", folder + "/security3.fdb"});
    isql.write(QString("create or alter user %1 password '%2' using plugin Srp;\n"
                       "create or alter user %3 password '%4' using plugin Srp;\ncommit;\n")
                   .arg(administrator().user, administrator().password, workplace().user, workplace().password)
                   .toUtf8());
    // Closing the write channel ends isql's input, so it can finish after the commit.
    isql.closeWriteChannel();
    // A timeout or a nonzero exit aborts the setup, with isql's output in the message.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0)
        return "Die Benutzer des Servers ließen sich nicht anlegen: " + QString::fromLocal8Bit(isql.readAll());

    m_server.setProcessEnvironment(environment);
    // The server's standard error goes to the test's own.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Ends with the test even when the test dies without running its destructors.
    m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_server.start(kServer, {});
    if (!m_server.waitForStarted(10000))
        return "Der Firebird-Server ließ sich nicht starten: " + m_server.errorString();
    // Polls up to 100 times at 100 ms, about ten seconds, and stops early if the server exits.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (accepts(m_port))
            return {};
        if (m_server.state() == QProcess::NotRunning)
            return "Der Firebird-Server hat sich gleich wieder beendet.";
        QThread::msleep(100);
    }
    return QString("Der Firebird-Server nimmt auf Port %1 keine Verbindung an.").arg(m_port);
}

QString FirebirdServer::pathOf(const QString& fileName) const
{
    // Firebird's remote form host/port:path makes the connection go through the server instead of
    // the embedded engine.
    return QString("127.0.0.1/%1:%2").arg(m_port).arg(QDir(m_dir.path()).filePath(fileName));
}

void FirebirdServer::createDatabase(const QString& fileName, const QStringList& seed) const
{
    // Made by this process's embedded engine before the server first opens the file.
    schema::createDatabaseFile(QDir(m_dir.path()).filePath(fileName));
    // The connection goes through the server as administrator, so the seed rows and the grants are
    // made over the network path.
    Database db;
    db.setServerLogin(administrator());
    db.open(pathOf(fileName));
    for (const QString& sql : seed)
        db.execute(sql);
    // Grants every non-system table to the workplace account, so a test logged in as that account
    // can use the tables the seed filled.
    db.execute(QString("EXECUTE BLOCK AS DECLARE t VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$RELATION_NAME) FROM "
                       "RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 INTO :t DO EXECUTE STATEMENT 'GRANT ALL ON ' || t "
                       "|| ' TO USER %1'; END")
                   .arg(workplace().user));
    db.close();
}
