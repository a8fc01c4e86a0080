/*
 * Bakes a font and its fallbacks into a metrics JSON and grey PNG pages holding signed distance
 * fields. Bake resolves the font files, hashes the inputs and stops early if the pack already
 * holds a bake with that hash. Otherwise each step fills members the next one reads: faces_, then
 * glyphs_, then fields_ at the same indices, then info_ and pages_, which Write saves. The steps
 * therefore only work in this order.
 */
#include "platform/text/FontBaker.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <set>
#include <string_view>
#include <thread>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/text/FontDescriptorJson.h"
#include "platform/text/FontResolver.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/GlyphRasterizer.h"
#include "platform/text/LineBreaker.h"

namespace qm {
namespace {

constexpr int GlyphPadding = 2;
// Part of every fingerprint: bump it when a change to the baker alters what it writes, or builds
// keep the assets the old code made.
constexpr int BakeRevision = 2;
constexpr int PageHeightStep = 64;

// The descriptor and its fallbacks as one list, each without fallbacks of its own.
void Flatten(const FontDescriptor& font, std::vector<FontDescriptor>& faces) {
    FontDescriptor face = font;
    face.fallbacks.clear();
    faces.push_back(std::move(face));
    for (const FontDescriptor& fallback : font.fallbacks) {
        Flatten(fallback, faces);
    }
}

// Leaves out the control ranges 0x00 to 0x1F and 0x7F to 0x9F, and white space, none of which has
// anything to draw. Without this they could turn up in the missing-character warning.
bool NeedsGlyph(char32_t character) {
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    return !control && !LineBreaker::IsWhiteSpace(character);
}

std::string CodeName(char32_t character) {
    // Room for "U+", up to eight hex digits and the terminator. Short codes are padded to four
    // digits: 0x41 becomes U+0041.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

void WarnMissing(const std::string& asset, const std::vector<char32_t>& missing) {
    std::string names;
    // Names only the first 20, though the count in the message covers them all.
    for (std::size_t i = 0; i < missing.size() && i < 20; ++i) {
        names += i == 0 ? "" : " ";
        names += CodeName(missing[i]);
    }
    Log::Warning("Font asset \"" + asset + "\" has no face for " + std::to_string(missing.size()) +
                 " characters: " + names + (missing.size() > 20 ? " ..." : "") + ".");
}

}  // namespace

FontBaker::FontBaker(FontDescriptor font, FontBakeOptions options)
    : font_(std::move(font)), options_(options) {}

std::vector<FontBakeJob> FontBaker::ReadJobs(const nlohmann::ordered_json& json) {
    std::vector<FontBakeJob> jobs;
    for (const nlohmann::ordered_json& entry : json.at("assets")) {
        FontBakeJob job{FontDescriptorJson::Read(entry.at("font")), {}};
        // The options keep their defaults where an entry leaves them out, while a missing "assets"
        // or "font" throws to the caller.
        job.options.baseSize = entry.value("baseSize", job.options.baseSize);
        job.options.spread = entry.value("spread", job.options.spread);
        jobs.push_back(std::move(job));
    }
    return jobs;
}

bool FontBaker::Bake(std::span<const char32_t> characters, const std::filesystem::path& packRoot) {
    if (!FindFaces()) {
        return false;
    }
    // Needs faces_ from FindFaces, since the resolved files are part of the hash.
    const std::string fingerprint = Fingerprint(characters);
    if (KeepIfUpToDate(packRoot, fingerprint)) {
        return true;
    }
    FontFaces faces(faces_);
    CollectGlyphs(faces, characters);
    RasterizeGlyphs(faces);
    PackGlyphs();
    // PackGlyphs replaces info_ as a whole and leaves the fingerprint empty, so it can be set only
    // after that.
    info_.fingerprint = fingerprint;
    return Write(packRoot);
}

std::string FontBaker::Fingerprint(std::span<const char32_t> characters) const {
    std::uint64_t hash = 14695981039346656037ULL;  // 64-bit FNV-1a
    const auto mix = [&hash](std::string_view bytes) {
        for (const char byte : bytes) {
            hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
        }
    };
    // Whatever changes the output belongs in here. The thread count is left out because it only
    // decides how the work is shared. Resolved files enter by path, index and embolden flag, so a
    // font that resolves to another file leads to a new bake.
    nlohmann::ordered_json inputs{{"revision", BakeRevision},
                                  {"font", FontDescriptorJson::Write(font_)},
                                  {"baseSize", options_.baseSize},
                                  {"spread", options_.spread},
                                  {"page", {options_.pageSize.width, options_.pageSize.height}}};
    for (const BakedFace& face : faces_) {
        for (const FontFaceFile& file : {face.regular, face.bold}) {
            inputs["files"].push_back({file.path, file.index, file.embolden});
        }
    }
    mix(inputs.dump());
    for (const char32_t character : characters) {
        // The comma keeps neighbours apart: without it, 1 and 23 would hash like 12 and 3. The
        // order of the characters counts too, so callers should pass them in a stable order.
        mix(std::to_string(static_cast<std::uint32_t>(character)) + ",");
    }
    // Sixteen hex digits for 64 bits, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Compares the stored fingerprint with the new one. On a match it sets the write time of the JSON
// and its pages to now, so the kept files look as new as freshly baked ones.
bool FontBaker::KeepIfUpToDate(const std::filesystem::path& packRoot,
                               const std::string& fingerprint) const {
    const std::filesystem::path json = packRoot / (font_.asset + ".json");
    const std::optional<std::string> text = Resources::ReadFile(json);
    std::string problem;
    // With exceptions turned off, broken JSON parses to a discarded value that FromJson refuses. A
    // missing, damaged or outdated file thus leads to a new bake and not to an error.
    const std::optional<FontAssetInfo> baked =
        text
            ? FontAssetInfo::FromJson(nlohmann::ordered_json::parse(*text, nullptr, false), problem)
            : std::nullopt;
    if (!baked || baked->fingerprint != fingerprint) {
        return false;
    }
    std::vector<std::filesystem::path> files{json};
    for (const AtlasPageInfo& page : baked->pages) {
        files.push_back(packRoot / (page.path + ".png"));
    }
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const std::filesystem::path& file : files) {
        // Doubles as the test for existence, since setting the time of a missing file fails.
        std::filesystem::last_write_time(file, now, error);
        if (error) {
            return false;  // a page is gone: bake again
        }
    }
    return true;
}

bool FontBaker::FindFaces() {
    std::vector<FontDescriptor> descriptors;
    Flatten(font_, descriptors);
    // Cleared first so that a second Bake on the same object does not add the faces twice.
    faces_.clear();
    for (const FontDescriptor& descriptor : descriptors) {
        const std::optional<ResolvedFace> resolved = FontResolver::Resolve(descriptor);
        if (!resolved) {
            Log::Error("Cannot bake font asset \"" + font_.asset + "\": a face is missing.");
            return false;
        }
        faces_.push_back({descriptor, resolved->regular, resolved->bold});
    }
    return true;
}

void FontBaker::CollectGlyphs(FontFaces& faces, std::span<const char32_t> characters) {
    const std::vector<std::uint32_t> contexts = faces.ChoiceScripts();
    // The set drops glyphs that several characters or scripts share, and its sorted order makes
    // glyphs_ the same from run to run for the same input.
    std::set<std::pair<int, std::uint32_t>> glyphs;
    std::vector<char32_t> missing;
    std::vector<ShapedGlyph> shaped;
    for (const char32_t character : characters) {
        if (!NeedsGlyph(character)) {
            continue;
        }
        const std::uint32_t own = FontFaces::ScriptOf(character);
        // A character with a weak script can be drawn by different faces depending on the text
        // around it, so it is shaped once for each script the faces choose by. Others need only
        // their own script. The span points at own, which outlives its use here.
        const std::span<const std::uint32_t> scripts =
            FontFaces::IsWeakScript(own) ? std::span<const std::uint32_t>(contexts)
                                         : std::span<const std::uint32_t>(&own, 1);
        shaped.clear();
        for (const std::uint32_t script : scripts) {
            const int face = faces.FaceFor(character, script);
            // Both weights are shaped, because the regular and the bold face may give the same
            // character different glyph numbers.
            for (const bool bold : {false, true}) {
                if (face >= 0) {
                    faces.Shape({&character, 1}, 0, 1, script, face, bold, shaped);
                }
            }
        }
        // Still empty only when shaping gave no glyph in any of the scripts tried, for instance
        // because FaceFor found no face.
        if (shaped.empty()) {
            missing.push_back(character);
        }
        for (const ShapedGlyph& glyph : shaped) {
            glyphs.insert({glyph.slot, glyph.glyph});
        }
    }
    if (!missing.empty()) {
        WarnMissing(font_.asset, missing);
    }
    glyphs_.assign(glyphs.begin(), glyphs.end());
}

// The threads share one counter, and each fetch hands out an index no other thread gets. As
// fields_ already has its full size, each thread writes only to elements of its own and no lock is
// needed. Each thread also has its own rasterizer.
void FontBaker::RasterizeGlyphs(const FontFaces& faces) {
    fields_.assign(glyphs_.size(), SdfGlyph{});
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        GlyphRasterizer rasterizer(options_.baseSize, options_.spread);
        for (std::size_t i = next++; i < glyphs_.size(); i = next++) {
            fields_[i] = rasterizer.Rasterize(faces.SlotFile(glyphs_[i].first), glyphs_[i].second);
        }
    };
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const unsigned count = options_.threads > 0 ? static_cast<unsigned>(options_.threads) : cores;
    {
        // The jthreads join at the end of this block, so the count of failures below sees finished
        // fields.
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < count; ++i) {
            threads.emplace_back(work);
        }
    }
    const auto failed = std::count_if(fields_.begin(), fields_.end(),
                                      [](const SdfGlyph& field) { return field.failed; });
    if (failed > 0) {
        Log::Warning("FreeType could not rasterise " + std::to_string(failed) +
                     " glyphs of font asset \"" + font_.asset + "\"; they stay blank.");
    }
}

