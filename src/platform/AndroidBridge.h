#pragma once

#include "platform/ScreenRect.h"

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
    // The part of a window of this size (pixels, origin bottom-left) that no display cut-out
    // covers; the whole window outside Android and where the system reports no cut-out.
    static ScreenRect SafeArea(int width, int height);
};

}  // namespace qm
