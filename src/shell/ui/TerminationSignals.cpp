#include "shell/ui/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A signal handler may only write to a descriptor; the notifier reads it on the event loop.
int g_pipe[2] = {-1, -1};

sigset_t terminationSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}
}

TerminationSignals::TerminationSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent)
    , m_onSignal(std::move(onSignal))
{
    // Blocked in this thread, and so in every thread it starts from now on: the engine's threads.
    // A signal handled in one of them interrupts the engine's waits, and its connection then hung
    // while closing. The signals wait for the event loop here instead.
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    m_signalFd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    auto* pending = new QSocketNotifier(m_signalFd, QSocketNotifier::Read, this);
    connect(pending, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info{};
        if (::read(m_signalFd, &info, sizeof info) == ssize_t(sizeof info) && m_onSignal)
            m_onSignal();
    });
    // Threads started before this one (the windowing system's) may still take a signal; the
    // handler passes it on to the event loop too.
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char signal = 0;
        if (::read(g_pipe[1], &signal, 1) == 1 && m_onSignal)
            m_onSignal();
    });
    takeOver();
}

void TerminationSignals::takeOver()
{
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::close(m_signalFd);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::handle(int signal)
{
    const char byte = char(signal);
    [[maybe_unused]] const auto written = ::write(g_pipe[0], &byte, 1);
}
