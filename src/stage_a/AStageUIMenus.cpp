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

namespace {

struct PanelButton {
    const char* name;
    float y;
    const char* text;
    std::function<void(AStageController&)> action;
};

struct PanelLayout {
    const char* name;
    const char* title;
    const char* detailName;
    qm::Rect detailArea;
    std::vector<PanelButton> buttons;
};

void CancelConfirmation(AStageController& owner) {
    owner.CancelConfirmation();
}

PanelLayout ConfirmationLayout(MenuPanel panel, const AStageController& owner) {
    const qm::Rect upperDetail{0.15f, 0.55f, 0.7f, 0.12f};
    const qm::Rect exitDetail{0.15f, 0.58f, 0.7f, 0.1f};
    switch (panel) {
        case MenuPanel::ConfirmNew:
            return {"New Game Confirmation",
                    "开始新的游戏？",
                    "Confirmation Detail",
                    upperDetail,
                    {{"ConfirmRestart", 0.35f, "开始新游戏", [](auto& o) { o.Restart(); }},
                     {"CancelRestart", 0.21f, "取消", CancelConfirmation}}};
        case MenuPanel::ConfirmLoad:
            return {"Load Confirmation",
                    "读取这条存档？",
                    "Confirmation Detail",
                    upperDetail,
                    {{"ConfirmLoad", 0.35f, "读取存档", [](auto& o) { o.ConfirmLoadSave(); }},
                     {"CancelLoad", 0.21f, "取消", CancelConfirmation}}};
        case MenuPanel::ConfirmDelete:
            return {"Delete Confirmation",
                    "删除这条存档？",
                    "Delete Detail",
                    upperDetail,
                    {{"ConfirmDelete", 0.35f, "确认删除", [](auto& o) { o.ConfirmDeleteSave(); }},
                     {"CancelDelete", 0.21f, "取消", CancelConfirmation}}};
        case MenuPanel::ConfirmExit:
            if (owner.HasUnsavedProgress()) {
                return {"Exit Confirmation",
                        "退出前保存当前进度吗？",
                        "Confirmation Detail",
                        exitDetail,
                        {{"SaveAndExit", 0.43f, "保存并退出", [](auto& o) { o.SaveAndExit(); }},
                         {"QuitWithoutSave", 0.3f, "不保存退出",
                          [](auto& o) { o.QuitWithoutSaving(); }},
                         {"CancelExit", 0.17f, "取消", CancelConfirmation}}};
            }
            return {"Exit Confirmation",
                    "确认退出游戏？",
                    "Confirmation Detail",
                    exitDetail,
                    {{"ConfirmQuit", 0.38f, "退出游戏", [](auto& o) { o.QuitWithoutSaving(); }},
                     {"CancelExit", 0.24f, "取消", CancelConfirmation}}};
        default:
            return {"Save Notice",
                    "保存进度",
                    "Save Result",
                    {0.15f, 0.48f, 0.7f, 0.16f},
                    {{"DismissNotice", 0.25f, "返回", [](auto& o) { o.DismissNotice(); }}}};
    }
}

std::string ConfirmationDetail(MenuPanel panel, const AStageController& owner) {
    switch (panel) {
        case MenuPanel::ConfirmNew:
            return "当前未保存的进度将丢失，已有手动存档会保留";
        case MenuPanel::ConfirmLoad:
            return "将替换当前游戏，未保存的进度将丢失";
        case MenuPanel::ConfirmDelete:
            return owner.PendingDeleteLabel() + "\n删除不会影响当前游戏和其他存档";
        case MenuPanel::ConfirmExit:
            return owner.HasUnsavedProgress() ? "不保存退出会丢失当前未保存的进度"
                                              : "当前进度已保存";
        default:
            return owner.MenuNotice();
    }
}

}  // namespace

