/*
 * Rasterises texts with SDL_ttf, packs them into texture pages and hands out where they lie. Get
 * looks a text up by a hash of its content and style; on a miss Rasterise renders it with a font
 * from FontOf, and Place finds room, making or emptying a page if it must. Entries refer to pages
 * by index, and emptying a page drops its entries, so the two stay in step. Quads already gathered
 * by the renderer may sample a page, so it is flushed before a page in use is cleared or
 * destroyed.
 */
#include "platform/render/TextCache.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Renderer.h"

namespace ff {

namespace {

constexpr int kWhiteBlock = 4;  // texels of the white square at each page's top-left
constexpr int kPadding = 1;     // texels between images, so filtering never reads a neighbour

// Folds one more value into the hash; the result depends on the order of the calls.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t HashText(std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned, so UTF-8 bytes above 127 are not sign-extended into the upper bits.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Only the horizontal part of the anchor matters here, so anchors that differ only vertically
// share one cached image.
int AlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// Takes over the surface and returns either the same one or a converted one; the caller frees only
// the result. Null passes through.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

TextCache::TextCache(Renderer& renderer) : renderer_(renderer) {
    // Counted by SDL_ttf: every cache holds its own start, so one going does not stop another's fonts.
    if (TTF_Init() != 0)
        Log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    else
        ttfInit_ = true;
    fontPath_ = kDefaultFont;
}

TextCache::~TextCache() {
    // Fonts must be closed before TTF_Quit, and the renderer must still be alive to destroy the
    // page textures.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    for (auto& p : pages_)
        if (p.texture) renderer_.DestroyTexture(p.texture);
    if (ttfInit_) TTF_Quit();
}

// Only picks a path and does not test that the font opens; SetFontPath does that. A config that is
// broken or lacks the font name is logged and the default is used.
std::string TextCache::ResolveFontPath(const std::string& assetsDir) {
    if (const char* env = std::getenv("FF_FONT"); env && *env) return env;
    std::string config = assetsDir + "/Fonts/config.json";
    std::ifstream in(config, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto j = ParseJson(text.str(), error);
        if (!j)
            Log::Error("font config " + config + ": " + error);
        else if (!j->is_object() || !j->contains("font") || !(*j)["font"].is_string())
            Log::Error("font config " + config + ": expected {\"font\": \"<file>\"}");
        else {
            std::string path = (*j)["font"].get<std::string>();
            // A relative path is relative to the Fonts folder.
            if (!path.empty() && path[0] != '/') path = assetsDir + "/Fonts/" + path;
            return path;
        }
    }
    return std::string(kDefaultFont);
}

bool TextCache::SetFontPath(const std::string& path) {
    // Opened once as a trial before anything is dropped, so a bad path leaves the current font and
    // its texts in place.
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 16);
    if (!probe) {
        Log::Error("text: cannot open the font " + path + " (" + TTF_GetError() + "); keeping " + fontPath_);
        return false;
    }
    TTF_CloseFont(probe);
    if (path == fontPath_) return true;
    renderer_.Flush();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    // Each cached text lies on some page, so emptying them all forgets every image made with the
    // old font.
    for (int i = 0; i < int(pages_.size()); ++i) EmptyPage(i);
    fontPath_ = path;
    fontFailed_ = false;
    return true;
}

void TextCache::SetRasterScale(float scale) {
    // Written as a negation so that NaN also falls back to 1, like values of 0.1 or less.
    if (!(scale > 0.1f)) scale = 1.f;
    if (std::fabs(scale - rasterScale_) < 1e-3f) return;
    rasterScale_ = scale;  // cached texts of the old scale go out of use and age away
}

TTF_Font* TextCache::FontOf(int pixelSize, int outline, bool bold) {
    // Size fills the upper 32 bits, the outline starts at bit 1 and bold is bit 0: size 30,
    // outline 2, bold gives (30 << 32) | 5. Outline and style are settings of the font object, so
    // each combination needs its own.
    uint64_t key = (uint64_t(pixelSize) << 32) | (uint64_t(outline) << 1) | (bold ? 1u : 0u);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // After one failure no further open is tried, and the log is not filled every frame, until
    // SetFontPath switches to another font.
    if (fontFailed_) return nullptr;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!f) {
        Log::Error("text: cannot open the font " + fontPath_ + " (" + TTF_GetError() + "); texts are not drawn");
        fontFailed_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_.emplace(key, f);
    return f;
}

// The pointer refers into entries_ and holds only until that entry is erased, which a later Get
// can do when it needs room. Use it before asking for the next text.
const TextCache::Image* TextCache::Get(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || style.size <= 0) return nullptr;
    // Wrapping is keyed in whole logical pixels: 120.4 becomes 120, and a width below 0.5 means no
    // wrapping.
    int wrap = style.wrapWidth > 0 ? int(std::lround(style.wrapWidth)) : 0;
    int align = AlignOf(style.anchor);
    int scaleKey = int(std::lround(rasterScale_ * 1000));
    uint64_t h = HashText(utf8);
    h = Mix(h, uint64_t(style.size));
    h = Mix(h, uint64_t(style.outline));
    h = Mix(h, uint64_t(wrap));
    h = Mix(h, uint64_t(style.bold));
    h = Mix(h, uint64_t(align));
    h = Mix(h, uint64_t(scaleKey));
    auto it = entries_.find(h);
    if (it != entries_.end()) {
        Entry& e = it->second;
        if (e.text == utf8 && e.size == style.size && e.outline == style.outline && e.wrap == wrap &&
            e.bold == style.bold && e.align == align) {
            // Marks the page as recently used, which keeps it from being the first to be emptied.
            pages_[size_t(e.page)].lastUsed = frame_;
            return &e.image;
        }
        entries_.erase(it);  // a hash collision: the newer text takes the slot
    }
    Entry e{std::string(utf8), style.size, style.outline, wrap, style.bold, align, -1, {}};
    // The entry joins the map only after it is placed, so a page emptied to make room cannot take
    // it along.
    if (!Rasterise(e)) return nullptr;
    ++renderer_.stats_.textRasterised;
    return &entries_.emplace(h, std::move(e)).first->second.image;
}

