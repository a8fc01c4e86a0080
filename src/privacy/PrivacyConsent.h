#pragma once

#include <string>

namespace qm {

// The settings panels' privacy buttons: the policy and the user agreement open in the system
// browser; a consent withdrawal is handed to the Android app's privacy gate.
class PrivacyConsent {
public:
    // The JSON resource holding "policyUrl" and "agreementUrl".
    static constexpr const char* SettingsPath = "Settings/Privacy";

    // Only the Android app can withdraw; the panels show the button only then.
    static bool CanWithdraw();
    static void OpenPolicy();
    static void OpenAgreement();
    static void RequestWithdrawal();

    // The configured https addresses; empty, with a warning, when the setting is missing.
    static std::string PolicyUrl();
    static std::string AgreementUrl();
};

}  // namespace qm
