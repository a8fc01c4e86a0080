#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/text/FontAssetInfo.h"
#include "platform/text/FontFaceFile.h"
#include "platform/text/FontFileFace.h"

struct hb_font_t;
struct hb_buffer_t;
struct FT_LibraryRec_;

namespace qm {

// A glyph as shaping placed it, in em (font size 1). Cluster is the index of its first
// character in the shaped text.
struct ShapedGlyph {
    int slot = -1;
    std::uint32_t glyph = 0;
    int cluster = 0;
    float advance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};

// Vertical metrics of the primary face, in em; the descender is negative.
struct FaceMetrics {
    float ascender = 0.88f;
    float descender = -0.12f;
    float lineGap = 0.0f;
};

// The faces of a font asset as HarfBuzz shapes with them. A glyph is looked up per character in
// the faces preferred for the run's script first, then in the asset's order. Each face has two
// slots, regular and bold, which key the atlas together with the glyph index. Shaping reuses
// one buffer, so one object serves one thread.
class FontFaces {
public:
    explicit FontFaces(const std::vector<BakedFace>& faces);
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    static int Slot(int face, bool bold) { return face * 2 + (bold ? 1 : 0); }
    int SlotCount() const { return static_cast<int>(faces_.size()) * 2; }
    const FontFaceFile& SlotFile(int slot) const;

    // The script of a character as an ISO 15924 tag in HarfBuzz's form.
    static std::uint32_t ScriptOf(char32_t character);
    // Common and inherited characters (digits, punctuation, marks) take their neighbours'.
    static bool IsWeakScript(std::uint32_t script);
    // Every script a character's run may have as far as face choice goes: the common one and
    // those some face prefers.
    std::vector<std::uint32_t> ChoiceScripts() const;

    // The face that draws this character in a run of that script, or -1 when none has it.
    int FaceFor(char32_t character, std::uint32_t script) const;
    // Shapes text[start, start + length) with one face, with the rest of `text` as context,
    // appending to `output`. Ligatures are off: one glyph per letter keeps per-letter geometry.
    void Shape(std::span<const char32_t> text, int start, int length, std::uint32_t script,
               int face, bool bold, std::vector<ShapedGlyph>& output);
    // Top and bottom of a glyph's ink relative to the baseline, in em.
    std::pair<float, float> InkExtents(int slot, std::uint32_t glyph) const;
    FaceMetrics Metrics() const { return metrics_; }

private:
    struct Face {
        hb_font_t* regular = nullptr;
        hb_font_t* bold = nullptr;
        std::shared_ptr<FontFileFace> regularSource;  // null when the file is not readable
        std::shared_ptr<FontFileFace> boldSource;
        float unitsPerEm = 1000.0f;
        std::vector<std::uint32_t> scripts;
        FontFaceFile regularFile;
        FontFaceFile boldFile;
    };

    bool Prefers(const Face& face, std::uint32_t script) const;
    hb_font_t* FontOf(int slot) const;

    FT_LibraryRec_* library_ = nullptr;
    std::vector<Face> faces_;
    hb_buffer_t* buffer_ = nullptr;
    mutable std::map<std::uint64_t, std::pair<float, float>> inks_;
    FaceMetrics metrics_;
};

}  // namespace qm
