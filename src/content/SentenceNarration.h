#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Translations;

// What ends a sentence: "。" alone, as in the game's Chinese; or in a translation written in
// Latin letters also ".", "!", "?" and "…" before a space or the end (with any closing quotes).
enum class SentenceStops { Chinese, AlsoLatin };

// One narration text revealed sentence by sentence: each sentence is typed out at a fixed speed,
// then held for its reading time, and the next begins on a new line below. The owner ticks it
// once per frame with the unscaled delta and shows the first End() UTF-16 units of Text().
class SentenceNarration {
public:
    SentenceNarration(std::string_view source, float fadeSeconds, float minReadSeconds,
                      float charactersPerSecond, bool preserveLineBreaks = false,
                      bool retainLayoutBreaks = false,
                      SentenceStops stops = SentenceStops::Chinese);

    // Only "。" ends a sentence (and Latin stops with AlsoLatin); line breaks end one only
    // when preserved.
    static std::vector<std::string> Split(std::string_view source, bool preserveLineBreaks = false,
                                          bool retainLayoutBreaks = false,
                                          SentenceStops stops = SentenceStops::Chinese);
    // The text a narration of the same arguments shows: its sentences joined by line breaks.
    static std::string Format(std::string_view source, bool preserveLineBreaks = false,
                              bool retainLayoutBreaks = false,
                              SentenceStops stops = SentenceStops::Chinese);
    // The stops of the player's language.
    static SentenceStops StopsFor(const Translations& texts);

    // Tick and the properties run every frame and allocate nothing.
    void Tick(float deltaSeconds);
    void RevealAll();
    float SentenceDuration(std::int32_t sentence) const;

    // Offsets in UTF-16 units of Text(): the current sentence's start and the revealed end.
    std::int32_t Start() const;
    std::int32_t End() const;
    float Opacity() const { return 1.0f; }
    std::int32_t SentenceCount() const { return static_cast<std::int32_t>(starts_.size()); }
    const std::string& Text() const { return text_; }
    float Elapsed() const { return elapsed_; }

    std::int32_t SentenceIndex() const { return sentenceIndex_; }
    void SetSentenceIndex(std::int32_t sentence);
    bool IsComplete() const { return complete_; }
    void SetComplete(bool complete) { complete_ = complete; }

    float FadeSeconds() const { return fadeSeconds_; }
    float MinReadSeconds() const { return minReadSeconds_; }
    float CharactersPerSecond() const { return charactersPerSecond_; }

private:
    std::int32_t SentenceLength(std::int32_t sentence) const;
    bool HasSentence() const { return !complete_ && !starts_.empty(); }

    std::string text_;
    std::int32_t textLength_ = 0;
    std::vector<std::int32_t> starts_;
    std::vector<std::int32_t> ends_;
    float fadeSeconds_;
    float minReadSeconds_;
    float charactersPerSecond_;
    float elapsed_ = 0.0f;
    std::int32_t sentenceIndex_ = 0;
    bool complete_ = false;
};

}  // namespace qm
