#pragma once
/// What the game checks before its first scene: the nine packaged data tables must exist and be
/// valid tables, and the data folder should be writable. Each fault is logged with the file and,
/// for bad JSON, the line and column; the app stops (the headless run exits non-zero) when the
/// tables are not all right, and warns the player's progress will not be kept when the folder is
/// not writable.
#include <array>
#include <string>
#include <string_view>

namespace ff {

class Engine;
class Resources;

class StartupChecks {
public:
    static constexpr std::array<std::string_view, 9> kTables = {
        "WeaponData",  "LevelData",        "SkillData",      "EnemyDialogData", "PlayerDialogData",
        "LanguageData", "BulletScreenData", "EnemySpawnData", "EnemyPickerData"};

    /// Both checks; false when the game cannot run (a packaged table is missing or broken).
    static bool Run(Engine& engine);
    /// False when any packaged table is missing, not valid JSON, or not a {"list": [...]} table.
    static bool PackagedTables(Resources& resources);
    /// False (logged, naming the folder) when a file cannot be made in `dataDir`. Probe files left
    /// behind by a game killed during its own check are removed first.
    static bool DataFolderWritable(const std::string& dataDir);
    /// Removes the ".write-check-<pid>[.tmp]" files in `dataDir` whose process no longer runs;
    /// how many went.
    static int RemoveStaleWriteChecks(const std::string& dataDir);
};

}  // namespace ff