void FontBaker::PackGlyphs() {
    std::vector<AtlasSize> sizes;
    std::vector<std::size_t> packed;  // index of each packed glyph
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Blank fields take no room in the atlas. Leaving them out makes sizes shorter than
        // fields_, so packed maps an index in sizes back to its glyph.
        if (fields_[i].width > 0 && fields_[i].height > 0) {
            sizes.push_back({fields_[i].width, fields_[i].height});
            packed.push_back(i);
        }
    }
    AtlasPacker packer(options_.pageSize, GlyphPadding);
    std::vector<AtlasSpot> spots;
    packer.Pack(sizes, spots);

    info_ = {font_.asset, {}, options_.baseSize, options_.spread, faces_, {}, {}};
    for (int page = 0; page < packer.PageCount(); ++page) {
        // Rounds the used height up to a multiple of 64 and caps it at the page height: 130 used
        // rows give (130 + 63) / 64 * 64 = 192.
        const int height =
            std::min(options_.pageSize.height, (packer.UsedHeight(page) + PageHeightStep - 1) /
                                                   PageHeightStep * PageHeightStep);
        info_.pages.push_back({PagePath(page), options_.pageSize.width, std::max(height, 1)});
    }
    pages_.clear();
    for (const AtlasPageInfo& page : info_.pages) {
        // One byte per pixel, matching the single channel and the row length of info.width that
        // WritePages hands to stb.
        pages_.emplace_back(static_cast<std::size_t>(page.width) *
                            static_cast<std::size_t>(page.height));
    }
    std::vector<AtlasSpot> spotOf(fields_.size());  // empty glyphs stay at page 0, size 0
    for (std::size_t k = 0; k < packed.size(); ++k) {
        spotOf[packed[k]] = spots[k];
        if (spots[k].page >= 0) {
            GlyphAtlas::Blit(fields_[packed[k]],
                             pages_[static_cast<std::size_t>(spots[k].page)].data(),
                             options_.pageSize.width, 1, spots[k]);
        }
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const SdfGlyph& field = fields_[i];
        const AtlasSpot spot = spotOf[i];
        const bool placed = spot.page >= 0;
        // Each glyph keeps its entry, in the order of glyphs_. Those without a spot, because they
        // are blank or larger than a page, still have page -1 here and are written as page 0 with
        // width and height 0, since FitsPage refuses a negative page.
        info_.glyphs.push_back({glyphs_[i].first,
                                glyphs_[i].second,
                                {std::max(spot.page, 0), spot.x, spot.y, placed ? field.width : 0,
                                 placed ? field.height : 0, field.left, field.top}});
    }
}

