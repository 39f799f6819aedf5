#include "data/DatabaseBackup.h"

#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/ErrorCause.h"
#include "data/fb/FbApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThread>

#include <filesystem>
#include <functional>

using namespace Firebird;

namespace {

// The embedded engine works under the program's own account; a server checks the workplace's.
IService* attachServiceManager(const QString& databasePath, const ServerLogin& login)
{
    fb::Status st;
    IXpbBuilder* spb = fb::util()->getXpbBuilder(st.ptr(), IXpbBuilder::SPB_ATTACH, nullptr, 0);
    try {
        const bool remote = isServerPath(databasePath);
        if (!remote) {
            spb->insertString(st.ptr(), isc_spb_user_name, "SYSDBA");
        } else if (!login.isEmpty()) {
            spb->insertString(st.ptr(), isc_spb_user_name, login.user.toUtf8().constData());
            spb->insertString(st.ptr(), isc_spb_password, login.password.toUtf8().constData());
        }
        const QByteArray name = remote ? (serverOf(databasePath) + QStringLiteral(":service_mgr")).toUtf8()
                                       : QByteArrayLiteral("service_mgr");
        IService* service = fb::provider()->attachServiceManager(
            st.ptr(), name.constData(), spb->getBufferLength(st.ptr()), spb->getBuffer(st.ptr()));
        spb->dispose();
        return service;
    } catch (...) {
        spb->dispose();
        throw;
    }
}

// The path the service takes: a server's own path for a server database.
QByteArray servicePath(const QString& path)
{
    if (!isServerPath(path))
        return QFile::encodeName(path);
    return QFile::encodeName(path.mid(serverOf(path).size() + 1));
}

// The service's thread finishes after it reported its end, failed or not; detached before that,
// the engine may still be in it when the program ends.
void endService(IService* service)
{
    const unsigned char running[] = {isc_info_svc_running};
    unsigned char answer[64];
    try {
        for (;;) {
            fb::Status st;
            service->query(st.ptr(), 0, nullptr, sizeof running, running, sizeof answer, answer);
            if (answer[0] != isc_info_svc_running || isc_portable_integer(answer + 1, 4) == 0)
                break;
            QThread::msleep(20);
        }
    } catch (const FbException&) {
        // A service that cannot be asked any more has ended.
    }
    try {
        fb::Status st;
        service->detach(st.ptr());
    } catch (const FbException&) {
        service->release();
    }
}

// The database the service worked on is let go by the engine's threads when the last connection
// to it ends; ended by the service's own thread, that may still be under way when the program
// ends and the engine is unloaded. A connection of this thread, opened and closed, waits for it.
void settle(const QString& databasePath, const ServerLogin& login)
{
    if (isServerPath(databasePath))
        return;
    try {
        Database db;
        db.setServerLogin(login);
        db.open(databasePath, Database::Access::ReadOnly);
        db.close();
    } catch (const DatabaseError&) {
        // Nothing left to wait for.
    }
}

// Starts the action and reads the service's output until it ends; the engine reports a failed
// backup or restore as the error of the last query.
void runService(const QString& databasePath, const ServerLogin& login,
                const std::function<void(IXpbBuilder*, ThrowStatusWrapper*)>& action)
{
    fb::call([&] {
        fb::Status st;
        IService* service = attachServiceManager(databasePath, login);
        try {
            IXpbBuilder* start = fb::util()->getXpbBuilder(st.ptr(), IXpbBuilder::SPB_START, nullptr, 0);
            try {
                action(start, st.ptr());
                service->start(st.ptr(), start->getBufferLength(st.ptr()), start->getBuffer(st.ptr()));
            } catch (...) {
                start->dispose();
                throw;
            }
            start->dispose();
            const unsigned char items[] = {isc_info_svc_line};
            unsigned char answer[4096];
            for (;;) {
                service->query(st.ptr(), 0, nullptr, sizeof items, items, sizeof answer, answer);
                if (answer[0] != isc_info_svc_line || isc_portable_integer(answer + 1, 2) == 0)
                    break;
            }
        } catch (...) {
            endService(service);
            throw;
        }
        endService(service);
    });
}

// A name in the target's folder that no other file has: the engine creates it.
QString temporaryBeside(const QString& target)
{
    QTemporaryFile probe(QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
                         + QStringLiteral(".XXXXXX"));
    if (probe.open())
        return probe.fileName(); // removed with probe; the engine then creates it
    // A folder that may not be written: the engine's attempt says so in its words.
    return QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
        + QStringLiteral(".partial");
}

}

namespace databasebackup {

void write(const QString& databasePath, const ServerLogin& login, const QString& target)
{
    const QString partial = isServerPath(databasePath) ? target + QStringLiteral(".partial") : temporaryBeside(target);
    try {
        runService(databasePath, login, [&](IXpbBuilder* spb, ThrowStatusWrapper* st) {
            spb->insertTag(st, isc_action_svc_backup);
            spb->insertString(st, isc_spb_dbname, servicePath(databasePath).constData());
            spb->insertString(st, isc_spb_bkp_file, QFile::encodeName(partial).constData());
        });
    } catch (...) {
        settle(databasePath, login);
        QFile::remove(partial);
        throw;
    }
    settle(databasePath, login);
    // Replaces an older backup of the name in one step: there is always one whole file.
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(target).toStdString(), failed);
    if (failed) {
        QFile::remove(partial);
        throw DatabaseError(QStringLiteral("Die Datensicherung kann nicht unter \"%1\" abgelegt werden.").arg(target));
    }
}

void restore(const QString& backupFile, const QString& newDatabase, const ServerLogin& login)
{
    const bool remote = isServerPath(newDatabase);
    if (!remote && QFileInfo::exists(newDatabase))
        throw DatabaseError(QStringLiteral("Die Datei \"%1\" existiert bereits.").arg(newDatabase));
    const QString partial = remote ? newDatabase : temporaryBeside(newDatabase);
    try {
        runService(newDatabase, login, [&](IXpbBuilder* spb, ThrowStatusWrapper* st) {
            spb->insertTag(st, isc_action_svc_restore);
            spb->insertString(st, isc_spb_bkp_file, QFile::encodeName(backupFile).constData());
            spb->insertString(st, isc_spb_dbname, servicePath(partial).constData());
            spb->insertInt(st, isc_spb_options, isc_spb_res_create);
        });
    } catch (...) {
        if (!remote) {
            settle(partial, login);
            QFile::remove(partial);
        }
        throw;
    }
    // QFile::rename never replaces an existing file, not even one that appeared meanwhile.
    if (!remote && !QFile::rename(partial, newDatabase)) {
        QFile::remove(partial);
        throw DatabaseError(QStringLiteral("Die Datei \"%1\" existiert bereits.").arg(newDatabase));
    }
}

QString failureCause(const DatabaseError& error, const QString& target)
{
    const QFileInfo file(target);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Den Ordner \"%1\" gibt es nicht.").arg(folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("Der Ordner \"%1\" darf nicht beschrieben werden: die Berechtigung fehlt.")
            .arg(folder.filePath());
    // The engine reports a full disk as a failed write; what is left on it tells the cause.
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.bytesAvailable() < 1024 * 1024)
        return QStringLiteral("Der Datenträger mit dem Ordner \"%1\" ist voll.").arg(folder.filePath());
    return errorCause(error);
}

}
