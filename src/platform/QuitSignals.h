#pragma once

namespace qm {

// The signals that end the game from outside (logout and shutdown send SIGTERM, a terminal
// SIGINT or SIGHUP). They are caught instead of SDL's own handling, which made them look like
// the player's quit: the engine then keeps the game in progress for the next start and ends
// as it ends after the player's quit.
class QuitSignals {
public:
    // Installs the handlers; calling it again changes nothing.
    static void Catch();
    // The signal caught since the last call, or 0.
    static int Take();
};

}  // namespace qm
