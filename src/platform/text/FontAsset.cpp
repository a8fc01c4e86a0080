#include "platform/text/FontAsset.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Engine.h"
#include "platform/FileReader.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/text/FontBaker.h"
#include "platform/text/FontResolver.h"

namespace qm {
namespace {

constexpr std::chrono::seconds WorkerWaitLimit{30};

// Holds shared ownership of each loaded asset, so an asset stays loaded until ClearCache even when
// no text uses it.
struct Cache {
    std::map<std::string, std::shared_ptr<FontAsset>> assets;  // by resolved JSON file
    std::set<std::string> warnedMissing;                       // by resource path
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Pages decode on the picture workers, so one asked for ahead is ready, or nearly, when the
// asset loads.
std::shared_ptr<Texture> LoadPage(Resources& resources, const AtlasPageInfo& page) {
    if (!resources.Exists(page.path, ResourceKind::Texture)) {
        return nullptr;  // the asset says so, once
    }
    resources.KeepFullSize(page.path);
    const std::shared_ptr<Texture> grey = resources.LoadTexture(page.path);
    if (grey && !grey->IsReady()) {
        resources.AwaitPicture(page.path);
    }
    resources.Unload(page.path);  // the atlas keeps its own one-channel copy
    if (!grey || !grey->IsReady() || grey->Width() != page.width || grey->Height() != page.height) {
        return nullptr;
    }
    return GlyphAtlas::AlphaPage(*grey);
}

// The face in the pack, which is where an APK keeps its fonts: cut down to the game's characters
// ("Fonts/Faces/NotoSerifCJK-Regular-2", its only face, numbering its glyphs as the whole face
// does), else a copy of its whole file ("Fonts/Faces/NotoSerifCJK-Regular"). True when there is
// one.
bool FindPacked(const Resources& resources, FontFaceFile& file) {
    const std::string name = "Fonts/Faces/" + std::filesystem::path(file.path).stem().string();
    if (const std::optional<std::filesystem::path> subset =
            resources.Resolve(name + "-" + std::to_string(file.index), ResourceKind::Font)) {
        file.path = subset->string();
        file.index = 0;
        return true;
    }
    const std::optional<std::filesystem::path> packed = resources.Resolve(name, ResourceKind::Font);
    if (packed) {
        file.path = packed->string();
    }
    return packed.has_value();
}

// A packed copy first, then the baking machine's file; where neither is, fontconfig finds the
// faces again.
void FindFaces(const Resources& resources, std::vector<BakedFace>& faces) {
    for (BakedFace& face : faces) {
        FindPacked(resources, face.bold);
        if (FindPacked(resources, face.regular) || FileReader::Exists(face.regular.path)) {
            continue;
        }
        if (std::optional<ResolvedFace> resolved = FontResolver::Resolve(face.descriptor)) {
            face.regular = resolved->regular;
            face.bold = resolved->bold;
        }
    }
}

}  // namespace

std::shared_ptr<FontAsset> FontAsset::Get(Resources& resources, const FontDescriptor& descriptor) {
    Cache& cache = TheCache();
    const std::optional<std::filesystem::path> file =
        resources.Resolve(descriptor.asset, ResourceKind::Json);
    if (!file) {
        // insert reports true only the first time a path is added, which limits the warning to one
        // per path.
        if (cache.warnedMissing.insert(descriptor.asset).second) {
            Log::Warning("Font asset \"" + descriptor.asset + "\" is missing.");
        }
        return nullptr;
    }
    // Keyed by the resolved file and not by the asked-for name, so names that lead to the same
    // file share one asset.
    const std::string key = file->string();
    if (const auto cached = cache.assets.find(key); cached != cache.assets.end()) {
        return cached->second;
    }
    std::shared_ptr<FontAsset> asset = Load(resources, descriptor.asset);
    // A failed load is not remembered: the next Get tries again and logs the error again.
    if (asset) {
        cache.assets[key] = asset;
    }
    return asset;
}

void FontAsset::ClearCache() {
    // Drops only the cache's own references; whoever still holds an asset keeps it alive.
    TheCache() = Cache{};
}

void FontAsset::Prefetch(Resources& resources, const FontDescriptor& descriptor) {
    const std::optional<std::filesystem::path> file =
        resources.Resolve(descriptor.asset, ResourceKind::Json);
    if (!file || TheCache().assets.contains(file->string())) {
        return;
    }
    // Quietly: what is wrong with the asset is said when it loads.
    std::string ignored;
    const std::optional<std::string> text = Resources::ReadFile(*file, ignored);
    const std::optional<nlohmann::ordered_json> json =
        text ? JsonText::Parse(*text, JsonText::AuthoredFileLimit, ignored) : std::nullopt;
    const std::optional<FontAssetInfo> info =
        json ? FontAssetInfo::FromJson(*json, ignored) : std::nullopt;
    if (!info) {
        return;
    }
    std::vector<std::string> pages;
    for (const AtlasPageInfo& page : info->pages) {
        if (resources.Exists(page.path, ResourceKind::Texture)) {
            resources.KeepFullSize(page.path);
            pages.push_back(page.path);
        }
    }
    resources.Prefetch(pages);
}

std::shared_ptr<FontAsset> FontAsset::Load(Resources& resources, const std::string& path) {
    const std::optional<nlohmann::ordered_json> json = resources.LoadJson(path);
    std::string problem = "it is not JSON";
    std::optional<FontAssetInfo> info =
        json ? FontAssetInfo::FromJson(*json, problem) : std::nullopt;
    std::vector<std::shared_ptr<Texture>> pages;
    for (std::size_t index = 0; info && index < info->pages.size(); ++index) {
        const AtlasPageInfo& page = info->pages[index];
        pages.push_back(LoadPage(resources, page));
        if (!pages.back()) {
            // The faces it was baked from still draw every letter, only later.
            Log::Warning("Font asset \"" + path + "\": its atlas page \"" + page.path +
                         "\" is missing or has the wrong size; its letters are drawn from the "
                         "installed faces instead.");
            info->pages.clear();
            info->glyphs.clear();
            pages.clear();
        }
    }
    // Only now: a page may share the asset's path, and unloading takes both.
    resources.Unload(path);
    if (!info) {
        Log::Error("Font asset \"" + path + "\" is corrupt: " + problem + ".");
        return nullptr;
    }
    FindFaces(resources, info->faces);
    return std::make_shared<FontAsset>(std::move(*info), std::move(pages));
}

std::shared_ptr<FontAsset> FontAsset::Unbaked(Resources& resources,
                                              const FontDescriptor& descriptor) {
    FontAssetInfo info;
    info.asset = descriptor.asset;
    const FontBakeOptions shipped;
    info.baseSize = shipped.baseSize;
    info.spread = shipped.spread;
    info.faces.push_back({descriptor, {}, {}});
    FindFaces(resources, info.faces);
    return std::make_shared<FontAsset>(std::move(info), std::vector<std::shared_ptr<Texture>>{});
}

FontAsset::FontAsset(FontAssetInfo info, std::vector<std::shared_ptr<Texture>> pages)
    : path_(info.asset),
      baseSize_(info.baseSize),
      spread_(info.spread),
      faces_(info.faces),
      atlas_(std::move(pages), info.glyphs, info.asset) {}

// Find has three answers: a null pointer for a glyph nobody asked for, an empty optional for one
// that is known but has no place yet, and a value for one that can be drawn. Only the first leads
// to a request.
const GlyphPlace* FontAsset::Glyph(int slot, std::uint32_t glyph) {
    const std::uint64_t key = GlyphAtlas::Key(slot, glyph);
    const std::optional<GlyphPlace>* found = atlas_.Find(key);
    if (found == nullptr) {
        Request(key, slot, glyph);
        return nullptr;
    }
    return found->has_value() ? &found->value() : nullptr;
}

// The worker is created on the first miss, so an asset whose baked glyphs suffice never starts
// one. Marking the key as pending makes later calls to Glyph find an entry, which keeps a glyph
// from being requested on each layout.
void FontAsset::Request(std::uint64_t key, int slot, std::uint32_t glyph) {
    if (!worker_) {
        worker_ = std::make_unique<GlyphWorker>(baseSize_, spread_);
    }
    atlas_.MarkPending(key);
    worker_->Request({key, faces_.SlotFile(slot), glyph});
    ++pendingGlyphs_;
}

void FontAsset::AcceptFinishedGlyphs() {
    // Also guards worker_, which is null until the first Request.
    if (pendingGlyphs_ == 0) {
        return;
    }
    // When frames wait for workers, each layout gets every glyph asked for so far, however slow
    // FreeType is.
    if (Engine::CurrentFramesWaitForWorkers() && !worker_->AwaitAll(WorkerWaitLimit)) {
        Log::Error("The glyph rasteriser of font asset \"" + path_ + "\" did not answer within " +
                   std::to_string(WorkerWaitLimit.count()) + " s");
    }
    worker_->TakeFinished(finished_);
    for (const RasterizedGlyph& glyph : finished_) {
        if (glyph.sdf.failed) {
            // The low 32 bits of the key are the glyph number.
            Log::Warning("Could not rasterise glyph " + std::to_string(glyph.key & 0xffffffffU) +
                         " of font asset \"" + path_ + "\"; it stays blank.");
        }
    }
    atlas_.Add(finished_);
    // Failed glyphs come back through the same list and count as answered, so the counter returns
    // to zero once each request has been dealt with.
    pendingGlyphs_ -= static_cast<int>(finished_.size());
}

}  // namespace qm
