/*
 * Draws the title screen, the opening quote, the list of saves and the confirmation or notice
 * panels into whatever frame the caller passes. The game's state is not decided here: drawing
 * reads it from the title controller and the stage menu, and the buttons call back into those two
 * or into the actions given at construction. The quote alone is also updated in place: DrawQuote
 * keeps handles to its labels, and UpdateQuote reveals more of their text without a redraw. Areas
 * are fractions of the frame, with y growing upward.
 */
#include "title/TitleUI.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/AStageDefinition.h"
#include "content/StoryCards.h"
#include "menus/GameplayMenuPresentation.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "session/StageMenu.h"
#include "session/StorageNotice.h"
#include "title/TitleController.h"
#include "title/TitleMenuPresentation.h"

namespace qm {

namespace {

// "我们从哪里来，就回哪里去。" in UTF-16 units; a line break then the English line follow.
constexpr std::int32_t ChineseQuoteLength = 13;

// Only the bottom edge varies between the buttons of a panel, so y is stored here and
// DrawConfirmation supplies the shared x, width and height.
struct PanelButton {
    const char* name;
    float y;
    const char* text;
    std::function<void()> action;
};

// The names and texts are bare pointers, so only string literals or text that outlives the layout
// may go in. Text built at run time comes from ConfirmationDetail instead.
struct PanelLayout {
    const char* name;
    const char* title;
    const char* detailName;
    qm::Rect detailArea;
    std::vector<PanelButton> buttons;
};

// The button actions hold title and menu by reference and run on a later tap, so both must outlive
// the drawn buttons, not just this call.
PanelLayout ConfirmationLayout(MenuPanel panel, TitleController& title, StageMenu& menu) {
    const qm::Rect upperDetail{0.15f, 0.55f, 0.7f, 0.12f};
    // Higher than upperDetail because the three-button exit column reaches up to 0.43 + 0.09 =
    // 0.52; starting at 0.58 leaves a gap of 0.06 below the text.
    const qm::Rect exitDetail{0.15f, 0.58f, 0.7f, 0.1f};
    const auto cancel = [&menu] { menu.ShowReturnPanel(); };
    const auto quit = [&menu] { menu.QuitApplication(); };
    switch (panel) {
        case MenuPanel::ConfirmNew:
            return {"New Game Confirmation",
                    "开始新的游戏？",
                    "Confirmation Detail",
                    upperDetail,
                    {{"ConfirmRestart", 0.35f, "开始新游戏", [&title] { title.Restart(); }},
                     {"CancelRestart", 0.21f, "取消", cancel}}};
        case MenuPanel::ConfirmLoad:
            return {"Load Confirmation",
                    "读取这条存档？",
                    "Confirmation Detail",
                    upperDetail,
                    {{"ConfirmLoad", 0.35f, "读取存档", [&title] { title.ConfirmLoadSave(); }},
                     {"CancelLoad", 0.21f, "取消", cancel}}};
        case MenuPanel::ConfirmDelete:
            return {"Delete Confirmation",
                    "删除这条存档？",
                    "Delete Detail",
                    upperDetail,
                    {{"ConfirmDelete", 0.35f, "确认删除", [&title] { title.ConfirmDeleteSave(); }},
                     {"CancelDelete", 0.21f, "取消", cancel}}};
        case MenuPanel::ConfirmExit:
            if (title.HasUnsavedProgress()) {
                return {"Exit Confirmation",
                        "退出前保存当前进度吗？",
                        "Confirmation Detail",
                        exitDetail,
                        {{"SaveAndExit", 0.43f, "保存并退出", [&menu] { menu.SaveAndExit(); }},
                         {"QuitWithoutSave", 0.3f, "不保存退出", quit},
                         {"CancelExit", 0.17f, "取消", cancel}}};
            }
            return {
                "Exit Confirmation",
                "确认退出游戏？",
                "Confirmation Detail",
                exitDetail,
                {{"ConfirmQuit", 0.38f, "退出游戏", quit}, {"CancelExit", 0.24f, "取消", cancel}}};
        // A panel value without a case above is drawn as a notice with a single button, and its
        // message is whatever MenuNotice holds.
        default:
            return {"Save Notice",
                    "保存进度",
                    "Save Result",
                    {0.15f, 0.48f, 0.7f, 0.16f},
                    {{"DismissNotice", 0.25f, "返回", cancel}}};
    }
}

// Must be given the same panel as ConfirmationLayout. The exit case asks HasUnsavedProgress a
// second time, so the answer must not change between the two calls, or the question and its detail
// would disagree.
std::string ConfirmationDetail(MenuPanel panel, const TitleController& title, const StageMenu& menu,
                               Translations& texts) {
    switch (panel) {
        case MenuPanel::ConfirmNew:
            return "当前未保存的进度将丢失，已有手动存档会保留";
        case MenuPanel::ConfirmLoad:
            return "将替换当前游戏，未保存的进度将丢失";
        case MenuPanel::ConfirmDelete:
            // The fixed sentence is translated on its own before it is joined to the save's label,
            // which varies from save to save.
            return title.PendingDeleteLabel() + "\n" +
                   texts.Translate("删除不会影响当前游戏和其他存档");
        case MenuPanel::ConfirmExit:
            return title.HasUnsavedProgress() ? "不保存退出会丢失当前未保存的进度"
                                              : "当前进度已保存";
        default:
            return menu.MenuNotice();
    }
}

}  // namespace

// The base class is initialised before the members, so clickSound is read while actions is still
// whole; only afterwards is the rest moved into actions_.
TitleUI::TitleUI(Engine& engine, const AStageDefinition& definition, TitleController& title,
                 StageMenu& menu, TitleMenuActions actions)
    : MenuPainter(engine, definition, actions.clickSound),
      title_(title),
      menu_(menu),
      actions_(std::move(actions)) {}

// Tries the looks in order of preference. A failed TryBuild leaves the frame empty, so a fallback
// can draw into the same content without clearing it first.
void TitleUI::DrawTitle(Element& content) {
    if (TitleMenuPresentation::TryBuild(content, Definition(), title_.HasMemoryGame(),
                                        title_.MothFlies(), actions_, title_.Moth())) {
        return;
    }
    if (Sprite(Definition().titleBackground)) {
        DrawStoryboardTitle(content);
    } else {
        DrawPlainTitle(content);
    }
}

// Shared by both drawn looks. Row receives the number of entries as well as the index, so a
// button's place depends on whether a game in memory changes the list. Only the first button may
// have a height of its own: 0.1 against 0.09 in the storyboard look.
void TitleUI::DrawEntries(Element& content, const DrawnLook& look) {
    const std::vector<TitleEntry> entries = TitleEntries::Drawn(title_.HasMemoryGame());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TitleEntry& entry = entries[i];
        const float y = TitleEntries::Row(i, entries.size(), look.first.y, look.lastY);
        const std::string text =
            look.bilingual ? std::string(entry.chinese) + "\n" + entry.english : entry.chinese;
        // The entry holds a pointer to a member of TitleMenuActions, and .* picks that callback
        // out of this builder's own copy.
        Button(entry.name, content,
               {look.first.x, y, look.first.width, i == 0 ? look.firstHeight : look.first.height},
               text, look.textSize, actions_.*entry.action, look.color);
    }
}

