// Narration lines, the menu button and the layer of menus and confirmation panels.
#include <algorithm>
#include <array>
#include <functional>

#include "content/AStageDefinition.h"
#include "content/CurvedNarrationText.h"
#include "content/NarrationWaitMark.h"
#include "content/SentenceNarration.h"
#include "menus/GameplayMenuPresentation.h"
#include "menus/PauseMenuPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "privacy/PrivacyConsent.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageUI.h"

#include "menus/MenuLayout.h"

namespace qm {

// Draws into the parent, or over the whole frame when it is null. A centred area replaces each
// line's own area and a tint replaces the usual ink.
void AStageUI::DrawNarration(Element* parent, std::optional<Color> tint,
                             std::optional<qm::Rect> centredArea) {
    Element& host = parent != nullptr ? *parent : *content_;
    const AStageProgress& progress = owner_.Progress();
    const NarrationSequence sequence = owner_.NarrationInLanguage();
    if (sequence.lines.empty()) {
        return;
    }
    // The early return above guarantees at least one line, so the upper bound is never below zero.
    // With 3 lines, an index of 3 is held at 2, the last line.
    const auto current = static_cast<std::size_t>(std::clamp(
        progress.narrationIndex, 0, static_cast<std::int32_t>(sequence.lines.size()) - 1));
    // Puzzle narration takes taps only over its own line, leaving the rest of the close-up to the
    // puzzle. Ordinary narration takes the full width from 0.08 to 0.92 of the height, leaving a
    // strip free at each edge.
    const qm::Rect continueArea = centredArea ? *centredArea
                                  : progress.HasPuzzleNarration()
                                      ? sequence.lines[current].area
                                      : qm::Rect{0.0f, 0.08f, 1.0f, 0.84f};
    Button(
        "ContinueNarration", host, continueArea, "", 30, [this] { owner_.ContinueNarration(); },
        Clear);
    for (std::size_t index = sequence.retainPreviousLines ? 0 : current; index <= current;
         ++index) {
        const NarrationLine& line = sequence.lines[index];
        Element& element =
            Rect("Narration " + std::to_string(index), host, centredArea.value_or(line.area));
        CurvedNarrationText& text = element.AddBehaviour<CurvedNarrationText>();
        SetText(
            text,
            SentenceNarration::Format(line.text, false, line.retainLayoutBreaks, owner_.Stops()),
            static_cast<float>(line.fontSize), tint.value_or(ink_),
            centredArea ? TextAlignment::MidlineLeft : TextAlignment::TopLeft);
        text.SetCurve(line.curve);
        // All drawn lines are kept here, so that SetNarrationDismiss fades the earlier ones
        // together with the current one.
        narrationTexts_.emplace_back(&text);
        // Only the current line is still being revealed. Each rebuild creates new text, so the
        // reveal state is applied again here. The wait mark receives a callback rather than a
        // value, so its answer follows the controller's state after drawing.
        if (index == current) {
            currentNarration_ = &text;
            owner_.ApplyNarrationReveal(text);
            NarrationWaitMark::Add(text, [this] { return NarrationWaitsForTap(); });
        }
    }
}

// Puzzle narration is excluded because solving the puzzle moves it on, not a tap. The other tests
// keep the mark away while something covers the room or the line is still appearing.
bool AStageUI::NarrationWaitsForTap() const {
    const AStageProgress& progress = owner_.Progress();
    return !owner_.Title().TitleOpen() && progress.quoteSeen && !owner_.MenuOpen() &&
           !owner_.IsTransitioning() && !progress.narrationFinished && owner_.NarrationActive() &&
           owner_.NarrationRevealFinished() && !progress.HasPuzzleNarration();
}

void AStageUI::SetNarrationDismiss(float progress) {
    for (const Handle<CurvedNarrationText>& line : narrationTexts_) {
        // A handle whose text has been destroyed gives null and is skipped.
        if (CurvedNarrationText* text = line.Get()) {
            text->SetDismiss(progress);
        }
    }
}

void AStageUI::DrawTopControls() {
    GameplayMenuPresentation::Build(
        *content_, "MenuButton", [this] { owner_.ToggleMenu(); },
        [this] { owner_.PlayMouseClick(); });
}

void AStageUI::RemoveMenu() {
    if (Element* menu = menu_.Get()) {
        menu->SetActive(false);
        menu->Destroy();
    }
    // Cleared so that Menu() reports no menu, and so a second call does nothing.
    menu_.Reset();
}

// Replaces only the menu layer, so a panel can change without redrawing the room. The panel None
// just removes the old menu. Menus hang under the content, so Rebuild discards them too and has to
// come back through here.
void AStageUI::DrawOverlay() {
    RemoveMenu();
    const MenuPanel panel = owner_.Panel();
    switch (panel) {
        case MenuPanel::None:
            break;
        case MenuPanel::Pause:
            DrawMenu();
            break;
        case MenuPanel::Settings:
            DrawSettings();
            break;
        case MenuPanel::Saves:
            menu_ = &title_.DrawSaves(*content_);
            break;
        case MenuPanel::ConfirmNew:
        case MenuPanel::ConfirmLoad:
        case MenuPanel::ConfirmDelete:
        case MenuPanel::ConfirmExit:
        case MenuPanel::Notice:
            menu_ = &title_.DrawConfirmation(*content_, panel);
            break;
    }
    // Runs for every panel, None included, because Rebuild relies on this call to put the fade
    // back above the new content.
    KeepFadeOnTop();
}

void AStageUI::DrawMenu() {
    // DrawOverlay has already removed the menu; repeating it costs nothing and lets this be called
    // directly without stacking two menus.
    RemoveMenu();
    Element& menu = Rect("Pause Menu", *content_, {0.0f, 0.0f, 1.0f, 1.0f});
    menu_ = &menu;
    // Names and actions are matched by position, so both lists must keep the same order: the
    // second name, SaveProgress, goes with SaveFromMenu.
    PauseMenuPresentation::Build(
        menu, Definition(), {"Resume", "SaveProgress", "ReturnHome", "Settings", "ExitGame"},
        {[this] { owner_.ToggleMenu(); }, [this] { owner_.Menu().SaveFromMenu(); },
         [this] { owner_.Title().ReturnHome(); }, [this] { owner_.OpenSettings(); },
         [this] { owner_.Title().ExitGame(); }},
        [this] { owner_.PlayMouseClick(); });
}

void AStageUI::DrawVolumeRow(const std::string& name, const std::string& labelName,
                             const std::string& text, float labelY, float value,
                             std::function<void(float)> changed) {
    // The menu must already be set: DrawSettings stores it before drawing any row.
    Element& menu = *menu_;
    const MenuLayout::SettingsColumn& column = MenuLayout::SoundColumn;
    Label(labelName, menu, {column.labelX, labelY, column.labelWidth, 0.08f}, text, 34, paper_,
          TextAlignment::MidlineLeft);
    // The slider is centred on its label. For labelY = 0.5 the label spans 0.50 to 0.58 and the
    // slider 0.52 to 0.56, both centred on 0.54.
    MenuLayout::VolumeSlider(menu, name,
                             {column.controlX, labelY + 0.02f, column.controlWidth, 0.04f}, paper_,
                             value, std::move(changed));
}

void AStageUI::DrawChoiceRow(const MenuLayout::SettingsColumn& column, float labelY,
                             const std::string& name, const std::string& labelName,
                             const std::string& label, const std::string& value, Action next) {
    Element& menu = *menu_;
    Label(labelName, menu, {column.labelX, labelY, column.labelWidth, 0.08f}, label, 34, paper_,
          TextAlignment::MidlineLeft);
    // The button is slightly shorter than the label and shares its centre: for labelY = 0.5 it
    // spans 0.505 to 0.575.
    Button(name, menu, {column.controlX, labelY + 0.005f, column.controlWidth, 0.07f}, value, 32,
           std::move(next));
}

void AStageUI::DrawSettings() {
    RemoveMenu();
    Element& menu = Rect("Settings Menu", *content_, {0.0f, 0.0f, 1.0f, 1.0f});
    menu_ = &menu;
    // The scrim takes taps itself, so they do not reach the room or title beneath.
    Box("Settings Scrim", menu, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.9f})
        .SetRaycastTarget(true);
    Label("Settings Title", menu, {0.25f, 0.68f, 0.5f, 0.1f}, "设置", 48, paper_,
          TextAlignment::Center);
    // The callbacks below capture this reference. It names the owner's menu object, not a local
    // copy, so they stay valid after this method returns.
    StageMenu& settings = owner_.Menu();
    const auto& rows = MenuLayout::SettingsRowY;
    DrawVolumeRow("Volume", "Volume Label", "音乐", rows[0], settings.MusicVolume(),
                  [&settings](float value) { settings.SetVolume(value); });
    DrawVolumeRow("Effects Volume", "Effects Volume Label", "音效", rows[1],
                  settings.EffectsVolume(),
                  [&settings](float value) { settings.SetEffectsVolume(value); });
    DrawChoiceRow(MenuLayout::SoundColumn, rows[2], "HotspotHint", "Hotspot Hint Label", "热点提示",
                  settings.HotspotHintSetting() ? "开" : "关",
                  [&settings] { settings.ToggleHotspotHint(); });
    // Counting starts again at the first row because the reading choices form a second column
    // beside the sound settings. There must be no more choices than entries in SettingsRowY.
    std::size_t row = 0;
    for (ReadingSettings::Choice& choice : owner_.ReadingChoices()) {
        DrawChoiceRow(MenuLayout::ReadingColumn, rows[row++], choice.name, choice.labelName,
                      choice.label, choice.value, std::move(choice.next));
    }
    // Only the wording depends on the title; ShowReturnPanel handles the way back in both cases.
    Button("CloseSettings", menu, {0.35f, 0.21f, 0.3f, 0.09f},
           owner_.Title().TitleOpen() ? "返回主页" : "返回菜单", 36,
           [&settings] { settings.ShowReturnPanel(); });
    // Capturing by reference is enough here, since the helper is used only inside this method; the
    // actions passed to it capture nothing.
    const auto link = [&](const char* name, const qm::Rect& area, const char* text, Action action) {
        MenuLayout::SetLabelInk(
            Button(name, menu, area, text, 24, std::move(action), Clear).GetElement(),
            MenuLayout::LinkInk);
    };
    link("PrivacyPolicy", {0.27f, 0.12f, 0.22f, 0.065f}, "隐私政策",
         [] { PrivacyConsent::OpenPolicy(); });
    link("UserAgreement", {0.51f, 0.12f, 0.22f, 0.065f}, "用户协议",
         [] { PrivacyConsent::OpenAgreement(); });
    // Offered only when consent can be withdrawn. It has its own line, ending at 0.105, below the
    // two links that start at 0.12, so its absence leaves no gap between them.
    if (PrivacyConsent::CanWithdraw()) {
        link("WithdrawPrivacyConsent", {0.33f, 0.04f, 0.34f, 0.065f}, "撤回隐私授权",
             [] { PrivacyConsent::RequestWithdrawal(); });
    }
}

}  // namespace qm
