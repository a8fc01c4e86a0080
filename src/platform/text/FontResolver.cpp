/*
 * Turns a font descriptor into the file and face index to use for regular text and for bold. A
 * descriptor with a file needs only an existence check; otherwise fontconfig picks a match, its
 * answer is compared with the family asked for and, when the descriptor wants bold, that family's
 * faces are listed to find a heavier one. A result has both faces filled in: without a heavier
 * one, bold is the regular face with its embolden flag set. Strings are copied out of fontconfig's
 * objects, so a result outlives them.
 */
#include "platform/text/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/FileReader.h"
#include "platform/Log.h"

namespace qm {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
// Destroys the patterns in the set too, so whatever is needed from them has to be copied out
// first.
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// "EB Garamond 12" and "EBGaramond12-Regular" compare alike.
std::string Squeezed(const std::string& name) {
    std::string squeezed;
    for (const char character : name) {
        if (std::isalnum(static_cast<unsigned char>(character)) != 0) {
            squeezed += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        }
    }
    return squeezed;
}

std::vector<std::string> Strings(const FcPattern* pattern, const char* object) {
    std::vector<std::string> values;
    FcChar8* value = nullptr;
    for (int n = 0; FcPatternGetString(pattern, object, n, &value) == FcResultMatch; ++n) {
        values.emplace_back(reinterpret_cast<const char*>(value));
    }
    return values;
}

int Integer(const FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    // An absent property leaves the value untouched, so the fallback comes back.
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

std::string FirstString(const FcPattern* pattern, const char* object) {
    const std::vector<std::string> values = Strings(pattern, object);
    return values.empty() ? std::string() : values.front();
}

// A prefix is enough, since full and PostScript names carry a style after the family: "EB
// Garamond" becomes "ebgaramond", which begins "ebgaramond12regular".
bool NamesFamily(const FcPattern* match, const std::string& family) {
    const std::string wanted = Squeezed(family);
    for (const char* object : {FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME}) {
        for (const std::string& name : Strings(match, object)) {
            if (Squeezed(name).starts_with(wanted)) {
                return true;
            }
        }
    }
    return false;
}

PatternPtr Match(const std::string& query) {
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())));
    if (!pattern) {
        return nullptr;
    }
    // Both substitutions have to run before FcFontMatch: the first applies the configuration's
    // rules, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(nullptr, pattern.get(), &result));
}

FontFaceFile FaceOf(const FcPattern* font) {
    return {FirstString(font, FC_FILE), Integer(font, FC_INDEX, 0), false};
}

// The face of the same family closest to bold among those heavier than `regular`. Asked
// directly for "weight=bold", fontconfig prefers a PostScript-name match over the weight.
std::optional<FontFaceFile> HeavierFace(const FcPattern* regular) {
    const std::vector<std::string> families = Strings(regular, FC_FAMILY);
    if (families.empty()) {
        return std::nullopt;
    }
    PatternPtr query(FcPatternCreate());
    FcPatternAddString(query.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(families.back().c_str()));
    // Upright faces only, so that upright text is not paired with a bold italic.
    FcPatternAddInteger(query.get(), FC_SLANT, FC_SLANT_ROMAN);
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetCreate());
    // The listed patterns carry just these properties, so whatever FaceOf and the weight
    // comparison read has to be named here.
    for (const char* object : {FC_FILE, FC_INDEX, FC_WEIGHT}) {
        FcObjectSetAdd(objects.get(), object);
    }
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, query.get(), objects.get()));
    const int regularWeight = Integer(regular, FC_WEIGHT, FC_WEIGHT_REGULAR);
    std::optional<FontFaceFile> best;
    int bestDistance = 0;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        // A face without a weight counts as no heavier than the regular one and so drops out
        // below.
        const int weight = Integer(fonts->fonts[i], FC_WEIGHT, regularWeight);
        const int distance = std::abs(weight - FC_WEIGHT_BOLD);
        const FontFaceFile face = FaceOf(fonts->fonts[i]);
        // Equal distances go to the path that sorts first, so the order in which fontconfig lists
        // different files does not matter. With a regular weight of 80 and bold at 200, candidates
        // of 100, 180 and 210 lie 100, 20 and 10 away, and 210 wins.
        const bool closer = !best || distance < bestDistance ||
                            (distance == bestDistance && face.path < best->path);
        if (weight > regularWeight && closer) {
            best = face;
            bestDistance = distance;
        }
    }
    return best;
}

FontFaceFile Emboldened(FontFaceFile face) {
    face.embolden = true;
    return face;
}

// The descriptor's bold flag plays no part here: no family is searched, so bold is the same face,
// thickened.
std::optional<ResolvedFace> ResolveFile(const FontDescriptor& descriptor) {
    if (!FileReader::Exists(descriptor.file)) {
        Log::Warning("Font file " + descriptor.file + " does not exist.");
        return std::nullopt;
    }
    const FontFaceFile regular{descriptor.file, descriptor.faceIndex, false};
    return ResolvedFace{regular, Emboldened(regular)};
}

std::optional<ResolvedFace> ResolveFamily(const FontDescriptor& descriptor) {
    // The pattern is appended as it stands, so it has to bring its own colon, as ":lang=zh-cn"
    // does.
    const PatternPtr match = Match(descriptor.family + descriptor.pattern);
    if (!match || !NamesFamily(match.get(), descriptor.family)) {
        Log::Warning("No installed font matches the family \"" + descriptor.family + "\".");
        return std::nullopt;
    }
    const FontFaceFile regular = FaceOf(match.get());
    std::optional<FontFaceFile> bold;
    if (descriptor.bold) {
        bold = HeavierFace(match.get());
    }
    // Empty either because no bold was asked for or because nothing heavier was found; both end in
    // thickening.
    return ResolvedFace{regular, bold.value_or(Emboldened(regular))};
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitized build's own suppressions, for runs started by hand as well as the tests' (their
// file adds more). Fontconfig keeps a few bytes of its parsed configuration unreachable for the
// life of the process, and D-Bus, which SDL opens for a desktop window, its process-wide state;
// without frame pointers in those libraries, only their names can tell LeakSanitizer so. A leak
// allocated anywhere else still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

// A file takes precedence over a family when both are given.
std::optional<ResolvedFace> FontResolver::Resolve(const FontDescriptor& descriptor) {
    if (!descriptor.file.empty()) {
        return ResolveFile(descriptor);
    }
    if (descriptor.family.empty()) {
        Log::Warning("A font descriptor names neither a family nor a file.");
        return std::nullopt;
    }
    return ResolveFamily(descriptor);
}

}  // namespace qm
