/*
 * Reports a file problem that stops the game and builds the screen that names it. Show logs the
 * problem and marks the engine as failed, then creates a root element with its own canvas, a
 * full-size backdrop and four centred lines of text, which share one font made from a system face.
 * The object's name in the engine is the state that tells a later call the screen is already up.
 */
#include "platform/ui/ProblemScreen.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/text/FontAsset.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

// The face the baked sans asset is made from, found on the system.
FontDescriptor SystemSans() {
    FontDescriptor sans;
    sans.asset = "Problem Screen Sans";
    sans.family = "Noto Sans CJK SC";
    sans.pattern = ":lang=zh-cn";
    return sans;
}

void AddLine(Element& screen, const std::shared_ptr<FontAsset>& font, const char* name,
             const Rect& area, const std::string& line, float size) {
    Text& text = screen.AddElement(name).AddBehaviour<Text>();
    text.GetElement().Transform().SetArea(area);
    text.SetFont(font);
    text.SetText(line);
    text.SetFontSize(size);
    text.SetColor({0.95f, 0.92f, 0.85f, 1.0f});
    text.SetAlignment(TextAlignment::Center);
    text.SetWordWrapping(true);
    text.SetRaycastTarget(false);
}

}  // namespace

void ProblemScreen::Show(Engine& engine, const FileProblem& problem) {
    Log::Error("Cannot go on: " + problem.file.string() + ": " + problem.reason);
    engine.Fail();
    if (engine.FindObject(ObjectName) != nullptr) {
        return;
    }
    Element& root = engine.CreateObject<Element>(ObjectName);
    // Keeping the root also lets the lookup above find it after a scene load, so a later problem
    // does not build a second screen.
    root.KeepAcrossSceneLoads();
    root.AddBehaviour<Canvas>().SetSortingOrder(SortingOrder);
    root.AddBehaviour<ProblemScreen>();
    // It takes every tap, so nothing of a game that cannot go on answers.
    Element& screen = root.AddElement("Problem");
    screen.Transform().SetArea({0.0f, 0.0f, 1.0f, 1.0f});
    screen.AddBehaviour<Image>().SetColor({0.06f, 0.06f, 0.07f, 1.0f});
    const std::shared_ptr<FontAsset> font = FontAsset::Unbaked(engine.GetResources(), SystemSans());
    // Areas are fractions of the backdrop with y growing upwards: the heading spans 0.6 to 0.72,
    // the file 0.45 to 0.55, the reason 0.3 to 0.45 and the advice 0.12 to 0.22.
    AddLine(screen, font, "Problem Heading", {0.1f, 0.6f, 0.8f, 0.12f}, Heading, 40.0f);
    AddLine(screen, font, "Problem File", {0.05f, 0.45f, 0.9f, 0.1f}, problem.file.string(), 24.0f);
    AddLine(screen, font, "Problem Reason", {0.05f, 0.3f, 0.9f, 0.15f}, problem.reason, 24.0f);
    AddLine(screen, font, "Problem Advice", {0.1f, 0.12f, 0.8f, 0.1f}, Advice, 28.0f);
}

}  // namespace qm
