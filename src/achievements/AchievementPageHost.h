#pragma once
/// Opens the achievements or the awards page in a frame of its own over the game (dim, the page,
/// a close button), for as long as no menu hosts the pages.
#include <string>

namespace ff {

class Entity;
class Scene;

class AchievementPageHost {
public:
    static constexpr const char* kHost = "UI/Achievements/PageHost";
    static constexpr const char* kAchievementPage = "UI/Menu/AchievementPage";
    static constexpr const char* kAwardPage = "UI/Menu/AwardPage";

    /// The frame holding `page` (a template path), made once per scene and shown again after;
    /// null when a template does not load (logged by the loader).
    static Entity* Open(Scene& scene, const std::string& page);
};

}  // namespace ff
