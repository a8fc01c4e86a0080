/*
 * Splits a source text into trimmed sentences, joins them with line feeds and plays them back as a
 * growing prefix of that joined text. The constructor fixes the text and each sentence's start and
 * end offset; after that only the index, the elapsed time and the complete flag change. Tick moves
 * those forward, and Start and End turn them into offsets. Splitting works on decoded characters,
 * the text is stored as UTF-8, and offsets count UTF-16 units, so an offset must not be used as a
 * byte index into Text().
 */
#include "content/SentenceNarration.h"

#include <algorithm>
#include <cmath>

#include "platform/Translations.h"
#include "platform/text/Utf8.h"

namespace qm {
namespace {

constexpr char32_t LineFeed = U'\n';
constexpr char32_t CarriageReturn = U'\r';
constexpr char32_t IdeographicFullStop = U'\u3002';

// Unicode white space, including the ideographic space U+3000, so the indent of a Chinese
// paragraph is trimmed as well.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::u32string_view Trimmed(std::u32string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The size of the character picks one to four bytes: U+3002 takes the three-byte branch and
// becomes E3 80 82.
void AppendUtf8(std::string& text, char32_t character) {
    const auto byte = [&](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | (character >> 6));
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | (character >> 12));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | (character >> 18));
        byte(0x80 | ((character >> 12) & 0x3F));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

std::string ToUtf8(std::u32string_view characters) {
    std::string text;
    // One byte per character is the least it can take; longer characters make the string grow.
    text.reserve(characters.size());
    for (const char32_t character : characters) {
        AppendUtf8(text, character);
    }
    return text;
}

std::int32_t Utf16Length(std::u32string_view characters) {
    std::int32_t units = 0;
    for (const char32_t character : characters) {
        units += Utf8::Utf16Length(character);
    }
    return units;
}

bool IsLatinStop(char32_t c) {
    return c == U'.' || c == U'!' || c == U'?' || c == U'\u2026';
}

bool IsCloser(char32_t c) {
    return c == U'"' || c == U'\'' || c == U')' || c == U'\u2019' || c == U'\u201D';
}

// The sentences as characters, so that lengths can be counted in UTF-16 units.
std::vector<std::u32string> SplitCharacters(std::string_view source, bool preserveLineBreaks,
                                            bool retainLayoutBreaks, SentenceStops stops) {
    std::vector<char32_t> characters;
    Utf8::Decode(source, characters);
    std::vector<std::u32string> sentences;
    std::u32string buffer;
    const auto endSentence = [&] {
        // The view points into the buffer, so the sentence has to be copied before the clear. A
        // stretch of white space alone trims to nothing and adds no sentence.
        const std::u32string_view sentence = Trimmed(buffer);
        if (!sentence.empty()) {
            sentences.emplace_back(sentence);
        }
        buffer.clear();
    };
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const char32_t character = characters[index];
        // Dropping carriage returns makes CR LF behave as a plain LF.
        if (character == CarriageReturn) {
            continue;
        }
        if (character == LineFeed) {
            if (preserveLineBreaks) {
                // A retained break stays inside the sentence, at most one in a row and none before
                // its first character. With neither flag the break vanishes and no space replaces
                // it, so "ab\ncd" becomes "abcd".
                endSentence();
            } else if (retainLayoutBreaks && !buffer.empty() && buffer.back() != LineFeed) {
                buffer.push_back(LineFeed);
            }
            continue;
        }
        buffer.push_back(character);
        if (character == IdeographicFullStop) {
            endSentence();
        } else if (stops == SentenceStops::AlsoLatin && IsLatinStop(character)) {
            // A stop, its closing quotes, then a space or the end: "Go." she said ends nothing.
            std::size_t next = index + 1;
            // Takes the whole run of stops and closers at once, so "Wait..." ends one sentence and
            // not three.
            while (next < characters.size() &&
                   (IsLatinStop(characters[next]) || IsCloser(characters[next]))) {
                buffer.push_back(characters[next++]);
            }
            // The dot in "3.5" has a digit after it, so the sentence goes on.
            if (next == characters.size() || IsWhiteSpace(characters[next])) {
                endSentence();
            }
            // The run is already in the buffer; the loop's own increment then lands on the first
            // character after it.
            index = next - 1;
        }
    }
    endSentence();
    return sentences;
}

}  // namespace

// The joining line feed counts as one unit and belongs to neither sentence: lengths 5 and 3 give
// starts 0 and 6, ends 5 and 9. Without a positive typing speed, or without sentences, the
// narration is complete from the start.
SentenceNarration::SentenceNarration(std::string_view source, float fadeSeconds,
                                     float minReadSeconds, float charactersPerSecond,
                                     bool preserveLineBreaks, bool retainLayoutBreaks,
                                     SentenceStops stops)
    : fadeSeconds_(std::max(0.05f, fadeSeconds)),
      minReadSeconds_(std::max(0.0f, minReadSeconds)),
      charactersPerSecond_(charactersPerSecond) {
    const std::vector<std::u32string> sentences =
        SplitCharacters(source, preserveLineBreaks, retainLayoutBreaks, stops);
    for (const std::u32string& sentence : sentences) {
        if (!starts_.empty()) {
            text_.push_back('\n');
            ++textLength_;
        }
        starts_.push_back(textLength_);
        textLength_ += Utf16Length(sentence);
        ends_.push_back(textLength_);
        text_ += ToUtf8(sentence);
    }
    if (!(charactersPerSecond_ > 0.0f) || sentences.empty()) {
        RevealAll();
    }
}

