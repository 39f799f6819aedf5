#include "data/Database.h"

#include "data/DatabaseError.h"
#include "data/KeySequence.h"
#include "data/fb/FbApi.h"
#include "text/Cp1252.h"

#include <QFile>

using namespace Firebird;

namespace {

constexpr const char* kUser = "sysdba";
constexpr const char* kPassword = "qolvibunt";

struct Dpb
{
    // The embedded engine works under the program's own account; a server checks the workplace's.
    Dpb(bool forCreate, const QString& path, const ServerLogin& login)
    {
        fb::Status st;
        builder = fb::util()->getXpbBuilder(st.ptr(), IXpbBuilder::DPB, nullptr, 0);
        if (!isServerPath(path)) {
            builder->insertString(st.ptr(), isc_dpb_user_name, kUser);
            builder->insertString(st.ptr(), isc_dpb_password, kPassword);
        } else if (!login.isEmpty()) {
            builder->insertString(st.ptr(), isc_dpb_user_name, login.user.toUtf8().constData());
            builder->insertString(st.ptr(), isc_dpb_password, login.password.toUtf8().constData());
        }
        // A page cache of 32 MB: an import touches many pages of the device and test tables,
        // and with the engine's small default each evicted page is written (and synced) again.
        builder->insertInt(st.ptr(), isc_dpb_num_buffers, 4096);
        if (forCreate) {
            builder->insertInt(st.ptr(), isc_dpb_sql_dialect, 3);
            builder->insertInt(st.ptr(), isc_dpb_page_size, 8192);
        }
    }
    ~Dpb() { builder->dispose(); }
    unsigned length()
    {
        fb::Status st;
        return builder->getBufferLength(st.ptr());
    }
    const unsigned char* buffer()
    {
        fb::Status st;
        return builder->getBuffer(st.ptr());
    }
    IXpbBuilder* builder;
};

}

Database::Database() = default;

Database::~Database()
{
    try {
        close();
    } catch (const DatabaseError&) {
        // Nothing left to report to at destruction; the engine rolls back what it could not commit.
    }
}

KeySequence& Database::keys()
{
    if (!m_keys)
        m_keys = std::make_unique<KeySequence>(*this);
    return *m_keys;
}

void Database::createFile(const QString& path)
{
    if (!isServerPath(path) && QFile::exists(path))
        throw DatabaseError(QString("Die Datei \"%1\" existiert bereits.").arg(path));
    try {
        fb::call([&] {
            fb::Status st;
            Dpb dpb(true, path, {});
            IAttachment* att = fb::provider()->createDatabase(st.ptr(), QFile::encodeName(path).constData(),
                                                              dpb.length(), dpb.buffer());
            att->detach(st.ptr());
        });
    } catch (const DatabaseError&) {
        // The engine leaves what it wrote before failing (an empty file on a full disk).
        if (!isServerPath(path))
            QFile::remove(path);
        throw;
    }
}

void Database::open(const QString& path, Access access)
{
    close();
    m_access = access;
    fb::call([&] {
        fb::Status st;
        Dpb dpb(false, path, m_serverLogin);
        m_attachment
            = fb::provider()->attachDatabase(st.ptr(), QFile::encodeName(path).constData(), dpb.length(), dpb.buffer());
    });
    m_path = path;
    ++m_generation;
    try {
        startTransaction();
    } catch (...) {
        releaseHandles();
        throw;
    }
}

void Database::startTransaction()
{
    // Without the engine's undo log for the whole transaction, which would hold what every row a
    // long import writes needs for its undoing, in memory until the commit. A rollback still takes
    // everything back; statements and savepoints keep their own undo.
    unsigned char tpb[] = {isc_tpb_version3,    isc_tpb_write,  isc_tpb_read_committed,
                           isc_tpb_rec_version, isc_tpb_nowait, isc_tpb_no_auto_undo};
    if (m_access == Access::ReadOnly)
        tpb[1] = isc_tpb_read;
    fb::call([&] {
        fb::Status st;
        m_transaction = m_attachment->startTransaction(st.ptr(), sizeof tpb, tpb);
    });
}

void Database::close()
{
    if (!m_attachment)
        return;
    try {
        fb::call([&] {
            fb::Status st;
            if (m_transaction) {
                m_transaction->commit(st.ptr());
                m_transaction = nullptr; // commit released it
            }
            m_attachment->detach(st.ptr());
            m_attachment = nullptr; // detach released it
        });
    } catch (...) {
        releaseHandles();
        throw;
    }
}

void Database::releaseHandles()
{
    // After a failed commit or detach the handles are unusable; give them back to the engine.
    if (m_transaction) {
        try {
            fb::Status st;
            m_transaction->rollback(st.ptr());
        } catch (const FbException&) {
            m_transaction->release();
        }
        m_transaction = nullptr;
    }
    if (m_attachment) {
        try {
            fb::Status st;
            m_attachment->detach(st.ptr());
        } catch (const FbException&) {
            m_attachment->release();
        }
        m_attachment = nullptr;
    }
}

void Database::execute(const QString& sql)
{
    fb::call([&] {
        fb::Status st;
        m_attachment->execute(st.ptr(), m_transaction, 0, cp1252::encode(sql).constData(), 3, nullptr, nullptr, nullptr,
                              nullptr);
    });
}

void Database::commitRetaining()
{
    fb::call([&] {
        fb::Status st;
        m_transaction->commitRetaining(st.ptr());
    });
}

void Database::executeAlone(const QStringList& statements, Wait wait)
{
    // Waits instead of failing at once, so that a program changing the same objects at the same
    // moment has finished when the outcome is judged.
    static const unsigned char waiting[] = {isc_tpb_version3,
                                            isc_tpb_write,
                                            isc_tpb_read_committed,
                                            isc_tpb_rec_version,
                                            isc_tpb_wait,
                                            isc_tpb_lock_timeout,
                                            1,
                                            30};
    static const unsigned char notWaiting[]
        = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    ITransaction* transaction = fb::call([&] {
        fb::Status st;
        return wait == Wait::ForOthers ? attachment()->startTransaction(st.ptr(), sizeof waiting, waiting)
                                       : attachment()->startTransaction(st.ptr(), sizeof notWaiting, notWaiting);
    });
    try {
        fb::call([&] {
            fb::Status st;
            for (const QString& sql : statements)
                m_attachment->execute(st.ptr(), transaction, 0, cp1252::encode(sql).constData(), 3, nullptr, nullptr,
                                      nullptr, nullptr);
            transaction->commit(st.ptr());
        });
    } catch (...) {
        try {
            fb::Status st;
            transaction->rollback(st.ptr());
        } catch (const FbException&) {
            transaction->release();
        }
        throw;
    }
}

IAttachment* Database::attachment() const
{
    if (!m_attachment)
        throw DatabaseError("Keine Verbindung zur Datenbank.");
    return m_attachment;
}

ITransaction* Database::transaction() const
{
    if (!m_transaction)
        throw DatabaseError("Keine Verbindung zur Datenbank.");
    return m_transaction;
}