bool TextCache::Rasterise(Entry& e) {
    float s = rasterScale_;
    // Logical sizes become raster pixels: size 20 with outline 1 at scale 1.5 gives px = 30 and ol
    // = 2. The lower bound of 1 keeps a thin outline from vanishing at small scales.
    int px = std::max(1, int(std::lround(e.size * s)));
    int ol = e.outline > 0 ? std::max(1, int(std::lround(e.outline * s))) : 0;
    int wrapPx = e.wrap > 0 ? std::max(1, int(std::lround(e.wrap * s))) : 0;
    bool multiline = wrapPx > 0 || e.text.find('\n') != std::string::npos;
    const SDL_Color white{255, 255, 255, 255};

    auto render = [&](TTF_Font* font, int wrapLength) -> SDL_Surface* {
        if (!font) return nullptr;
        // Set on every render, because texts of different alignment share the same font object.
        TTF_SetFontWrappedAlign(font, e.align);
        SDL_Surface* out = multiline ? TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), white, wrapLength)
                                     : TTF_RenderUTF8_Blended(font, e.text.c_str(), white);
        return ToArgb(out);
    };
    SDL_Surface* fill = render(FontOf(px, 0, e.bold), wrapPx);
    if (!fill) return false;  // blank text (only spaces) or no font
    // Outlined lines are wider by ol on both sides, so the wrap width grows too (200 with ol = 2
    // gives 204) to keep line breaks in step with the fill.
    SDL_Surface* outline = ol > 0 ? render(FontOf(px, ol, e.bold), wrapPx > 0 ? wrapPx + 2 * ol : 0) : nullptr;

    int w = outline ? std::max(outline->w, fill->w + 2 * ol) : fill->w;
    int h = outline ? std::max(outline->h, fill->h + 2 * ol) : fill->h;
    int page = -1;
    SDL_Rect at{};
    // Fill and outline lie side by side on the page, whereas w and h above measure the box in
    // which they are drawn over each other.
    int need = outline ? outline->w + kPadding + fill->w : fill->w;
    int needH = outline ? std::max(outline->h, fill->h) : fill->h;
    if (!Place(need, needH, page, at)) {
        SDL_FreeSurface(fill);
        if (outline) SDL_FreeSurface(outline);
        return false;
    }
    // Taken only after Place, which may grow pages_ and move its elements.
    Page& p = pages_[size_t(page)];
    Image& img = e.image;
    img.page = p.texture;
    if (outline) {
        img.outline = {at.x, at.y, outline->w, outline->h};
        renderer_.UploadTexture(p.texture, img.outline, outline->pixels, outline->pitch);
        img.fill = {at.x + outline->w + kPadding, at.y, fill->w, fill->h};
    } else {
        img.outline = {0, 0, 0, 0};
        img.fill = {at.x, at.y, fill->w, fill->h};
    }
    renderer_.UploadTexture(p.texture, img.fill, fill->pixels, fill->pitch);
    // Dividing by the scale returns to logical pixels: ol = 2 at scale 1.5 puts the fill about
    // 1.33 in from the box corner.
    img.size = {w / s, h / s};
    img.fillOffset = {ol / s, ol / s};
    e.page = page;
    p.lastUsed = frame_;
    SDL_FreeSurface(fill);
    if (outline) SDL_FreeSurface(outline);
    return true;
}

