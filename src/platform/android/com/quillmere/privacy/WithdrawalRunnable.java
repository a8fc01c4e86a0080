package com.quillmere.privacy;

// Posted by the game's native code to the UI thread; run() hands the request to the privacy
// gate (see src/platform/AndroidBridge.cpp).
public final class WithdrawalRunnable implements Runnable {
    @Override
    public native void run();
}
