#include "link/TesterLink.h"

#include "link/TesterVersion.h"

#include <QDeadlineTimer>

namespace {
bool isTerminator(unsigned char byte)
{
    return byte == 0x03 || byte == 0x04 || byte == 0x0A;
}
}

TesterLink::TesterLink(QObject* parent)
    : QObject(parent)
{
    m_port.setReadBufferSize(8192);
    connect(&m_port, &QSerialPort::readyRead, this, &TesterLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &TesterLink::onError);
}

TesterLink::~TesterLink() = default;

bool TesterLink::open()
{
    if (m_port.isOpen())
        return true;
    m_failureReported = false;
    m_settings.applyTo(m_port);
    if (!m_port.open(QIODevice::ReadWrite)) {
        reportFailure(m_port.errorString());
        return false;
    }
    m_port.clear();
    return true;
}

void TesterLink::close()
{
    if (m_port.isOpen())
        m_port.close();
}

qint64 TesterLink::send(const QByteArray& bytes)
{
    if (!m_port.isOpen())
        return 0;
    m_port.clear(QSerialPort::Output);
    const qint64 written = m_port.write(bytes);
    return written < 0 ? 0 : written;
}

qint32 TesterLink::queryTesterVersion()
{
    if (!m_port.isOpen())
        return 0;
    m_waitingForReply = true;
    send(testerversion::Request);
    m_port.flush();
    const QDeadlineTimer deadline(testerversion::ReplyWaitMs);
    const quint32 before = m_ring.writeCount();
    // readyRead, emitted inside the wait, stores what came into the ring.
    while (m_port.isOpen() && int(m_ring.writeCount() - before) < testerversion::ReplyBytes && !deadline.hasExpired())
        m_port.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    const qint32 version = testerversion::takeVersion(m_ring);
    m_waitingForReply = false;
    return version;
}

void TesterLink::onReadyRead()
{
    m_pending += m_port.readAll();
    receive({});
}

void TesterLink::receive(QByteArrayView bytes)
{
    m_pending += bytes;
    // An interpretation may open a message box whose event loop delivers more bytes. That inner
    // call goes on where this one is, so the ring keeps the order in which the bytes came and
    // heartbeats still count while the box is open.
    while (m_next < m_pending.size()) {
        const auto byte = static_cast<unsigned char>(m_pending[m_next++]);
        m_ring.store(byte);
        if (isTerminator(byte) && !m_waitingForReply)
            emit messagesArrived();
    }
    m_pending.clear();
    m_next = 0;
}

void TesterLink::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
        return;
    case QSerialPort::OpenError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
        return; // open() reports these
    default:
        break;
    }
    const QString details = m_port.errorString();
    // Left open, a port whose adapter is gone keeps signalling and spins at full speed.
    if (m_port.isOpen())
        m_port.close();
    reportFailure(details);
}

void TesterLink::reportFailure(const QString& details)
{
    if (m_failureReported)
        return;
    m_failureReported = true;
    emit portFailed(details);
}