// Returns the page's index, or -1 if no texture could be made. Slots are reused but never removed
// from pages_, as that would shift the indices held by entries.
int TextCache::NewPage(int w, int h, bool oversize) {
    Page p;
    p.width = w;
    p.height = h;
    p.oversize = oversize;
    p.texture = renderer_.MakeTexture(w, h, true, true);
    if (!p.texture) {
        Log::Error(std::string("text: cannot make a text page: ") + SDL_GetError());
        return -1;
    }
    // A slot freed by a dropped oversize page is used again, so the list does not grow.
    int index = -1;
    for (int i = 0; i < int(pages_.size()); ++i)
        if (!pages_[size_t(i)].texture) index = i;
    if (index < 0) {
        pages_.push_back(p);
        index = int(pages_.size()) - 1;
    } else {
        pages_[size_t(index)] = p;
    }
    // Gives the new texture defined contents and its white block, and sets up the first shelf.
    EmptyPage(index);
    return index;
}

// Forgets the page's texts and starts its packing afresh. If the page may have been drawn from,
// flush the renderer first.
void TextCache::EmptyPage(int index) {
    Page& p = pages_[size_t(index)];
    std::erase_if(entries_, [index](const auto& kv) { return kv.second.page == index; });
    if (!p.texture) return;  // a dropped oversize page's slot
    // Clear the page so stale texels never show, and put the white block back.
    std::vector<Uint32> clear(size_t(p.width), 0u);
    // Cleared row by row, so the buffer is one row long rather than a whole page.
    for (int y = 0; y < p.height; ++y) {
        SDL_Rect row{0, y, p.width, 1};
        renderer_.UploadTexture(p.texture, row, clear.data(), p.width * 4);
    }
    Uint32 white[kWhiteBlock * kWhiteBlock];
    for (auto& px : white) px = 0xffffffffu;
    SDL_Rect block{0, 0, kWhiteBlock, kWhiteBlock};
    renderer_.UploadTexture(p.texture, block, white, kWhiteBlock * 4);
    // The first shelf begins beside the white block, at x = 4 + 1 = 5.
    p.shelfY = 0;
    p.shelfH = kWhiteBlock;
    p.cursorX = kWhiteBlock + kPadding;
}

