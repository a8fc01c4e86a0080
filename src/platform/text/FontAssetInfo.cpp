/*
 * Converts the metrics of a baked font asset to JSON and back. ToJson writes the fields as they
 * are. FromJson checks the format number, lets Read build the structure and then has Problem test
 * the values, so a caller gets either a checked asset or a reason. The helpers below throw on
 * malformed JSON, and FromJson turns those exceptions into the error text. Writer and reader must
 * change together, along with FormatVersion.
 */
#include "platform/text/FontAssetInfo.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/text/FontDescriptorJson.h"

namespace qm {
namespace {

constexpr int FormatVersion = 1;
// Serves twice: as the limit for page sides, and negated as the lowest number ReadGlyph takes.
constexpr int LargestPageSide = 8192;

nlohmann::ordered_json WriteFile(const FontFaceFile& file) {
    return {{"path", file.path}, {"index", file.index}, {"embolden", file.embolden}};
}

FontFaceFile ReadFile(const nlohmann::ordered_json& json) {
    return {json.at("path").get<std::string>(), json.at("index").get<int>(),
            json.at("embolden").get<bool>()};
}

// A glyph is a bare array to keep the file small, so the order carries the meaning: ReadGlyph
// reads these nine numbers back by position.
nlohmann::ordered_json WriteGlyph(const BakedGlyph& glyph) {
    const GlyphPlace& place = glyph.place;
    return {glyph.slot,  glyph.glyph,  place.page, place.x,  place.y,
            place.width, place.height, place.left, place.top};
}

// Reads into long long first, so that a number too large for int is refused and not cut down.
// Negative numbers must pass here because left and top may be below zero: -3 is taken, -9000 is
// not. Problem later refuses negative slots, pages and sizes.
std::optional<BakedGlyph> ReadGlyph(const nlohmann::ordered_json& json) {
    const auto values = json.get<std::vector<long long>>();
    if (values.size() != 9) {
        return std::nullopt;
    }
    std::array<int, 9> v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (values[i] < -LargestPageSide || values[i] > 0x7fffffffLL) {
            return std::nullopt;
        }
        v[i] = static_cast<int>(values[i]);
    }
    return BakedGlyph{
        v[0], static_cast<std::uint32_t>(v[1]), {v[2], v[3], v[4], v[5], v[6], v[7], v[8]}};
}

// The far edges may touch the page's border: on a page 2048 wide, x 2000 with width 48 fits and
// with width 49 does not. Width and height may be 0, which is how the baker writes a glyph with
// nothing to draw.
bool FitsPage(const GlyphPlace& place, const std::vector<AtlasPageInfo>& pages) {
    if (place.page < 0 || place.page >= static_cast<int>(pages.size())) {
        return false;
    }
    const AtlasPageInfo& page = pages[static_cast<std::size_t>(place.page)];
    return place.x >= 0 && place.y >= 0 && place.width >= 0 && place.height >= 0 &&
           place.x + place.width <= page.width && place.y + place.height <= page.height;
}

// The first thing wrong with a parsed asset, or empty when it is sound.
std::string Problem(const FontAssetInfo& info) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(info.baseSize >= 4.0f && info.baseSize <= 512.0f)) {
        return "its base size is out of range";
    }
    if (info.spread < 1 || info.spread > 32) {
        return "its SDF spread is out of range";
    }
    if (info.faces.empty()) {
        return "it names no faces";
    }
    for (const AtlasPageInfo& page : info.pages) {
        if (page.width < 1 || page.height < 1 || page.width > LargestPageSide ||
            page.height > LargestPageSide) {
            return "atlas page " + page.path + " has an impossible size";
        }
    }
    // Each face has two slots, one per weight, so an asset with 3 faces allows slots 0 to 5.
    const int slots = static_cast<int>(info.faces.size()) * 2;
    for (const BakedGlyph& glyph : info.glyphs) {
        if (glyph.slot < 0 || glyph.slot >= slots || !FitsPage(glyph.place, info.pages)) {
            return "glyph " + std::to_string(glyph.glyph) + " lies outside its face or page";
        }
    }
    return {};
}

FontAssetInfo Read(const nlohmann::ordered_json& json) {
    FontAssetInfo info;
    info.asset = json.at("asset").get<std::string>();
    info.fingerprint = json.at("fingerprint").get<std::string>();
    info.baseSize = json.at("baseSize").get<float>();
    info.spread = json.at("spread").get<int>();
    for (const nlohmann::ordered_json& face : json.at("faces")) {
        info.faces.push_back({FontDescriptorJson::Read(face.at("descriptor")),
                              ReadFile(face.at("regular")), ReadFile(face.at("bold"))});
    }
    for (const nlohmann::ordered_json& page : json.at("pages")) {
        info.pages.push_back({page.at("path").get<std::string>(), page.at("width").get<int>(),
                              page.at("height").get<int>()});
    }
    for (const nlohmann::ordered_json& glyph : json.at("glyphs")) {
        if (std::optional<BakedGlyph> read = ReadGlyph(glyph)) {
            info.glyphs.push_back(*read);
        } else {
            // Thrown so that one bad entry rejects the whole asset through the catch in FromJson.
            throw std::out_of_range("a glyph entry is not nine numbers");
        }
    }
    return info;
}

}  // namespace

nlohmann::ordered_json FontAssetInfo::ToJson() const {
    nlohmann::ordered_json json{{"format", FormatVersion},
                                {"asset", asset},
                                {"fingerprint", fingerprint},
                                {"baseSize", baseSize},
                                {"spread", spread}};
    // The arrays are created before the loops so that an empty list is still written as []. Read
    // fetches each of them with at(), which throws when the key is absent.
    json["faces"] = nlohmann::ordered_json::array();
    for (const BakedFace& face : faces) {
        json["faces"].push_back({{"descriptor", FontDescriptorJson::Write(face.descriptor)},
                                 {"regular", WriteFile(face.regular)},
                                 {"bold", WriteFile(face.bold)}});
    }
    json["pages"] = nlohmann::ordered_json::array();
    for (const AtlasPageInfo& page : pages) {
        json["pages"].push_back(
            {{"path", page.path}, {"width", page.width}, {"height", page.height}});
    }
    json["glyphs"] = nlohmann::ordered_json::array();
    for (const BakedGlyph& glyph : glyphs) {
        json["glyphs"].push_back(WriteGlyph(glyph));
    }
    return json;
}

std::optional<FontAssetInfo> FontAssetInfo::FromJson(const nlohmann::ordered_json& json,
                                                     std::string& error) {
    try {
        // A missing format reads as 0, which never equals FormatVersion, so it is refused like a
        // wrong one. A JSON value that is not an object throws here and ends in the catch below.
        if (json.value("format", 0) != FormatVersion) {
            error = "its format is not " + std::to_string(FormatVersion);
            return std::nullopt;
        }
        FontAssetInfo info = Read(json);
        // Clears error when the asset is sound, so text left by an earlier call does not survive a
        // success.
        error = Problem(info);
        if (!error.empty()) {
            return std::nullopt;
        }
        return info;
    } catch (const std::exception& exception) {
        // Covers missing keys and wrong types as well as the throw in Read.
        error = exception.what();
        return std::nullopt;
    }
}

}  // namespace qm
