/*
 * Turns a whole Ogg Vorbis file held in memory into samples the audio device can play as they are.
 * Decode lets stb_vorbis unpack the file into 16-bit samples, then has SDL's converter change rate
 * and channels in place in a second buffer, which the caller ends up owning. A failure gives back
 * an empty Pcm and puts the reason in the caller's string. IsOgg and EndsWhole look only at the
 * container's bytes, and the functions share no state.
 */
#include "platform/audio/VorbisDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/audio/AudioDevice.h"

namespace qm {
namespace {

struct FreeDecoded {
    void operator()(short* samples) const { std::free(samples); }  // stb_vorbis mallocs them
};

}  // namespace

bool VorbisDecoder::IsOgg(std::string_view file) {
    return file.starts_with("OggS");
}

bool VorbisDecoder::EndsWhole(std::string_view file) {
    // An Ogg page: "OggS", version, flags, granule (8), serial (4), sequence (4), checksum (4),
    // the segment count, then that many segment sizes and the segments.
    constexpr std::size_t HeaderBytes = 27;
    // The bit in a page's flags byte that marks the end of the stream.
    constexpr unsigned char LastPage = 0x04;
    const std::size_t page = file.rfind("OggS");
    if (page == std::string_view::npos || file.size() - page < HeaderBytes) {
        return false;
    }
    // Read as unsigned, since a plain char could turn a segment size above 127 negative.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(file[page + at]); };
    const std::size_t segments = byte(HeaderBytes - 1);
    // The table of segment sizes has to lie inside the file before the loop below reads it.
    if (file.size() - page < HeaderBytes + segments) {
        return false;
    }
    std::size_t length = HeaderBytes + segments;
    for (std::size_t segment = 0; segment < segments; ++segment) {
        length += byte(HeaderBytes + segment);
    }
    // With two segments of 255 and 10 bytes the page is 27 + 2 + 255 + 10 = 294 bytes long and
    // must end exactly where the file does; missing or extra bytes both fail.
    return (byte(5) & LastPage) != 0 && page + length == file.size();
}

VorbisDecoder::Pcm VorbisDecoder::Decode(std::string_view file, std::string& problem) {
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        problem = "the Ogg file is too large";
        return {};
    }
    int channels = 0;
    int rate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(file.data()),
                                 static_cast<int>(file.size()), &channels, &rate, &decoded);
    // Takes the buffer before the checks, so that each return below frees it.
    const std::unique_ptr<short, FreeDecoded> owned(decoded);
    if (frames < 0 || decoded == nullptr || channels <= 0 || rate <= 0) {
        problem = "not an Ogg Vorbis stream that can be decoded";
        return {};
    }
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                          AudioDevice::OutputChannels, AudioDevice::SampleRate) < 0) {
        problem = SDL_GetError();
        return {};
    }
    const auto bytes = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) *
                       sizeof(std::int16_t);
    // SDL converts in place and may need len_mult times the input's size on the way, so the limit
    // and the allocation both count the grown size: 1000 mono frames are 2000 bytes, or 4000 with
    // a len_mult of 2.
    if (bytes * static_cast<std::size_t>(convert.len_mult) > INT_MAX) {
        problem = "the sound is too long";
        return {};
    }
    convert.len = static_cast<int>(bytes);
    Pcm pcm;
    pcm.samples.reset(
        static_cast<Uint8*>(SDL_malloc(bytes * static_cast<std::size_t>(convert.len_mult))));
    if (!pcm.samples) {
        problem = "out of memory";
        return {};
    }
    std::memcpy(pcm.samples.get(), decoded, bytes);
    convert.buf = pcm.samples.get();
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) < 0) {
        problem = SDL_GetError();
        return {};
    }
    // The conversion is what fills in len_cvt; when none was needed, the copied length stands.
    pcm.bytes = static_cast<Uint32>(convert.needed != 0 ? convert.len_cvt : convert.len);
    return pcm;
}

}  // namespace qm
