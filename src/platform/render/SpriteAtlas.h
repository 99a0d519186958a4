#pragma once
/// One PNG image cut into named sprites by its JSON sheet, plus two derived images made once at
/// load: the white silhouette (flash and outline looks) and a greyscale copy (dead bodies).
/// The atlas owns its images (CPU side) and its sprites; the `Renderer` owns the GPU textures it
/// makes from them. Atlases are made and owned by the `SpriteLibrary`.
///
/// Sheet ("Sprites/Dungeon" is assets/Sprites/Dungeon.png + Dungeon.json):
///   { "pixelsPerUnit": 16,
///     "frames": { "floor_0": { "rect": [x, y, w, h], "pivot": [0.5, 0.5], "pixelsPerUnit": 16 } } }
/// "pivot" and "pixelsPerUnit" per frame are optional. A PNG without a sheet is one sprite named "".
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/Sprite.h"

namespace ff {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class SpriteAtlas {
public:
    /// Which image of the atlas a draw samples.
    enum class Look { Normal, Silhouette, Grey, Count };

    SpriteAtlas(std::string path, int id) : path_(std::move(path)), id_(id) {}

    /// Reads "<file>.png" and, if present, "<file>.json". On failure logs the file and the fault
    /// and returns false; a loaded atlas keeps its previous content.
    bool Load(const std::string& pngFile, const std::string& sheetFile);
    /// Replaces the images by one in memory (tests, generated pictures); frames stay.
    void SetImage(SurfacePtr rgba);
    /// Adds a frame or updates one in place (sprites handed out stay valid; none is ever freed).
    void AddFrame(const std::string& name, TexelRect rect, Vec2 pivot, float pixelsPerUnit);

    const std::string& path() const { return path_; }
    /// Unique per library; the renderer keys its textures on it.
    int id() const { return id_; }
    /// Bumped on every change of the images, so textures made from them are remade.
    int version() const { return version_; }
    int width() const { return looks_[0] ? looks_[0]->w : 0; }
    int height() const { return looks_[0] ? looks_[0]->h : 0; }
    /// RGBA32 images; null before the first successful load.
    SDL_Surface* image(Look look) const { return looks_[size_t(look)].get(); }

    const Sprite* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<Sprite>>& sprites() const { return order_; }

private:
    void MakeLooks();
    bool IsOpaque(TexelRect r) const;

    std::string path_;
    int id_;
    int version_ = 0;
    SurfacePtr looks_[size_t(Look::Count)];
    std::map<std::string, Sprite*, std::less<>> frames_;
    std::vector<std::unique_ptr<Sprite>> order_;
};

}  // namespace ff
