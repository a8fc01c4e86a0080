#include "platform/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/FileReader.h"
#include "platform/JpegReader.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlEventPump.h"

namespace qm {
namespace {

constexpr int LargeAllocation = 256 * 1024;

// Most significant byte first, as PNG stores numbers: 0, 0, 1, 0 gives 256.
std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
           (std::uint32_t{bytes[2]} << 8U) | std::uint32_t{bytes[3]};
}

// Opaque pictures keep three bytes a pixel: a full-screen page is then 6 MB, not 8.
bool HasTransparency(SDL_Surface& surface) {
    return SDL_ISPIXELFORMAT_ALPHA(surface.format->format) ||
           SDL_ISPIXELFORMAT_INDEXED(surface.format->format) || SDL_HasColorKey(&surface);
}

// Straight into the picture's own buffer, without a converted surface in between (but for a
// palette, whose transparency the converter resolves).
bool ConvertInto(SDL_Surface& surface, DecodedImage& decoded) {
    decoded.channels = HasTransparency(surface) ? 4 : 3;
    const Uint32 format = decoded.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    SDL_Surface* direct = SDL_ISPIXELFORMAT_INDEXED(surface.format->format)
                              ? SDL_ConvertSurfaceFormat(&surface, format, 0)
                              : &surface;
    if (direct == nullptr) {
        return false;
    }
    // Rows are packed without padding, whatever the pitch of the surface: 100 RGB pixels take 300
    // bytes.
    const int rowBytes = surface.w * decoded.channels;
    decoded.pixels.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(surface.h));
    // SDL requires the lock before pixels are touched on surfaces that need one, such as RLE ones.
    SDL_LockSurface(direct);
    const bool converted =
        SDL_ConvertPixels(surface.w, surface.h, direct->format->format, direct->pixels,
                          direct->pitch, format, decoded.pixels.data(), rowBytes) == 0;
    SDL_UnlockSurface(direct);
    // The caller owns the surface passed in; only the copy made here is freed.
    if (direct != &surface) {
        SDL_FreeSurface(direct);
    }
    return converted;
}

// Where one new pixel samples along a row or a column: between two old ones, `weight` 256ths of
// the way to the second.
struct Tap {
    std::size_t first = 0;
    std::size_t second = 0;
    std::uint32_t weight = 0;
};

constexpr std::uint32_t WeightOne = 256;

// At each new pixel's centre, as a GPU samples a picture drawn at that size.
std::vector<Tap> TapsFor(int source, int target) {
    std::vector<Tap> taps(static_cast<std::size_t>(target));
    const float step = static_cast<float>(source) / static_cast<float>(target);
    for (std::size_t index = 0; index < taps.size(); ++index) {
        const float at = std::max(0.0f, (static_cast<float>(index) + 0.5f) * step - 0.5f);
        const int first = std::min(static_cast<int>(at), source - 1);
        taps[index] = {static_cast<std::size_t>(first),
                       static_cast<std::size_t>(std::min(first + 1, source - 1)),
                       static_cast<std::uint32_t>(std::lround((at - static_cast<float>(first)) *
                                                              static_cast<float>(WeightOne)))};
    }
    return taps;
}

// Two old rows blended at a new row's height, in 256ths: every value of the row alike, so the
// compiler does many at once.
void BlendRows(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t weight,
               std::size_t values, std::uint16_t* out) {
    const std::uint32_t keep = WeightOne - weight;
    for (std::size_t value = 0; value < values; ++value) {
        out[value] = static_cast<std::uint16_t>(upper[value] * keep + lower[value] * weight);
    }
}

// The blended row sampled at the new columns, back to bytes.
template <std::size_t Channels>
void SampleColumns(const std::uint16_t* row, const std::vector<Tap>& columns, std::uint8_t* out) {
    constexpr std::uint32_t Half = WeightOne * WeightOne / 2;
    for (const Tap& column : columns) {
        const std::uint16_t* first = row + column.first * Channels;
        const std::uint16_t* second = row + column.second * Channels;
        const std::uint32_t keep = WeightOne - column.weight;
        for (std::size_t channel = 0; channel < Channels; ++channel) {
            *out++ = static_cast<std::uint8_t>(
                (first[channel] * keep + second[channel] * column.weight + Half) >> 16U);
        }
    }
}

