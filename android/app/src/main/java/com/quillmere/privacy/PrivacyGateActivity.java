package com.quillmere.privacy;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.Context;
import android.content.Intent;
import android.content.SharedPreferences;
import android.os.Bundle;

import io.github.quillmere.QuillmereActivity;
import io.github.quillmere.R;

// Asks for the player's consent before the game starts and takes it back on request. The game
// calls requestWithdrawal from its settings, on the UI thread, through WithdrawalRunnable.
public class PrivacyGateActivity extends Activity {
    private static final String PREFERENCES = "privacy-gate";
    private static final String CONSENT_KEY = "consentGiven";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if (consentGiven(this)) {
            startGame();
            return;
        }
        new AlertDialog.Builder(this)
            .setTitle(R.string.privacy_consent_title)
            .setMessage(R.string.privacy_consent_message)
            .setCancelable(false)
            .setPositiveButton(R.string.privacy_consent_agree, (dialog, which) -> {
                preferences(this).edit().putBoolean(CONSENT_KEY, true).apply();
                startGame();
            })
            .setNegativeButton(R.string.privacy_consent_decline, (dialog, which) -> finish())
            .show();
    }

    // Confirms with the player, forgets the consent and closes the game, whose next start
    // asks again.
    public static void requestWithdrawal(Activity activity) {
        new AlertDialog.Builder(activity)
            .setTitle(R.string.privacy_withdraw_title)
            .setMessage(R.string.privacy_withdraw_message)
            .setPositiveButton(R.string.privacy_withdraw_confirm, (dialog, which) -> {
                preferences(activity).edit().putBoolean(CONSENT_KEY, false).commit();
                activity.finishAffinity();
            })
            .setNegativeButton(R.string.privacy_withdraw_cancel, null)
            .show();
    }

    private static boolean consentGiven(Context context) {
        return preferences(context).getBoolean(CONSENT_KEY, false);
    }

    private static SharedPreferences preferences(Context context) {
        return context.getSharedPreferences(PREFERENCES, Context.MODE_PRIVATE);
    }

    private void startGame() {
        startActivity(new Intent(this, QuillmereActivity.class));
        finish();
    }
}
