/*
 * Finds game files by extensionless path under a list of roots and caches the textures and texts
 * made from them. A path first goes through Chosen, which prefers the file for the current
 * language, and the result is the cache key. LoadTexture and Prefetch enter a pending texture and
 * queue its decode; AcceptFinishedPictures later fills it, so with background decoding it has to
 * be called repeatedly for pictures to appear. Accepting pictures also evicts the least recently
 * used ones nobody holds when the cache is over its budget.
 */
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "platform/FileReader.h"
#include "platform/FrameStats.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

namespace qm {
namespace {

std::vector<std::string_view> Extensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Texture:
            return {".png", ".jpg", ".jpeg"};
        case ResourceKind::Text:
            return {".txt", ".json", ".bytes", ".frag"};
        case ResourceKind::Json:
            return {".json"};
        case ResourceKind::Video:
            return {".mp4", ".webm", ".mkv"};
        case ResourceKind::Audio:
            return {".wav", ".ogg", ".flac", ".mp3"};
        case ResourceKind::Font:
            return {".ttc", ".otf", ".ttf"};
    }
    return {};
}

// Callers that read the pixels of any file want them as RGBA.
std::vector<std::uint8_t> RgbaOf(DecodedImage& decoded) {
    // Four channels are moved out without a copy, which leaves decoded.pixels empty.
    if (decoded.channels == 4) {
        return std::move(decoded.pixels);
    }
    // Filling with 255 makes each pixel opaque, and the loop then overwrites the first three of
    // its four bytes. Two RGB pixels, 6 bytes, become 8, the second copied from offset 3 to offset
    // 4.
    std::vector<std::uint8_t> rgba(decoded.pixels.size() / 3U * 4U, 255);
    for (std::size_t pixel = 0; pixel < decoded.pixels.size() / 3U; ++pixel) {
        std::copy_n(decoded.pixels.begin() + static_cast<std::ptrdiff_t>(pixel * 3U), 3,
                    rgba.begin() + static_cast<std::ptrdiff_t>(pixel * 4U));
    }
    return rgba;
}

constexpr int DecodeThreads = 2;
constexpr std::chrono::seconds DecodeWaitLimit{30};

}  // namespace

