#pragma once
/// The renderer's text images: each text is rasterised once by SDL_ttf per size and style (white,
/// so any colour tints it) into shared texture pages, so many texts draw in one batch. A page also
/// holds a white block that untextured fills sample, so rectangles batch with text. When the pages
/// are full the least recently used page is emptied and its texts are rasterised again on demand.
/// Owned by the `Renderer`; owns its fonts and page textures.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/core/Math.h"
#include "platform/render/TextStyle.h"

namespace ff {

class Renderer;

class TextCache {
public:
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 1024;
    static constexpr int kMaxPages = 4;
    static constexpr std::string_view kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    /// A rasterised text: where its images sit and its size in logical pixels.
    struct Image {
        SDL_Texture* page = nullptr;
        SDL_Rect fill{};     // the glyphs, white
        SDL_Rect outline{};  // the outline under them, white; w = 0 when none
        Vec2 size;           // logical pixels, outline included
        Vec2 fillOffset;     // logical offset of the fill inside the box
    };

    explicit TextCache(Renderer& renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The font file chosen by FF_FONT, else assets/Fonts/config.json ("font"), else the system's
    /// WenQuanYi Micro Hei.
    static std::string ResolveFontPath(const std::string& assetsDir);
    bool SetFontPath(const std::string& path);
    const std::string& fontPath() const { return fontPath_; }
    void SetRasterScale(float scale);
    float rasterScale() const { return rasterScale_; }

    /// The text's image, rasterised now if not cached; null for an empty text or without a font.
    const Image* Get(std::string_view utf8, const TextStyle& style);
    /// A texture and texel rectangle that is plain white (for fills).
    SDL_Texture* WhiteTexture(SDL_FRect& uvRect);

    void BeginFrame() { ++frame_; }

private:
    struct Entry {
        std::string text;
        int size, outline, wrap;
        bool bold;
        int align;
        int page;
        Image image;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        uint64_t lastUsed = 0;
        bool oversize = false;
    };

    TTF_Font* FontOf(int pixelSize, int outline, bool bold);
    bool Place(int w, int h, int& page, SDL_Rect& at);
    int NewPage(int w, int h, bool oversize);
    void EmptyPage(int page);
    bool Rasterise(Entry& e);

    Renderer& renderer_;
    bool ttfInit_ = false;
    std::string fontPath_;
    float rasterScale_ = 1.f;
    std::unordered_map<uint64_t, TTF_Font*> fonts_;  // (size, outline, bold) -> font
    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<Page> pages_;
    std::string scratch_;
    uint64_t frame_ = 0;
    bool fontFailed_ = false;
};

}  // namespace ff
