#include "engine/backends/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int sig) {
    received = sig;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // The handler goes after the first signal: a second one stops the process at once.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

bool QuitSignals::Pending() {
    return received != 0;
}

int QuitSignals::Signal() {
    return received;
}

void QuitSignals::Clear() {
    received = 0;
}

}  // namespace engine