void AStageUI::DrawNarration(Element* parent, std::optional<Color> tint,
                             std::optional<qm::Rect> centredArea) {
    Element& host = parent != nullptr ? *parent : *content_;
    const AStageProgress& progress = owner_.Progress();
    const NarrationSequence sequence = Definition().Sequence(progress.beat);
    if (sequence.lines.empty()) {
        return;
    }
    const auto current = static_cast<std::size_t>(std::clamp(
        progress.narrationIndex, 0, static_cast<std::int32_t>(sequence.lines.size()) - 1));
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
        SetText(text, SentenceNarration::Format(line.text, false, line.retainLayoutBreaks),
                static_cast<float>(line.fontSize), tint.value_or(ink_),
                centredArea ? TextAlignment::MidlineLeft : TextAlignment::TopLeft);
        text.SetCurve(line.curve);
        narrationTexts_.emplace_back(&text);
        if (index == current) {
            currentNarration_ = &text;
            owner_.ApplyNarrationReveal(text);
            NarrationWaitMark::Add(text, [this] { return NarrationWaitsForTap(); });
        }
    }
}

bool AStageUI::NarrationWaitsForTap() const {
    const AStageProgress& progress = owner_.Progress();
    return !owner_.TitleOpen() && progress.quoteSeen && !owner_.MenuOpen() &&
           !owner_.IsTransitioning() && !progress.narrationFinished && owner_.NarrationActive() &&
           owner_.NarrationRevealFinished() && !progress.HasPuzzleNarration();
}

void AStageUI::SetNarrationDismiss(float progress) {
    for (const Handle<CurvedNarrationText>& line : narrationTexts_) {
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
    menu_.Reset();
}

Element& AStageUI::MenuBase(const std::string& name, const std::string& title) {
    RemoveMenu();
    Element& menu = Rect(name, *content_, {0.0f, 0.0f, 1.0f, 1.0f});
    menu_ = &menu;
    Box("Menu Scrim", menu, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.92f})
        .SetRaycastTarget(true);
    Label("Menu Title", menu, {0.15f, 0.78f, 0.7f, 0.09f}, title, 44, paper_,
          TextAlignment::Center);
    return menu;
}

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
            DrawSaves();
            break;
        case MenuPanel::ConfirmNew:
        case MenuPanel::ConfirmLoad:
        case MenuPanel::ConfirmDelete:
        case MenuPanel::ConfirmExit:
        case MenuPanel::Notice:
            DrawConfirmation(panel);
            break;
    }
    KeepFadeOnTop();
}

void AStageUI::DrawConfirmation(MenuPanel panel) {
    const PanelLayout layout = ConfirmationLayout(panel, owner_);
    Element& menu = MenuBase(layout.name, layout.title);
    Label(layout.detailName, menu, layout.detailArea, ConfirmationDetail(panel, owner_), 32, paper_,
          TextAlignment::Center);
    for (const PanelButton& entry : layout.buttons) {
        Button(entry.name, menu, {0.35f, entry.y, 0.3f, 0.09f}, entry.text, 34,
               [this, action = entry.action] { action(owner_); });
    }
}

void AStageUI::DrawMenu() {
    RemoveMenu();
    Element& menu = Rect("Pause Menu", *content_, {0.0f, 0.0f, 1.0f, 1.0f});
    menu_ = &menu;
    PauseMenuPresentation::Build(
        menu, Definition(), {"Resume", "SaveProgress", "ReturnHome", "Settings", "ExitGame"},
        {[this] { owner_.ToggleMenu(); }, [this] { owner_.SaveFromMenu(); },
         [this] { owner_.ReturnHome(); }, [this] { owner_.OpenSettings(); },
         [this] { owner_.ExitGame(); }},
        [this] { owner_.PlayMouseClick(); });
}

void AStageUI::DrawVolumeRow(const std::string& name, const std::string& labelName,
                             const std::string& text, float labelY, float trackY, float value,
                             std::function<void(float)> changed) {
    Element& menu = *menu_;
    Label(labelName, menu, {0.28f, labelY, 0.18f, 0.08f}, text, 34, paper_,
          TextAlignment::MidlineLeft);
    MenuLayout::VolumeSlider(menu, name, trackY, paper_, value, std::move(changed));
}

