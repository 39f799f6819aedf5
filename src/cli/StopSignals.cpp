/*
 * On Unix, blocks SIGTERM and SIGINT and waits for them on a detached thread. The first signal
 * asks the engine to stop. The process then ends through endAsTheSignalWould on a second signal or
 * once kGraceSeconds have passed. On other platforms the constructor does nothing.
 */
#include "cli/StopSignals.h"

#include "data/fb/FbApi.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <thread>

namespace {
constexpr int kGraceSeconds = 5;

[[noreturn]] void endAsTheSignalWould(int signal)
{
    // Restoring the default action and unblocking the signal lets raise end the process with the
    // signal's own status.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    std::_Exit(128 + signal); // not reached
}
}

StopSignals::StopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int signal = 0;
        if (sigwait(&set, &signal) != 0)
            return;
        fb::requestStop();
        // Other signals (the engine's, the sanitizer's) interrupt the wait; it goes on until the
        // grace time is over or the signal comes again.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const time_t deadline = now.tv_sec + kGraceSeconds;
        while (now.tv_sec < deadline) {
            const timespec rest{deadline - now.tv_sec, 0};
            const int again = sigtimedwait(&set, nullptr, &rest);
            if (again > 0)
                endAsTheSignalWould(again);
            clock_gettime(CLOCK_MONOTONIC, &now);
        }
        endAsTheSignalWould(signal);
    }).detach();
}
#else
StopSignals::StopSignals() = default;
#endif
