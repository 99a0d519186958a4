#include "world/EnemyManager.h"

#include "foundation/GameDifficulty.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/templates/Templates.h"

namespace ff {

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

}  // namespace

void EnemyManager::Awake() {
    Instance = this;
    enemySpawnDatas = EnemySpawnDataList::Read(engine());
}

void EnemyManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

std::optional<std::vector<RoomEnimies>> EnemyManager::GetRoomEnimies(RoomTemplateType kind, int level) {
    Templates& templates = engine().Service<Templates>();
    std::vector<RoomEnimies> list;
    auto entry = [&](const std::string& name, int count) {
        RoomEnimies e;
        e.enemyBlueprint = TemplateRef(enemyFolder + name, &templates);
        e.generateCount = count;
        return e;
    };
    const 游戏难度 difficulty = PlayerDataUtility::当前游戏难度;

    if (level < 4) {
        const std::string prefix = "M_" + std::to_string(level) + "_";
        int n = 0;
        switch (kind) {
            case RoomTemplateType::Spawn: return list;
            case RoomTemplateType::Portal: {
                n = difficulty == 游戏难度::简单 ? 4 : difficulty == 游戏难度::普通 ? 5 : difficulty == 游戏难度::困难 ? 9 : 0;
                RoomEnimies boss = entry(prefix + "6_Boss", 1);
                if (!boss.enemyBlueprint.Get()) Log::Print(boss.enemyBlueprint.path());
                list.push_back(std::move(boss));
                break;
            }
            case RoomTemplateType::Normal:
                switch (difficulty) {
                    case 游戏难度::简单: n = Random::Range(5, 7); break;
                    case 游戏难度::普通: n = Random::Range(6, 9); break;
                    case 游戏难度::困难: n = Random::Range(9, 12); break;
                    default: return list;
                }
                break;
        }
        for (int i = 0; i < n; ++i) list.push_back(entry(prefix + std::to_string(Random::Range(1, 6)), 1));
        return list;
    }

    std::vector<const EnemySpawnData*> rows;
    for (const EnemySpawnData& r : enemySpawnDatas)
        if (r.roomTemplateType == int(kind) && r.level == level) rows.push_back(&r);
    if (rows.empty()) return std::nullopt;
    const EnemySpawnData& row = *rows[size_t(Random::Range(0, int(rows.size())))];
    if (row.enemySpawnString.empty()) return std::nullopt;
    for (const std::string& part : Split(row.enemySpawnString, ',')) {
        auto fields = Split(part, ':');
        RoomEnimies e = entry(fields[0], 0);
        if (!e.enemyBlueprint.Get()) {
            Log::Error("EnemyManager: no enemy template \"" + e.enemyBlueprint.path() + "\" (spawn string \"" +
                       row.enemySpawnString + "\"); the room gets no enemies");
            return std::nullopt;
        }
        int count = 0;
        if (fields.size() > 1) {
            try {
                count = std::stoi(fields[1]);
            } catch (...) {
                Log::Error("EnemyManager: spawn entry \"" + part + "\" has no count; 0 placed");
            }
        }
        if (PlayerDataUtility::当前地狱模式() && fields[0].find("Boss") == std::string::npos) count *= Random::Range(1, 3);
        e.generateCount = count;
        list.push_back(std::move(e));
    }
    return list;
}

}  // namespace ff