void TitleUI::DrawStoryboardTitle(Element& content) {
    SpriteBox("Title Background", content, {0.0f, 0.0f, 1.0f, 1.0f},
              Sprite(Definition().titleBackground));
    Box("Cover Text Panel", content, {0.028f, 0.05f, 0.485f, 0.845f}, Hex("#171611"));
    Label("Title", content, {0.045f, 0.76f, 0.45f, 0.11f}, "Quillmere", 58, paper_,
          TextAlignment::MidlineLeft);
    Label("English Title", content, {0.047f, 0.69f, 0.44f, 0.065f}, "Quillmere", 34, paper_,
          TextAlignment::MidlineLeft);
    Label("Cover Subtitle", content, {0.047f, 0.62f, 0.44f, 0.065f},
          "在文字与沉默之间，寻找被遗失的飞蛾", 28, Hex("#BFB59B"), TextAlignment::MidlineLeft);
    DrawEntries(content, {{0.055f, 0.505f, 0.35f, 0.09f}, 0.1f, 0.095f, 30, true, Clear});
    // Recolours the labels of the entry buttons, so it has to run after DrawEntries. It looks at
    // direct children only and skips those without a Button, which leaves the background, the
    // panel and the headings as they were drawn.
    for (std::size_t index = 0; index < content.ChildCount(); ++index) {
        GameObject& child = content.Child(index);
        if (child.GetBehaviour<qm::Button>() == nullptr) {
            continue;
        }
        if (auto* label = dynamic_cast<Element&>(child).FindElement("Label")) {
            label->GetBehaviour<Text>()->SetColor(paper_);
        }
    }
}

