// One frame of a crowded room, drawn headless by the software renderer: a 40 x 30 tilemap in
// three layers, 300 sprites (some flashing, some grey) and 50 world texts. Reports the CPU time
// of Display::Render and the SDL draw calls (batches) it issued.
// FF_BENCH_SCREENSHOT=file.png writes the picture once, to look at.
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

namespace {

using namespace ff;

// A scene built once and then only drawn. The engine owns the display handed to SetService and the
// active scene, so both raw pointers are good only while this Room lives.
struct Room {
    std::unique_ptr<Engine> engine;
    Display* display = nullptr;
    Scene* scene = nullptr;

    // Bits, so that parts can be combined and tested with &. kAll is 1 + 2 + 4 = 7, and a new part
    // needs its own bit and a larger kAll.
    enum Parts { kTiles = 1, kSprites = 2, kTexts = 4, kAll = 7 };

    // The view rectangle is worked out before the sprites and texts because they are placed inside
    // it, while the tiles cover the whole map whatever the camera shows.
    Room(int outW, int outH, float orthoSize, int parts = kAll) {
        EngineConfig c;
        c.assetsDir = FF_ASSETS_DIR;
        c.headless = true;
        engine = std::make_unique<Engine>(c);
        engine->scenes().Add({"Bench", nullptr, {}});
        engine->scenes().LoadScene(0);
        scene = engine->activeScene();
        DisplayOptions o;
        o.width = outW;
        o.height = outH;
        display = &engine->SetService(std::make_unique<Display>(*engine, o));
        display->Open();

        constexpr int W = 40, H = 30;
        if (parts & kTiles) BuildTiles(W, H);
        Entity* cam = scene->CreateEntity("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({W / 2.f, H / 2.f});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = orthoSize;
        // orthoSize is half the view's height: 6 gives a view of about 21.3 x 12 units, 8 gives
        // about 28.4 x 16, both inside the 40 x 30 map. The ratio is fixed at 16:9, so an output
        // of another shape would no longer match the area the sprites are spread over.
        float viewW = orthoSize * 2 * 16.f / 9.f, viewH = orthoSize * 2;
        if (parts & kSprites) BuildSprites(W, H, viewW, viewH);
        if (parts & kTexts) BuildTexts(W, H, viewW, viewH);
        engine->Frame(1.f / 60.f);
        display->Render(*scene);  // warm: textures made, texts rasterised
    }

    void BuildTiles(int W, int H) {
        auto layer = [&](const char* name, int order) {
            Entity* e = scene->CreateEntity(name);
            auto* map = e->AddComponent<Tilemap>();
            e->AddComponent<TilemapRenderer>()->SetSortingOrder(order);
            return map;
        };
        Tilemap* floor = layer("Floor", -10);
        Tilemap* walls = layer("Walls", -9);
        Tilemap* decor = layer("Decor", -8);
        TilePtr floors[4];
        for (int i = 0; i < 4; ++i) floors[i] = Tile::Make("floor", "Sprites/Dungeon:floor_" + std::to_string(i));
        auto shadowTile = Tile::Make("shadow", "Sprites/Dungeon:floor_shadow");
        auto top = Tile::Make("top", "Sprites/Dungeon:wall_top");
        auto face = Tile::Make("face", "Sprites/Dungeon:wall_face_0");
        auto torch = Tile::Make("torch", "Sprites/Dungeon:wall_torch_0");
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // One step in x shifts the index by 3 and one step in y by 1 (mod 4), so direct
                // neighbours never share a floor tile: (0,0) takes 0, (1,0) takes 3, (0,1) takes
                // 1.
                floor->SetTile({x, y}, floors[(x * 7 + y * 13) % 4]);
                // The top border is two rows high: with H = 30, row 28 shows wall faces with a
                // torch at x = 3, 9, 15 and so on, and row 29 shows wall tops.
                bool border = x == 0 || y == 0 || x == W - 1 || y >= H - 2;
                if (border) walls->SetTile({x, y}, y == H - 2 ? (x % 6 == 3 ? torch : face) : top);
                if (y == H - 3 && !border) decor->SetTile({x, y}, shadowTile);
                // Scatters shadows over about one cell in 23, for example (1,9), where 31 + 153 =
                // 184 = 8 * 23. A cell already shadowed by the line above just gets the same tile
                // again.
                if ((x * 31 + y * 17) % 23 == 0 && !border) decor->SetTile({x, y}, shadowTile);
            }
    }

