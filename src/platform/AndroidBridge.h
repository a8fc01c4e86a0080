#pragma once

namespace qm {

// The few calls the game makes into the Android app around it. Outside the Android build
// nothing is available and requests are refused with a warning.
class AndroidBridge {
public:
    // True when the game runs as the installed Android app.
    static bool Available();
    // Asks the app's privacy gate activity to withdraw the player's consent, on the Android UI
    // thread. Returns at once; the game never waits for the gate.
    static void RequestPrivacyWithdrawal();
};

}  // namespace qm
