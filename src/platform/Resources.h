#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/PictureDecoder.h"
#include "platform/ResourceKind.h"
#include "platform/Texture.h"

namespace qm {

// Resources by path without extension ("BStage/Pages/64"), looked up in each root in turn: the
// authored assets first, then the build's generated pack, so a designer's file replaces a
// placeholder of the same path. Texts stay cached until unloaded; pictures decode on worker
// threads and stay cached within a budget, the least recently asked for that nothing else holds
// going first.
class Resources {
public:
    // What a phone can spare for pictures besides the one on screen and those asked ahead.
    static constexpr std::size_t DefaultTextureBudget = std::size_t{48} << 20U;

    Resources() = default;
    explicit Resources(std::vector<std::filesystem::path> roots);

    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    // The file of a path: its variant in the player's language ("NAME.en") first when there
    // is one, from the authored root then the generated pack.
    std::optional<std::filesystem::path> Resolve(const std::string& path, ResourceKind kind) const;
    // The language whose variants resolve first; empty for the game's own (Chinese) pictures.
    void SetLanguageVariant(std::string language);
    bool Exists(const std::string& path, ResourceKind kind) const;
    // Resolve for a resource the game ships with: one missing from every root is a damaged
    // install, said in one warning per path.
    std::optional<std::filesystem::path> Find(const std::string& path, ResourceKind kind);

    // The picture at once, pending until its decode arrives in a later frame; nullptr when there
    // is no such picture or it did not decode. Only a window's free-running or paced frames take
    // it pending: without a window, on an unpaced fixed step or outside an engine it waits for
    // the decode. A test stands in for such frames with ForceBackgroundDecodes.
    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    // Whether a picture asked for with LoadTexture is still decoding: what is on screen is not
    // whole yet, so a scripted player waits before acting on it.
    bool NeededPicturesDecoding();
    // Starts decoding pictures the player may soon need, never waiting for them. The ones
    // there are, pending or ready, for a caller that means to hold them meanwhile.
    std::vector<std::shared_ptr<Texture>> Prefetch(const std::vector<std::string>& paths);
    // Hands the finished decodes to their textures; once a frame. How many became ready.
    int AcceptFinishedPictures();
    // Waits for one picture's decode (a fixed step does, so runs repeat), then accepts the
    // finished ones; an error names the picture when the worker takes too long.
    void AwaitPicture(const std::string& path);
    // A decoded picture not on the GPU yet, the earliest asked for first; nullptr when there is
    // none. The renderer uploads such pictures in frames it does not draw.
    std::shared_ptr<Texture> DecodedNotUploaded() const;
    // Drops the cached pictures nothing else holds (the scene that held them is gone).
    void ReleaseUnusedPictures();
    void ForceBackgroundDecodes() { forceBackground_ = true; }
    // Whether asking ahead can help: a window shows frames while pictures decode (a test
    // stands in with ForceBackgroundDecodes). A headless run would only hold the memory.
    bool PrefetchHelps() const;
    void SetTextureBudget(std::size_t bytes) { textureBudget_ = bytes; }
    // Pictures are painted for a 1920 x 1080 play area and go to the GPU at the size they are
    // drawn: the smallest of a few levels (a quarter to the whole) that covers the play area
    // fitted into a screen of this size.
    static float PictureLevelFor(int screenWidth, int screenHeight);
    // Pictures decode scaled to this level from now on; those cached at another decode again
    // in the background and replace their pixels in place (a window's new size).
    void SetPictureLevel(float level);
    float PictureLevel() const { return pictureLevel_; }
    // A picture read as data (a letter atlas) decodes at its file's size whatever the level.
    void KeepFullSize(const std::string& path) { fullSize_.insert(path); }
    std::size_t CachedTextureBytes() const;

    std::shared_ptr<const std::string> LoadText(const std::string& path);
    // Parsed JSON, or nothing with one warning naming the file when it does not parse.
    std::optional<nlohmann::ordered_json> LoadJson(const std::string& path);

    bool IsLoaded(const std::string& path) const;
    void Unload(const std::string& path);
    void UnloadAll();

    // Decodes a PNG or JPEG file into RGBA pixels; nullptr with a warning when it cannot. (Pictures
    // loaded by path keep opaque ones as RGB.)
    static std::shared_ptr<Texture> DecodeImage(const std::filesystem::path& file,
                                                const std::string& name);
    // The whole content of a regular file (or packaged asset) of at most `limit` bytes, read
    // through FileReader; nothing otherwise, with the reason in `failure`. A FIFO or device is
    // refused without blocking on it.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               std::string& failure, std::size_t limit);
    // The same with the limit of authored files.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               std::string& failure);
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // Whether an authored path stays inside the folder it is taken from: relative, not empty,
    // and never "..".
    static bool IsSafeRelative(const std::string& path);

private:
    // The path that stands for `path` now: its language variant when that exists.
    const std::string& Chosen(const std::string& path, ResourceKind kind) const;
    std::optional<std::filesystem::path> ResolveFile(const std::string& path,
                                                     ResourceKind kind) const;

    struct CachedTexture {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUse = 0;
        std::filesystem::path file;
    };

    std::shared_ptr<Texture> StartDecode(const std::filesystem::path& file, const std::string& path,
                                         bool needed);
    void Accept(DecodedImage& decoded);
    void KeepWithinBudget();
    float LevelOf(const std::string& path) const;
    bool DecodesInBackground() const;
    PictureDecoder& Decoder();

    std::vector<std::filesystem::path> roots_;
    std::string variant_;
    mutable std::map<std::string, std::string> chosen_;
    std::map<std::string, CachedTexture> textures_;
    std::uint64_t useClock_ = 0;
    bool forceBackground_ = false;
    std::size_t textureBudget_ = DefaultTextureBudget;
    float pictureLevel_ = 1.0f;
    // Ready pictures decoding again at a new level.
    std::set<std::string> releveling_;
    std::set<std::string> fullSize_;
    std::unique_ptr<PictureDecoder> decoder_;
    std::vector<DecodedImage> finished_;
    std::map<std::string, std::shared_ptr<const std::string>> texts_;
    // Pictures LoadTexture handed out pending; some may have arrived or gone since.
    std::set<std::string> neededPending_;
    // Pictures that did not decode: asked for again every frame, warned about once.
    std::set<std::string> undecodable_;
    std::set<std::string> warnedMissing_;
};

}  // namespace qm
