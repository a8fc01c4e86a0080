#pragma once

#include "content/StoryVocabulary.h"
#include "menus/MenuPainter.h"
#include "platform/Handle.h"
#include "title/TitleEntries.h"

namespace qm {

class Element;
class StageMenu;
class Text;
class TitleController;

// The title's builder: the title in one of its three looks (the artwork, else the storyboard
// painting, else plain boxes), the opening quote, the memories and the confirmations and
// notices both the title and the room's menu lead to. It draws into the frame it is given.
class TitleUI : public MenuPainter {
public:
    // All of them outlive the builder.
    TitleUI(Engine& engine, const AStageDefinition& definition, TitleController& title,
            StageMenu& menu, TitleMenuActions actions);

    void DrawTitle(Element& content);
    void DrawQuote(Element& content);
    void UpdateQuote();
    // Each returns the panel it drew over the frame.
    Element& DrawSaves(Element& content);
    Element& DrawConfirmation(Element& content, MenuPanel panel);

private:
    // A drawn title: its buttons in the entries' order, spaced evenly from the first row down.
    struct DrawnLook {
        qm::Rect first;
        float firstHeight;
        float lastY;
        float textSize;
        bool bilingual;
        std::optional<Color> color;
    };
    void DrawStoryboardTitle(Element& content);
    void DrawPlainTitle(Element& content);
    void DrawEntries(Element& content, const DrawnLook& look);
    Element& MenuBase(Element& content, const std::string& name, const std::string& title);
    void DrawSaveRows(Element& menu);
    void DrawSavePaging(Element& menu);

    TitleController& title_;
    StageMenu& menu_;
    TitleMenuActions actions_;
    Handle<Text> quoteChinese_;
    Handle<Text> quoteEnglish_;
};

}  // namespace qm
