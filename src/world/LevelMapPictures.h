#pragma once
/// The level-map pictures of the game by resource path: "Maps/Level1_A" is assets/Maps/Level1_A.png,
/// read on first use and shared from then on. An engine service (`engine.Service<LevelMapPictures>()`);
/// it keeps every picture it read for its own lifetime. A missing or unreadable file is logged once,
/// naming the file, and answers null.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "world/LevelMapPicture.h"

namespace ff {

class LevelMapPictures : public EngineService {
public:
    explicit LevelMapPictures(Engine& engine) : engine_(engine) {}

    std::shared_ptr<const LevelMapPicture> Get(const std::string& path);
    /// Puts a picture made in code under its name (tests).
    void Add(std::shared_ptr<const LevelMapPicture> picture);

private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const LevelMapPicture>, std::less<>> pictures_;  // null: known bad
};

}  // namespace ff
