// The title screen and the opening quote.
#include <algorithm>

#include "content/AStageDefinition.h"
#include "content/StoryCards.h"
#include "menus/GameplayMenuPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "session/GameSession.h"
#include "stage_a/AStageController.h"
#include "stage_a/AStageUI.h"
#include "stage_a/TitleMenuPresentation.h"

namespace qm {

namespace {

// "我们从哪里来，就回哪里去。" in UTF-16 units; a line break then the English line follow.
constexpr std::int32_t ChineseQuoteLength = 13;

}  // namespace

// Tries three title layouts in turn: the one built by TitleMenuPresentation, the storyboard cover
// if its background loads, and a plain menu otherwise. A true result from TryBuild means the title
// is already drawn.
void AStageUI::DrawTitle() {
    AStageController& owner = owner_;
    // The initialisers are positional, so their order must match what TitleMenuActions expects.
    // Capturing the reference binds the callbacks to the controller itself, so they may outlive
    // this call but not the controller.
    const TitleMenuActions actions{
        [&owner] { owner.StartNewGame(); }, [&owner] { owner.ContinueGame(); },
        [&owner] { owner.OpenSaves(); },    [&owner] { owner.OpenSettings(); },
        [&owner] { owner.ExitGame(); },     [&owner] { owner.PlayMouseClick(); },
        [&owner] { owner.PlayMothStart(); }};
    if (TitleMenuPresentation::TryBuild(*content_, Definition(), owner_.HasMemoryGame(), actions,
                                        owner_.Session().moth)) {
        return;
    }
    if (Sprite(Definition().titleBackground)) {
        DrawStoryboardTitle();
    } else {
        DrawPlainTitle();
    }
}

void AStageUI::DrawStoryboardTitle() {
    Element& content = *content_;
    SpriteBox("Title Background", content, {0.0f, 0.0f, 1.0f, 1.0f},
              Sprite(Definition().titleBackground));
    Box("Cover Text Panel", content, {0.028f, 0.05f, 0.485f, 0.845f}, Hex("#171611"));
    Label("Title", content, {0.045f, 0.76f, 0.45f, 0.11f}, "Quillmere", 58, paper_,
          TextAlignment::MidlineLeft);
    Label("English Title", content, {0.047f, 0.69f, 0.44f, 0.065f}, "Quillmere", 34, paper_,
          TextAlignment::MidlineLeft);
    Label("Cover Subtitle", content, {0.047f, 0.62f, 0.44f, 0.065f},
          "在文字与沉默之间，寻找被遗失的飞蛾", 28, Hex("#BFB59B"), TextAlignment::MidlineLeft);
    const bool memory = owner_.HasMemoryGame();
    Button(
        "NewGame", content, {0.055f, 0.505f, 0.35f, 0.1f}, "开始游戏\nNEW GAME", 30,
        [this] { owner_.StartNewGame(); }, Clear);
    if (memory) {
        Button(
            "ContinueGame", content, {0.055f, 0.402f, 0.35f, 0.09f}, "继续游戏\nCONTINUE", 30,
            [this] { owner_.ContinueGame(); }, Clear);
    }
    // The middle rows shift depending on whether Continue is present. Without it, the distance
    // from 0.505 to 0.095 is shared by three steps of about 0.137, which puts this row at 0.368
    // and Settings at 0.232.
    Button(
        "SaveList", content, {0.055f, memory ? 0.3f : 0.36833334f, 0.35f, 0.09f},
        "回放存档\nMEMORIES", 30, [this] { owner_.OpenSaves(); }, Clear);
    Button(
        "Settings", content, {0.055f, memory ? 0.198f : 0.23166665f, 0.35f, 0.09f},
        "设置\nSETTINGS", 30, [this] { owner_.OpenSettings(); }, Clear);
    Button(
        "ExitGame", content, {0.055f, 0.095f, 0.35f, 0.09f}, "退出游戏\nEXIT", 30,
        [this] { owner_.ExitGame(); }, Clear);
    // Recolours the button labels, so it has to run after the last button is added. Children
    // without a Button, such as the headings, are skipped; a button's Label element must carry a
    // Text.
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

void AStageUI::DrawPlainTitle() {
    Element& content = *content_;
    Box("Title Background", content, {0.0f, 0.0f, 1.0f, 1.0f}, Hex("#151D21"));
    const std::vector<qm::Picture>& paintings = Definition().bookcaseTilePaintings;
    // The first tile painting doubles as a faint decoration; with no paintings or no loaded
    // picture, the plain colour stands alone.
    if (!paintings.empty() && Sprite(paintings.front())) {
        Element& detail =
            Picture("Floral Detail", content, {0.02f, 0.035f, 0.24f, 0.42f}, paintings.front());
        detail.AddBehaviour<CanvasGroup>().SetAlpha(0.24f);
    }
    Label("Title", content, {0.1f, 0.69f, 0.8f, 0.15f}, "Quillmere", 68, paper_,
          TextAlignment::Center);
    Label("English Title", content, {0.2f, 0.59f, 0.6f, 0.07f}, "Quillmere", 34, Hex("#98AAA5"),
          TextAlignment::Center);
    const bool memory = owner_.HasMemoryGame();
    Button("NewGame", content, {0.36f, 0.46f, 0.28f, 0.08f}, "开始游戏", 36,
           [this] { owner_.StartNewGame(); });
    if (memory) {
        Button("ContinueGame", content, {0.36f, 0.36f, 0.28f, 0.08f}, "继续游戏", 36,
               [this] { owner_.ContinueGame(); });
    }
    // Spaced evenly like the storyboard title: without Continue, three steps of about 0.133 lead
    // from 0.46 down to 0.06.
    Button("SaveList", content, {0.36f, memory ? 0.26f : 0.32666665f, 0.28f, 0.08f}, "回放存档", 36,
           [this] { owner_.OpenSaves(); });
    Button("Settings", content, {0.36f, memory ? 0.16f : 0.19333333f, 0.28f, 0.08f}, "设置", 36,
           [this] { owner_.OpenSettings(); });
    Button("ExitGame", content, {0.36f, 0.06f, 0.28f, 0.08f}, "退出游戏", 36,
           [this] { owner_.ExitGame(); });
}

void AStageUI::DrawQuote() {
    Element& content = *content_;
    const std::shared_ptr<Texture> background = Sprite(Definition().quoteBackground);
    if (background) {
        SpriteBox("Quote Background", content, {0.0f, 0.0f, 1.0f, 1.0f}, background);
    } else {
        Box("Quote Background", content, {0.0f, 0.0f, 1.0f, 1.0f}, Hex("#101820"));
    }
    Box("Quote Text Backdrop", content, {0.0f, 0.0f, 1.0f, 1.0f}, Hex("#101820"));
    GameplayMenuPresentation::BuildVignette(content);
    // Covers the whole area, so a press anywhere on it moves the quote on.
    Button(
        "ContinueQuote", content, {0.0f, 0.0f, 1.0f, 1.0f}, "", 30,
        [this] { owner_.ContinueQuote(); }, Clear);
    const Color quoteColor = Hex("#91D4DB");
    quoteChinese_ = &Label("Opening Quote", content, {0.12f, 0.51f, 0.76f, 0.09f},
                           StoryCards::OpeningChinese, 42, quoteColor, TextAlignment::Center);
    quoteEnglish_ = &Label("English Quote", content, {0.12f, 0.4f, 0.76f, 0.09f},
                           StoryCards::OpeningEnglish, 38, quoteColor, TextAlignment::Center);
    // Applies the current reveal at once, so the labels do not start with their full text showing.
    // It needs both handles set above.
    UpdateQuote();
}

// Splits one running count over two labels. The count covers the Chinese line, one line break,
// then the English line: at 10 the Chinese shows 10 characters and the English none; at 20 the
// Chinese shows its 13 and the English 20 - 13 - 1 = 6.
void AStageUI::UpdateQuote() {
    Text* chinese = quoteChinese_.Get();
    Text* english = quoteEnglish_.Get();
    // Without both labels there is nothing to reveal, as when the quote screen has not been drawn.
    if (chinese == nullptr || english == nullptr) {
        return;
    }
    const std::int32_t end = owner_.QuoteNarration().End();
    chinese->SetMaxVisibleCharacters(std::min(ChineseQuoteLength, end));
    english->SetMaxVisibleCharacters(std::max(0, end - ChineseQuoteLength - 1));
}

}  // namespace qm
