/*
 * Drives a headless engine through SDL with a software pad and keyboard, and reads the result back
 * from the engine's Input. A test changes a device, calls Step so that the engine takes the change
 * in, and only then checks. The fixture owns the data folder, the engine and the devices, and
 * plugs in the pad before a test body runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/sdl/SdlVirtualDevices.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

constexpr double Frame = 1.0 / 60.0;

// A headless engine with SDL started, and a pad and keyboard that exist only in software.
class GamepadInputTest : public ::testing::Test {
protected:
    GamepadInputTest() : engine_(Options()) {}

    EngineOptions Options() {
        EngineOptions options;
        options.dataDirectory = directory_.Path();
        return options;
    }

    // A fatal assertion here makes GoogleTest skip the test body, so no test runs without a pad.
    void SetUp() override {
        std::string failure;
        ASSERT_TRUE(engine_.Start(failure)) << failure;
        ASSERT_TRUE(devices_->PlugInPad(failure)) << failure;
        engine_.Step(Frame);  // the game hears of the pad and opens it
    }

    Input& GetInput() { return engine_.GetInput(); }

    // The order of these members matters: Options() reads directory_ while engine_ is being
    // constructed, so the folder has to exist by then. Teardown runs in reverse: the devices go
    // first, and the folder outlives the engine.
    test::TemporaryDirectory directory_;
    Engine engine_;
    std::unique_ptr<SdlVirtualDevices> devices_ = std::make_unique<SdlVirtualDevices>();
};

TEST_F(GamepadInputTest, PadButtonsAndKeysArriveAsTheGamesKeys) {
    struct Press {
        PadButton button;
        Key key;
    };
    for (const Press& press : {Press{PadButton::A, Key::Confirm}, Press{PadButton::B, Key::Escape},
                               Press{PadButton::X, Key::NextItem}, Press{PadButton::Y, Key::Hint},
                               Press{PadButton::Start, Key::Pause}, Press{PadButton::Up, Key::Up},
                               Press{PadButton::Left, Key::Left}}) {
        devices_->SetButton(press.button, true);
        // KeyWentDown is asked right after the press's own Step. The release gets a Step too, so
        // the next pair starts with this key up.
        engine_.Step(Frame);
        EXPECT_TRUE(GetInput().KeyWentDown(press.key)) << static_cast<int>(press.key);
        devices_->SetButton(press.button, false);
        engine_.Step(Frame);
        EXPECT_FALSE(GetInput().KeyHeld(press.key));
    }
    struct Typed {
        KeyboardKey typed;
        Key key;
    };
    for (const Typed& typed :
         {Typed{KeyboardKey::Enter, Key::Confirm}, Typed{KeyboardKey::Tab, Key::NextItem},
          Typed{KeyboardKey::Space, Key::Hint}, Typed{KeyboardKey::Down, Key::Down},
          Typed{KeyboardKey::Escape, Key::Escape}}) {
        SdlVirtualDevices::PushKey(typed.typed, true);
        engine_.Step(Frame);
        EXPECT_TRUE(GetInput().KeyWentDown(typed.key)) << static_cast<int>(typed.key);
        SdlVirtualDevices::PushKey(typed.typed, false);
        engine_.Step(Frame);
        EXPECT_FALSE(GetInput().KeyHeld(typed.key));
    }
    EXPECT_TRUE(GetInput().Navigating()) << "Enter and the D-pad steer the focus";
}

TEST_F(GamepadInputTest, SticksCountUpwardsAndAnUnpluggedPadLetsGoOfEverything) {
    // Up is positive. The four axes get four different values, so a swapped stick or axis shows.
    devices_->SetStick(Stick::Left, {0.5f, -1.0f});
    devices_->SetStick(Stick::Right, {-0.25f, 0.75f});
    devices_->SetButton(PadButton::Right, true);
    engine_.Step(Frame);
    const Vector2 left = GetInput().StickDeflection(Stick::Left);
    const Vector2 right = GetInput().StickDeflection(Stick::Right);
    EXPECT_NEAR(left.x, 0.5f, 1e-3f);
    EXPECT_NEAR(left.y, -1.0f, 1e-3f) << "pushed towards the player is down";
    EXPECT_NEAR(right.x, -0.25f, 1e-3f);
    EXPECT_NEAR(right.y, 0.75f, 1e-3f);
    EXPECT_TRUE(GetInput().KeyHeld(Key::Right));

    // The pad goes away with Right held and both sticks pushed, so its removal alone has to clear
    // them.
    devices_.reset();
    engine_.Step(Frame);
    EXPECT_FALSE(GetInput().KeyHeld(Key::Right));
    EXPECT_EQ(GetInput().StickDeflection(Stick::Left), (Vector2{}));

    // Plugged in again while the game runs, it is heard again.
    devices_ = std::make_unique<SdlVirtualDevices>();
    std::string failure;
    ASSERT_TRUE(devices_->PlugInPad(failure)) << failure;
    // As in SetUp, this Step lets the engine open the new pad before a button on it is pressed.
    engine_.Step(Frame);
    devices_->SetButton(PadButton::A, true);
    engine_.Step(Frame);
    EXPECT_TRUE(GetInput().KeyWentDown(Key::Confirm));
}

}  // namespace
}  // namespace qm
