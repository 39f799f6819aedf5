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

void TesterLink::setPortSettings(const PortSettings& settings)
{
    if (!(settings == m_settings))
        m_lostDetails.clear();
    m_settings = settings;
}

bool TesterLink::open()
{
    if (m_port.isOpen())
        return true;
    m_settings.applyTo(m_port);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_openError = m_port.errorString();
        return false;
    }
    m_openError.clear();
    m_lostDetails.clear();
    m_port.clear();
    return true;
}

bool TesterLink::checkStillConnected()
{
    if (!m_port.isOpen())
        return false;
    // Setting the rate asks the device for its line settings first; a failure arrives through
    // onError, which closes the port.
    if (!m_port.setBaudRate(m_settings.baudRate) && m_port.isOpen())
        loseOpenPort(m_port.errorString());
    return m_port.isOpen();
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
    emit bytesReceived();
}

void TesterLink::onError(QSerialPort::SerialPortError error)
{
    // A failure to open is open()'s to report; the port is not open then.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || !m_port.isOpen())
        return;
    loseOpenPort(m_port.errorString());
}

void TesterLink::loseOpenPort(const QString& details)
{
    // Left open, a port whose adapter is gone keeps signalling and spins at full speed. Closed,
    // it reports nothing more until it is opened again, so the loss is announced once.
    m_port.close();
    m_lostDetails = details.isEmpty() ? QStringLiteral("(keine Angabe des Systems)") : details;
    emit portLost(m_lostDetails);
}
