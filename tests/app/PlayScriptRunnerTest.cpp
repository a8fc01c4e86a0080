/*
 * Runs a one-line play script that waits for an element that never appears, and checks that the
 * report tells a timeout from a quit. A small engine system counts frames and closes the game in
 * the second case, so both cases share one path: start the engine, parse the script, run it,
 * search the report.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/PlayScript.h"
#include "app/PlayScriptRunner.h"
#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

// Closes the game after a few frames, as a player closing the window would.
class QuitAfterFrames : public EngineSystem {
public:
    QuitAfterFrames(Engine& engine, int frames) : engine_(engine), framesLeft_(frames) {}

    void BeginFrame(double) override {
        // The count drops before the test, so 10 quits in the tenth frame, while 0 goes straight
        // to -1 and on down, and does not meet zero during the run.
        if (--framesLeft_ == 0) {
            engine_.Quit();
        }
    }

private:
    Engine& engine_;
    int framesLeft_;
};

struct EndedWait {
    int quitAfterFrames;  // 0: the game keeps running
    const char* reason;
};

TEST(PlayScriptRunnerTest, AWaitThatEndsSaysWhetherItTimedOutOrTheGameQuit) {
    for (const EndedWait& wait :
         {EndedWait{0, "no active element 'Nothing' after 0.5 s"},
          EndedWait{10, "no active element 'Nothing' when the game quit"}}) {
        SCOPED_TRACE(wait.reason);
        test::TemporaryDirectory data;
        EngineOptions options;
        options.dataDirectory = data.Path();
        options.fixedStep = PlayScriptRunner::FrameSeconds;
        Engine engine(options);
        QuitAfterFrames quit(engine, wait.quitAfterFrames);
        engine.AddSystem(quit);
        std::string failure;
        ASSERT_TRUE(engine.Start(failure)) << failure;
        // The quit case gets a long timeout, so the ten frames run out first. The script text
        // reads "0.500000", yet the report is expected to say "0.5 s".
        const double seconds = wait.quitAfterFrames == 0 ? 0.5 : 30.0;
        const auto script =
            PlayScript::Parse("wait-for Nothing " + std::to_string(seconds), failure);
        ASSERT_TRUE(script) << failure;

        std::ostringstream report;
        EXPECT_FALSE(PlayScriptRunner(engine, report).Run(*script));
        EXPECT_NE(report.str().find(wait.reason), std::string::npos) << report.str();
    }
}

}  // namespace
}  // namespace qm
