#include "privacy/PrivacyConsent.h"

#include <nlohmann/json.hpp>

#include "platform/AndroidBridge.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace qm {
namespace {

std::string SecureAddress(const char* key) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error(std::string("No engine to read the privacy setting ") + key + " from.");
        return {};
    }
    const auto settings = engine->GetResources().LoadJson(PrivacyConsent::SettingsPath);
    // The order matters: the key is looked up only in an object, and its value read only once it
    // is known to exist.
    if (!settings || !settings->is_object() || !settings->contains(key) ||
        !(*settings)[key].is_string()) {
        Log::Warning(std::string("The privacy setting ") + key + " is missing from " +
                     PrivacyConsent::SettingsPath + ".");
        return {};
    }
    std::string address = (*settings)[key].get<std::string>();
    if (!address.starts_with("https://")) {
        Log::Warning(std::string("The privacy setting ") + key +
                     " is not a secure web address: " + address);
        return {};
    }
    return address;
}

void Open(const std::string& address) {
    // Both callers pass a SecureAddress result, which is empty when there is no engine, so this
    // return also guards the dereference below.
    if (address.empty()) {
        return;
    }
    if (!Engine::Current()->OpenURL(address)) {
        Log::Warning("Could not open " + address);
    }
}

}  // namespace

bool PrivacyConsent::CanWithdraw() {
    return AndroidBridge::Available();
}

void PrivacyConsent::OpenPolicy() {
    Open(PolicyUrl());
}

void PrivacyConsent::OpenAgreement() {
    Open(AgreementUrl());
}

void PrivacyConsent::RequestWithdrawal() {
    AndroidBridge::RequestPrivacyWithdrawal();
}

std::string PrivacyConsent::PolicyUrl() {
    return SecureAddress("policyUrl");
}

std::string PrivacyConsent::AgreementUrl() {
    return SecureAddress("agreementUrl");
}

}  // namespace qm