// Bilinear in fixed point: for each new row, the two old rows around it blended (the cheap,
// regular pass over the wide rows), then sampled at the new columns.
template <std::size_t Channels>
std::vector<std::uint8_t> ScaleDown(const DecodedImage& decoded, int width, int height) {
    const std::vector<Tap> columns = TapsFor(decoded.width, width);
    const std::vector<Tap> rows = TapsFor(decoded.height, height);
    const std::size_t oldRowBytes = static_cast<std::size_t>(decoded.width) * Channels;
    const std::size_t newRowBytes = static_cast<std::size_t>(width) * Channels;
    std::vector<std::uint8_t> scaled(newRowBytes * static_cast<std::size_t>(height));
    std::vector<std::uint16_t> blended(oldRowBytes);
    std::uint8_t* out = scaled.data();
    for (const Tap& row : rows) {
        BlendRows(decoded.pixels.data() + row.first * oldRowBytes,
                  decoded.pixels.data() + row.second * oldRowBytes, row.weight, oldRowBytes,
                  blended.data());
        SampleColumns<Channels>(blended.data(), columns, out);
        out += newRowBytes;
    }
    return scaled;
}

// To `width` by `height`, when that is smaller than the pixels are.
void ScaleDown(DecodedImage& decoded, int width, int height) {
    if (width >= decoded.width || height >= decoded.height) {
        return;
    }
    decoded.pixels = decoded.channels == 4 ? ScaleDown<4>(decoded, width, height)
                                           : ScaleDown<3>(decoded, width, height);
    decoded.width = width;
    decoded.height = height;
}

// The size a picture of `width` by `height` goes to the GPU at, at `scale`.
std::pair<int, int> ScaledSize(int width, int height, float scale) {
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)))};
}

// Any other format SDL_image reads (PNG above all).
bool LoadThroughSdl(const std::string& bytes, DecodedImage& decoded) {
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (loaded == nullptr) {
        decoded.failure = IMG_GetError();
        return false;
    }
    const bool converted = ConvertInto(*loaded, decoded);
    decoded.width = loaded->w;
    decoded.height = loaded->h;
    SDL_FreeSurface(loaded);
    if (!converted) {
        decoded.failure = SDL_GetError();
        decoded.pixels = {};
    }
    return converted;
}

}  // namespace

PictureDecoder::PictureDecoder(int threads) {
    // The loaders are set up here, once, rather than racing on the first decodes.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Picture buffers are megabytes each and come and go: a fixed threshold keeps them mapped
    // on their own and given back when freed, instead of the heap growing to the largest mix.
    mallopt(M_MMAP_THRESHOLD, LargeAllocation);
    for (int index = 0; index < threads; ++index) {
        threads_.emplace_back([this](const std::stop_token& stop) { Run(stop); });
    }
}

PictureDecoder::~PictureDecoder() {
    // All threads are told to stop first, so they wind down together; the join happens when
    // threads_ is destroyed.
    for (std::jthread& thread : threads_) {
        thread.request_stop();
    }
    wake_.notify_all();
}

void PictureDecoder::Request(std::string path, std::filesystem::path file, bool needed,
                             float scale) {
    {
        const std::scoped_lock lock(mutex_);
        unfinished_.insert(path);
        DecodedImage& request = needed ? requests_.emplace_front() : requests_.emplace_back();
        request.path = std::move(path);
        request.file = std::move(file);
        request.scale = scale;
    }
    wake_.notify_one();
}

void PictureDecoder::Hurry(const std::string& path) {
    const std::scoped_lock lock(mutex_);
    const auto waiting = std::find_if(requests_.begin(), requests_.end(),
                                      [&path](const DecodedImage& r) { return r.path == path; });
    if (waiting != requests_.end()) {
        // The others keep their order: a, b, c becomes c, a, b when c is hurried.
        std::rotate(requests_.begin(), waiting, std::next(waiting));
    }
}

