#include "platform/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <array>
#include <cstring>
#include <string>

#include "platform/FileReader.h"
#include "platform/Resources.h"

namespace qm {
namespace {

constexpr int LargeAllocation = 256 * 1024;

std::uint32_t BigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
           (std::uint32_t{bytes[2]} << 8U) | std::uint32_t{bytes[3]};
}

std::vector<std::uint8_t> RowsOf(SDL_Surface& rgba) {
    const auto rowBytes = static_cast<std::size_t>(rgba.w) * 4U;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba.h));
    SDL_LockSurface(&rgba);
    for (int row = 0; row < rgba.h; ++row) {
        std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(row),
                    static_cast<const std::uint8_t*>(rgba.pixels) +
                        static_cast<std::ptrdiff_t>(row) * rgba.pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(&rgba);
    return pixels;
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
    for (std::jthread& thread : threads_) {
        thread.request_stop();
    }
    wake_.notify_all();
}

void PictureDecoder::Request(std::string path, std::filesystem::path file) {
    {
        const std::scoped_lock lock(mutex_);
        unfinished_.insert(path);
        DecodedImage& request = requests_.emplace_back();
        request.path = std::move(path);
        request.file = std::move(file);
    }
    wake_.notify_one();
}

void PictureDecoder::TakeFinished(std::vector<DecodedImage>& finished) {
    finished.clear();
    const std::scoped_lock lock(mutex_);
    finished.swap(finished_);
}

bool PictureDecoder::Await(const std::string& path, std::chrono::steady_clock::duration limit) {
    std::unique_lock lock(mutex_);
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
        DecodedImage decoded = Decode(request.file);
        decoded.path = std::move(request.path);
        {
            const std::scoped_lock lock(mutex_);
            unfinished_.erase(decoded.path);
            finished_.push_back(std::move(decoded));
        }
        done_.notify_all();
    }
}

DecodedImage PictureDecoder::Decode(std::filesystem::path file) {
    DecodedImage decoded;
    decoded.file = std::move(file);
    const std::optional<std::string> bytes = Resources::ReadFile(decoded.file, decoded.failure);
    if (!bytes) {
        decoded.failure =
            "Could not read picture " + decoded.file.string() + ": " + decoded.failure;
        return decoded;
    }
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (loaded == nullptr) {
        decoded.failure =
            "Could not decode picture " + decoded.file.string() + ": " + IMG_GetError();
        return decoded;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        decoded.failure =
            "Could not convert picture " + decoded.file.string() + ": " + SDL_GetError();
        return decoded;
    }
    decoded.width = rgba->w;
    decoded.height = rgba->h;
    decoded.rgba = RowsOf(*rgba);
    SDL_FreeSurface(rgba);
    return decoded;
}

std::pair<int, int> PictureDecoder::PngSize(const std::filesystem::path& file) {
    static constexpr std::array<unsigned char, 8> Signature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 24> header{};
    FileReader reader;
    std::string failure;
    if (!reader.Open(file, failure) || reader.Read(header) != header.size() ||
        !std::equal(Signature.begin(), Signature.end(), header.begin()) ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        return {0, 0};
    }
    return {static_cast<int>(BigEndian(header.data() + 16)),
            static_cast<int>(BigEndian(header.data() + 20))};
}

}  // namespace qm
