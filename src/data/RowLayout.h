#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace Firebird {
class IMessageMetadata;
}

/// One column of a statement's message buffer.
struct FieldInfo
{
    QString name;      ///< delivered name: a repeated column name gets the suffix 1, 2, ...
    unsigned type = 0; ///< SQL_* type without the nullable bit
    int subType = 0;
    unsigned length = 0; ///< bytes in the message; characters for texts (character set NONE)
    int scale = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool isText() const;
    bool isBlob() const;
    /// Whole numbers: integer columns without decimal places.
    bool isInteger() const;
    /// Floating-point columns and integer columns with decimal places.
    bool isDecimal() const;
};

/// The columns of a message (a statement's parameters or result row) and where they lie.
class RowLayout
{
public:
    RowLayout() = default;
    static RowLayout fromMetadata(Firebird::IMessageMetadata* meta);

    int count() const { return static_cast<int>(m_fields.size()); }
    const FieldInfo& field(int index) const { return m_fields[index]; }
    /// -1 when no column has this name.
    int indexOf(const QString& name) const { return m_index.value(name, -1); }
    unsigned messageLength() const { return m_messageLength; }

private:
    std::vector<FieldInfo> m_fields;
    QHash<QString, int> m_index;
    unsigned m_messageLength = 0;
};