// Uses the same splitter as the constructor, so equal arguments give the same sentences in the
// same order.
std::vector<std::string> SentenceNarration::Split(std::string_view source, bool preserveLineBreaks,
                                                  bool retainLayoutBreaks, SentenceStops stops) {
    std::vector<std::string> sentences;
    for (const std::u32string& sentence :
         SplitCharacters(source, preserveLineBreaks, retainLayoutBreaks, stops)) {
        sentences.push_back(ToUtf8(sentence));
    }
    return sentences;
}

std::string SentenceNarration::Format(std::string_view source, bool preserveLineBreaks,
                                      bool retainLayoutBreaks, SentenceStops stops) {
    // A typing speed of zero only makes the temporary complete at once; its text does not depend
    // on the timings. The return copies the text before the temporary goes.
    return SentenceNarration(source, 0.0f, 0.0f, 0.0f, preserveLineBreaks, retainLayoutBreaks,
                             stops)
        .Text();
}

SentenceStops SentenceNarration::StopsFor(const Translations& texts) {
    return texts.InChinese() ? SentenceStops::Chinese : SentenceStops::AlsoLatin;
}

// A sentence first types, then holds until its duration is over. No step goes past the end of
// typing or of the duration, so one call finishes at most one sentence and the rest of a long
// delta is dropped. A negative delta counts as zero.
void SentenceNarration::Tick(float deltaSeconds) {
    if (!HasSentence()) {
        return;
    }
    const float length = static_cast<float>(SentenceLength(sentenceIndex_));
    const float typingSeconds = charactersPerSecond_ > 0.0f ? length / charactersPerSecond_ : 0;
    const float duration = SentenceDuration(sentenceIndex_);
    // One character's worth at most while typing, so a slow frame never skips a character.
    const float largestStep = elapsed_ < typingSeconds
                                  ? std::min(1.0f / charactersPerSecond_, typingSeconds - elapsed_)
                                  : duration - elapsed_;
    elapsed_ += std::min(std::max(0.0f, deltaSeconds), largestStep);
    if (elapsed_ < duration) {
        return;
    }
    elapsed_ = 0.0f;
    if (sentenceIndex_ + 1 < SentenceCount()) {
        ++sentenceIndex_;
    } else {
        complete_ = true;
    }
}

// Leaves the index on the last sentence, or on 0 when there is none.
void SentenceNarration::RevealAll() {
    complete_ = true;
    elapsed_ = 0.0f;
    sentenceIndex_ = std::max(0, SentenceCount() - 1);
}

// At 10 units a second with a fade of 0.5 and a minimum of 1, a 20-unit sentence lasts 0.5 + 2 =
// 2.5 seconds and a 4-unit one 0.5 + 1 = 1.5. The floor of 1 on the speed keeps the division
// defined when it is zero.
float SentenceNarration::SentenceDuration(std::int32_t sentence) const {
    const float readSeconds =
        static_cast<float>(SentenceLength(sentence)) / std::max(1.0f, charactersPerSecond_);
    return fadeSeconds_ + std::max(minReadSeconds_, readSeconds);
}

// Gives 0 once complete, when End gives the full length, so the two then span the whole text.
std::int32_t SentenceNarration::Start() const {
    return HasSentence() ? starts_[static_cast<std::size_t>(sentenceIndex_)] : 0;
}

std::int32_t SentenceNarration::End() const {
    if (!HasSentence()) {
        return textLength_;
    }
    const auto sentence = static_cast<std::size_t>(sentenceIndex_);
    // After 0.25 seconds at 10 units a second, 2.5 units are typed and two are shown. From the
    // sentence's full length on, its stored end is used, which covers the hold.
    const float typed = elapsed_ * charactersPerSecond_;
    if (!(typed < static_cast<float>(SentenceLength(sentenceIndex_)))) {
        return ends_[sentence];
    }
    if (!(typed > 0.0f)) {
        return starts_[sentence];
    }
    return starts_[sentence] + static_cast<std::int32_t>(std::floor(typed));
}

// Moves the index only; the elapsed time and the complete flag stay as they were. The inner max
// keeps the upper bound at 0 for an empty text, since clamp needs ordered bounds.
void SentenceNarration::SetSentenceIndex(std::int32_t sentence) {
    sentenceIndex_ = std::clamp(sentence, 0, std::max(0, SentenceCount() - 1));
}

// An index out of range has length 0, so SentenceDuration can be asked about it without reading
// past the offsets.
std::int32_t SentenceNarration::SentenceLength(std::int32_t sentence) const {
    if (sentence < 0 || sentence >= SentenceCount()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(sentence);
    return ends_[index] - starts_[index];
}

}  // namespace qm
