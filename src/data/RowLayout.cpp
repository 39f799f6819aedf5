/*
 * Classifies Firebird column types and builds a RowLayout from a statement's metadata. For each
 * column it records a name, the type without its nullable bit, the sizes and the buffer offsets,
 * and it fills a name-to-position map. It also stores the total message length, all read inside
 * one fb::call.
 */
#include "data/RowLayout.h"

#include "data/fb/FbApi.h"
#include "text/Cp1252.h"

bool FieldInfo::isText() const
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

bool FieldInfo::isBlob() const
{
    return type == SQL_BLOB;
}

bool FieldInfo::isInteger() const
{
    // Only columns with scale 0 count; the same storage types with a negative scale are
    // fixed-point numbers, which isDecimal takes instead.
    return (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64) && scale == 0;
}

bool FieldInfo::isDecimal() const
{
    return type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_D_FLOAT
        || ((type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64) && scale < 0);
}

RowLayout RowLayout::fromMetadata(Firebird::IMessageMetadata* meta)
{
    RowLayout layout;
    fb::call([&] {
        fb::Status st;
        const unsigned n = meta->getCount(st.ptr());
        layout.m_fields.reserve(n);
        QHash<QString, int> seen;
        for (unsigned i = 0; i < n; ++i) {
            FieldInfo f;
            // The column's alias comes first; a column without an alias falls back to its field
            // name.
            QString name = cp1252::decode(meta->getAlias(st.ptr(), i)).trimmed();
            if (name.isEmpty())
                name = cp1252::decode(meta->getField(st.ptr(), i)).trimmed();
            // A repeated name gets the count of its earlier uses as a suffix, so the second and
            // third column named X become X1 and X2.
            const int repeat = seen.value(name, 0);
            seen[name] = repeat + 1;
            f.name = repeat == 0 ? name : name + QString::number(repeat);
            // The lowest bit of the reported type marks a nullable column; clearing it lets the
            // SQL_* comparisons above match nullable and non-nullable columns alike.
            f.type = meta->getType(st.ptr(), i) & ~1u;
            f.subType = meta->getSubType(st.ptr(), i);
            f.length = meta->getLength(st.ptr(), i);
            f.scale = meta->getScale(st.ptr(), i);
            f.offset = meta->getOffset(st.ptr(), i);
            f.nullOffset = meta->getNullOffset(st.ptr(), i);
            // The map value is the column's position in the metadata, which is also its index into
            // m_fields.
            layout.m_index.insert(f.name, static_cast<int>(i));
            layout.m_fields.push_back(std::move(f));
        }
        layout.m_messageLength = meta->getMessageLength(st.ptr());
    });
    return layout;
}
