/*
 * Starts an engine whose URL opener only records addresses, then checks what PrivacyConsent asks
 * it to open and what it logs. The PrivacyConsent calls take no engine argument, so each test
 * starts one first and keeps it in a local until the calls are done. Tests read the outcome from
 * the shared list of opened addresses and, where a request is refused, from the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "privacy/PrivacyConsent.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

class PrivacyConsentTest : public ::testing::Test {
protected:
    // An engine on the game's own assets, or on an assets folder of the test's making.
    std::unique_ptr<Engine> StartEngine(const std::filesystem::path& assets = {}) {
        EngineOptions options;
        options.dataDirectory = data_.Path();
        options.assetsDirectory = assets;
        auto engine = std::make_unique<Engine>(options);
        AudioEngine::AddTo(*engine);
        // The callback writes into the fixture through this. That holds because the engine is a
        // local of the test body and is destroyed before the fixture's members. Returning true
        // reports the address as opened.
        engine->SetUrlOpener([this](const std::string& address) {
            opened_.push_back(address);
            return true;
        });
        return engine;
    }

    TemporaryDirectory data_;
    std::vector<std::string> opened_;
};

TEST_F(PrivacyConsentTest, OpensTheConfiguredPagesOfOneSecureSite) {
    const auto engine = StartEngine();
    PrivacyConsent::OpenPolicy();
    PrivacyConsent::OpenAgreement();
    ASSERT_EQ(opened_.size(), 2U);
    EXPECT_EQ(opened_[0], "https://quillmere.example/");
    EXPECT_EQ(opened_[1], "https://quillmere.example/user-agreement.html");
}

TEST_F(PrivacyConsentTest, OnTheDesktopThereIsNoWithdrawal) {
    const auto engine = StartEngine();
    EXPECT_FALSE(PrivacyConsent::CanWithdraw());
    const LogCapture log;
    PrivacyConsent::RequestWithdrawal();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Privacy withdrawal is not available outside the Android app."));
    EXPECT_TRUE(opened_.empty());
    PrivacyConsent::OpenPolicy();
    EXPECT_EQ(opened_.size(), 1U) << "the pages still open";
}

TEST_F(PrivacyConsentTest, MissingOrUnsafeAddressesOpenNothing) {
    struct Case {
        const char* settings;
        const char* warning;
    };
    // An absent settings file and a file without policyUrl must give the same warning. The third
    // case has the key but uses http, so it is refused and the warning quotes the address.
    const Case cases[] = {
        {nullptr, "The privacy setting policyUrl is missing from Settings/Privacy."},
        {R"({"agreementUrl": "https://quillmere.example/user-agreement.html"})",
         "The privacy setting policyUrl is missing from Settings/Privacy."},
        {R"({"policyUrl": "http://quillmere.example/"})",
         "The privacy setting policyUrl is not a secure web address: http://quillmere.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        const TemporaryDirectory assets;
        std::filesystem::create_directories(assets.Path() / "Resources");
        if (c.settings != nullptr) {
            WriteFileText(assets.Path() / "Resources" / "Settings" / "Privacy.json", c.settings);
        }
        const auto engine = StartEngine(assets.Path());
        const LogCapture log;
        PrivacyConsent::OpenPolicy();
        // The list is not cleared between cases, so an address opened in an earlier round would
        // show up here too.
        EXPECT_TRUE(opened_.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    }
}

}  // namespace
}  // namespace qm::test
