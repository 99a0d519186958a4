#pragma once
/// A coin award left by an unlocked achievement, and the list of them. Awards are only appended,
/// so `index` is also the award's position in the list.
#include <string>
#include <vector>

namespace ff {

struct MyAward {
    /// Already translated when the award was added; it stays in that language.
    std::string description;
    /// True until the award is claimed.
    bool canGet = true;
    /// Coins of a normal claim.
    int award = 0;
    int index = 0;
};

struct MyAwardList {
    std::vector<MyAward> myAwards;
};

}  // namespace ff