void PictureDecoder::Cancel(const std::string& path) {
    {
        const std::scoped_lock lock(mutex_);
        const auto waiting =
            std::find_if(requests_.begin(), requests_.end(),
                         [&path](const DecodedImage& r) { return r.path == path; });
        if (waiting == requests_.end()) {
            // A request already taken by a worker runs on, and its result still arrives in
            // finished_.
            return;
        }
        requests_.erase(waiting);
        unfinished_.erase(path);
    }
    // A cancelled path has left unfinished_ too, so anyone awaiting it must look again.
    done_.notify_all();
}

void PictureDecoder::TakeFinished(std::vector<DecodedImage>& finished) {
    // Emptied before the swap, so finished_ gets back an empty list.
    finished.clear();
    const std::scoped_lock lock(mutex_);
    finished.swap(finished_);
}

bool PictureDecoder::Await(const std::string& path, std::chrono::steady_clock::duration limit) {
    std::unique_lock lock(mutex_);
    // A path that was never requested, or was cancelled, counts as finished, so true does not
    // promise a picture.
    return done_.wait_for(lock, limit, [&] { return !unfinished_.contains(path); });
}

void PictureDecoder::Run(const std::stop_token& stop) {
    for (;;) {
        DecodedImage request;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !requests_.empty(); })) {
                SDL_TLSCleanup();  // the error texts SDL kept for this thread
                return;
            }
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        DecodedImage decoded = Decode(request.file, request.scale);
        decoded.path = std::move(request.path);
        {
            const std::scoped_lock lock(mutex_);
            unfinished_.erase(decoded.path);
            finished_.push_back(std::move(decoded));
        }
        done_.notify_all();
        SdlEventPump::WakeFromWorker();
    }
}

DecodedImage PictureDecoder::Decode(std::filesystem::path file, float scale) {
    DecodedImage decoded;
    decoded.file = std::move(file);
    decoded.scale = scale;
    const std::optional<std::string> bytes = Resources::ReadFile(decoded.file, decoded.failure);
    if (!bytes) {
        decoded.failure =
            "Could not read picture " + decoded.file.string() + ": " + decoded.failure;
        return decoded;
    }
    int fileWidth = 0;
    int fileHeight = 0;
    const bool read = JpegReader::IsJpeg(*bytes)
                          ? JpegReader::Read(*bytes, scale, decoded, fileWidth, fileHeight)
                          : LoadThroughSdl(*bytes, decoded);
    if (!read) {
        decoded.failure =
            "Could not decode picture " + decoded.file.string() + ": " + decoded.failure;
        return decoded;
    }
    if (fileWidth == 0) {
        fileWidth = decoded.width;
        fileHeight = decoded.height;
    }
    if (scale < 1.0f) {
        const auto [width, height] = ScaledSize(fileWidth, fileHeight, scale);
        ScaleDown(decoded, width, height);
    }
    return decoded;
}

// A PNG's IHDR, or a JPEG's start-of-frame segment, whichever the file begins with.
std::pair<int, int> PictureDecoder::DeclaredSize(const std::filesystem::path& file) {
    static constexpr std::array<unsigned char, 8> Png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<std::uint8_t, 64 * 1024> header{};
    FileReader reader;
    std::string failure;
    if (!reader.Open(file, failure)) {
        return {0, 0};
    }
    const std::size_t length = reader.Read(header);
    if (length >= 24 && std::equal(Png.begin(), Png.end(), header.begin()) &&
        std::memcmp(header.data() + 12, "IHDR", 4) == 0) {
        return {static_cast<int>(BigEndian(header.data() + 16)),
                static_cast<int>(BigEndian(header.data() + 20))};
    }
    if (length < 4 || header[0] != 0xFF || header[1] != 0xD8) {
        return {0, 0};
    }
    // Segments follow the start-of-image marker, each a marker and a big-endian length.
    for (std::size_t at = 2; at + 9 <= length && header[at] == 0xFF;) {
        const std::uint8_t marker = header[at + 1];
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            return {(header[at + 7] << 8) | header[at + 8], (header[at + 5] << 8) | header[at + 6]};
        }
        at += 2 + static_cast<std::size_t>((header[at + 2] << 8) | header[at + 3]);
    }
    return {0, 0};
}

}  // namespace qm