void AStageUI::DrawSettings() {
    RemoveMenu();
    Element& menu = Rect("Settings Menu", *content_, {0.0f, 0.0f, 1.0f, 1.0f});
    menu_ = &menu;
    Box("Settings Scrim", menu, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.9f})
        .SetRaycastTarget(true);
    Label("Settings Title", menu, {0.25f, 0.68f, 0.5f, 0.1f}, "设置", 48, paper_,
          TextAlignment::Center);
    DrawVolumeRow("Volume", "Volume Label", "音乐", 0.53f, 0.55f, owner_.MusicVolume(),
                  [this](float value) { owner_.SetVolume(value); });
    DrawVolumeRow("Effects Volume", "Effects Volume Label", "音效", 0.43f, 0.45f,
                  owner_.EffectsVolume(), [this](float value) { owner_.SetEffectsVolume(value); });
    Label("Hotspot Hint Label", menu, {0.28f, 0.33f, 0.18f, 0.08f}, "热点提示", 34, paper_,
          TextAlignment::MidlineLeft);
    Button("HotspotHint", menu, {0.43f, 0.335f, 0.28f, 0.07f},
           owner_.HotspotHintSetting() ? "开" : "关", 32, [this] { owner_.ToggleHotspotHint(); });
    Button("CloseSettings", menu, {0.35f, 0.21f, 0.3f, 0.09f},
           owner_.TitleOpen() ? "返回主页" : "返回菜单", 36, [this] { owner_.CloseSettings(); });
    const auto link = [&](const char* name, const qm::Rect& area, const char* text, Action action) {
        MenuLayout::SetLabelInk(
            Button(name, menu, area, text, 24, std::move(action), Clear).GetElement(),
            MenuLayout::LinkInk);
    };
    link("PrivacyPolicy", {0.27f, 0.12f, 0.22f, 0.065f}, "隐私政策",
         [] { PrivacyConsent::OpenPolicy(); });
    link("UserAgreement", {0.51f, 0.12f, 0.22f, 0.065f}, "用户协议",
         [] { PrivacyConsent::OpenAgreement(); });
    if (PrivacyConsent::CanWithdraw()) {
        link("WithdrawPrivacyConsent", {0.33f, 0.04f, 0.34f, 0.065f}, "撤回隐私授权",
             [] { PrivacyConsent::RequestWithdrawal(); });
    }
}

void AStageUI::DrawSaves() {
    Element& menu = MenuBase("Save Menu", "回放存档");
    if (owner_.ManualSaves().empty()) {
        Label("Save Detail", menu, {0.25f, 0.46f, 0.5f, 0.09f}, "暂无存档", 33, paper_,
              TextAlignment::Center);
    }
    DrawSaveRows();
    DrawSavePaging();
    Button("CloseSaves", menu, {0.35f, 0.04f, 0.3f, 0.08f}, "返回主页", 32,
           [this] { owner_.CloseSaves(); });
}

void AStageUI::DrawSaveRows() {
    Element& menu = *menu_;
    const std::vector<AStageManualSave>& saves = owner_.ManualSaves();
    for (std::size_t row = 0; row < AStageController::SavesPerPage; ++row) {
        const std::size_t index =
            row + static_cast<std::size_t>(owner_.SavePage()) * AStageController::SavesPerPage;
        if (index >= saves.size()) {
            return;
        }
        const float y = 0.64f - 0.12f * static_cast<float>(row);
        const std::string id = saves[index].id;
        Button("LoadSave" + std::to_string(index), menu, {0.13f, y, 0.61f, 0.095f},
               owner_.GetSaveLabel(index), 30, [this, id] { owner_.RequestLoadSave(id); });
        Button("DeleteSave" + std::to_string(index), menu, {0.76f, y, 0.11f, 0.095f}, "删除", 30,
               [this, id] { owner_.RequestDeleteSave(id); });
    }
}

void AStageUI::DrawSavePaging() {
    Element& menu = *menu_;
    const auto count = static_cast<std::int32_t>(owner_.ManualSaves().size());
    const std::int32_t pages = std::max(1, (count + 3) / 4);
    if (pages < 2) {
        return;
    }
    const std::int32_t page = owner_.SavePage();
    Button("PreviousSavePage", menu, {0.23f, 0.14f, 0.15f, 0.07f}, "上一页", 28, [this] {
        owner_.ChangeSavePage(-1);
    }).SetInteractable(page > 0);
    Label("Save Page", menu, {0.4f, 0.14f, 0.2f, 0.07f},
          std::to_string(page + 1) + " / " + std::to_string(pages), 28, paper_,
          TextAlignment::Center);
    Button("NextSavePage", menu, {0.62f, 0.14f, 0.15f, 0.07f}, "下一页", 28, [this] {
        owner_.ChangeSavePage(1);
    }).SetInteractable(page + 1 < pages);
}

}  // namespace qm
