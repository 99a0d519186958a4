#pragma once
/// A level-map picture: one pixel per possible room, read at run time. Pixels are kept as
/// colours with channels 0..1; (0, 0) is the bottom-left pixel and rows grow upwards, so pixel
/// (x, y) is the room cell (x, y) of the level. Pictures are shared, immutable values: the
/// `LevelMapPictures` service owns the loaded ones, cells keep theirs alive through the pointer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ff {

class LevelMapPicture {
public:
    LevelMapPicture(std::string name, int width, int height, std::vector<Color> pixels);

    /// The picture's resource path ("Maps/Level1_A") or, for one made in code, its given name.
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixel at column x, row y (row 0 at the bottom); clear outside the picture.
    Color GetPixel(int x, int y) const;
    bool HoldsRoom(int x, int y) const { return GetPixel(x, y).a != 0.f; }

    /// Wider or taller than any level (one pixel a room); such a picture is refused unread.
    static constexpr int kMaxSide = 256;
    /// Larger than any PNG of kMaxSide x kMaxSide pixels.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    /// Checks the PNG signature and the size its header claims; false with `error` set.
    static bool CheckPngHeader(const uint8_t* bytes, size_t size, std::string& error);
    /// Reads a PNG; null with `error` set when the file cannot be read as a picture or claims a
    /// size past kMaxSide.
    static std::shared_ptr<const LevelMapPicture> LoadPng(const std::string& file, std::string name,
                                                          std::string& error);
    /// The same from the bytes of a PNG file.
    static std::shared_ptr<const LevelMapPicture> FromPng(const uint8_t* bytes, size_t size, std::string name,
                                                          std::string& error);
    /// A picture from rows written top row first, one character a pixel: '.' nothing, 'N' normal
    /// (black), 'S' spawn (red), 'P' portal (blue), any other character an unknown colour (green).
    /// For tests and tools.
    static std::shared_ptr<const LevelMapPicture> FromRows(std::string name, const std::vector<std::string>& rows);

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<Color> pixels_;  // row-major, row 0 at the bottom
};

}  // namespace ff
