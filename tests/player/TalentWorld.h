#pragma once
// A headless game engine for the talents: the fight scene's helpers (every game component, a
// display, the physics world, the player data bound) on a data folder of its own that outlives
// the engine, so a test can stop the engine and start it again on the same saves. Each start
// adds the language table and the talent manager; `Restart` is a new process as far as the
// saves can tell.
#include <fstream>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/CombatScene.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/persistence/SaveLoadManager.h"
#include "platform/persistence/TempFolder.h"
#include "player/MyCharacterSkillData.h"
#include "player/SkillDataManager.h"

namespace ff::test {

class TalentWorld {
public:
    using Json = nlohmann::ordered_json;

    /// On a data folder of its own, or on `dataDir`; with the packaged talent table, or with
    /// `skillTable` (the rows of a table file) over a copy of the game's assets.
    explicit TalentWorld(std::string dataDir = {}, std::optional<Json> skillTable = std::nullopt) {
        // Folders are made only when needed: a crash test's child process never cleans up.
        if (dataDir.empty()) dataDir = ownData_.emplace().str();
        dataDir_ = std::move(dataDir);
        if (skillTable) {
            const TempFolder& assets = ownAssets_.emplace();
            namespace fs = std::filesystem;
            const fs::path game = FF_ASSETS_DIR;
            for (const auto& entry : fs::directory_iterator(game))
                if (entry.path().filename() != "Json") fs::create_symlink(entry.path(), assets.path() / entry.path().filename());
            fs::create_directories(assets.path() / "Json");
            for (const auto& entry : fs::directory_iterator(game / "Json"))
                if (entry.path().filename() != "SkillData.json")
                    fs::create_symlink(entry.path(), assets.path() / "Json" / entry.path().filename());
            std::ofstream(assets / "Json/SkillData.json") << Json{{"list", *skillTable}}.dump();
            assetsDir_ = assets.str();
        }
        Start();
    }
    ~TalentWorld() { t_.reset(); }

    void Start() {
        EngineConfig c = CombatScene::Game();
        c.dataDir = dataDir_;
        if (!assetsDir_.empty()) c.assetsDir = assetsDir_;
        t_ = std::make_unique<CombatScene>(c);
        managers_ = t_->scene().CreateEntity("Talents");
        managers_->AddComponent<LanguageDataManager>();
        talents = managers_->AddComponent<SkillDataManager>();
    }
    void Restart() {
        t_.reset();
        Start();
    }

    CombatScene& t() { return *t_; }
    Scene& scene() { return t_->scene(); }
    void Step(int frames = 1) { t_->Step(frames); }

    /// Sets a talent's stored level in the running manager (not saved).
    void Level(int index, int level) { talents->GetSkillSaveData(index).skillLevel = level; }

    std::string SavePath() const { return SaveLoadManager(dataDir_).FilePath(SkillDataManager::kSaveFile); }
    /// Replaces the talent file with `text`, as a player or a broken disk might.
    void WriteSave(const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(SavePath()).parent_path());
        std::ofstream(SavePath(), std::ios::trunc) << text;
    }
    Json ReadSave() const {
        std::ifstream in(SavePath());
        std::stringstream s;
        s << in.rdbuf();
        return Json::parse(s.str());
    }
    std::string Lang(const char* key) { return LanguageDataManager::Instance->GetContent(key); }

    const std::string& dataDir() const { return dataDir_; }
    SkillDataManager* talents = nullptr;

private:
    std::optional<TempFolder> ownData_;
    std::optional<TempFolder> ownAssets_;
    std::string dataDir_;
    std::string assetsDir_;
    std::unique_ptr<CombatScene> t_;
    Entity* managers_ = nullptr;
};

}  // namespace ff::test