// Packs images left to right on shelves as tall as their tallest image. On a fresh page a 100 x 20
// image lands at (5, 0), moving the cursor to 106; when a row is full the next one starts at y =
// 20 + 1 = 21.
bool TextCache::Place(int w, int h, int& page, SDL_Rect& at) {
    auto tryPage = [&](int i) -> bool {
        Page& p = pages_[size_t(i)];
        // Dropped slots keep this flag, so they are passed over here and are not counted as shared
        // pages below.
        if (p.oversize) return false;
        if (p.cursorX + w > p.width) {  // next shelf
            p.shelfY += p.shelfH + kPadding;
            p.shelfH = 0;
            p.cursorX = 0;
        }
        if (p.cursorX + w > p.width || p.shelfY + h > p.height) return false;
        at = {p.cursorX, p.shelfY, w, h};
        p.cursorX += w + kPadding;
        p.shelfH = std::max(p.shelfH, h);
        page = i;
        return true;
    };
    // The largest image let through is 2047 x 1019. On an emptied page it moves to the second
    // shelf at y = 5 and ends exactly at 1024, so one emptied page is always enough.
    if (w + kPadding > kPageWidth || h + kWhiteBlock + kPadding > kPageHeight) {
        // Too big for a shared page: a page of its own, replacing an older oversize one if needed.
        for (int i = 0; i < int(pages_.size()); ++i)
            if (pages_[size_t(i)].oversize && pages_[size_t(i)].lastUsed < frame_) {
                renderer_.Flush();
                std::erase_if(entries_, [i](const auto& kv) { return kv.second.page == i; });
                renderer_.DestroyTexture(pages_[size_t(i)].texture);
                // A null texture marks the slot as free for NewPage.
                pages_[size_t(i)].texture = nullptr;
                pages_[size_t(i)].width = 0;
            }
        int i = NewPage(w, h + kWhiteBlock + kPadding, true);
        if (i < 0) return false;
        // Sits below the white block, which this page carries too.
        at = {0, kWhiteBlock + kPadding, w, h};
        page = i;
        return true;
    }
    // Newest pages first: they are the ones with room.
    for (int i = int(pages_.size()) - 1; i >= 0; --i)
        if (tryPage(i)) return true;
    int shared = 0;
    for (auto& p : pages_) shared += p.oversize ? 0 : 1;
    if (shared < kMaxPages) {
        int i = NewPage(kPageWidth, kPageHeight, false);
        return i >= 0 && tryPage(i);
    }
    // All full: empty the page used longest ago. Gathered quads may sample it, so issue them first.
    int oldest = -1;
    for (int i = 0; i < int(pages_.size()); ++i)
        if (!pages_[size_t(i)].oversize && (oldest < 0 || pages_[size_t(i)].lastUsed < pages_[size_t(oldest)].lastUsed))
            oldest = i;
    renderer_.Flush();
    EmptyPage(oldest);
    return tryPage(oldest);
}

// Any page with a texture will do, since EmptyPage puts a white block on each. The rectangle is in
// fractions of the page and covers texels 1.5 to 2.5 of the 4-texel block. Null only if no page
// exists and none can be made.
SDL_Texture* TextCache::WhiteTexture(SDL_FRect& uvRect) {
    int page = -1;
    for (int i = 0; i < int(pages_.size()); ++i)
        if (pages_[size_t(i)].texture) {
            page = i;
            break;
        }
    if (page < 0) page = NewPage(kPageWidth, kPageHeight, false);
    if (page < 0) return nullptr;
    const Page& p = pages_[size_t(page)];
    // The centre of the white block, far from its edges so filtering reads only white.
    uvRect = {1.5f / p.width, 1.5f / p.height, 1.f / p.width, 1.f / p.height};
    return p.texture;
}

}  // namespace ff
