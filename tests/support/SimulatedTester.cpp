/*
 * Plays a tester on a pseudo-terminal. The constructor opens the pair and starts a thread that
 * polls the master end. takeInput splits what arrives into identification requests, which are
 * answered at once, and start commands, which are recorded under the mutex. The first start
 * command plays the scenario on that same thread, so no input is read while it plays. The
 * destructor sets the stop flag and joins the thread before it closes the descriptors.
 */
#include "support/SimulatedTester.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
const QByteArray kRequest = QByteArray::fromHex("1102001bb1df");

void writeAll(int fd, const QByteArray& bytes)
{
    // write may take only part of the bytes; the loop resumes after them and gives up on an error
    // or on zero.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}
}

SimulatedTester::SimulatedTester(qint32 version)
    : m_reply(identificationReply(version))
{
    char name[256] = {};
    termios raw{};
    // Raw mode turns off echo, line editing and byte translation, so frames pass through
    // unchanged.
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
        qFatal("openpty failed");
    // A program started from the test (qxtool) must not inherit the tester's end: holding it,
    // it would keep the line up after the tester hangs up.
    ::fcntl(m_master, F_SETFD, FD_CLOEXEC);
    ::fcntl(m_slave, F_SETFD, FD_CLOEXEC);
    m_portPath = QString::fromLocal8Bit(name);
    // The thread starts last, because it reads m_master at once.
    m_thread = std::thread([this] { run(); });
}

SimulatedTester::~SimulatedTester()
{
    m_stop = true;
    m_thread.join();
    if (m_master >= 0)
        ::close(m_master);
    ::close(m_slave);
}

QByteArray SimulatedTester::identificationReply(qint32 version)
{
    QByteArray reply(20, '\0');
    reply[0] = 0x11;
    // The version goes into bytes 10 to 13, least significant byte first: 0x07000001 gives 01 00
    // 00 07.
    for (int i = 0; i < 4; ++i)
        reply[10 + i] = char(quint32(version) >> (8 * i));
    return reply;
}

QList<SimulatedTester::Step> SimulatedTester::finishedWith(const TesterRecord& record)
{
    return {{heartbeat()}, {heartbeat()}, {dataFrame(record)}, {status('1')}};
}

QList<QByteArray> SimulatedTester::startCommands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

int SimulatedTester::identificationRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void SimulatedTester::run()
{
    while (!m_stop) {
        if (m_master < 0) { // hung up
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        pollfd fd{m_master, POLLIN, 0};
        // The 10 ms timeout lets the loop see the stop flag soon after the destructor sets it.
        if (::poll(&fd, 1, 10) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            takeInput(QByteArray(buffer, n));
    }
}

void SimulatedTester::takeInput(const QByteArray& bytes)
{
    // Input is kept across reads, because a request or a command may arrive split over several
    // reads.
    m_input += bytes;
    for (;;) {
        if (m_input.startsWith(kRequest)) {
            m_input.remove(0, kRequest.size());
            {
                std::lock_guard lock(m_mutex);
                ++m_requests;
            }
            writeAll(m_master, m_reply);
            continue;
        }
        // Any bytes before the 0x01 are dropped together with the command. Without a complete
        // command nothing is removed, and the rest waits for more input.
        const qsizetype begin = m_input.indexOf('\x01');
        const qsizetype end = begin < 0 ? -1 : m_input.indexOf('\x04', begin);
        if (end < 0)
            return;
        const QByteArray command = m_input.mid(begin, end - begin + 1);
        m_input.remove(0, end + 1);
        bool first = false;
        {
            std::lock_guard lock(m_mutex);
            m_commands << command;
            first = m_commands.size() == 1;
        }
        // Only the first command starts the scenario; later commands are only recorded.
        if (first)
            play();
    }
}

void SimulatedTester::play()
{
    for (const Step& step : std::as_const(m_steps)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(step.pauseMs));
        // Checked after each pause, so a destructor that is stopping waits for one pause at most,
        // not the whole scenario.
        if (m_stop)
            return;
        if (step.hangUp) {
            ::close(m_master);
            m_master = -1;
            break;
        }
        writeAll(m_master, step.bytes);
    }
}
