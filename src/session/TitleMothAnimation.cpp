/*
 * Steps through the loaded frames at the set speed and gives the menu back after the last one.
 * Initialize picks up from the session's record, then Update gathers time there and hands over to
 * Advance, which shows the next frame or ends the intro. Initialize must run first, since the
 * other steps read the session and settings it stores.
 */
#include "session/TitleMothAnimation.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/RawImage.h"

namespace qm {

void TitleMothAnimation::Initialize(RawImage& image, CanvasGroup& controls,
                                    std::shared_ptr<const TitleMothAnimationSettings> settings,
                                    Session& session, bool skipIntro,
                                    std::function<void()> introStarted) {
    session_ = &session;
    image_ = &image;
    controls_ = &controls;
    // Without settings the defaults hold no frames: nothing is drawn, and the intro ends after one
    // step instead of holding the menu.
    settings_ = settings ? std::move(settings) : std::make_shared<TitleMothAnimationSettings>();
    onIntroStarted_ = std::move(introStarted);
    if (skipIntro) {
        session_->introComplete = true;
    }
    playing_ = !session_->introComplete;
    Show(session_->introComplete ? LastFrame() : std::min(session_->sessionFrame, LastFrame()));
    SetMenuEnabled(!playing_);
}

void TitleMothAnimation::Update() {
    if (!playing_) {
        return;
    }
    // The first update adds no time, so a long frame spent building the title does not use up the
    // first picture. The sound starts here, and only from frame 0, so a title resumed midway stays
    // silent.
    if (firstUpdate_) {
        firstUpdate_ = false;
        if (frameIndex_ == 0 && !session_->introSoundStarted) {
            session_->introSoundStarted = true;
            if (onIntroStarted_) {
                onIntroStarted_();
            }
        }
        return;
    }
    const float step = 1.0f / std::max(1.0f, settings_->framesPerSecond);
    // Capping the delta at one step makes a stall slow the moth rather than skip frames. At 30
    // frames per second a 0.5 s stall adds 0.033 s, so one Advance is enough.
    session_->frameTime += std::min(static_cast<float>(GetEngine().UnscaledDeltaTime()), step);
    if (session_->frameTime >= step) {
        session_->frameTime -= step;
        Advance();
    }
}

int TitleMothAnimation::FrameCount() const {
    return static_cast<int>(settings_->frameTextures.size());
}

int TitleMothAnimation::LastFrame() const {
    return std::max(0, FrameCount() - 1);
}

void TitleMothAnimation::Show(int frame) {
    frameIndex_ = frame;
    if (RawImage* image = image_.Get(); image != nullptr && frame < FrameCount()) {
        const auto index = static_cast<std::size_t>(frame);
        image->SetTexture(settings_->frameTextures[index]);
        if (index < settings_->frameAreas.size()) {
            image->GetElement().Transform().SetArea(settings_->frameAreas[index]);
        }
    }
}

void TitleMothAnimation::Advance() {
    if (frameIndex_ < LastFrame()) {
        Show(frameIndex_ + 1);
        session_->sessionFrame = frameIndex_;
        return;
    }
    // The last frame also gets its full step: with three frames, two steps reach index 2 and the
    // third ends the intro.
    playing_ = false;
    session_->introComplete = true;
    SetMenuEnabled(true);
}

void TitleMothAnimation::SetMenuEnabled(bool enabled) const {
    if (CanvasGroup* controls = controls_.Get()) {
        controls->SetInteractable(enabled);
        controls->SetBlocksRaycasts(enabled);
    }
}

}  // namespace qm