// Paths come from content files; one that climbs out of its root is never followed.
bool Resources::IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    const std::filesystem::path relative(path);
    // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
    return std::none_of(relative.begin(), relative.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

void Resources::SetLanguageVariant(std::string language) {
    if (language != variant_) {
        variant_ = std::move(language);
        // The remembered choices belong to the old language. Textures and texts stay cached, since
        // they are keyed by the chosen path.
        chosen_.clear();
    }
}

// With the variant "en", "ui/title" becomes "ui/title.en" if such a file exists and stays
// "ui/title" otherwise; either answer is remembered, so the disk is searched once. The returned
// reference points at the argument or into chosen_, so it must not outlive the argument or a
// change of language.
const std::string& Resources::Chosen(const std::string& path, ResourceKind kind) const {
    if (variant_.empty()) {
        return path;
    }
    if (const auto found = chosen_.find(path); found != chosen_.end()) {
        return found->second;
    }
    std::string variant = path + "." + variant_;
    const bool exists = ResolveFile(variant, kind).has_value();
    return chosen_.emplace(path, exists ? std::move(variant) : path).first->second;
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path,
                                                        ResourceKind kind) const {
    return ResolveFile(Chosen(path, kind), kind);
}

std::optional<std::filesystem::path> Resources::ResolveFile(const std::string& path,
                                                            ResourceKind kind) const {
    if (!IsSafeRelative(path)) {
        return std::nullopt;
    }
    const std::vector<std::string_view> extensions = Extensions(kind);
    // Roots come before endings: a .jpg in the first root wins over a .png in the second. Within
    // one root the order given by Extensions decides.
    for (const std::filesystem::path& root : roots_) {
        for (const std::string_view extension : extensions) {
            std::filesystem::path candidate = root / (path + std::string(extension));
            if (FileReader::Exists(candidate)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& path, ResourceKind kind) const {
    return Resolve(path, kind).has_value();
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file,
                                               std::string& failure, std::size_t limit) {
    FileReader reader;
    return reader.Open(file, failure) ? reader.ReadToEnd(limit, failure) : std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file,
                                               std::string& failure) {
    return ReadFile(file, failure, JsonText::AuthoredFileLimit);
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::string ignored;
    return ReadFile(file, ignored);
}

// Decodes on the calling thread and bypasses the cache, so each call gives a new texture.
std::shared_ptr<Texture> Resources::DecodeImage(const std::filesystem::path& file,
                                                const std::string& name) {
    const FrameStats::Scope scope("decode");
    DecodedImage decoded = PictureDecoder::Decode(file);
    if (!decoded.failure.empty()) {
        Log::Warning(decoded.failure);
        return nullptr;
    }
    return std::make_shared<Texture>(decoded.width, decoded.height, RgbaOf(decoded), name);
}

// Returns null for a picture that is missing or is known not to decode. With background decoding
// the texture may still be pending, and its holder sees the pixels once they are accepted;
// otherwise the call blocks until the decode ends or the wait runs out.
std::shared_ptr<Texture> Resources::LoadTexture(const std::string& logicalPath) {
    const std::string& path = Chosen(logicalPath, ResourceKind::Texture);
    std::shared_ptr<Texture> texture;
    if (const auto cached = textures_.find(path); cached != textures_.end()) {
        // useClock_ grows with each use, so the smallest lastUse marks the picture unused for
        // longest.
        cached->second.lastUse = ++useClock_;
        texture = cached->second.texture;
        if (!texture->IsReady()) {
            Decoder().Hurry(path);  // asked ahead for, and needed now
        }
    } else if (undecodable_.contains(path)) {
        // A picture that failed once is not decoded or warned about again until it is unloaded.
        return nullptr;
    } else if (const std::optional<std::filesystem::path> file =
                   Find(path, ResourceKind::Texture)) {
        texture = StartDecode(*file, path, true);
    } else {
        return nullptr;
    }
    if (!texture->IsReady() && !DecodesInBackground()) {
        AwaitPicture(path);
        // Accept removes the entry when decoding fails, which gives null here. After a timeout the
        // entry is still there and the pending texture is returned. The local pointer also keeps
        // the picture from being evicted while the finished ones are accepted.
        return textures_.contains(path) ? texture : nullptr;
    }
    if (!texture->IsReady()) {
        neededPending_.insert(path);
    }
    return texture;
}

bool Resources::NeededPicturesDecoding() {
    // Drops the pictures that have become ready or left the cache. Prefetch adds nothing to this
    // set, so pictures merely asked for ahead do not count as needed.
    std::erase_if(neededPending_, [this](const std::string& path) {
        const auto cached = textures_.find(path);
        return cached == textures_.end() || cached->second.texture->IsReady();
    });
    return !neededPending_.empty();
}

// Pictures that are missing or do not decode are left out, so the result can be shorter than the
// list and its positions need not match. Holding the returned pointers keeps the pictures from
// being evicted.
std::vector<std::shared_ptr<Texture>> Resources::Prefetch(const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<Texture>> pictures;
    for (const std::string& logicalPath : paths) {
        const std::string& path = Chosen(logicalPath, ResourceKind::Texture);
        if (const auto cached = textures_.find(path); cached != textures_.end()) {
            cached->second.lastUse = ++useClock_;
            pictures.push_back(cached->second.texture);
        } else if (undecodable_.contains(path)) {
            continue;
        } else if (const std::optional<std::filesystem::path> file =
                       Find(path, ResourceKind::Texture)) {
            pictures.push_back(StartDecode(*file, path, false));
        }
    }
    return pictures;
}

// When this is false, as it is without an engine unless forced, LoadTexture waits for the pixels
// itself.
bool Resources::DecodesInBackground() const {
    const Engine* engine = Engine::Current();
    return forceBackground_ ||
           (engine != nullptr && !Engine::CurrentFramesWaitForWorkers() && !engine->Headless());
}

// Unlike DecodesInBackground, this stays true when frames wait for the workers: a decode started
// early still shortens that wait.
bool Resources::PrefetchHelps() const {
    const Engine* engine = Engine::Current();
    return forceBackground_ || (engine != nullptr && !engine->Headless());
}

PictureDecoder& Resources::Decoder() {
    // Created at the first request, which is why AcceptFinishedPictures and Unload check for null
    // first.
    if (!decoder_) {
        decoder_ = std::make_unique<PictureDecoder>(DecodeThreads);
    }
    return *decoder_;
}

std::shared_ptr<Texture> Resources::StartDecode(const std::filesystem::path& file,
                                                const std::string& path, bool needed) {
    // The declared size lets the pending texture report its dimensions before any pixel is
    // decoded.
    const auto [width, height] = PictureDecoder::DeclaredSize(file);
    std::shared_ptr<Texture> texture = Texture::Pending(width, height, path);
    texture->SetReleasesPixels(true);
    // Accept discards a result whose path has no entry, so the entry goes in along with the
    // request.
    textures_[path] = {texture, ++useClock_, file};
    Decoder().Request(path, file, needed, LevelOf(path));
    return texture;
}

void Resources::AwaitPicture(const std::string& path) {
    const FrameStats::Scope scope("decode wait");
    if (!Decoder().Await(path, DecodeWaitLimit)) {
        Log::Error("Picture " + path + " did not decode within " +
                   std::to_string(DecodeWaitLimit.count()) + " s");
        return;
    }
    // Takes in whatever has finished by now, not just the picture waited for.
    AcceptFinishedPictures();
}

int Resources::AcceptFinishedPictures() {
    if (!decoder_) {
        return 0;
    }
    decoder_->TakeFinished(finished_);
    for (DecodedImage& decoded : finished_) {
        Accept(decoded);
    }
    const auto count = static_cast<int>(finished_.size());
    finished_.clear();
    if (count > 0) {
        // The cache is measured only after something arrived, as new pixels are what makes it
        // grow.
        KeepWithinBudget();
    }
    return count;
}

void Resources::Accept(DecodedImage& decoded) {
    const auto cached = textures_.find(decoded.path);
    // A result for a texture that is already filled is dropped unless it is marked as a decode at
    // a new level. The erase both tests that mark and uses it up, so one mark admits one result.
    if (cached == textures_.end() ||
        (cached->second.texture->IsReady() && releveling_.erase(decoded.path) == 0)) {
        return;  // unloaded while it decoded
    }
    if (!decoded.failure.empty()) {
        Log::Warning(decoded.failure);
        undecodable_.insert(decoded.path);
        textures_.erase(cached);
        return;
    }
    cached->second.texture->Fill(decoded.width, decoded.height, std::move(decoded.pixels),
                                 decoded.channels);
    // SetPictureLevel passes over pending pictures, and they are caught here. One requested at 0.5
    // while the level rises to 1.0 is shown at 0.5 first and decoded once more at 1.0.
    if (decoded.scale != LevelOf(decoded.path)) {
        // Asked for before the level changed.
        releveling_.insert(decoded.path);
        Decoder().Request(decoded.path, cached->second.file, false, LevelOf(decoded.path));
    }
}

float Resources::PictureLevelFor(int screenWidth, int screenHeight) {
    static constexpr std::array<float, 6> Levels{0.25f,       1.0f / 3.0f, 0.5f,
                                                 2.0f / 3.0f, 0.75f,       1.0f};
    // The height of the largest 16:9 area that fits the screen: 1280x800 gives min(800, 720) =
    // 720.
    const float playHeight =
        std::min(static_cast<float>(screenHeight), static_cast<float>(screenWidth) * 9.0f / 16.0f);
    const float needed = playHeight / 1080.0f;
    // Picks the smallest level that covers the need: 720 / 1080 gives 2/3, and 768 / 1080, about
    // 0.71, gives 0.75. The tolerance keeps rounding from pushing an exact match up a step. A need
    // above 1, as on a 2160-high screen, finds none and gets 1.0.
    const auto level = std::find_if(Levels.begin(), Levels.end(), [needed](float candidate) {
        return candidate >= needed - 1e-4f;
    });
    return level != Levels.end() ? *level : 1.0f;
}

float Resources::LevelOf(const std::string& path) const {
    return fullSize_.contains(path) ? 1.0f : pictureLevel_;
}

void Resources::SetPictureLevel(float level) {
    if (level == pictureLevel_) {
        return;
    }
    pictureLevel_ = level;
    for (const auto& [path, cached] : textures_) {
        // Pictures in fullSize_ ignore the level, and an entry without a file has nothing to
        // decode again. The old pixels stay in use until Accept fills in the new ones.
        if (cached.texture->IsReady() && !cached.file.empty() && !fullSize_.contains(path)) {
            releveling_.insert(path);
            Decoder().Request(path, cached.file, false, level);
        }
    }
}

std::size_t Resources::CachedTextureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, cached] : textures_) {
        bytes += cached.texture->ByteSize();
    }
    return bytes;
}

// Only pictures nobody else holds can go: one on screen is held by what draws it.
void Resources::KeepWithinBudget() {
    std::size_t bytes = CachedTextureBytes();
    while (bytes > textureBudget_) {
        auto oldest = textures_.end();
        for (auto entry = textures_.begin(); entry != textures_.end(); ++entry) {
            // A count of 1 is the cache's own reference. Pending pictures stay, because Accept
            // would find no entry for their result.
            const bool evictable =
                entry->second.texture.use_count() == 1 && entry->second.texture->IsReady();
            if (evictable &&
                (oldest == textures_.end() || entry->second.lastUse < oldest->second.lastUse)) {
                oldest = entry;
            }
        }
        if (oldest == textures_.end()) {
            // Everything left is held or pending, so the cache may stay over its budget until a
            // later call.
            return;
        }
        bytes -= oldest->second.texture->ByteSize();
        textures_.erase(oldest);
    }
}

std::shared_ptr<Texture> Resources::DecodedNotUploaded() const {
    const CachedTexture* earliest = nullptr;
    for (const auto& [path, cached] : textures_) {
        const Texture& texture = *cached.texture;
        // Pixels are in memory but there is no GPU texture yet. Once the returned picture is
        // uploaded it no longer matches, so the next call moves on to another.
        const bool waiting = texture.IsReady() && texture.GpuName() == 0 &&
                             !texture.PixelsReleased() && !texture.IsRenderTarget();
        if (waiting && (earliest == nullptr || cached.lastUse < earliest->lastUse)) {
            earliest = &cached;
        }
    }
    return earliest != nullptr ? earliest->texture : nullptr;
}

void Resources::ReleaseUnusedPictures() {
    std::erase_if(textures_, [](const auto& entry) {
        return entry.second.texture.use_count() == 1 && entry.second.texture->IsReady();
    });
}

std::shared_ptr<const std::string> Resources::LoadText(const std::string& logicalPath) {
    const std::string& path = Chosen(logicalPath, ResourceKind::Text);
    if (const auto cached = texts_.find(path); cached != texts_.end()) {
        return cached->second;
    }
    const std::optional<std::filesystem::path> file = Find(path, ResourceKind::Text);
    if (!file) {
        return nullptr;
    }
    std::string failure;
    std::optional<std::string> text = ReadFile(*file, failure);
    if (!text) {
        Log::Warning("Could not read " + file->string() + ": " + failure);
        // A failed read is not remembered, so the next call tries the file again.
        return nullptr;
    }
    auto shared = std::make_shared<const std::string>(std::move(*text));
    texts_[path] = shared;
    return shared;
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& path) {
    const std::optional<std::filesystem::path> file = Find(path, ResourceKind::Json);
    if (!file) {
        return std::nullopt;
    }
    // The text comes from the cache, but it is parsed anew on each call, so the caller may change
    // the result freely.
    const std::shared_ptr<const std::string> text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    std::string failure;
    std::optional<nlohmann::ordered_json> json =
        JsonText::Parse(*text, JsonText::AuthoredFileLimit, failure);
    if (!json) {
        Log::Warning("Could not parse " + file->string() + ": " + failure);
    }
    return json;
}

// Everything the game asks for ships with it, so one that is not there is a damaged install:
// said once per path, and the caller goes on without it. `path` is the one chosen for the
// player's language.
std::optional<std::filesystem::path> Resources::Find(const std::string& path, ResourceKind kind) {
    std::optional<std::filesystem::path> file = ResolveFile(path, kind);
    // insert reports false for a path already warned about. Testing the file first keeps paths
    // that were found out of the set.
    if (file || !warnedMissing_.insert(path).second) {
        return file;
    }
    std::string places;
    for (const std::filesystem::path& root : roots_) {
        places += (places.empty() ? "" : " or ") + root.string();
    }
    Log::Warning("No " + std::string(kind == ResourceKind::Texture ? "picture" : "file") + " \"" +
                 path + "\" in " + places);
    return file;
}

bool Resources::IsLoaded(const std::string& logicalPath) const {
    const std::string& path = Chosen(logicalPath, ResourceKind::Texture);
    // True for a picture that is still decoding as well, since its entry exists from the request
    // on.
    return textures_.contains(path) || texts_.contains(path);
}

void Resources::Unload(const std::string& logicalPath) {
    const std::string path = Chosen(logicalPath, ResourceKind::Texture);
    if (decoder_) {
        // The decode is cancelled before the entry goes. Textures and texts held elsewhere live
        // on, and clearing the failure mark lets the picture be tried again.
        decoder_->Cancel(path);
    }
    textures_.erase(path);
    texts_.erase(path);
    undecodable_.erase(path);
}

void Resources::UnloadAll() {
    // Decodes under way are not cancelled here; Accept drops their results unless the picture has
    // been asked for again by then.
    textures_.clear();
    texts_.clear();
    undecodable_.clear();
}

}  // namespace qm
