#pragma once
/// The pilot at the open talent-tree screen, working it as a player's finger does: by the screen
/// positions of its buttons. It taps each talent it could raise (no padlock, its "level/maximum"
/// text below the maximum) to read the price the detail area shows, buys the one it wants most
/// for its price and can pay (taps that talent, then the upgrade button), reads the new level
/// off the button and goes round again; when nothing more can be bought it taps the close
/// button. It sees only what the screen shows: padlocks, level texts, the price, whether the
/// upgrade button takes a press, and the coins owned. A screen its close button does not close
/// is closed with Escape.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {
class Engine;
class Entity;
class SkillTree;
class SkillTreeButton;
}

namespace ff::app {

class AutopilotTalents {
public:
    /// Talents from the most wanted down: health, protection, firepower, speed, potions,
    /// range, cooling, luck, ghost hand, life steal.
    static constexpr std::array<int, 10> kPriority{0, 7, 5, 6, 1, 8, 9, 3, 4, 2};
    /// The pointer the pilot's finger uses.
    static constexpr int64_t kFinger = 42;

    struct Offer {
        int talent = 0;
        int price = 0;
    };
    /// How much less the pilot wants a talent: 1 for the first of `kPriority`, more down the list.
    static float Weight(int talent);
    /// The offer to take with `coins`: the lowest price weighed by `Weight` among those it can pay.
    static std::optional<Offer> Choose(std::span<const Offer> offers, int coins);
    /// "3/10" -> {3, 10}; none for anything else.
    static std::optional<std::pair<int, int>> ParseLevel(std::string_view text);
    static std::optional<int> ParseNumber(std::string_view text);

    struct Bought {
        int talent = 0;
        int level = 0;
        int price = 0;
        int coins = 0;  // owned after the purchase, as the screen shows them
    };

    /// One frame at the open screen; true while at work, false once it is closed (or gone).
    /// Each frame does at most one finger action.
    bool Work(Engine& engine, SkillTree& tree);
    /// The screen is not open (closed by the pilot or otherwise): the finger comes off, and the
    /// next opening is a new visit.
    void Away(Engine& engine);
    /// Purchases so far, as read off the screen.
    const std::vector<Bought>& bought() const { return bought_; }

private:
    enum class Step { Survey, Read, Select, Upgrade, Settle, Check, Close };

    /// Finger down on the middle of `e` now, up on the next frame.
    void Tap(Engine& engine, Entity& e);
    SkillTreeButton* ButtonOf(SkillTree& tree, int talent) const;
    /// The level and maximum a button shows; none while locked or unreadable.
    std::optional<std::pair<int, int>> Shown(SkillTreeButton& b) const;
    std::optional<int> OwnedCoins(SkillTree& tree) const;

    Step step_ = Step::Survey;
    bool fingerDown_ = false;
    bool escapeHeld_ = false;
    Vec2 fingerAt_;
    std::vector<int> toRead_;
    size_t readAt_ = 0;
    bool tappedRead_ = false;
    std::vector<Offer> offers_;
    std::vector<int> refused_;
    Offer chosen_;
    int levelBefore_ = 0;
    int taps_ = 0;
    int closeTries_ = 0;
    int settle_ = 0;
    std::vector<Bought> bought_;
};

}  // namespace ff::app