void TitleUI::DrawPlainTitle(Element& content) {
    Box("Title Background", content, {0.0f, 0.0f, 1.0f, 1.0f}, Hex("#151D21"));
    const std::vector<qm::Picture>& paintings = Definition().bookcaseTilePaintings;
    // The empty check comes first because front() on an empty vector is undefined. The painting is
    // decoration, so without it the title is simply drawn without the detail.
    if (!paintings.empty() && Sprite(paintings.front())) {
        Element& detail =
            Picture("Floral Detail", content, {0.02f, 0.035f, 0.24f, 0.42f}, paintings.front());
        detail.AddBehaviour<CanvasGroup>().SetAlpha(0.24f);
    }
    Label("Title", content, {0.1f, 0.69f, 0.8f, 0.15f}, "Quillmere", 68, paper_,
          TextAlignment::Center);
    Label("English Title", content, {0.2f, 0.59f, 0.6f, 0.07f}, "Quillmere", 34, Hex("#98AAA5"),
          TextAlignment::Center);
    DrawEntries(content, {{0.36f, 0.46f, 0.28f, 0.08f}, 0.08f, 0.06f, 36, false, std::nullopt});
}

void TitleUI::DrawQuote(Element& content) {
    const std::shared_ptr<Texture> background = Sprite(Definition().quoteBackground);
    if (background) {
        SpriteBox("Quote Background", content, {0.0f, 0.0f, 1.0f, 1.0f}, background);
    } else {
        Box("Quote Background", content, {0.0f, 0.0f, 1.0f, 1.0f}, Hex("#101820"));
    }
    Box("Quote Text Backdrop", content, {0.0f, 0.0f, 1.0f, 1.0f}, Hex("#101820"));
    GameplayMenuPresentation::BuildVignette(content);
    // An invisible button over the whole frame, so a tap anywhere goes on from the quote.
    Button(
        "ContinueQuote", content, {0.0f, 0.0f, 1.0f, 1.0f}, "", 30,
        [this] { title_.ContinueQuote(); }, Clear);
    const Color quoteColor = Hex("#91D4DB");
    // In English the quote's own English line stands alone, where the pair's middle was.
    const bool chinese = engine_.Texts().InChinese();
    if (chinese) {
        quoteChinese_ = &Label("Opening Quote", content, {0.12f, 0.51f, 0.76f, 0.09f},
                               StoryCards::OpeningChinese, 42, quoteColor, TextAlignment::Center);
    }
    // With a height of 0.09, a bottom edge at 0.455 centres the lone line at 0.5, the middle of
    // the pair's span from 0.4 to 0.6.
    quoteEnglish_ = &Label("English Quote", content, {0.12f, chinese ? 0.4f : 0.455f, 0.76f, 0.09f},
                           StoryCards::OpeningEnglish, 38, quoteColor, TextAlignment::Center);
    // Applies the narration's current position at once, so the new labels do not show the full
    // quote before the next update.
    UpdateQuote();
}

// Spreads one running character count over two labels. Does nothing while no English label exists,
// so it may be called when the quote is not drawn.
void TitleUI::UpdateQuote() {
    Text* chinese = quoteChinese_.Get();
    Text* english = quoteEnglish_.Get();
    if (english == nullptr) {
        return;
    }
    const std::int32_t end = title_.QuoteNarration().End();
    // Without a Chinese label the narration covers the English line alone, so the count applies to
    // it directly.
    if (chinese == nullptr) {
        english->SetMaxVisibleCharacters(end);
        return;
    }
    // The extra 1 is the line break between the two lines. At end = 10 the labels show 10 and 0
    // characters, at 14 they show 13 and still 0, and at 20 they show 13 and 6. The max keeps the
    // English count from going negative while the Chinese line is being told.
    chinese->SetMaxVisibleCharacters(std::min(ChineseQuoteLength, end));
    english->SetMaxVisibleCharacters(std::max(0, end - ChineseQuoteLength - 1));
}

Element& TitleUI::MenuBase(Element& content, const std::string& name, const std::string& title) {
    Element& menu = Rect(name, content, {0.0f, 0.0f, 1.0f, 1.0f});
    // As a raycast target the scrim takes the taps that miss the panel's buttons, so they do not
    // reach what lies under the menu. It must be drawn before the title and buttons to stay behind
    // them.
    Box("Menu Scrim", menu, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.92f})
        .SetRaycastTarget(true);
    Label("Menu Title", menu, {0.15f, 0.78f, 0.7f, 0.09f}, title, 44, paper_,
          TextAlignment::Center);
    return menu;
}