    void BuildSprites(int W, int H, float viewW, float viewH) {
        // 150 characters of two sprites each (body and shadow) in sorting groups, spread over the view.
        SpriteLibrary& sprites = engine->Service<SpriteLibrary>();
        const Sprite* frames[4];
        for (int i = 0; i < 4; ++i) frames[i] = sprites.Find("Sprites/Hero:hero_walk_" + std::to_string(i));
        const Sprite* shadow = sprites.Find("Sprites/Hero:hero_shadow");
        for (int i = 0; i < 150; ++i) {
            Entity* ch = scene->CreateEntity("Character");
            ch->AddComponent<SortingGroup>();
            // The remainders give fractions from 0 up to but not including 1, which keeps centres
            // half a unit inside the view. As 97 and 89 are different primes, a position would
            // repeat only after 97 * 89 characters, so the 150 never coincide, and each run places
            // them alike.
            ch->SetPosition({W / 2.f - viewW / 2 + 0.5f + float((i * 37) % 97) / 97.f * (viewW - 1),
                             H / 2.f - viewH / 2 + 0.5f + float((i * 53) % 89) / 89.f * (viewH - 1)});
            Entity* s = scene->CreateEntity("Shadow", ch);
            auto* sr = s->AddComponent<SpriteRenderer>();
            sr->sprite = shadow;
            // Puts the shadow behind the body, which keeps the default order, within the
            // character's sorting group.
            sr->SetSortingOrder(-1);
            Entity* gfx = scene->CreateEntity("GFX", ch);
            auto* body = gfx->AddComponent<SpriteRenderer>();
            body->sprite = frames[i % 4];
            body->flipX = i % 2 == 1;
            // Of every ten characters one flashes, one is grey and one is outlined, 15 of each in
            // all, and the other 105 keep the default material. SetMaterial comes before SetFloat,
            // since the value has to land in the material that is drawn.
            if (i % 10 == 0) {
                body->SetMaterial(Material(Material::kFlashShader));
                body->material().SetFloat("_FlashAmount", 0.6f);
            } else if (i % 10 == 5) {
                body->SetMaterial(Material(Material::kGreyShader));
            } else if (i % 10 == 7) {
                body->SetMaterial(Material(Material::kFlashShader));
                body->material().SetFloat("_Outline", 1.f);
            }
        }
    }

    void BuildTexts(int W, int H, float viewW, float viewH) {
        for (int i = 0; i < 50; ++i) {
            Entity* t = scene->CreateEntity("Damage");
            // Same scheme as for the characters, with a margin of one unit. With 50 texts, fewer
            // than either prime, no two share an x or a y.
            t->SetPosition({W / 2.f - viewW / 2 + 1 + float((i * 41) % 83) / 83.f * (viewW - 2),
                            H / 2.f - viewH / 2 + 1 + float((i * 29) % 79) / 79.f * (viewH - 2)});
            auto* text = t->AddComponent<WorldText>();
            // Ten texts mix Chinese characters with a number from 10 to 55; the rest are plain
            // numbers from 3 to 19, which recur, as "4" does for i = 1 and i = 18.
            text->text = i % 5 == 0 ? "暴击 " + std::to_string(10 + i) : std::to_string(3 + i % 17);
            text->fontSize = 0.45f;
            text->outline = 0.05f;
            text->color = i % 3 == 0 ? Color{1, 0.85f, 0.3f, 1} : Color{1, 1, 1, 1};
            text->SetSortingLayerName("Foreground");
        }
    }
};

// Building the room stays outside the timed loop, and the engine is not stepped inside it, so each
// iteration draws the same unchanged scene.
void Frame(benchmark::State& state, int w, int h, float ortho, int parts = Room::kAll) {
    Room room(w, h, ortho, parts);
    for (auto _ : state) room.display->Render(*room.scene);
    // These are the figures of the last frame alone, not sums over the iterations, so they can be
    // compared between runs of different length.
    const RenderStats& s = room.display->lastFrameStats();
    state.counters["batches"] = s.batches;
    state.counters["quads"] = s.quads;
    // Of the benchmarks below only BM_RenderFrame720p meets all three conditions, so the others do
    // not overwrite its picture.
    if (const char* shot = std::getenv("FF_BENCH_SCREENSHOT"); shot && w == 1280 && ortho == 6.f && parts == Room::kAll)
        room.display->Screenshot(shot);
}

void BM_RenderFrame720p(benchmark::State& state) { Frame(state, 1280, 720, 6.f); }
// The same 150 characters and 50 texts spread over a wider view, with more tiles in sight.
void BM_RenderFrame720pZoomedOut(benchmark::State& state) { Frame(state, 1280, 720, 8.f); }
// The same view as at 720p with a quarter of the pixels, so the gap between the two shows what
// filling pixels costs.
void BM_RenderFrame360p(benchmark::State& state) { Frame(state, 640, 360, 6.f); }
// The parts alone, to see where a frame's time goes.
void BM_TilesOnly720p(benchmark::State& state) { Frame(state, 1280, 720, 6.f, Room::kTiles); }
void BM_SpritesOnly720p(benchmark::State& state) { Frame(state, 1280, 720, 6.f, Room::kSprites); }
void BM_TextsOnly720p(benchmark::State& state) { Frame(state, 1280, 720, 6.f, Room::kTexts); }
// A 64 x 36 picture: the software rasteriser has almost nothing to fill, so this is the cost of
// culling, sorting and submitting the frame.
void BM_SubmitOnly(benchmark::State& state) { Frame(state, 64, 36, 6.f); }

}  // namespace

BENCHMARK(BM_RenderFrame720p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame720pZoomedOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame360p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TilesOnly720p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesOnly720p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextsOnly720p)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubmitOnly)->Unit(benchmark::kMillisecond);
