/*
 * Opens font files through FreeType, feeds their tables to HarfBuzz and turns runs of text into
 * glyphs placed in em. A caller picks a face for a character and its run's script, then shapes the
 * run with that face; the slot in each shaped glyph leads back to the font file and to the ink
 * measurements. The shaping buffer and the ink cache are changed without a lock.
 */
#include "platform/text/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/Log.h"

namespace qm {
namespace {

// No ligatures, so every letter keeps its own quad; lining figures, because the Latin face's
// default old-style "1" reads as an "i" in a number.
constexpr std::array<hb_feature_t, 5> ShapingFeatures{{
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

// Decides which language Shape sets: kana and Bopomofo runs are shaped as Simplified Chinese too.
bool IsChineseScript(std::uint32_t script) {
    return script == HB_SCRIPT_HAN || script == HB_SCRIPT_BOPOMOFO ||
           script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA;
}

// HarfBuzz asks for one table at a time, and each is read from the file through FreeType,
// so a face's outlines (most of a CJK collection) stay on disk.
hb_blob_t* LoadTable(hb_face_t* /*face*/, hb_tag_t tag, void* source) {
    FT_Face face = static_cast<FontFileFace*>(source)->Face();
    FT_ULong length = 0;
    // Tag 0 stands for the whole file in both libraries, so refusing it keeps the file from being
    // loaded at once. The call with a null buffer and a length of 0 only reports the table's size.
    if (tag == 0 || FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0) {
        return nullptr;
    }
    auto* table = new FT_Byte[length];
    if (FT_Load_Sfnt_Table(face, tag, 0, table, &length) != 0) {
        delete[] table;
        return nullptr;
    }
    // The blob owns the bytes from here on: HarfBuzz runs the deleter when the last reference
    // goes.
    return hb_blob_create(reinterpret_cast<const char*>(table), static_cast<unsigned>(length),
                          HB_MEMORY_MODE_WRITABLE, table,
                          [](void* bytes) { delete[] static_cast<FT_Byte*>(bytes); });
}

// Files opened once per file and index; the bold slot of an emboldened face shares its font.
class FontOpener {
public:
    explicit FontOpener(FT_LibraryRec_* library) : library_(library) {}

    std::shared_ptr<FontFileFace> Open(const FontFaceFile& file) {
        // A reference into the map, so the assignment below fills the entry in place. A file that
        // failed to open keeps its entry as well, so it is neither retried nor warned about twice
        // by this opener.
        std::shared_ptr<FontFileFace>& source = sources_[{file.path, file.index}];
        if (!source) {
            source = std::make_shared<FontFileFace>(library_, file);
            if (source->Face() == nullptr) {
                Log::Warning("Could not open the font file " + file.path + ": " +
                             source->Failure());
            }
        }
        return source->Face() == nullptr ? nullptr : source;
    }

    static hb_font_t* FontOf(const std::shared_ptr<FontFileFace>& source) {
        if (!source) {
            return nullptr;
        }
        // HarfBuzz gets a raw pointer and no destroy callback, so whoever keeps the font must keep
        // the source alive as long.
        hb_face_t* face = hb_face_create_for_tables(&LoadTable, source.get(), nullptr);
        hb_font_t* font = hb_font_create(face);
        // The font holds its own reference to the face, so the local one can go.
        hb_face_destroy(face);
        return font;
    }

private:
    FT_LibraryRec_* library_;
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFileFace>> sources_;
};

// A new HarfBuzz font is scaled to its face's units per em, so its values are font units and the
// division gives em: an ascender of 880 in a face of 1000 units becomes 0.88.
FaceMetrics MetricsOf(hb_font_t* font, float unitsPerEm) {
    hb_font_extents_t extents{};
    hb_font_get_h_extents(font, &extents);
    return {static_cast<float>(extents.ascender) / unitsPerEm,
            static_cast<float>(extents.descender) / unitsPerEm,
            static_cast<float>(extents.line_gap) / unitsPerEm};
}

}  // namespace

FontFaces::FontFaces(const std::vector<BakedFace>& faces) : buffer_(hb_buffer_create()) {
    if (FT_Init_FreeType(&library_) != 0) {
        // With a null library no FontFileFace opens, so every face ends up without a font and
        // FaceFor answers -1.
        library_ = nullptr;
    }
    FontOpener opener(library_);
    for (const BakedFace& baked : faces) {
        Face face;
        face.regularSource = opener.Open(baked.regular);
        face.boldSource = opener.Open(baked.bold);
        face.regular = FontOpener::FontOf(face.regularSource);
        // The opener returns the same pointer for the same file and index, so equal sources share
        // one font. The extra reference is needed because the destructor releases both handles.
        face.bold = face.boldSource == face.regularSource ? hb_font_reference(face.regular)
                                                          : FontOpener::FontOf(face.boldSource);
        face.regularFile = baked.regular;
        face.boldFile = baked.bold;
        // Only the bold file failed: the bold slot then shapes with the regular face and is marked
        // for thickening.
        if (face.bold == nullptr && face.regular != nullptr) {
            face.bold = hb_font_reference(face.regular);
            face.boldSource = face.regularSource;
            face.boldFile = {baked.regular.path, baked.regular.index, true};
        }
        if (face.regular != nullptr) {
            face.unitsPerEm = static_cast<float>(hb_face_get_upem(hb_font_get_face(face.regular)));
        }
        // Stored as HarfBuzz script tags, the form ScriptOf returns, so Prefers compares plain
        // integers.
        for (const std::string& script : baked.descriptor.scripts) {
            face.scripts.push_back(
                hb_script_from_string(script.c_str(), static_cast<int>(script.size())));
        }
        // Added even when nothing opened, so a face's index, and the slots computed from it, match
        // its position in the asset's list.
        faces_.push_back(std::move(face));
    }
    // The line metrics come from the first face that opened; with none, metrics_ keeps the
    // defaults of FaceMetrics.
    const auto primary = std::find_if(faces_.begin(), faces_.end(),
                                      [](const Face& face) { return face.regular != nullptr; });
    if (primary != faces_.end()) {
        metrics_ = MetricsOf(primary->regular, primary->unitsPerEm);
    }
}

FontFaces::~FontFaces() {
    // The fonts' table callback points at the FontFileFace objects held in faces_, so the fonts
    // are released while those still exist.
    for (const Face& face : faces_) {
        hb_font_destroy(face.regular);
        hb_font_destroy(face.bold);
    }
    hb_buffer_destroy(buffer_);
    faces_.clear();  // the files' FreeType faces go before their library
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
}

// Undoes Slot: slot 5 is face 5 / 2 = 2, and the remainder 1 makes it bold. The range is not
// checked, so slot must lie between 0 and SlotCount() - 1.
const FontFaceFile& FontFaces::SlotFile(int slot) const {
    const Face& face = faces_[static_cast<std::size_t>(slot / 2)];
    return slot % 2 == 0 ? face.regularFile : face.boldFile;
}

std::uint32_t FontFaces::ScriptOf(char32_t character) {
    return hb_unicode_script(hb_unicode_funcs_get_default(), character);
}

bool FontFaces::IsWeakScript(std::uint32_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
           script == HB_SCRIPT_UNKNOWN;
}

std::vector<std::uint32_t> FontFaces::ChoiceScripts() const {
    // Unless a face lists the common script itself, this entry stands for every script that no
    // face prefers, as FaceFor chooses the same face for all of them.
    std::vector<std::uint32_t> scripts{HB_SCRIPT_COMMON};
    for (const Face& face : faces_) {
        for (const std::uint32_t script : face.scripts) {
            if (std::find(scripts.begin(), scripts.end(), script) == scripts.end()) {
                scripts.push_back(script);
            }
        }
    }
    return scripts;
}

bool FontFaces::Prefers(const Face& face, std::uint32_t script) const {
    return std::find(face.scripts.begin(), face.scripts.end(), script) != face.scripts.end();
}

// Only the regular font is asked, so bold text takes the same face as regular text. Example: face
// 0 has no preference, face 1 prefers Latn and both have "A". In a Latin run the first pass finds
// face 1; in a common run nothing is preferred and the second pass finds face 0.
int FontFaces::FaceFor(char32_t character, std::uint32_t script) const {
    hb_codepoint_t glyph = 0;
    // Faces that prefer the script first, then every other face in the asset's order.
    for (const bool preferred : {true, false}) {
        for (std::size_t i = 0; i < faces_.size(); ++i) {
            const Face& face = faces_[i];
            if (face.regular != nullptr && Prefers(face, script) == preferred &&
                hb_font_get_nominal_glyph(face.regular, character, &glyph) != 0) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

hb_font_t* FontFaces::FontOf(int slot) const {
    const Face& face = faces_[static_cast<std::size_t>(slot / 2)];
    return slot % 2 == 0 ? face.regular : face.bold;
}

void FontFaces::Shape(std::span<const char32_t> text, int start, int length, std::uint32_t script,
                      int face, bool bold, std::vector<ShapedGlyph>& output) {
    const int slot = Slot(face, bold);
    hb_font_t* font = FontOf(slot);
    if (font == nullptr) {
        return;  // the face's file is gone: its letters stay blank
    }
    const float unitsPerEm = faces_[static_cast<std::size_t>(face)].unitsPerEm;
    // Keeps the buffer object for reuse but resets its direction, script and language, so all
    // three are set again for each run.
    hb_buffer_clear_contents(buffer_);
    // The whole text goes in, with start and length marking the run. Clusters therefore index into
    // text, not into the run: with start 4 the first character has cluster 4. The cast relies on
    // both character types being 32 bits wide.
    hb_buffer_add_codepoints(buffer_, reinterpret_cast<const hb_codepoint_t*>(text.data()),
                             static_cast<int>(text.size()), static_cast<unsigned>(start), length);
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, static_cast<hb_script_t>(script));
    hb_buffer_set_language(buffer_,
                           hb_language_from_string(IsChineseScript(script) ? "zh-Hans" : "en", -1));
    hb_shape(font, buffer_, ShapingFeatures.data(), static_cast<unsigned>(ShapingFeatures.size()));
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    // After shaping, codepoint holds a glyph index, no longer a character.
    for (unsigned i = 0; i < count; ++i) {
        output.push_back({slot, infos[i].codepoint, static_cast<int>(infos[i].cluster),
                          static_cast<float>(positions[i].x_advance) / unitsPerEm,
                          static_cast<float>(positions[i].x_offset) / unitsPerEm,
                          static_cast<float>(positions[i].y_offset) / unitsPerEm});
    }
}

// From the outline in font units, read by FreeType, so HarfBuzz never loads a face's outline
// table; each glyph is measured once.
std::pair<float, float> FontFaces::InkExtents(int slot, std::uint32_t glyph) const {
    const Face& face = faces_[static_cast<std::size_t>(slot / 2)];
    const std::shared_ptr<FontFileFace>& source =
        slot % 2 == 0 ? face.regularSource : face.boldSource;
    if (!source) {
        return {0.0f, 0.0f};
    }
    // The slot fills the upper 32 bits and the glyph the lower ones: slot 3 with glyph 5 gives
    // 0x300000005.
    const std::uint64_t key = (static_cast<std::uint64_t>(slot) << 32U) | glyph;
    if (const auto known = inks_.find(key); known != inks_.end()) {
        return known->second;
    }
    std::pair<float, float> ink{0.0f, 0.0f};
    FT_Face outline = source->Face();
    // Unscaled loading needs no pixel size set on the face. A glyph that fails to load is cached
    // as 0, 0 and not tried again.
    if (FT_Load_Glyph(outline, glyph, FT_LOAD_NO_SCALE) == 0) {
        const FT_Glyph_Metrics& metrics = outline->glyph->metrics;
        // The bottom is the top less the height: a bearing of 700 and a height of 900 in 1000
        // units give 0.7 and -0.2.
        ink = {static_cast<float>(metrics.horiBearingY) / face.unitsPerEm,
               static_cast<float>(metrics.horiBearingY - metrics.height) / face.unitsPerEm};
    }
    inks_[key] = ink;
    return ink;
}

}  // namespace qm
