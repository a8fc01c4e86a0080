/*
 * Holds the latest quit signal in a flag that the handler sets and Take reads and clears.
 */
#include "platform/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace qm {
namespace {

// This type can be written whole from inside a signal handler.
volatile std::sig_atomic_t caught = 0;

extern "C" void Remember(int signal) {
    caught = signal;
}

}  // namespace

void QuitSignals::Catch() {
    struct sigaction action {};
    action.sa_handler = &Remember;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

int QuitSignals::Take() {
    const int signal = caught;
    caught = 0;
    return signal;
}

}  // namespace qm
