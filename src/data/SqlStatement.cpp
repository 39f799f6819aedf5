/*
 * Runs SQL with named parameters through the Firebird interfaces, preparing it lazily and again
 * once the connection's generation changes. Each run prepares first, then bindParams fills the
 * input message by asking a ParamSource for the name behind each positional parameter. SqlCursor
 * hands out raw output messages laid out by the statement's output layout, which it holds by
 * reference.
 */
#include "data/SqlStatement.h"

#include "data/Database.h"
#include "data/SqlValue.h"
#include "data/fb/FbApi.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cstring>

using namespace Firebird;

SqlStatement::SqlStatement(Database& db, const QString& sql)
    : m_db(db)
    , m_sql(sql)
    , m_named(NamedSql::parse(sql))
{ }

SqlStatement::~SqlStatement()
{
    // Handles of an earlier connection died with it; only live ones are freed.
    if (m_generation == m_db.generation() && m_db.isOpen()) {
        // On success free also releases the interface, so m_statement is cleared to skip the
        // release below; if free fails, m_statement stays set and is only released.
        try {
            fb::Status st;
            m_statement->free(st.ptr());
            m_statement = nullptr;
        } catch (const FbException&) { }
    }
    if (m_statement)
        m_statement->release();
    if (m_inputMeta)
        m_inputMeta->release();
    if (m_outputMeta)
        m_outputMeta->release();
}

void SqlStatement::prepare()
{
    if (m_statement && m_generation == m_db.generation())
        return;
    // After a reconnect the old handles belong to a dead connection, so they are only released,
    // not freed.
    if (m_statement) {
        m_statement->release();
        m_inputMeta->release();
        m_outputMeta->release();
        m_statement = nullptr;
    }
    fb::call([&] {
        fb::Status st;
        // A length of 0 takes the text as null-terminated, 3 is the SQL dialect, and the text goes
        // to the server as Windows-1252.
        m_statement = m_db.attachment()->prepare(st.ptr(), m_db.transaction(), 0,
                                                 cp1252::encode(m_named.positional).constData(), 3,
                                                 IStatement::PREPARE_PREFETCH_METADATA);
        m_inputMeta = m_statement->getInputMetadata(st.ptr());
        m_outputMeta = m_statement->getOutputMetadata(st.ptr());
    });
    m_input = RowLayout::fromMetadata(m_inputMeta);
    m_output = RowLayout::fromMetadata(m_outputMeta);
    m_generation = m_db.generation();
}

const RowLayout& SqlStatement::outputLayout()
{
    prepare();
    return m_output;
}

QByteArray SqlStatement::bindParams(const ParamSource& params)
{
    // Zero-filled; write then sets every input field, either to null or to its value with the
    // indicator cleared.
    QByteArray message(int(m_input.messageLength()), '\0');
    const sqlvalue::BlobWriter writeBlob = [this](const QByteArray& bytes) { return blobs::write(m_db, bytes); };
    for (int i = 0; i < m_input.count(); ++i)
        sqlvalue::write(m_input.field(i), message.data(), params(m_named.paramNames[i]), writeBlob);
    return message;
}

void SqlStatement::execute(const ParamSource& params)
{
    prepare();
    QByteArray input = bindParams(params);
    fb::call([&] {
        fb::Status st;
        m_statement->execute(st.ptr(), m_db.transaction(), m_inputMeta, input.data(), nullptr, nullptr);
    });
}

std::unique_ptr<SqlCursor> SqlStatement::openCursor(const ParamSource& params)
{
    prepare();
    QByteArray input = bindParams(params);
    IResultSet* rs = fb::call([&] {
        fb::Status st;
        return m_statement->openCursor(st.ptr(), m_db.transaction(), m_inputMeta, input.data(), m_outputMeta, 0);
    });
    // The cursor keeps a reference to m_output, so this statement has to outlive it.
    return std::make_unique<SqlCursor>(rs, m_output);
}

