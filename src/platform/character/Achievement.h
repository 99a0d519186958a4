#pragma once
/// One achievement of the achievement list: its identifier, the text keys of its title and
/// description, the coins it is worth, the pictures shown while locked and once unlocked
/// ("atlas:frame" sprite names), and whether the player has unlocked it.
#include <string>

namespace ff {

struct Achievement {
    std::string AchievementID;
    std::string Title;
    std::string Description;
    int Points = 0;
    std::string LockedImage;
    std::string UnlockedImage;
    bool UnlockedStatus = false;
};

/// Raised on the engine's event bus once an achievement has been unlocked and saved.
struct AchievementUnlockedEvent {
    const Achievement* achievement = nullptr;
};

}  // namespace ff