Element& TitleUI::DrawConfirmation(Element& content, MenuPanel panel) {
    const PanelLayout layout = ConfirmationLayout(panel, title_, menu_);
    Element& menu = MenuBase(content, layout.name, layout.title);
    Label(layout.detailName, menu, layout.detailArea,
          ConfirmationDetail(panel, title_, menu_, engine_.Texts()), 32, paper_,
          TextAlignment::Center);
    for (const PanelButton& entry : layout.buttons) {
        Button(entry.name, menu, {0.35f, entry.y, 0.3f, 0.09f}, entry.text, 34, entry.action);
    }
    return menu;
}

Element& TitleUI::DrawSaves(Element& content) {
    Element& menu = MenuBase(content, "Save Menu", "回放存档");
    // A file too large to read holds memories: the list never says there are none.
    const bool tooLarge = title_.SavesTooLargeToRead();
    // An empty list gets one message in the middle, either that there are no saves or that the
    // file is too large. If there are rows, the size notice moves to a thin strip below them, from
    // 0.215 to 0.275, just above the paging buttons, which end at 0.21.
    if (title_.ManualSaves().empty()) {
        Label("Save Detail", menu, {0.2f, 0.46f, 0.6f, 0.09f},
              tooLarge ? StorageNotice::TooLargeToRead : "暂无存档", 33, paper_,
              TextAlignment::Center);
    } else if (tooLarge) {
        Label("Save Detail", menu, {0.13f, 0.215f, 0.74f, 0.06f}, StorageNotice::TooLargeToRead, 26,
              paper_, TextAlignment::Center);
    }
    DrawSaveRows(menu);
    DrawSavePaging(menu);
    Button("CloseSaves", menu, {0.35f, 0.04f, 0.3f, 0.08f}, "返回主页", 32,
           [this] { title_.CloseSaves(); });
    return menu;
}

void TitleUI::DrawSaveRows(Element& menu) {
    const std::vector<AStageManualSave>& saves = title_.ManualSaves();
    for (std::size_t row = 0; row < TitleController::SavesPerPage; ++row) {
        // The index runs over the whole list, not the page. With four rows to a page, row 2 of
        // page 1 is save 6, and its buttons are named LoadSave6 and DeleteSave6.
        const std::size_t index =
            row + static_cast<std::size_t>(title_.SavePage()) * TitleController::SavesPerPage;
        // Ends a last page that is only partly filled, and draws nothing for an empty list.
        if (index >= saves.size()) {
            return;
        }
        const float y = 0.64f - 0.12f * static_cast<float>(row);
        // The buttons keep a copy of the id rather than the index or a reference into the list, so
        // a later tap still means this save even if the list has changed by then.
        const std::string id = saves[index].id;
        Button("LoadSave" + std::to_string(index), menu, {0.13f, y, 0.61f, 0.095f},
               title_.GetSaveLabel(index), 30, [this, id] { title_.RequestLoadSave(id); });
        Button("DeleteSave" + std::to_string(index), menu, {0.76f, y, 0.11f, 0.095f}, "删除", 30,
               [this, id] { title_.RequestDeleteSave(id); });
    }
}

void TitleUI::DrawSavePaging(Element& menu) {
    const auto count = static_cast<std::int32_t>(title_.ManualSaves().size());
    // Rounds up at four saves to a page, which must agree with SavesPerPage in DrawSaveRows: 8
    // saves give 2 pages and 9 give 3. An empty list would give 0, so max raises it to 1.
    const std::int32_t pages = std::max(1, (count + 3) / 4);
    if (pages < 2) {
        return;
    }
    const std::int32_t page = title_.SavePage();
    // Both paging buttons stay in place at the ends of the list and are only disabled there, so a
    // tap cannot ask for a page before the first or after the last. Pages count from 0 and are
    // shown from 1.
    Button("PreviousSavePage", menu, {0.23f, 0.14f, 0.15f, 0.07f}, "上一页", 28, [this] {
        title_.ChangeSavePage(-1);
    }).SetInteractable(page > 0);
    Label("Save Page", menu, {0.4f, 0.14f, 0.2f, 0.07f},
          std::to_string(page + 1) + " / " + std::to_string(pages), 28, paper_,
          TextAlignment::Center);
    Button("NextSavePage", menu, {0.62f, 0.14f, 0.15f, 0.07f}, "下一页", 28, [this] {
        title_.ChangeSavePage(1);
    }).SetInteractable(page + 1 < pages);
}

}  // namespace qm
