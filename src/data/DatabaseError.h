#pragma once

#include "data/EngineStatus.h"

#include <QString>

#include <stdexcept>

/// Raised by the data layer: engine errors carry the engine's full message text and its status;
/// the layer's own errors carry a German message and an empty status.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& message, EngineStatus status = {})
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_status(std::move(status))
    { }
    const QString& message() const { return m_message; }
    const EngineStatus& status() const { return m_status; }

private:
    QString m_message;
    EngineStatus m_status;
};