QVariantList SqlStatement::decodeRow(const QByteArray& message) const
{
    QVariantList values;
    for (int i = 0; i < m_output.count(); ++i) {
        const FieldInfo& field = m_output.field(i);
        // A null blob is left to read, which returns an invalid QVariant; a blob that is set
        // yields its eight-byte id, not its content.
        const bool blobId = field.isBlob() && !sqlvalue::isNull(field, message.constData());
        values << (blobId ? QVariant(sqlvalue::blobId(field, message.constData()))
                          : sqlvalue::read(field, message.constData()));
    }
    return values;
}

QVariantList SqlStatement::executeReturning(const ParamSource& params)
{
    prepare();
    QByteArray input = bindParams(params);
    QByteArray output(int(m_output.messageLength()), '\0');
    fb::call([&] {
        fb::Status st;
        m_statement->execute(st.ptr(), m_db.transaction(), m_inputMeta, input.data(), m_outputMeta, output.data());
    });
    return decodeRow(output);
}

QList<QVariantList> SqlStatement::selectRows(const ParamSource& params)
{
    const std::unique_ptr<SqlCursor> cursor = openCursor(params);
    QList<QVariantList> rows;
    QByteArray message;
    while (cursor->fetch(message))
        rows << decodeRow(message);
    return rows;
}

SqlCursor::SqlCursor(IResultSet* resultSet, const RowLayout& layout)
    : m_resultSet(resultSet)
    , m_layout(layout)
{ }

SqlCursor::~SqlCursor()
{
    try {
        close();
    } catch (const std::exception&) {
        // The connection is gone with its cursors.
    }
}

bool SqlCursor::fetch(QByteArray& row)
{
    if (!m_resultSet)
        return false;
    row.resize(int(m_layout.messageLength()));
    const int result = fb::call([&] {
        fb::Status st;
        return m_resultSet->fetchNext(st.ptr(), row.data());
    });
    // Any other result, such as no more data, ends the rows: the cursor closes at once, and later
    // fetches return false.
    if (result == IStatus::RESULT_OK)
        return true;
    close();
    return false;
}

void SqlCursor::close()
{
    if (!m_resultSet)
        return;
    // Cleared before closing so that a failing close is not tried again from the destructor; a
    // successful close also releases the interface.
    IResultSet* rs = m_resultSet;
    m_resultSet = nullptr;
    try {
        fb::Status st;
        rs->close(st.ptr());
    } catch (const FbException& e) {
        rs->release();
        fb::throwDatabaseError(e);
    }
}

namespace blobs {

QByteArray read(Database& db, const QByteArray& blobId)
{
    return fb::call([&] {
        fb::Status st;
        ISC_QUAD id;
        // blobId must hold at least the eight bytes of an ISC_QUAD, as write and sqlvalue::blobId
        // produce.
        std::memcpy(&id, blobId.constData(), sizeof id);
        IBlob* blob = db.attachment()->openBlob(st.ptr(), db.transaction(), &id, 0, nullptr);
        QByteArray bytes;
        char chunk[16384];
        for (;;) {
            unsigned got = 0;
            // Reads up to 16384 bytes per call until no data is left; a partly read segment is
            // appended, and its rest comes with the next call.
            const int r = blob->getSegment(st.ptr(), sizeof chunk, chunk, &got);
            if (r == IStatus::RESULT_NO_DATA)
                break;
            bytes.append(chunk, got);
        }
        blob->close(st.ptr());
        return bytes;
    });
}

QByteArray write(Database& db, const QByteArray& bytes)
{
    return fb::call([&] {
        fb::Status st;
        ISC_QUAD id;
        IBlob* blob = db.attachment()->createBlob(st.ptr(), db.transaction(), &id, 0, nullptr);
        // Written in segments of at most 32768 bytes: 70000 bytes go as 32768, 32768 and 4464;
        // empty bytes give an empty blob.
        for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
            const auto n = std::min<qsizetype>(32768, bytes.size() - pos);
            blob->putSegment(st.ptr(), unsigned(n), bytes.constData() + pos);
        }
        blob->close(st.ptr());
        return QByteArray(reinterpret_cast<const char*>(&id), sizeof id);
    });
}

}
