#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/Rect.h"
#include "platform/text/TextAlignment.h"

namespace qm {

class Button;
class Element;
class Engine;
class FontAsset;
class Image;
class Text;
class Texture;
struct AStageDefinition;

// The first stage's drawing primitives, shared by its title and its room: areas are (x, y,
// width, height) fractions of the parent, y from the bottom, on the UI layer; buttons play the
// stage's click sound before their action unless told not to.
class MenuPainter {
public:
    using Action = std::function<void()>;

    static constexpr int UILayer = 5;
    static constexpr Color DefaultButtonColor{0.95f, 0.91f, 0.82f, 0.88f};
    static constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};

    // `definition` outlives the painter.
    MenuPainter(Engine& engine, const AStageDefinition& definition, Action clickSound);

    static Element& Rect(const std::string& name, Element& parent, const qm::Rect& area);
    Image& Box(const std::string& name, Element& parent, const qm::Rect& area, const Color& color);
    Element& Picture(const std::string& name, Element& parent, const qm::Rect& area,
                     const qm::Picture& sprite);
    Text& Label(const std::string& name, Element& parent, const qm::Rect& area,
                const std::string& text, float size, const Color& color, TextAlignment alignment);
    void SetText(Text& label, const std::string& text, float size, const Color& color,
                 TextAlignment alignment);
    qm::Button& Button(const std::string& name, Element& parent, const qm::Rect& area,
                       const std::string& text, float size, Action action,
                       std::optional<Color> color = std::nullopt, bool playClick = true);
    // "#RRGGBB" as an opaque colour.
    static Color Hex(std::string_view hex);

    const AStageDefinition& Definition() const { return definition_; }
    // The picture's texture, or none when it is empty or missing.
    std::shared_ptr<Texture> Sprite(const qm::Picture& picture) const;
    Image& SpriteBox(const std::string& name, Element& parent, const qm::Rect& area,
                     const std::shared_ptr<Texture>& texture, bool preserveAspect = false);

protected:
    Engine& engine_;
    const Color ink_;
    const Color paper_;

private:
    const AStageDefinition& definition_;
    Action clickSound_;
    std::shared_ptr<FontAsset> font_;
};

}  // namespace qm
