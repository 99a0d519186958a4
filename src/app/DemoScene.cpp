/*
 * Builds a small playable scene entirely in code: a walled tile room, three characters with
 * captions, and a touch interface laid over it. BuildDemoScene places the camera, then calls the
 * room builder, the figure helpers and the interface builder, which create their entities directly
 * in the given scene. From then on three small components do the per-frame work. The walker and
 * the on-screen buttons hold no reference to each other: they share only the button names "Fire"
 * and "Dash", which the walker asks the input service about.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

namespace {

// Floor cells run from x 0 to 14 and y 0 to 7; walls take columns -1 and 15, row -1 and rows 8 and
// 9. The wall loops, the walker's limits and the camera position follow these two values, but the
// torch columns, the figures' places and the camera size are plain numbers to adjust by hand.
constexpr int kRoomW = 15, kRoomH = 8;  // floor cells; walls go around them
constexpr const char* kDungeon = "Sprites/Dungeon";
constexpr const char* kWidgets = "UI/Widgets";

/// The hero: walks with the input's movement vector, dashes on "Dash", flashes on "Fire".
class DemoWalker : public Component {
public:
    float speed = 4.f;
    float dashSpeed = 14.f;
    float dashTime = 0.18f;

    // Looks up its neighbours once. Sprite and animator are optional, and Update checks each
    // before use; without the input it does nothing.
    void Start() override {
        sprite_ = GetComponent<SpriteRenderer>();
        animator_ = GetComponent<Animator>();
        input_ = &engine().Service<Input>();
    }
    void Update() override {
        if (!input_) return;
        float dt = time().deltaTime;
        Vec2 move = input_->movement();
        // A new dash needs the previous one to have run out. Its direction is fixed at the press,
        // so steering during the dash has no effect. With the stick at rest (length 0.1 or less)
        // it goes the way the hero faces.
        if (input_->GetButtonDown("Dash") && dashLeft_ <= 0) {
            dashDir_ = move.SqrLength() > 0.01f ? move.Normalized() : Vec2{facing_, 0};
            dashLeft_ = dashTime;
        }
        Vec2 v = move * speed;
        if (dashLeft_ > 0) {
            // The dash replaces the walking velocity instead of adding to it. The last frame
            // counts in full, so the distance is a little over 14 * 0.18 = 2.52 units: at 60
            // frames a second it takes 11 frames, about 2.57 units.
            v = dashDir_ * dashSpeed;
            dashLeft_ -= dt;
        }
        Vec2 p = entity()->position() + v * dt;
        // These limits are what stops the hero at the walls, as no collision is tested here. With
        // the present room, x stays within 0.6 to 14.4 and y within 0.4 to 7.1, even at the end of
        // a dash.
        p.x = Clamp(p.x, 0.6f, kRoomW - 0.6f);
        p.y = Clamp(p.y, 0.4f, kRoomH - 0.9f);
        entity()->SetPosition(p);
        // Facing follows the stick, not the dash. Moving straight up or down keeps the last side,
        // so the sprite does not flip on tiny sideways input.
        if (std::fabs(move.x) > 0.05f) facing_ = move.x > 0 ? 1.f : -1.f;
        if (sprite_) {
            sprite_->flipX = facing_ < 0;
            // Whoever stands lower on the screen gets the higher order and is drawn in front: y
            // 4.5 gives -45, y 2.0 gives -20. Figure uses the same formula, so keep the two alike.
            sprite_->SetSortingOrder(int(-p.y * 10));
            if (input_->GetButtonDown("Fire")) flash_ = 1.f;
            // The flash fades from 1 to 0 in a fifth of a second, starting in the frame of the
            // press itself.
            flash_ = std::max(0.f, flash_ - dt * 5.f);
            sprite_->material().SetFloat("_FlashAmount", flash_);
        }
        if (animator_) animator_->SetBool("Moving", move.SqrLength() > 0.01f || dashLeft_ > 0);
    }

private:
    SpriteRenderer* sprite_ = nullptr;
    Animator* animator_ = nullptr;
    Input* input_ = nullptr;
    Vec2 dashDir_;
    // Facing starts at 1, so a dash before any movement goes to the right.
    float dashLeft_ = 0, facing_ = 1, flash_ = 0;
};

/// Pulses its sprite's white flash, the look of a character that was just hit.
class DemoHurtFlash : public Component {
public:
    void Update() override {
        if (auto* r = GetComponent<SpriteRenderer>()) {
            // At 6 radians a second one pulse lasts about 1.05 seconds; the next line shifts the
            // sine from -1..1 into 0..1.
            float t = float(time().time) * 6.f;
            r->material().SetFloat("_FlashAmount", 0.5f + 0.5f * std::sin(t));
        }
    }
};

/// A cooldown dial over a button: full on a press, emptying over `seconds` (real time).
class DemoCooldown : public Component {
public:
    float seconds = 3.f;
    Image* dial = nullptr;
    Button* button = nullptr;

    void Start() override {
        // A press restarts the countdown only once it has run out, so repeated presses cannot
        // lengthen it.
        if (button) button->onFirstPress.AddListener([this] { if (left_ <= 0) left_ = seconds; }, this);
    }
    void Update() override {
        // Unscaled time keeps the dial running when game time is slowed or stopped. Stopping at
        // zero keeps the fill from going negative.
        left_ = std::max(0.f, left_ - time().unscaledDeltaTime);
        // `seconds` must be above zero, as it divides here. The opening 2.6 of 3 seconds shows a
        // dial about 87% full.
        if (dial) dial->fillAmount = left_ / seconds;
        if (button) button->interactable = left_ <= 0;
    }
    float left_ = 2.6f;  // the scene opens with the skill cooling down, so the dial shows
};

// ---- world ---------------------------------------------------------------------------------

std::string D(const char* frame) { return std::string(kDungeon) + ":" + frame; }

// Lays floor and walls as two tilemaps under one parent, so each can have its own sorting layer,
// then hangs the torches on the upper wall.
void BuildRoom(Scene& scene) {
    Entity* grid = scene.CreateEntity("Room");
    Entity* floorE = scene.CreateEntity("Floor", grid);
    auto* floor = floorE->AddComponent<Tilemap>();
    floorE->AddComponent<TilemapRenderer>()->SetSortingLayerName("Background");
    Entity* wallsE = scene.CreateEntity("Walls", grid);
    auto* walls = wallsE->AddComponent<Tilemap>();
    wallsE->AddComponent<TilemapRenderer>()->SetSortingLayerName("Ground");

    TilePtr floors[4] = {Tile::Make("floor_0", D("floor_0")), Tile::Make("floor_1", D("floor_1")),
                         Tile::Make("floor_2", D("floor_2")), Tile::Make("floor_3", D("floor_3"))};
    TilePtr shadow = Tile::Make("floor_shadow", D("floor_shadow"));
    TilePtr top = Tile::Make("wall_top", D("wall_top"));
    TilePtr face[2] = {Tile::Make("wall_face_0", D("wall_face_0")), Tile::Make("wall_face_1", D("wall_face_1"))};
    for (int y = 0; y < kRoomH; ++y)
        for (int x = 0; x < kRoomW; ++x) {
            // A fixed scatter of the four floor stones; the row under the wall lies in its shadow.
            unsigned h = unsigned(x * 73856093) ^ unsigned(y * 19349663);
            // The hash depends only on the cell, so the floor looks the same on every run. Two
            // bits let about one cell in four vary, and two others pick its stone, which may again
            // be the plain one. Cell (0, 0) hashes to 0 and stays floor_0; cell (1, 0) passes the
            // test and gets floor_2.
            floor->SetTile({x, y}, y == kRoomH - 1 ? shadow : floors[(h >> 3) % 4 == 3 ? (h >> 5) % 4 : 0]);
        }
    for (int x = -1; x <= kRoomW; ++x) {
        // The second face falls at x 3, 8 and 13, each just right of a torch. Adding 7 keeps the
        // remainder's operand positive at x -1.
        walls->SetTile({x, kRoomH}, face[(x + 7) % 5 == 0 ? 1 : 0]);  // the wall seen from the room
        walls->SetTile({x, kRoomH + 1}, top);
        walls->SetTile({x, -1}, top);
    }
    // Runs after the rows on purpose: it overwrites the wall faces at both ends of row 8, so the
    // side walls are unbroken from bottom to top.
    for (int y = -1; y <= kRoomH + 1; ++y) {
        walls->SetTile({-1, y}, top);
        walls->SetTile({kRoomW, y}, top);
    }

    // Torches on the wall, flickering through their clip.
    auto& anims = scene.engine().Service<AnimationLibrary>();
    AnimatorController torch;
    torch.path = "Demo/Torch";
    AnimatorController::State burn;
    burn.name = "Burn";
    burn.clip = anims.Clip("Sprites/DungeonAnimations:torch");
    torch.states.push_back(burn);
    // One controller with a single state is registered once and its pointer given to all three
    // torches.
    const AnimatorController* torchController = anims.AddController(torch.path, torch);
    auto& sprites = scene.engine().Service<SpriteLibrary>();
    for (int x : {2, 7, 12}) {
        Entity* t = scene.CreateEntity("Torch", grid);
        // The half steps centre the torch in its cell of the wall face row: column 2 gives (2.5,
        // 8.5).
        t->SetPosition({x + 0.5f, kRoomH + 0.5f});
        auto* r = t->AddComponent<SpriteRenderer>();
        r->sprite = sprites.Find(D("wall_torch_0"));
        r->SetSortingLayerName("Ground");
        r->SetSortingOrder(1);
        t->AddComponent<Animator>()->SetController(torchController);
    }
}

// Makes a character with its shadow as a child. The child's name matters, since BuildDemoScene
// finds it again by "Shadow". The material decides which effects work: the flash components need
// the flash shader.
Entity* Figure(Scene& scene, const char* name, Vec2 at, const Material& look) {
    Entity* e = scene.CreateEntity(name);
    e->SetPosition(at);
    e->SetLocalScale({1.6f, 1.6f});
    auto& sprites = scene.engine().Service<SpriteLibrary>();
    Entity* shadow = scene.CreateEntity("Shadow", e);
    // Local units are scaled with the parent: -0.34 at scale 1.6 is about 0.54 units below the
    // centre.
    shadow->SetLocalPosition({0, -0.34f});
    auto* sr = shadow->AddComponent<SpriteRenderer>();
    sr->sprite = sprites.Find("Sprites/Hero:hero_shadow");
    sr->SetSortingLayerName("Ground");
    auto* r = e->AddComponent<SpriteRenderer>();
    r->sprite = sprites.Find("Sprites/Hero:hero_idle_0");
    r->SetMaterial(look);
    r->SetSortingOrder(int(-at.y * 10));
    e->AddComponent<Animator>()->SetController("Sprites/HeroController");
    return e;
}

// The text is a child of the figure, so it follows a walking hero without any code of its own.
void Caption(Scene& scene, Entity* over, const char* text, Color c) {
    Entity* e = scene.CreateEntity("Caption", over);
    e->SetLocalPosition({0, 0.72f});
    auto* t = e->AddComponent<WorldText>();
    t->text = text;
    t->fontSize = 0.32f;
    t->color = c;
    t->outline = 0.04f;
    t->SetSortingLayerName("Foreground");
}

// ---- interface -----------------------------------------------------------------------------

RectTransform* Rt(Scene& scene, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Entity* e = scene.CreateEntity(name, parent);
    auto* rt = e->AddComponent<RectTransform>();
    rt->Place(anchor, pos, size);
    return rt;
}

Image* Img(Scene& scene, const char* name, Entity* parent, Vec2 anchor, Vec2 pos, Vec2 size, const char* frame) {
    auto* img = Rt(scene, name, parent, anchor, pos, size)->entity()->AddComponent<Image>();
    // A null frame leaves the image without a sprite, as the joystick's touch zone wants.
    if (frame) img->sprite = scene.engine().Service<SpriteLibrary>().Find(std::string(kWidgets) + ":" + frame);
    return img;
}

Text* Label(Scene& scene, Entity* parent, const char* text, int size, Color c, TextAnchor align) {
    Entity* e = scene.CreateEntity("Label", parent);
    // The label fills its parent, so the parent's size sets the text box. Callers that need a
    // smaller box make a sized entity first.
    e->AddComponent<RectTransform>()->Stretch();
    auto* t = e->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    t->outline = 2;
    t->outlineColor = Color::Rgba8(20, 14, 18);
    return t;
}

Button* RoundButton(Scene& scene, Entity* parent, const char* name, Vec2 pos, float size, const char* face,
                    const char* icon, const char* input, const char* caption) {
    Image* img = Img(scene, name, parent, {1, 1}, pos, {size, size}, face);
    auto* b = img->entity()->AddComponent<Button>();
    // For fire and dash this must match the name DemoWalker asks the input for, letter for letter.
    b->inputButton = input;
    b->pressedColor = Color{0.7f, 0.7f, 0.7f, 1.f};
    Image* ic = Img(scene, "Icon", img->entity(), {0.5f, 0.5f}, {0, 0}, {size * 0.45f, size * 0.45f}, icon);
    // The icon lies over the button, so it must not take the touch meant for it.
    ic->raycastTarget = false;
    Entity* cap = Rt(scene, "Caption", img->entity(), {0.5f, 1.f}, {0, 0}, {size + 40, 30})->entity();
    // Anchored to the button's lower edge with the pivot at its own top, the caption hangs below
    // the button.
    cap->GetComponent<RectTransform>()->pivot = {0.5f, 0.f};
    Label(scene, cap, caption, 18, Color::Rgba8(250, 236, 200), TextAnchor::UpperCenter);
    return b;
}

void BuildInterface(Scene& scene) {
    Entity* ce = scene.CreateEntity("Canvas");
    ce->AddComponent<RectTransform>();
    ce->AddComponent<Canvas>();

    // Title, Chinese over English, on a sliced panel.
    Image* title = Img(scene, "Title", ce, {0, 0}, {24, 20}, {440, 112}, "panel");
    title->type = Image::Type::Sliced;
    title->sliceBorder = 8;
    title->slicePixelScale = 3;
    title->raycastTarget = false;
    Entity* t1 = Rt(scene, "Name", title->entity(), {0, 0}, {22, 12}, {400, 50})->entity();
    Label(scene, t1, "四层地牢  Four Floors", 36, Color::Rgba8(240, 200, 110), TextAnchor::UpperLeft)->bold = true;
    Entity* t2 = Rt(scene, "Hint", title->entity(), {0, 0}, {22, 62}, {400, 40})->entity();
    Label(scene, t2, "摇杆或 WASD 移动 · Move with the stick or WASD", 18, Color::Rgba8(230, 224, 214),
          TextAnchor::UpperLeft);

    // Coins, top right.
    Image* coins = Img(scene, "Coins", ce, {1, 0}, {-24, 20}, {210, 56}, "panel");
    coins->type = Image::Type::Sliced;
    coins->sliceBorder = 8;
    coins->slicePixelScale = 3;
    coins->raycastTarget = false;
    Label(scene, coins->entity(), "金币 Coins  128", 24, Color::Rgba8(255, 214, 90), TextAnchor::MiddleCenter);

    // The floating joystick: its zone is the lower left of the screen, invisible.
    Image* zone = Img(scene, "Joystick", ce, {0, 1}, {0, 0}, {560, 460}, nullptr);
    // Clear colour hides the zone, yet it stays a touch target, unlike the base and knob, which
    // are switched off so that touches reach it.
    zone->color = Color::Clear();
    auto* stick = zone->entity()->AddComponent<OnScreenJoystick>();
    stick->mode = OnScreenJoystick::Mode::Floating;
    stick->radius = 70;
    stick->deadZone = 0.15f;
    stick->idleAlpha = 0.75f;
    Image* base = Img(scene, "Base", zone->entity(), {0, 1}, {70, -60}, {190, 190}, "joystick_base");
    base->raycastTarget = false;
    Image* knob = Img(scene, "Knob", base->entity(), {0.5f, 0.5f}, {0, 0}, {92, 92}, "joystick_knob");
    knob->raycastTarget = false;
    stick->background = base->GetComponent<RectTransform>();
    // The knob is a child of the base, so it goes along when the base moves.
    stick->knob = knob->GetComponent<RectTransform>();
    Entity* hint = Rt(scene, "StickHint", base->entity(), {0.5f, 0}, {0, -8}, {260, 28})->entity();
    // The opposite of the button captions: the pivot at its own bottom puts this hint above the
    // base.
    hint->GetComponent<RectTransform>()->pivot = {0.5f, 1.f};
    Label(scene, hint, "移动 Move", 18, Color::Rgba8(250, 236, 200), TextAnchor::LowerCenter);

    // Three buttons, bottom right: fire, dash, and a skill with its cooldown dial.
    RoundButton(scene, ce, "Fire", {-60, -70}, 150, "button_red", "icon_fire", "Fire", "开火 Fire");
    RoundButton(scene, ce, "Dash", {-240, -50}, 112, "button_blue", "icon_dash", "Dash", "冲刺 Dash");
    Button* skill = RoundButton(scene, ce, "Skill", {-90, -250}, 112, "button_purple", "icon_skill", "Skill", "技能 Skill");
    Image* dial = Img(scene, "Cooldown", skill->entity(), {0.5f, 0.5f}, {0, 0}, {112, 112}, "dial");
    dial->color = Color{0.05f, 0.03f, 0.08f, 0.62f};
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = int(Image::Origin360::Top);
    dial->raycastTarget = false;
    auto* cd = skill->entity()->AddComponent<DemoCooldown>();
    // Both fields must be set before the component's Start, which adds the press listener once and
    // skips it if there is no button.
    cd->dial = dial;
    cd->button = skill;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    Entity* cam = scene.CreateEntity("Main Camera");
    cam->SetTag("MainCamera");
    // The centre is (7.5, 4.6). Taking the size of 5.6 as half the view's height, the view spans y
    // -1 to 10.2, which holds the lower wall row and both upper ones.
    cam->SetPosition({kRoomW * 0.5f, kRoomH * 0.5f + 0.6f});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5.6f;
    camera->backgroundColor = Color::Rgba8(20, 14, 18);

    BuildRoom(scene);

    Entity* hero = Figure(scene, "Hero", {3.5f, 4.5f}, Material(Material::kFlashShader));
    hero->SetTag("Player");
    hero->AddComponent<DemoWalker>();
    Caption(scene, hero, "勇者 Hero", Color::Rgba8(250, 236, 200));

    Entity* hurt = Figure(scene, "Hurt", {10.5f, 5.2f}, Material(Material::kFlashShader));
    hurt->GetComponent<SpriteRenderer>()->color = Color::Rgba8(255, 190, 180);
    hurt->AddComponent<DemoHurtFlash>();
    Caption(scene, hurt, "受伤 Hurt", Color::Rgba8(255, 170, 150));

    Entity* fallen = Figure(scene, "Fallen", {12.6f, 2.0f}, Material(Material::kGreyShader));
    fallen->GetComponent<Animator>()->SetEnabled(false);  // the dead lie still
    // Turning the body swings its children round with it, so the shadow and caption are put right
    // afterwards, in world positions.
    fallen->SetLocalRotation(90.f);
    Entity* fallenShadow = fallen->Find("Shadow");
    fallenShadow->SetRotation(0.f);  // the body lies down; its shadow stays on the floor
    fallenShadow->SetPosition(fallen->position() + Vec2{0.1f, -0.42f});
    Caption(scene, fallen, "倒下 Fallen", Color::Rgba8(190, 190, 190));
    // Found by name, so Caption must have run first. The opposite turn sets the text upright
    // again, and the world position puts it one unit above the body.
    Entity* fallenCaption = fallen->Find("Caption");
    fallenCaption->SetLocalRotation(-90.f);
    fallenCaption->SetPosition(fallen->position() + Vec2{0, 1.0f});

    BuildInterface(scene);
}

}  // namespace ff
