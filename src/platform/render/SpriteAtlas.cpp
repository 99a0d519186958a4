/*
 * Turns an image file and its optional JSON sheet into RGBA32 pictures and the sprites cut from
 * them. Load gathers the checked frames in a local list, then hands the picture to SetImage and
 * the frames to AddFrame, in that order, because opacity is read from the new pixels. order_ owns
 * the sprites and frames_ finds the same objects by name, so pointers handed out survive a reload.
 */
#include "platform/render/SpriteAtlas.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include <SDL2/SDL_image.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"  // ParseJson

namespace ff {

namespace {

// Takes ownership of the surface: it comes back wrapped, or is freed once converted.
SurfacePtr ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return SurfacePtr(s);
    SurfacePtr out(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(s);
    return out;
}

// The source stays with its caller; SDL makes a new surface even when the format already matches.
SurfacePtr CopyOf(SDL_Surface* s) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
}

// Writes to out only when both elements are numbers, so on false the caller's default stands.
bool ReadVec2(const nlohmann::ordered_json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace

bool SpriteAtlas::Load(const std::string& pngFile, const std::string& sheetFile) {
    SurfacePtr img = ToRgba(IMG_Load(pngFile.c_str()));
    if (!img) {
        Log::Error("sprite atlas " + pngFile + ": cannot read the image (" + SDL_GetError() + ")");
        return false;
    }

    struct Frame {
        std::string name;
        TexelRect rect;
        Vec2 pivot;
        float ppu;
    };
    std::vector<Frame> frames;
    float defaultPpu = 16.f;
    std::ifstream in(sheetFile, std::ios::binary);
    bool hasSheet = bool(in);
    if (hasSheet) {
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        auto sheet = ParseJson(text.str(), error);
        if (!sheet) {
            Log::Error("sprite sheet " + sheetFile + ": " + error);
            return false;
        }
        if (!sheet->is_object() || !sheet->contains("frames") || !(*sheet)["frames"].is_object()) {
            Log::Error("sprite sheet " + sheetFile + ": expected an object with \"frames\"");
            return false;
        }
        if (auto it = sheet->find("pixelsPerUnit"); it != sheet->end()) {
            if (it->is_number() && it->get<float>() > 0)
                defaultPpu = it->get<float>();
            else
                Log::Error("sprite sheet " + sheetFile + ": \"pixelsPerUnit\" must be a positive number");
        }
        for (auto& [name, f] : (*sheet)["frames"].items()) {
            // Starts from a centred pivot and the sheet's density, so a bad optional value below
            // is logged but does not lose the frame.
            Frame fr{name, {}, {0.5f, 0.5f}, defaultPpu};
            const auto* rect = f.is_object() && f.contains("rect") ? &f["rect"] : nullptr;
            bool ok = rect && rect->is_array() && rect->size() == 4;
            // Each value within the image's range, so the sums below cannot overflow.
            if (ok)
                for (auto& v : *rect)
                    ok = ok && v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 1 << 20;
            if (ok) {
                fr.rect = {(*rect)[0].get<int>(), (*rect)[1].get<int>(), (*rect)[2].get<int>(), (*rect)[3].get<int>()};
                // In a 64 x 32 image [48, 16, 16, 16] just fits, as 48 + 16 = 64 and 16 + 16 = 32;
                // with x = 49 it is skipped.
                ok = fr.rect.w > 0 && fr.rect.h > 0 && fr.rect.x >= 0 && fr.rect.y >= 0 &&
                     fr.rect.x + fr.rect.w <= img->w && fr.rect.y + fr.rect.h <= img->h;
            }
            if (!ok) {
                Log::Error("sprite sheet " + sheetFile + ": frame \"" + name +
                           "\" needs \"rect\": [x, y, w, h] inside the image; skipped");
                continue;
            }
            if (f.contains("pivot") && !ReadVec2(f["pivot"], fr.pivot))
                Log::Error("sprite sheet " + sheetFile + ": frame \"" + name + "\" has a bad \"pivot\"; centred");
            if (f.contains("pixelsPerUnit")) {
                if (f["pixelsPerUnit"].is_number() && f["pixelsPerUnit"].get<float>() > 0)
                    fr.ppu = f["pixelsPerUnit"].get<float>();
                else
                    Log::Error("sprite sheet " + sheetFile + ": frame \"" + name + "\" has a bad \"pixelsPerUnit\"");
            }
            frames.push_back(std::move(fr));
        }
    } else {
        frames.push_back({"", {0, 0, img->w, img->h}, {0.5f, 0.5f}, defaultPpu});
    }

    SetImage(std::move(img));
    // Frames that have left the sheet are not removed; their sprites keep the old rectangle.
    for (auto& f : frames) AddFrame(f.name, f.rect, f.pivot, f.ppu);
    return true;
}

void SpriteAtlas::SetImage(SurfacePtr rgba) {
    // The pointer is released because ToRgba takes over the surface and frees it after converting.
    if (rgba && rgba->format->format != SDL_PIXELFORMAT_RGBA32) rgba = ToRgba(rgba.release());
    if (!rgba) return;
    looks_[size_t(Look::Normal)] = std::move(rgba);
    MakeLooks();
    ++version_;
    // Existing sprites are judged again, since the new pixels may be translucent or no longer
    // cover the rectangle.
    for (auto& sp : order_) sp->opaque = IsOpaque(sp->rect);
}

void SpriteAtlas::MakeLooks() {
    SDL_Surface* src = looks_[size_t(Look::Normal)].get();
    looks_[size_t(Look::Silhouette)] = CopyOf(src);
    looks_[size_t(Look::Grey)] = CopyOf(src);
    SDL_Surface* white = looks_[size_t(Look::Silhouette)].get();
    SDL_Surface* grey = looks_[size_t(Look::Grey)].get();
    if (!white || !grey) return;
    for (int y = 0; y < src->h; ++y) {
        auto* w = static_cast<Uint8*>(white->pixels) + y * white->pitch;
        auto* g = static_cast<Uint8*>(grey->pixels) + y * grey->pitch;
        for (int x = 0; x < src->w; ++x, w += 4, g += 4) {
            // RGBA32 is R, G, B, A in memory order.
            w[0] = w[1] = w[2] = 255;
            // The weights add up to 256, so the shift by 8 keeps white at 255; pure red gives 255
            // * 77 >> 8 = 76. Alpha is left alone in both copies, so the shape stays.
            auto l = Uint8((g[0] * 77 + g[1] * 150 + g[2] * 29) >> 8);
            g[0] = g[1] = g[2] = l;
        }
    }
}

// A known name keeps its Sprite object and only has its fields rewritten. Call it after SetImage:
// without an image the sprite counts as not opaque.
void SpriteAtlas::AddFrame(const std::string& name, TexelRect rect, Vec2 pivot, float pixelsPerUnit) {
    Sprite* s = nullptr;
    if (auto it = frames_.find(name); it != frames_.end()) {
        s = it->second;
    } else {
        auto made = std::make_unique<Sprite>();
        s = made.get();
        s->atlas = this;
        s->name = name;
        frames_.emplace(name, s);
        order_.push_back(std::move(made));
    }
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    s->opaque = IsOpaque(rect);
}

// Answers false for a rectangle that leaves the image, which also keeps the loop inside the pixel
// memory.
bool SpriteAtlas::IsOpaque(TexelRect r) const {
    SDL_Surface* img = image(Look::Normal);
    if (!img || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > img->w || r.y + r.h > img->h) return false;
    for (int y = r.y; y < r.y + r.h; ++y) {
        // Rows are found by pitch, which may be larger than width * 4.
        const auto* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + r.x * 4;
        for (int x = 0; x < r.w; ++x)
            if (p[x * 4 + 3] != 255) return false;
    }
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

}  // namespace ff
