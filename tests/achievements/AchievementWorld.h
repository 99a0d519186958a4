#pragma once
// A headless game engine for achievements and awards: every game component, a display (so the
// interface lays out), the player data bound, the game's hooks wired, the managers of the game
// scene that achievements need (texts, tracker, awards, rules, game manager, a fake ads gateway)
// and the canvas with the reward box, the banner and the message banner. Its data folder
// outlives the engine: `Restart` is a new process as far as the saves can tell.
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "achievements/AchievementManager.h"
#include "achievements/AwardDataManager.h"
#include "achievements/MyAchievementRules.h"
#include "achievements/RewardMessageBox.h"
#include "achievements/游戏管理器.h"
#include "combat/CombatScene.h"
#include "foundation/LanguageDataManager.h"
#include "game/GameHooks.h"
#include "interface/MessageBoxUp.h"
#include "interface/消息框多按钮.h"
#include "platform/character/AchievementBanner.h"
#include "platform/character/AchievementList.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/persistence/SaveLoadManager.h"
#include "platform/persistence/TempFolder.h"
#include "platform/ui/Text.h"

namespace ff::test {

class AchievementWorld {
public:
    using Json = nlohmann::ordered_json;

    explicit AchievementWorld(std::string dataDir = {}, std::string language = "en") : language_(std::move(language)) {
        // Folders are made only when needed: a crash test's child process never cleans up.
        if (dataDir.empty()) dataDir = ownData_.emplace().str();
        dataDir_ = std::move(dataDir);
        Start();
    }
    ~AchievementWorld() { t_.reset(); }

    void Start() {
        EngineConfig c = CombatScene::Game();
        c.dataDir = dataDir_;
        t_ = std::make_unique<CombatScene>(c);
        engine().Service<DeviceLanguage>().SetOverride(language_);
        WireGameHooks();
        PlayerDataUtility::当前游戏难度 = 游戏难度::简单;
        AddManagers();
    }
    /// The game scene loaded again in the same process: new managers, the same engine.
    void ReloadScene() {
        engine().scenes().LoadScene(0);
        Step();
        scene().System<PhysicsWorld>();
        AddManagers();
    }
    void AddManagers() {
        Entity* m = scene().CreateEntity("Managers");
        m->AddComponent<LanguageDataManager>();
        tracker = m->AddComponent<AchievementManager>();
        game = m->AddComponent<游戏管理器>();
        awards = m->AddComponent<AwardDataManager>();
        m->AddComponent<MyAchievementRules>();
        ads = m->AddComponent<FakeAds>();
        ads->available = false;
        templates().Instantiate("UI/Interface/Canvas", nullptr);
        canvas = templates().Instantiate("UI/Achievements/AchievementCanvas", nullptr);
        box = RewardMessageBox::Instance.get();
        banner = canvas ? canvas->GetComponentInChildren<AchievementBanner>(true) : nullptr;
        Step();
    }
    void Restart() {
        t_.reset();
        Start();
    }

    CombatScene& t() { return *t_; }
    Engine& engine() { return t_->engine(); }
    Scene& scene() { return t_->scene(); }
    Templates& templates() { return t_->templates(); }
    void Step(int frames = 1) { t_->Step(frames); }
    AchievementList& list() { return engine().Service<AchievementList>(); }
    const std::string& dataDir() const { return dataDir_; }

    bool Unlocked(const std::string& id) {
        const Achievement* a = list().Find(id);
        return a && a->UnlockedStatus;
    }
    int PointsOf(const std::string& id) {
        const Achievement* a = list().Find(id);
        return a ? a->Points : -1;
    }
    std::string AwardsPath() const { return SaveLoadManager(dataDir_).FilePath(AwardDataManager::kSaveFile); }
    void WriteAwards(const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(AwardsPath()).parent_path());
        std::ofstream(AwardsPath(), std::ios::trunc) << text;
    }
    Json ReadAwards() const {
        std::ifstream in(AwardsPath());
        return Json::parse(in);
    }
    /// The line the message banner shows or has waiting last.
    std::string LastMessage() const {
        MessageBoxUp* up = MessageBoxUp::Instance.get();
        if (!up) return {};
        if (!up->待显示消息.empty()) return up->待显示消息.back();
        return up->messageText ? up->messageText->text : std::string();
    }

    AchievementManager* tracker = nullptr;
    游戏管理器* game = nullptr;
    AwardDataManager* awards = nullptr;
    FakeAds* ads = nullptr;
    Entity* canvas = nullptr;
    RewardMessageBox* box = nullptr;
    AchievementBanner* banner = nullptr;

private:
    std::optional<TempFolder> ownData_;
    std::string dataDir_;
    std::string language_;
    std::unique_ptr<CombatScene> t_;
};

}  // namespace ff::test
