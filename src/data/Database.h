#pragma once

#include "data/ServerLogin.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class KeySequence;

namespace Firebird {
class IAttachment;
class ITransaction;
}

/// The one connection to a database and its one transaction. A local file is opened in-process
/// by the embedded engine, a server path through the server; closing commits.
class Database
{
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Creates an empty database file; fails when the file exists.
    static void createFile(const QString& path);

    /// The account for server paths, kept for every later open.
    void setServerLogin(const ServerLogin& login) { m_serverLogin = login; }
    const ServerLogin& serverLogin() const { return m_serverLogin; }

    enum class Access { ReadWrite, ReadOnly };
    /// Attaches to the file and starts the transaction (read committed, record versions, no wait);
    /// a ReadOnly transaction cannot change anything, whatever runs in it.
    void open(const QString& path, Access access = Access::ReadWrite);
    /// Commits the transaction and detaches. Does nothing when closed.
    void close();
    bool isOpen() const { return m_attachment != nullptr; }
    const QString& path() const { return m_path; }

    /// Runs a statement without parameters or result (schema creation).
    void execute(const QString& sql);
    /// Commits and starts the next transaction at once (schema creation, bulk loads).
    void commitRetaining();
    /// Whether a change waits for another program that holds the objects it changes.
    enum class Wait { ForOthers, No };
    /// Runs statements in a transaction of their own, committed at once: schema changes made
    /// beside the open transaction. Waits (up to 30 s) for another program changing or using the
    /// same objects, unless told not to; then it fails at once.
    void executeAlone(const QStringList& statements, Wait wait = Wait::ForOthers);

    Firebird::IAttachment* attachment() const;
    Firebird::ITransaction* transaction() const;
    /// Changes at every open: prepared statements of an earlier connection are stale.
    std::uint64_t generation() const { return m_generation; }
    /// Keys for new rows of this connection.
    KeySequence& keys();

private:
    void startTransaction();
    void releaseHandles();

    QString m_path;
    ServerLogin m_serverLogin;
    Firebird::IAttachment* m_attachment = nullptr;
    Firebird::ITransaction* m_transaction = nullptr;
    std::uint64_t m_generation = 0;
    Access m_access = Access::ReadWrite;
    std::unique_ptr<KeySequence> m_keys;
};
