#pragma once

#include "record/TesterRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

/// A tester at the other end of a real pseudo-terminal, answering from a thread of its own (the
/// program blocks while it waits for the identification reply). It answers the identification
/// request with its version and, once a start command has come, plays its scenario.
class SimulatedTester
{
public:
    /// One thing the tester does: after a pause, send bytes, or hang up (the adapter is pulled).
    struct Step
    {
        QByteArray bytes;
        int pauseMs = 20;
        bool hangUp = false;
    };

    explicit SimulatedTester(qint32 version = 0x07000001);
    ~SimulatedTester();
    SimulatedTester(const SimulatedTester&) = delete;
    SimulatedTester& operator=(const SimulatedTester&) = delete;

    /// The path the program opens (/dev/pts/N).
    QString portPath() const { return m_portPath; }
    /// Set before the program opens the port. An empty reply makes the tester keep silent.
    void setIdentificationReply(const QByteArray& reply) { m_reply = reply; }
    void setScenario(const QList<Step>& steps) { m_steps = steps; }

    /// The start commands received so far (0x01 up to 0x04).
    QList<QByteArray> startCommands() const;
    /// How many identification requests came.
    int identificationRequests() const;

    static QByteArray identificationReply(qint32 version);
    static QByteArray status(char character) { return QByteArray("\x14") + character + '\x0a'; }
    static QByteArray heartbeat() { return status('4'); }
    static QByteArray acknowledgement() { return QByteArray("\x06\x0a", 2); }
    static QByteArray dataFrame(const TesterRecord& record)
    {
        return "\x02"
               "D"
            + record.toBytes() + '\x03';
    }
    /// Two heartbeats, the data frame and status 1.
    static QList<Step> finishedWith(const TesterRecord& record);

private:
    void run();
    void takeInput(const QByteArray& bytes);
    void play();

    int m_master = -1;
    int m_slave = -1; // kept open, so the line stays up between the program's openings
    QString m_portPath;
    QByteArray m_reply;
    QList<Step> m_steps;
    QByteArray m_input;
    QList<QByteArray> m_commands;
    int m_requests = 0;
    mutable std::mutex m_mutex;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
