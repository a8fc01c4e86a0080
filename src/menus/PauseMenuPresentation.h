#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Rect.h"

namespace qm {

class Element;
class FontAsset;
class Text;
struct AStageDefinition;

// The pause panel both stages share: a warm dark dim, the title over its spaced capitals
// and a column of parchment buttons with a bold Chinese caption over a small English one.
class PauseMenuPresentation {
public:
    // The title screen's logotype: the Chinese name over the English one.
    static constexpr const char* Title = "墨湖蛾影";
    static constexpr const char* TitleEnglish = "QUILLMERE";
    static constexpr std::size_t ButtonCount = 5;
    static constexpr std::array<const char*, ButtonCount> ChineseCaptions{
        "继续游戏", "保存进度", "返回主页", "设置", "退出游戏"};
    static constexpr std::array<const char*, ButtonCount> EnglishCaptions{
        "CONTINUE", "SAVE PROGRESS", "MAIN MENU", "SETTINGS", "EXIT"};

    // The captions are fixed by position; callers give only the element names and actions.
    static void Build(Element& parent, const AStageDefinition& definition,
                      const std::vector<std::string>& names,
                      const std::vector<std::function<void()>>& actions,
                      std::function<void()> clickSound);
    // A centred, unwrapped, truncated label that takes no taps.
    static qm::Text& Text(const std::string& name, Element& parent, const Rect& area,
                          const std::string& text, std::shared_ptr<FontAsset> font, float size,
                          const Color& ink);

private:
    static void BuildButton(Element& parent, std::size_t position, const std::string& name,
                            std::function<void()> onClick,
                            const std::shared_ptr<FontAsset>& chinese,
                            const std::shared_ptr<FontAsset>& latin);
};

}  // namespace qm