// The first page shares the asset's own name and later ones add a number: "Fonts/Sans", then
// "Fonts/Sans_1".
std::string FontBaker::PagePath(int page) const {
    return page == 0 ? font_.asset : font_.asset + "_" + std::to_string(page);
}

bool FontBaker::WritePages(const std::filesystem::path& packRoot) const {
    // Compressing a full page takes a fifth of a second, so pages compress side by side.
    std::vector<char> written(pages_.size(), 0);
    {
        std::vector<std::jthread> writers;
        for (std::size_t page = 0; page < pages_.size(); ++page) {
            // The page number is captured by value because the loop moves on while the writer
            // runs.
            writers.emplace_back([&, page] {
                const AtlasPageInfo& info = info_.pages[page];
                const std::filesystem::path png = packRoot / (info.path + ".png");
                // Each writer has a whole char to itself. In a std::vector<bool> neighbouring
                // flags share a byte, and writing them from several threads would be a data race.
                written[page] =
                    static_cast<char>(stbi_write_png(png.c_str(), info.width, info.height, 1,
                                                     pages_[page].data(), info.width) != 0);
            });
        }
    }
    for (std::size_t page = 0; page < pages_.size(); ++page) {
        if (written[page] == 0) {
            Log::Error("Could not write the atlas page " + info_.pages[page].path + ".png under " +
                       packRoot.string() + ".");
            return false;
        }
    }
    // Pages of an earlier, larger bake would otherwise linger.
    std::error_code error;
    // remove returns false for a file that is not there, which ends the loop at the first unused
    // number. With 3 pages now and 5 before, it deletes _3 and _4 and stops at _5.
    for (auto page = static_cast<int>(pages_.size());
         std::filesystem::remove(packRoot / (PagePath(page) + ".png"), error); ++page) {
    }
    return true;
}

bool FontBaker::Write(const std::filesystem::path& packRoot) const {
    const std::filesystem::path json = packRoot / (font_.asset + ".json");
    std::error_code error;
    // The error code is not looked at: if the directory cannot be made, opening the files in it
    // fails and that is reported.
    std::filesystem::create_directories(json.parent_path(), error);
    if (!WritePages(packRoot)) {
        return false;
    }
    // The JSON comes after the pages, so the new fingerprint reaches the disk only once the pages
    // it vouches for are written.
    std::ofstream stream(json, std::ios::binary | std::ios::trunc);
    stream << info_.ToJson().dump();
    if (!stream) {
        Log::Error("Could not write the font asset " + json.string() + ".");
        return false;
    }
    return true;
}

}  // namespace qm
