/*
 * Turns PNG bytes or text rows into a grid of colours whose row 0 is the bottom one. LoadPng reads
 * the file under a size cap and hands the bytes to FromPng, which checks the header, lets
 * SDL_image decode, converts to four bytes a pixel and flips the rows. FromPng and FromRows both
 * end in the constructor, and GetPixel answers clear outside the grid, so callers can probe past
 * the edges.
 */
#include "world/LevelMapPicture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>

namespace ff {

LevelMapPicture::LevelMapPicture(std::string name, int width, int height, std::vector<Color> pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {
    // A pixel count that does not fit the sizes gives a 0 x 0 picture, so the index computed in
    // GetPixel stays inside the vector.
    if (width_ < 0 || height_ < 0 || pixels_.size() != size_t(width_) * size_t(height_)) {
        width_ = height_ = 0;
        pixels_.clear();
    }
}

Color LevelMapPicture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

bool LevelMapPicture::CheckPngHeader(const uint8_t* bytes, size_t size, std::string& error) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature, then the IHDR chunk: length, "IHDR", width and height big-endian.
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        error = "not a PNG picture";
        return false;
    }
    auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
               uint32_t(bytes[at + 3]);
    };
    // 8 signature bytes, 4 of length and 4 of chunk type put the width at 16 and the height at 20;
    // the last byte read is 23, hence the minimum of 24.
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxSide) || h > uint32_t(kMaxSide)) {
        error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; a level map is at most " +
                std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) + " (one pixel a room)";
        return false;
    }
    return true;
}

std::shared_ptr<const LevelMapPicture> LevelMapPicture::LoadPng(const std::string& file, std::string name,
                                                                std::string& error) {
    // The size is read from the header before anything is decoded, so a picture that claims to be
    // huge costs nothing; the checked bytes are the ones decoded.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "file not found";
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    char buffer[4096];
    // The last, short block makes read() fail but still leaves its bytes in gcount(). A file of
    // 5000 bytes comes as 4096, then 904, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > kMaxFileBytes) {
            error = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes; no level map is";
            return nullptr;
        }
    }
    return FromPng(bytes.data(), bytes.size(), std::move(name), error);
}

std::shared_ptr<const LevelMapPicture> LevelMapPicture::FromPng(const uint8_t* bytes, size_t size, std::string name,
                                                                std::string& error) {
    // Repeated here for callers that bring their own bytes; the cap also keeps the cast of `size`
    // to int below in range.
    if (size > kMaxFileBytes) {
        error = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes; no level map is";
        return nullptr;
    }
    if (!CheckPngHeader(bytes, size, error)) return nullptr;
    // The 1 makes SDL_image close the stream, on failure too. The stream reads `bytes` in place,
    // so they must stay alive until this returns.
    SDL_Surface* raw = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes, int(size)), 1, "PNG");
    if (!raw) {
        error = IMG_GetError();
        return nullptr;
    }
    if (raw->w > kMaxSide || raw->h > kMaxSide) {
        SDL_FreeSurface(raw);
        error = "the picture decodes larger than its header says";
        return nullptr;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any endianness, which the p[0] to p[3]
    // below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        error = SDL_GetError();
        return nullptr;
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<Color> pixels(size_t(w) * size_t(h));
    SDL_LockSurface(rgba);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < h; ++row) {
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
        const uint8_t* line = rows + size_t(row) * size_t(rgba->pitch);
        int y = h - 1 - row;  // the file's first row is the picture's top
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = line + size_t(x) * 4;
            pixels[size_t(y) * size_t(w) + size_t(x)] = Color::Rgba8(p[0], p[1], p[2], p[3]);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::make_shared<const LevelMapPicture>(std::move(name), w, h, std::move(pixels));
}

std::shared_ptr<const LevelMapPicture> LevelMapPicture::FromRows(std::string name,
                                                                 const std::vector<std::string>& rows) {
    const int h = int(rows.size());
    int w = 0;
    // The longest row sets the width; shorter ones stay clear on the right. Rows "NS", "P" give a
    // 2 x 2 picture with N at (0, 1), S at (1, 1), P at (0, 0) and (1, 0) clear.
    for (const auto& r : rows) w = std::max(w, int(r.size()));
    std::vector<Color> pixels(size_t(w) * size_t(h), Color::Clear());
    for (int row = 0; row < h; ++row) {
        int y = h - 1 - row;
        for (int x = 0; x < int(rows[size_t(row)].size()); ++x) {
            Color c;
            switch (rows[size_t(row)][size_t(x)]) {
                case '.': c = Color::Clear(); break;
                case 'N': c = Color::Black(); break;
                case 'S': c = {1, 0, 0, 1}; break;
                case 'P': c = {0, 0, 1, 1}; break;
                default: c = {0, 1, 0, 1}; break;
            }
            pixels[size_t(y) * size_t(w) + size_t(x)] = c;
        }
    }
    return std::make_shared<const LevelMapPicture>(std::move(name), w, h, std::move(pixels));
}

}  // namespace ff
