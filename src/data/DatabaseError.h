#pragma once

#include <QString>

#include <stdexcept>

/// Raised by the data layer: engine errors carry the engine's full message text.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
