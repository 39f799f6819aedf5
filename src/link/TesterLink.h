#pragma once

#include "link/PortSettings.h"
#include "link/ReceiveRing.h"

#include <QObject>
#include <QSerialPort>

/// The serial line to the tester: the port, the ring the received bytes go into, and the wait
/// for the identification reply. Each 0x03, 0x04 or 0x0A that arrives announces messages to
/// interpret, unless a reply is being waited for. Everything runs on the thread that owns it.
class TesterLink : public QObject
{
    Q_OBJECT
public:
    explicit TesterLink(QObject* parent = nullptr);
    ~TesterLink() override;

    /// Takes effect at the next opening. Another port forgets that the last one was lost.
    void setPortSettings(const PortSettings& settings);
    const PortSettings& portSettings() const { return m_settings; }

    /// Opens the port with the settings; true when open. On failure errorString() says why.
    bool open();
    void close();
    bool isOpen() const { return m_port.isOpen(); }
    /// The system's text of the last failure to open.
    QString errorString() const { return m_openError; }

    /// An adapter pulled while nothing is read may leave the port open without a word; its
    /// device then fails the first request. Asks the device of the open port for its line
    /// settings: a port that cannot answer is closed and announced as lost. True when the port
    /// is open.
    bool checkStillConnected();
    /// The system's text of the last loss of the open port (the device went away), until the
    /// port opens again or another port is chosen; empty when none.
    QString lostDetails() const { return m_lostDetails; }

    /// Drops output still waiting for the line, then hands the bytes to the port; returns how
    /// many it took, 0 when the port is closed.
    qint64 send(const QByteArray& bytes);
    /// Asks the tester for its identification and waits for the reply: testerversion::takeVersion
    /// of what came, 0 when the port is closed. The bytes that arrive meanwhile go into the ring
    /// without being interpreted.
    qint32 queryTesterVersion();

    ReceiveRing& ring() { return m_ring; }
    /// The receive path of the port: stores each byte, and announces messagesArrived right after
    /// a terminator, before the next byte is stored.
    void receive(QByteArrayView bytes);

signals:
    /// Interpret the ring now.
    void messagesArrived();
    /// Bytes came, with a terminator or not.
    void bytesReceived();
    /// The open port failed (adapter pulled, peer gone); it is closed by then. Announced once per
    /// opening.
    void portLost(const QString& details);

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void loseOpenPort(const QString& details);

    QSerialPort m_port;
    PortSettings m_settings;
    ReceiveRing m_ring;
    QByteArray m_pending; // received, stored in the ring up to m_next
    qsizetype m_next = 0;
    bool m_waitingForReply = false;
    QString m_openError;
    QString m_lostDetails;
};
