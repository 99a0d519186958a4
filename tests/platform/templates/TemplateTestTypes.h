/*
 * Binds plain structs to the JSON names used in templates: RegisterTestTypes gives the registry a
 * pointer to each member, or a getter and setter, through which values are written. The Awake
 * methods then copy what they find into fields that are not registered, so no template can set
 * those by name. Defaults such as -1 differ from the values the tests expect, which keeps a wake
 * that never happened from passing as one that did.
 */
#pragma once
// Components and records the template tests register: one of every field kind, and components
// that note in Awake what they saw, so a test can tell whether fields and references were set first.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/TemplateRef.h"

namespace ff::test {

// The jump from 1 to 5 means a value cannot be mistaken for its position in the list.
enum class Mode { Calm = 0, Angry = 1, Asleep = 5 };

// Not a component but a record, used in Probe both singly and as a vector element, so nested
// reading is covered at both depths.
struct Biome {
    int weight = 0;
    std::vector<TemplateRef> rooms;
};

struct Gun : Component {
    float damage = 0;
    Ref<Entity> muzzle;
    bool awoken = false;
    bool muzzleAtAwake = false;
    void Awake() override {
        awoken = true;
        muzzleAtAwake = bool(muzzle);
    }
};

struct Probe : Component {
    bool flag = false;
    int count = 0;
    uint32_t mask = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    Mode mode = Mode::Calm;
    Vec2 offset;
    Vec2i cell;
    Color tint;
    Rect area;
    std::vector<int> numbers;
    // The braces zero the floats; without them the elements could start indeterminate.
    std::array<float, 3> triple{};
    Biome biome;
    std::vector<Biome> biomes;
    TemplateRef drop;
    Ref<Entity> self;
    Ref<Gun> gun;
    Ref<Entity> other;

    float GetRadius() const { return radius_; }
    // Counts its calls so that a test can tell a write through the setter from a direct one, and
    // one write from two.
    void SetRadius(float r) {
        radius_ = r;
        ++radiusSets;
    }
    int radiusSets = 0;

    bool awoken = false;
    float gunDamageAtAwake = -1;
    bool gunMuzzleAtAwake = false;
    int countAtAwake = -1;
    void Awake() override {
        awoken = true;
        countAtAwake = count;
        // With no gun bound, the recorded values stay at -1 and false.
        if (gun) {
            gunDamageAtAwake = gun->damage;
            gunMuzzleAtAwake = bool(gun->muzzle);
        }
    }

private:
    // Private, so the registry can reach it only through the getter and setter.
    float radius_ = 0;
};

struct Watcher : Component {
    Ref<Gun> gun;
    Ref<Entity> target;
    bool gunAwakeFirst = false;
    // An empty reference gives false, and the short circuit keeps it from being dereferenced.
    void Awake() override { gunAwakeFirst = gun && gun->awoken; }
};

struct Pickup : Component {
    std::string item;
    int quantity = 0;
    Ref<Entity> sparkle;
    Ref<Entity> owner;
    bool awoken = false;
    int quantityAtAwake = -1;
    int enables = 0;
    void Awake() override {
        awoken = true;
        quantityAtAwake = quantity;
    }
    void OnEnable() override { ++enables; }
};

/// A component nobody registers.
struct Stray : Component {};

// Mode and Biome are registered before Probe, whose fields use them. The function is inline
// because the header may be included in several source files.
inline void RegisterTestTypes(ComponentRegistry& reg) {
    reg.Enum<Mode>("Mode").Value("Calm", Mode::Calm).Value("Angry", Mode::Angry).Value("Asleep", Mode::Asleep);
    reg.Record<Biome>("Biome").Field("weight", &Biome::weight).Field("rooms", &Biome::rooms);
    reg.Add<Gun>("Gun").Field("damage", &Gun::damage).Field("muzzle", &Gun::muzzle);
    reg.Add<Probe>("Probe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("odd/count~", &Probe::count)  // a name a JSON pointer must escape
        .Field("mask", &Probe::mask)
        .Field("ratio", &Probe::ratio)
        .Field("precise", &Probe::precise)
        .Field("label", &Probe::label)
        .Field("mode", &Probe::mode)
        .Field("offset", &Probe::offset)
        .Field("cell", &Probe::cell)
        .Field("tint", &Probe::tint)
        .Field("area", &Probe::area)
        .Field("numbers", &Probe::numbers)
        .Field("triple", &Probe::triple)
        .Field("biome", &Probe::biome)
        .Field("biomes", &Probe::biomes)
        .Field("drop", &Probe::drop)
        .Field("self", &Probe::self)
        .Field("gun", &Probe::gun)
        .Field("other", &Probe::other)
        .Property("radius", &Probe::GetRadius, &Probe::SetRadius);
    reg.Add<Watcher>("Watcher").Field("gun", &Watcher::gun).Field("target", &Watcher::target);
    reg.Add<Pickup>("Pickup")
        .Field("item", &Pickup::item)
        .Field("quantity", &Pickup::quantity)
        .Field("sparkle", &Pickup::sparkle)
        .Field("owner", &Pickup::owner);
}

}  // namespace ff::test
