/*
 * Works the open talent screen one frame at a time as a state machine, buying one level per round.
 * Survey lists the talents that can rise, Read taps each for its price, Choose picks one, and
 * Select, Upgrade, Settle and Check press the buttons and confirm the new level. Rounds repeat
 * until nothing is left to read or pick, then Close shuts the screen. A failed talent stays in
 * refused_ for the visit, so the loop does not retry it. Away resets the visit but keeps the
 * purchase list.
 */
#include "app/AutopilotTalents.h"

#include <algorithm>
#include <charconv>

#include "interface/PanelCloseButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/SkillTree.h"
#include "player/SkillTreeButton.h"

namespace ff::app {

namespace {

/// Taps in one visit before the pilot gives up on the screen (a screen it cannot read).
constexpr int kMaxTaps = 150;

bool Shows(const Entity* e) { return e && e->activeInHierarchy(); }

}  // namespace

// The position in kPriority sets the factor, 0.35 a place: talent 0 gets 1, talent 7 gets 1.35,
// talent 5 gets 1.7. An unlisted talent lands on end() and gets 1 + 0.35 * 10 = 4.5, the least
// wanted of all.
float AutopilotTalents::Weight(int talent) {
    auto at = std::find(kPriority.begin(), kPriority.end(), talent);
    return 1.f + 0.35f * float(at - kPriority.begin());
}

// With 200 coins, talent 0 at 100 costs 100 and talent 7 at 80 costs 80 * 1.35 = 108, so talent 0
// wins though it is dearer. The weight affects only the ranking; affordability uses the plain
// price. On a tie the earlier offer stays.
std::optional<AutopilotTalents::Offer> AutopilotTalents::Choose(std::span<const Offer> offers, int coins) {
    std::optional<Offer> best;
    float bestCost = 0;
    for (const Offer& o : offers) {
        if (o.price < 0 || o.price > coins) continue;
        const float cost = float(o.price) * Weight(o.talent);
        if (!best || cost < bestCost) best = o, bestCost = cost;
    }
    return best;
}

std::optional<int> AutopilotTalents::ParseNumber(std::string_view text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits with at most a leading minus: "12a", "+5", an empty text or a
    // number too large for int all give none.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Splits at the first slash, so "3/10/2" fails because "10/2" is not a number.
std::optional<std::pair<int, int>> AutopilotTalents::ParseLevel(std::string_view text) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    auto level = ParseNumber(text.substr(0, slash));
    auto most = ParseNumber(text.substr(slash + 1));
    if (!level || !most) return std::nullopt;
    return std::pair{*level, *most};
}

void AutopilotTalents::Tap(Engine& engine, Entity& e) {
    auto* rect = e.GetComponent<RectTransform>();
    Input* input = engine.FindService<Input>();
    if (!rect || !input) return;
    const Rect r = rect->screenRect();
    fingerAt_ = {r.x + r.w / 2, r.y + r.h / 2};
    input->PointerDown(kFinger, fingerAt_);
    fingerDown_ = true;
    ++taps_;
}

SkillTreeButton* AutopilotTalents::ButtonOf(SkillTree& tree, int talent) const {
    for (SkillTreeButton* b : tree.skillTreeButtons)
        if (b->skillIndex == talent && Shows(b->entity())) return b;
    return nullptr;
}

std::optional<std::pair<int, int>> AutopilotTalents::Shown(SkillTreeButton& b) const {
    // The padlock hides the level: a locked talent cannot be raised.
    if (b.lockImg && Shows(b.lockImg->entity())) return std::nullopt;
    if (!b.levelText || !Shows(b.levelText->entity())) return std::nullopt;
    return ParseLevel(b.levelText->text);
}

std::optional<int> AutopilotTalents::OwnedCoins(SkillTree& tree) const {
    if (!tree.ownedCoinText || !Shows(tree.ownedCoinText->entity())) return std::nullopt;
    return ParseNumber(tree.ownedCoinText->text);
}

void AutopilotTalents::Away(Engine& engine) {
    // Releases go out before the flags are cleared, so neither finger nor key stays held once the
    // screen is gone.
    if (fingerDown_)
        if (Input* input = engine.FindService<Input>()) input->PointerUp(kFinger, fingerAt_);
    fingerDown_ = false;
    if (escapeHeld_)
        if (Input* input = engine.FindService<Input>()) input->SetVirtualButton("Pause", false);
    escapeHeld_ = false;
    // The next opening is a new visit.
    step_ = Step::Survey;
    closeTries_ = 0;
    taps_ = 0;
    refused_.clear();
}

bool AutopilotTalents::Work(Engine& engine, SkillTree& tree) {
    Input* input = engine.FindService<Input>();
    if (!input) return false;
    if (!Shows(tree.entity())) {
        Away(engine);
        return false;
    }
    // The key went down in an earlier call; it is lifted here so that press and release fall in
    // different frames.
    if (escapeHeld_) {
        input->SetVirtualButton("Pause", false);
        escapeHeld_ = false;
        return true;
    }
    // The release uses up this call, so the step after a tap runs only once the press and the
    // release have both been sent.
    if (fingerDown_) {
        input->PointerUp(kFinger, fingerAt_);
        fingerDown_ = false;
        return true;
    }
    // Close is exempt, since its own taps raise the count further.
    if (taps_ > kMaxTaps && step_ != Step::Close) step_ = Step::Close;

    switch (step_) {
        case Step::Survey: {
            toRead_.clear();
            for (int talent : kPriority) {
                if (std::find(refused_.begin(), refused_.end(), talent) != refused_.end()) continue;
                SkillTreeButton* b = ButtonOf(tree, talent);
                auto shown = b ? Shown(*b) : std::nullopt;
                // A talent at "3/10" is queued, one at "10/10" is not. Following kPriority order
                // means equal weighted costs go to the more wanted talent.
                if (shown && shown->first < shown->second) toRead_.push_back(talent);
            }
            offers_.clear();
            readAt_ = 0;
            tappedRead_ = false;
            step_ = toRead_.empty() ? Step::Close : Step::Read;
            return true;
        }
        case Step::Read: {
            if (readAt_ >= toRead_.size()) {
                std::optional<int> coins = OwnedCoins(tree);
                std::optional<Offer> pick = coins ? Choose(offers_, *coins) : std::nullopt;
                if (!pick) {
                    step_ = Step::Close;
                } else {
                    chosen_ = *pick;
                    step_ = Step::Select;
                }
                return true;
            }
            SkillTreeButton* b = ButtonOf(tree, toRead_[readAt_]);
            if (!b) {
                ++readAt_;
                return true;
            }
            // Each talent takes three calls: tap, release, then the price below is read.
            if (!tappedRead_) {
                Tap(engine, *b->entity());
                tappedRead_ = true;
                return true;
            }
            // The detail area now shows this talent: its price, and whether it can be bought.
            Text* price = tree.coinText.get();
            Button* up = tree.upgradeButton.get();
            std::optional<int> cost = price && Shows(price->entity()) ? ParseNumber(price->text) : std::nullopt;
            if (cost && up && Shows(up->entity()) && up->IsInteractable())
                offers_.push_back({toRead_[readAt_], *cost});
            ++readAt_;
            tappedRead_ = false;
            return true;
        }
        case Step::Select: {
            SkillTreeButton* b = ButtonOf(tree, chosen_.talent);
            auto shown = b ? Shown(*b) : std::nullopt;
            if (!shown) {
                refused_.push_back(chosen_.talent);
                step_ = Step::Survey;
                return true;
            }
            levelBefore_ = shown->first;
            Tap(engine, *b->entity());
            step_ = Step::Upgrade;
            return true;
        }
        case Step::Upgrade: {
            Button* up = tree.upgradeButton.get();
            Text* price = tree.coinText.get();
            std::optional<int> cost = price ? ParseNumber(price->text) : std::nullopt;
            // The price must still equal the one the choice was based on; an unreadable price is
            // an empty optional and never equals it, so the talent is refused.
            if (!up || !Shows(up->entity()) || !up->IsInteractable() || cost != chosen_.price) {
                refused_.push_back(chosen_.talent);
                step_ = Step::Survey;
                return true;
            }
            Tap(engine, *up->entity());
            step_ = Step::Settle;
            settle_ = 2;  // the screen's coin counter follows on its next frame
            return true;
        }
        case Step::Settle:
            // After the press, one call releases the finger, two count down here, and Check runs
            // on the fourth.
            if (--settle_ <= 0) step_ = Step::Check;
            return true;
        case Step::Check: {
            SkillTreeButton* b = ButtonOf(tree, chosen_.talent);
            auto shown = b ? Shown(*b) : std::nullopt;
            // Exactly one level more proves the purchase; an unreadable level counts as a failure.
            if (shown && shown->first == levelBefore_ + 1) {
                Bought got{chosen_.talent, shown->first, chosen_.price, OwnedCoins(tree).value_or(-1)};
                bought_.push_back(got);
                engine.trace().Write("pilot_talent", {{"talent", got.talent},
                                                      {"level", got.level},
                                                      {"price", got.price},
                                                      {"coins", got.coins}});
            } else {
                refused_.push_back(chosen_.talent);  // the press bought nothing: not again this visit
            }
            step_ = Step::Survey;
            return true;
        }
        case Step::Close: {
            // The close button, as a finger; when that does not close it (no such button, or one
            // that does not take the tap), Escape, as a key.
            auto* close = tree.entity()->GetComponentInChildren<PanelCloseButton>();
            // The counter rises only when a visible close button exists: three taps, then Escape
            // from the fourth try on. With no such button Escape is pressed at once.
            if (close && Shows(close->entity()) && ++closeTries_ <= 3) {
                Tap(engine, *close->entity());
            } else {
                input->SetVirtualButton("Pause", true);
                escapeHeld_ = true;
            }
            return true;
        }
    }
    return true;
}

}  // namespace ff::app
