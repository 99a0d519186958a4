#pragma once
/// Draws its entity's `Tilemap`: the sprite each cell resolves to (after rule tiles), tinted by
/// `color`. Tiles are kept per chunk of cells as ready-made quads and rebuilt only when the tilemap
/// changes; a frame draws the chunks the camera sees, one batch per atlas.
#include <memory>
#include <vector>

#include "platform/render/Drawable.h"

namespace ff {

class Tilemap;

class TilemapRenderer : public Drawable {
public:
    static constexpr int kChunkSize = 16;  // cells a side

    TilemapRenderer();
    ~TilemapRenderer() override;

    Color color = Color::White();

    bool WorldBounds(Rect& out) const override;
    void Draw(Renderer& renderer, const CameraView& view) override;

    /// Drops the cached chunks (done on its own when the tilemap reports a change).
    void Invalidate();

    struct Chunks;  // the per-chunk quad cache, defined with the drawing code

private:
    Tilemap* map() const;
    std::unique_ptr<Chunks> chunks_;
};

}  // namespace ff
