/*
 * Builds the pause menu's panels under one full-size root element. DrawMenu asks the controller
 * which panel is current and passes the root to the matching draw method; those methods read the
 * controller's state while drawing and keep none of it here. Control goes back through callbacks
 * that refer to the controller itself, so it must outlive the buttons that hold them. Rects are
 * fractions of the parent, and a larger y lies higher.
 */
#include <string>
#include <vector>

#include "menus/MenuLayout.h"
#include "menus/PauseMenuPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "privacy/PrivacyConsent.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"

namespace qm {

namespace {

constexpr qm::Rect TitleArea{0.15f, 0.78f, 0.7f, 0.09f};
constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void BStageUI::DrawMenu() {
    Element& menu = Rect("B Pause Menu", *content_, {0.0f, 0.0f, 1.0f, 1.0f});
    const MenuPanel panel = owner_.Panel();
    if (panel == MenuPanel::Pause) {
        // Pause leaves before the dim is made: its look is left to PauseMenuPresentation, and the
        // 0.92 black sheet belongs to the other panels.
        DrawPause(menu);
        return;
    }
    Box("Menu dim", menu, {0.0f, 0.0f, 1.0f, 1.0f}, Color{0.0f, 0.0f, 0.0f, 0.92f}, true);
    switch (panel) {
        case MenuPanel::Settings:
            DrawSettings(menu);
            break;
        case MenuPanel::ConfirmExit:
            DrawConfirmExit(menu);
            break;
        case MenuPanel::Notice:
            DrawNotice(menu);
            break;
        // A panel without a case of its own gets the title over the dim and no button, so a new
        // MenuPanel value needs a case before the player can act on it.
        default:
            Label("Menu Title", menu, TitleArea, "Quillmere", 44, Paper);
            break;
    }
}

void BStageUI::DrawPause(Element& menu) {
    BStageController& c = owner_;
    // The five names and the five callbacks stand in the same order, so an entry added, moved or
    // removed in one list needs the same change in the other.
    PauseMenuPresentation::Build(
        menu, c.Definition(), {"Continue", "SaveProgress", "Return title", "Settings", "ExitGame"},
        {[&c] { c.ToggleMenu(); }, [&c] { c.SaveFromMenu(); }, [&c] { c.ReturnToTitle(); },
         [&c] { c.OpenSettings(); }, [&c] { c.ExitGame(); }},
        [&c] { c.PlayMouseClick(); });
}

void BStageUI::DrawSettings(Element& menu) {
    BStageController& c = owner_;
    Label("Menu Title", menu, {0.25f, 0.68f, 0.5f, 0.1f}, "设置", 48, Paper);
    const auto& rows = MenuLayout::SettingsRowY;
    const MenuLayout::SettingsColumn& sound = MenuLayout::SoundColumn;
    const auto label = [&](const char* name, const MenuLayout::SettingsColumn& column, float y,
                           const std::string& text) {
        Label(name, menu, {column.labelX, y, column.labelWidth, 0.08f}, text, 34, Paper,
              TextAlignment::MidlineLeft);
    };
    // Both control shapes centre on their 0.08-high label: a slider spans y + 0.02 to y + 0.06 and
    // a choice y + 0.005 to y + 0.075, so each has its middle at y + 0.04.
    const auto slider = [&](const char* name, float y, float value,
                            std::function<void(float)> set) {
        MenuLayout::VolumeSlider(menu, name, {sound.controlX, y + 0.02f, sound.controlWidth, 0.04f},
                                 Paper, value, std::move(set));
    };
    const auto choice = [&](const char* name, const MenuLayout::SettingsColumn& column, float y,
                            const std::string& value, Action next) {
        MenuButton(name, menu, {column.controlX, y + 0.005f, column.controlWidth, 0.07f}, value,
                   std::move(next));
    };
    label("Volume Label", sound, rows[0], "音乐");
    slider("Volume", rows[0], c.MusicVolume(), [&c](float v) { c.SetVolume(v); });
    label("Effects Volume Label", sound, rows[1], "音效");
    slider("Effects Volume", rows[1], c.EffectsVolume(), [&c](float v) { c.SetEffectsVolume(v); });
    label("Hotspot Hint Label", sound, rows[2], "热点提示");
    choice("HotspotHint", sound, rows[2], c.Menu().HotspotHintSetting() ? "开" : "关",
           [&c] { c.Menu().ToggleHotspotHint(); });
    std::size_t row = 0;
    // The reading choices reuse the sound column's row heights from rows[0] down, so SettingsRowY
    // must have at least as many rows as there are choices. Each callback is moved out of its
    // choice, which must not be used for it afterwards.
    for (ReadingSettings::Choice& reading : c.ReadingChoices()) {
        label(reading.labelName, MenuLayout::ReadingColumn, rows[row], reading.label);
        choice(reading.name, MenuLayout::ReadingColumn, rows[row], reading.value,
               std::move(reading.next));
        ++row;
    }
    MenuButton("CloseSettings", menu, {0.35f, 0.21f, 0.3f, 0.09f}, "返回菜单",
               [&c] { c.CloseSettings(); });
    // A link is a button with a fully transparent fill, so only its text shows; the ink is set
    // afterwards on the element the button returns.
    const auto link = [&](const char* name, const qm::Rect& area, const char* text, Action action) {
        MenuLayout::SetLabelInk(
            Button(name, menu, area, text, std::move(action), Clear).GetElement(),
            MenuLayout::LinkInk);
    };
    link("PrivacyPolicy", {0.27f, 0.14f, 0.22f, 0.065f}, "隐私政策",
         [] { PrivacyConsent::OpenPolicy(); });
    link("UserAgreement", {0.51f, 0.14f, 0.22f, 0.065f}, "用户协议",
         [] { PrivacyConsent::OpenAgreement(); });
    if (PrivacyConsent::CanWithdraw()) {
        link("WithdrawPrivacyConsent", {0.33f, 0.055f, 0.34f, 0.065f}, "撤回隐私授权",
             [] { PrivacyConsent::RequestWithdrawal(); });
    }
}

void BStageUI::DrawConfirmExit(Element& menu) {
    BStageController& c = owner_;
    // Read once, so that the title, the detail, the buttons and the place of Cancel all tell of
    // the same state.
    const bool unsaved = c.HasUnsavedProgress();
    Label("Menu Title", menu, TitleArea, unsaved ? "退出前保存当前进度吗？" : "确认退出游戏？", 44,
          Paper);
    const qm::Rect detailArea{0.15f, 0.58f, 0.7f, 0.1f};
    if (unsaved) {
        Label("Confirmation Detail", menu, detailArea, "不保存退出会丢失当前未保存的进度", 32,
              Paper);
        MenuButton("SaveAndExit", menu, {0.35f, 0.43f, 0.3f, 0.09f}, "保存并退出",
                   [&c] { c.SaveAndExit(); });
        MenuButton("QuitWithoutSave", menu, {0.35f, 0.3f, 0.3f, 0.09f}, "不保存退出",
                   [&c] { c.QuitWithoutSaving(); });
    } else {
        Label("Confirmation Detail", menu, detailArea, "当前进度已保存", 32, Paper);
        MenuButton("ConfirmQuit", menu, {0.35f, 0.38f, 0.3f, 0.09f}, "退出游戏",
                   [&c] { c.QuitWithoutSaving(); });
    }
    // Cancel closes the column at about its own spacing: three buttons sit at 0.43, 0.30 and 0.17,
    // two at 0.38 and 0.24.
    MenuButton("CancelExit", menu, {0.35f, unsaved ? 0.17f : 0.24f, 0.3f, 0.09f}, "取消",
               [&c] { c.CancelExit(); });
}

void BStageUI::DrawNotice(Element& menu) {
    BStageController& c = owner_;
    Label("Menu Title", menu, TitleArea, "保存进度", 44, Paper);
    Label("Save Result", menu, {0.15f, 0.48f, 0.7f, 0.16f}, c.MenuNotice(), 32, Paper);
    MenuButton("DismissNotice", menu, {0.35f, 0.25f, 0.3f, 0.09f}, "返回",
               [&c] { c.DismissNotice(); });
}

}  // namespace qm
