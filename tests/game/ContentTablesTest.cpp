// Consistency of the packaged data tables (assets/Json): each table in its one file format, every
// text the game looks up translated into all three languages, every drop naming a known item,
// every weapon anyone names present in the weapon table, every enemy with lines and drops, talent
// prices for every level. Reads the files directly, independent of the code that loads them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/ReadFile.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// FF_ASSETS_DIR has to be defined by the build as the path of the assets folder. Load reads from
// its Json subfolder, AllEnemies from its Enemy subfolder, and the weapon scan covers the rest.
const fs::path kAssets{FF_ASSETS_DIR};
// The sources are expected in src beside the assets folder. If that folder is not there,
// FilesUnder yields nothing and the source scans add no names to check, without a failure of their
// own. Defined after kAssets because it is built from it during static initialization.
const fs::path kSourceRoot = kAssets / "..";

// Keeps empty parts, so stray separators stay visible to the callers: "a,,b" gives "a", "", "b",
// and an empty string gives one empty part, not zero parts.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Accepts plain ASCII digits only, so "-1", "+5" and " 5" give nothing. The limit of nine digits
// keeps the largest value, 999999999, inside a 32-bit int, which means std::stoi cannot throw
// here.
std::optional<int> ParseCount(const std::string& s) {
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(s);
}

// ---------------------------------------------------------------------------------------------
// Loading

enum class Kind { Int, Float, Text };
// One column of a table. Kind::Int accepts only whole-number JSON values, while Kind::Float also
// accepts a number written without a fraction.
struct Field {
    std::string key;
    Kind kind;
};
// The name is also the file's stem under assets/Json. The order of the fields matters, because
// EveryTableHasItsFormat compares the whole key sequence of each row with it.
struct TableFormat {
    std::string name;
    std::vector<Field> fields;
};

// The expected shape of each table. A column added, renamed or moved in a data file must be
// changed here at the same position, or every row of that table fails. Columns that pack several
// values into one string, such as consumeCoin with its prices joined by "-", are Text.
const std::vector<TableFormat>& Formats() {
    static const std::vector<TableFormat> formats = {
        {"WeaponData",
         {{"武器ID", Kind::Text}, {"武器名", Kind::Text}, {"品质", Kind::Text}, {"弹匣", Kind::Int}, {"价格", Kind::Int}}},
        {"LevelData", {{"level", Kind::Int}, {"biomeType", Kind::Int}}},
        {"SkillData",
         {{"index", Kind::Int}, {"skillName", Kind::Text}, {"description", Kind::Text},
          {"unlockSkillIndex", Kind::Int}, {"effectNumber", Kind::Int}, {"level", Kind::Int},
          {"consumeCoin", Kind::Text}}},
        {"EnemyDialogData",
         {{"Index", Kind::Int}, {"EnemyID", Kind::Text}, {"BeforeAttack", Kind::Text}, {"Attack", Kind::Text},
          {"Hurt", Kind::Text}, {"HardHurt", Kind::Text}, {"Die", Kind::Text}, {"KillPlayer", Kind::Text}}},
        {"PlayerDialogData",
         {{"Index", Kind::Int}, {"Level", Kind::Int}, {"RoomIndex", Kind::Int}, {"EnterDialog", Kind::Text},
          {"ClearDialog", Kind::Text}}},
        {"LanguageData",
         {{"Index", Kind::Int}, {"Simple", Kind::Text}, {"Chinese", Kind::Text}, {"English", Kind::Text},
          {"cn_tw", Kind::Text}}},
        {"BulletScreenData",
         {{"Index", Kind::Int}, {"Description", Kind::Text}, {"Content", Kind::Text}, {"Time1", Kind::Float},
          {"Interval1", Kind::Float}, {"Time2", Kind::Float}, {"Interval2", Kind::Float}, {"Time3", Kind::Float},
          {"Interval3", Kind::Float}}},
        {"EnemySpawnData", {{"roomTemplateType", Kind::Int}, {"level", Kind::Int}, {"enemySpawnString", Kind::Text}}},
        {"EnemyPickerData", {{"enemyID", Kind::Text}, {"itemList", Kind::Text}}},
    };
    return formats;
}

// When error is set, rows is still an empty array, so code that loops over the rows of a broken
// table simply does nothing.
struct Loaded {
    Json rows = Json::array();
    std::string error;  // empty when the file parsed into a wrapper with a list
};

// Parses each file once per process and remembers failures as well as successes. The returned
// reference, and pointers to rows taken from it, stay valid while other tables load, because
// std::map does not move its elements on insertion. Tests that keep const Json* depend on this.
const Loaded& Load(const std::string& table) {
    static std::map<std::string, Loaded> cache;
    if (auto it = cache.find(table); it != cache.end()) return it->second;
    Loaded loaded;
    const fs::path file = kAssets / "Json" / (table + ".json");
    if (!fs::exists(file)) {
        loaded.error = file.string() + ": missing";
    } else {
        try {
            Json doc = Json::parse(ff::test::ReadFile(file));
            // The checks run left to right: the size and the key are looked at only once the
            // document is known to be an object, and doc["list"] is read only when it exists,
            // since operator[] on a non-const object would insert a missing key.
            if (!doc.is_object() || doc.size() != 1 || !doc.contains("list") || !doc["list"].is_array())
                loaded.error = file.string() + ": not an object holding only the array \"list\"";
            else
                loaded.rows = doc["list"];
        } catch (const Json::parse_error& e) {
            // A syntax error becomes text in the cached result instead of ending the test by an
            // exception, so each test that asks through Rows reports the same message.
            loaded.error = file.string() + ": " + e.what();
        }
    }
    return cache.emplace(table, std::move(loaded)).first->second;
}

// The rows of a table; a table that does not load fails the calling test with its file and error.
const Json& Rows(const std::string& table) {
    // Load stays silent about a broken table, so helpers that call it directly, such as WeaponIds
    // or Translations, just return empty results. Use Rows in a test that should fail by itself
    // when the table cannot be read.
    const Loaded& loaded = Load(table);
    if (!loaded.error.empty()) ADD_FAILURE() << loaded.error;
    return loaded.rows;
}

// A missing key and a value of another type both read as an empty string. Callers cannot tell
// these from a text that is really empty; EveryTableHasItsFormat is what reports the difference.
std::string Text(const Json& row, const std::string& key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing key, a text or a number with a fraction all read as 0, which is also a legal value in
// some columns, such as biomeType. The type check in EveryTableHasItsFormat covers that gap.
int Int(const Json& row, const std::string& key) {
    auto it = row.find(key);
    return it != row.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Takes whole numbers too, in line with Kind::Float: both 2 and 2.5 are accepted, anything else
// reads as 0.
double Float(const Json& row, const std::string& key) {
    auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

// ---------------------------------------------------------------------------------------------
// The roster

const std::vector<std::string> kDifficulties = {"简单", "普通", "地狱"};
// The order is the ranking: QualityRank returns the position in this list, 0 to 5, and the price,
// magazine and floor comparisons rest on it.
const std::vector<std::string> kQualities = {"白色", "绿色", "蓝色", "紫色", "橙色", "红色"};
// These must have the lowest quality rank and a magazine of at least 9999;
// WeaponStrengthRisesWithQualityAndFloor checks both.
const std::vector<std::string> kStarterWeapons = {"M_1_1_W", "M_1_2_W", "M_1_3_W"};
// Items that are not weapons; weapons are the rows of the weapon table.
const std::set<std::string> kOtherItems = {"Coin", "Potion", "PotionBig", "Shoe01", "Shield01", "TimeNecklace"};
const std::set<std::string> kArmour = {"Shoe01", "Shield01", "TimeNecklace"};
// Faces every speech bubble carries: 0 calm, 1 pleased, 2 angry, 3 hurt.
constexpr int kFaceCount = 4;

// Ordinary(2, 3) gives "M_2_3". The same string plus "_W" is the id of the weapon that enemy has
// to drop.
std::string Ordinary(int level, int k) { return "M_" + std::to_string(level) + "_" + std::to_string(k); }
// Boss(2) gives "M_2_6_Boss", while the matching boss weapon is "M_2_6_W_1", so the weapon id
// cannot be made by appending to the enemy name as it is for ordinary enemies.
std::string Boss(int level) { return "M_" + std::to_string(level) + "_6_Boss"; }

struct SpawnEntry {
    std::string name;
    int count = 0;
};

// Reads "name:count" entries joined by commas. A bad entry adds an error and is left out, and the
// good ones around it are kept: "M_1_1:3,M_1_2:0" yields M_1_1 with 3 and one error.
std::vector<SpawnEntry> ParseSpawn(const std::string& s, std::vector<std::string>& errors) {
    std::vector<SpawnEntry> out;
    // An empty string means no enemies. Without this return, Split would hand back one empty entry
    // and it would be reported as malformed.
    if (s.empty()) return out;
    for (const std::string& entry : Split(s, ',')) {
        auto f = Split(entry, ':');
        // f[1] exists only when there are exactly two parts, so the size is tested before it is
        // read.
        std::optional<int> count = f.size() == 2 ? ParseCount(f[1]) : std::nullopt;
        if (f.size() != 2 || f[0].empty() || !count || *count < 1)
            errors.push_back("spawn entry \"" + entry + "\" is not name:count");
        else
            out.push_back({f[0], *count});
    }
    return out;
}

// Floors 1-3 are drawn from the fixed roster; the final floor's enemies are those its spawn rows
// name; every enemy template in the resources is an enemy too.
std::set<std::string> AllEnemies() {
    std::set<std::string> enemies;
    for (int level = 1; level <= 3; ++level) {
        for (int k = 1; k <= 5; ++k) enemies.insert(Ordinary(level, k));
        enemies.insert(Boss(level));
    }
    // Syntax errors are dropped here because this function only collects names;
    // FinalFloorRoomsSpawnOneBossEach parses the same strings and reports them.
    std::vector<std::string> ignored;
    for (const Json& row : Load("EnemySpawnData").rows)
        for (const SpawnEntry& e : ParseSpawn(Text(row, "enemySpawnString"), ignored)) enemies.insert(e.name);
    // The file name without ".json" is taken as the enemy's name. Adding a template here therefore
    // also demands a dialogue row, a drop row and a dropped weapon for that name.
    const fs::path dir = kAssets / "Enemy";
    if (fs::is_directory(dir))
        for (const auto& f : fs::directory_iterator(dir))
            if (f.path().extension() == ".json") enemies.insert(f.path().stem().string());
    return enemies;
}

// For an item from a group, count is already the entry's multiplier times the option's own count.
// Chances and weights are checked by ParseDrops but not kept.
struct Drop {
    std::string item;
    int count = 0;
};

// The drop-string syntax: entries "item:count:chance" or "(option\option...):multiplier:chance",
// an option being "item;count;weight", an item one id or several joined by "|".
std::vector<Drop> ParseDrops(const std::string& list, std::vector<std::string>& errors) {
    // Every well-formed option of a group is listed, not one chosen by weight, so tests see
    // everything that could drop. For example "(Coin;2;3\Potion;1;1):2:50" yields Coin with 4 and
    // Potion with 2. Commas and colons are split first, which is why the fields inside a group are
    // separated by semicolons.
    std::vector<Drop> drops;
    // Each id joined by "|" becomes a drop of its own with the full count: "A|B" with count 2
    // gives A with 2 and B with 2.
    auto addItems = [&](const std::string& items, int count, const std::string& entry) {
        for (const std::string& id : Split(items, '|')) {
            if (id.empty()) errors.push_back("empty item in \"" + entry + "\"");
            else drops.push_back({id, count});
        }
    };
    for (const std::string& entry : Split(list, ',')) {
        auto f = Split(entry, ':');
        if (f.size() != 3) {
            errors.push_back("\"" + entry + "\" does not have three fields");
            continue;
        }
        auto chance = ParseCount(f[2]);
        auto count = ParseCount(f[1]);
        if (!chance || *chance < 1) errors.push_back("\"" + entry + "\": chance is not a whole number of 1 or more");
        if (!count || *count < 1) errors.push_back("\"" + entry + "\": count is not a whole number of 1 or more");
        // Only an unreadable count stops the entry, since there is nothing to multiply with. After
        // a bad chance or a count of 0 the error is already noted, and parsing goes on so that the
        // item names are still checked.
        if (!count) continue;
        // An opening bracket anywhere decides for the group form. Without one, any other group
        // character is an error, yet the items are still added, so an unknown name in them is
        // reported too.
        if (!Contains(f[0], "(")) {
            if (Contains(f[0], ")") || Contains(f[0], ";") || Contains(f[0], "\\"))
                errors.push_back("\"" + entry + "\": stray group syntax");
            addItems(f[0], *count, entry);
            continue;
        }
        const std::string& group = f[0];
        // Exactly one bracket of each kind, at the two ends, rules out nested and neighbouring
        // groups. The size test comes first so that a lone "(" never reaches the substr below,
        // which takes two characters off the length.
        if (group.size() < 2 || group.front() != '(' || group.back() != ')' ||
            std::count(group.begin(), group.end(), '(') != 1 || std::count(group.begin(), group.end(), ')') != 1) {
            errors.push_back("\"" + entry + "\": a group is \"(\" options \")\"");
            continue;
        }
        // An empty group "()" still gives one empty option, which fails the three-field test and
        // is reported instead of passing as a group without drops.
        for (const std::string& option : Split(group.substr(1, group.size() - 2), '\\')) {
            auto o = Split(option, ';');
            auto ocount = o.size() == 3 ? ParseCount(o[1]) : std::nullopt;
            auto weight = o.size() == 3 ? ParseCount(o[2]) : std::nullopt;
            if (o.size() != 3 || !ocount || *ocount < 1 || !weight || *weight < 1) {
                errors.push_back("\"" + entry + "\": option \"" + option + "\" is not item;count;weight");
                continue;
            }
            addItems(o[0], *count * *ocount, entry);
        }
    }
    return drops;
}

// A weapon has one row per distinct shown name, so several rows share an id; the set folds them
// into one.
std::set<std::string> WeaponIds() {
    std::set<std::string> ids;
    for (const Json& row : Load("WeaponData").rows) ids.insert(Text(row, "武器ID"));
    return ids;
}

// For a repeated enemyID emplace keeps the first row, the one DropsNameOnlyKnownItems treats as
// effective when it calls a second row never read. Syntax errors are dropped here and reported by
// that test.
std::map<std::string, std::vector<Drop>> DropsByKey() {
    std::map<std::string, std::vector<Drop>> out;
    std::vector<std::string> ignored;
    for (const Json& row : Load("EnemyPickerData").rows)
        out.emplace(Text(row, "enemyID"), ParseDrops(Text(row, "itemList"), ignored));
    return out;
}

// Translations fills this by position, so the order zh, tw, en must match the order in which it
// passes the Chinese, cn_tw and English columns.
struct Translation {
    std::string zh, tw, en;
};

// Keyed by the "Simple" column. A repeated key keeps its first row; TranslationsAreWellFormed
// reports the repetition.
std::map<std::string, Translation> Translations() {
    std::map<std::string, Translation> out;
    for (const Json& row : Load("LanguageData").rows)
        out.emplace(Text(row, "Simple"), Translation{Text(row, "Chinese"), Text(row, "cn_tw"), Text(row, "English")});
    return out;
}

// An unknown quality gives -1, below every real rank, so the tests can detect it with a simple
// comparison.
int QualityRank(const std::string& quality) {
    auto it = std::find(kQualities.begin(), kQualities.end(), quality);
    return it == kQualities.end() ? -1 : static_cast<int>(it - kQualities.begin());
}

// Floor of a weapon id M_<floor>_<k>_W...; 0 when the id has another shape.
int WeaponFloor(const std::string& id) {
    // The whole id has to match: "M_2_3_W" and "M_2_6_W_1" both give floor 2, while "Potion" or an
    // enemy name gives 0. Callers use 0 to leave such ids out of the floor comparison.
    static const std::regex shape(R"(M_(\d+)_\d+_W(_\d+)?)");
    std::smatch m;
    return std::regex_match(id, m, shape) ? std::stoi(m[1].str()) : 0;
}

// Every source and content file that could name a weapon or a text key.
std::vector<fs::path> FilesUnder(const fs::path& root, const std::set<std::string>& extensions,
                                 const fs::path& skip = {}) {
    // A missing root gives an empty list and not an error. Extensions are compared exactly, with
    // their dot and their case.
    std::vector<fs::path> files;
    if (!fs::is_directory(root)) return files;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (!f.is_regular_file() || !extensions.count(f.path().extension().string())) continue;
        // This compares the path text, not the file system location, so skip has to be spelled as
        // a continuation of the same root, as kAssets / "Json" is for a scan of kAssets.
        if (!skip.empty() && f.path().string().rfind(skip.string(), 0) == 0) continue;
        files.push_back(f.path());
    }
    return files;
}

const std::set<std::string> kSourceExtensions = {".cpp", ".h", ".hpp", ".cc"};
const std::set<std::string> kContentExtensions = {".json", ".tmx", ".tsx", ".xml", ".txt"};

// ---------------------------------------------------------------------------------------------
// Texts

// Keys the game's code looks up, as its behaviour quotes them.
const std::vector<std::string> kQuotedKeys = {
    "消灭所有敌人", "成功消灭所有敌人", "路标前往", "路标返回", "请选择难度", "简单", "普通", "地狱",
    "冒险地消息", "冒险地确定", "冒险地取消", "简单通关消息", "普通通关消息已解锁", "困难通关消息",
    "通关消息重生", "死亡广告播放按钮消息", "死亡广告播放按钮确认", "死亡广告播放按钮取消",
    "死亡广告播放未完成", "第一次杀死小怪兽成就提示", "满级天赋成就提示", "天赋树当前", "天赋树升级后",
    "未解锁", "升级", "等级已满", "满级", "生命值", "血瓶加成", "击杀吸收", "爆率提升", "掉落增加",
    "伤害增加", "移速增加", "伤害减免", "射程增加", "冷却减少", "没有足够的金币", "获得100金币",
    "广告未播放完成", "拾取", "替换", "时间项链描述", "圣光盾描述", "疾风靴描述", "道具提示确定",
    "金币提示升级天赋问1", "金币提示升级天赋答1", "金币提示升级天赋问2", "金币提示升级天赋答2",
    "菜单奖励待领取", "获得金币", "播放未完成获得金币", "奖励领取检测消息", "奖励领取检测确定",
    "奖励领取检测取消", "设置重生消息", "设置重生确定", "设置重生取消",
};

// Texts the caller completes by replacing "xxx" (a number, or a key name on the key bindings page).
const std::set<std::string> kPlaceholderKeys = {"菜单奖励待领取", "获得金币", "播放未完成获得金币",
                                                   "按键冲突", "按键保留",
                                                   // the run's floor, kills and coins on the title and the end of a run
                                                   "到达第xxx层", "击杀xxx", "金币xxx"};

// The achievement identifiers the game unlocks; each doubles as the key of the achievement's name.
std::vector<std::string> AchievementIds() {
    // Builds 46 ids: 18 for the floors (3 floors, 3 difficulties, with and without damage), 6 for
    // whole runs, 15 for deaths, kills and hours, 4 for coins and 3 single ones. Each must be a
    // key of the language table, so a changed spelling here needs the same change there.
    std::vector<std::string> ids;
    for (const std::string floor : {"第一层", "第二层", "第三层"})
        for (const std::string& d : kDifficulties) {
            // Gives for example "第一层攻克(简单)"; the brackets are ASCII and must be the same in the
            // language table's key.
            ids.push_back(floor + "攻克(" + d + ")");
            ids.push_back(floor + "无伤攻克(" + d + ")");
        }
    for (const std::string& d : kDifficulties) {
        ids.push_back("通关(" + d + ")");
        ids.push_back("无伤通关(" + d + ")");
    }
    for (int n : {1, 5, 10, 50, 100}) ids.push_back("第" + std::to_string(n) + "次死亡");
    for (int n : {10, 100, 500, 1000, 5000}) ids.push_back("击杀" + std::to_string(n) + "只怪物");
    for (int h : {1, 2, 3, 5, 10}) ids.push_back("累计游戏" + std::to_string(h) + "小时");
    for (const std::string c : {"1万", "3万", "5万", "10万"}) ids.push_back("累计获得" + c + "金币");
    for (const std::string other : {"DeathIsOnlyTheBeginning", "First Blood", "满级天赋"}) ids.push_back(other);
    return ids;
}

// Keys that the game's sources pass to the language lookups as literals.
std::set<std::string> KeysInSources() {
    // Finds GetContent("key") and GetContentAchieve(u8"key"), with spaces or line breaks allowed
    // around the bracket. Keys held in variables or built at run time are not seen, nor are
    // literals containing a backslash. The raw string needs its "re" delimiter because the pattern
    // itself contains )" and would otherwise end there.
    static const std::regex call(R"re(GetContent(?:Achieve)?\s*\(\s*(?:u8)?"([^"\\]*)")re");
    std::set<std::string> keys;
    for (const fs::path& file : FilesUnder(kSourceRoot / "src", kSourceExtensions)) {
        // The text must be a named variable that outlives the loop, because the regex iterators
        // and their matches point into it.
        const std::string text = ff::test::ReadFile(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
            keys.insert((*it)[1].str());
    }
    return keys;
}

// Decodes UTF-8 into code points; nothing when the text is not valid UTF-8.
std::optional<std::vector<char32_t>> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    // Takes one character per round and gives up at the first malformed one. For "中", bytes E4 B8
    // AD, the length is 3, the first byte leaves 4, the next makes 0x138 and the last makes
    // 0x4E2D.
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The leading bits of the first byte give the length of the sequence. A continuation byte
        // in this place, or any other impossible lead, gives 0 and is rejected below.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The second test catches a sequence cut off by the end of the string before its missing
        // bytes would be read.
        if (len == 0 || i + len > s.size()) return std::nullopt;
        // The mask drops the length bits: 0x1F remains for two bytes, 0x0F for three and 0x07 for
        // four.
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Covers the main block of CJK ideographs and Extension A. CJK punctuation such as "《" lies
// outside both ranges, so it does not count as a Chinese character.
bool IsHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

// Also false when the text does not decode, so a false result alone does not prove a text is free
// of Chinese characters; TranslationsAreWellFormed checks the decoding separately.
bool HasHan(const std::string& s) {
    auto cps = CodePoints(s);
    return cps && std::any_of(cps->begin(), cps->end(), IsHan);
}

// Characters whose simplified and traditional forms differ, in pairs (simplified, traditional).
const std::string kScriptPairs =
    "这這们們说說时時对對发發开開关關门門选選难難简簡级級战戰击擊杀殺获獲领領头頭实實现現护護弹彈枪槍"
    "药藥书書为為会會来來过過还還进進远遠运運话話语語请請让讓认認读讀写寫买買卖賣钱錢银銀铁鐵锁鎖"
    "错錯长長风風飞飛马馬鸟鳥鱼魚龙龍龟龜图圖层層满滿无無伤傷敌敵经經验驗宝寶传傳币幣钥鑰厉厲惊驚"
    "动動爱愛应應该該给給见見欢歡闭閉复復续續结結单單样樣费費视視设設败敗赋賦确確择擇阶階励勵奖獎"
    "项項链鏈圣聖灵靈广廣钟鐘线線万萬个個么麼吗嗎气氣东東车車乐樂节節虽雖热熱觉覺据據点點备備戏戲脚腳边邊务務终終骑騎"
    "体體灭滅恶惡凉涼罗羅丽麗诅詛咒咒";

// Pairs are formed by position, so one character missing from kScriptPairs would shift every pair
// after it. Each character listed counts as an error wherever it occurs in the other script's
// text, so a pair is suitable only if neither form is correct in both scripts.
std::vector<std::pair<char32_t, char32_t>> ScriptPairs() {
    std::vector<std::pair<char32_t, char32_t>> pairs;
    auto cps = CodePoints(kScriptPairs);
    for (size_t i = 0; cps && i + 1 < cps->size(); i += 2)
        if ((*cps)[i] != (*cps)[i + 1]) pairs.emplace_back((*cps)[i], (*cps)[i + 1]);
    return pairs;
}

// The reverse of CodePoints for values up to U+FFFF, which covers the characters of kScriptPairs.
// U+4E2D becomes E4 B8 AD.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// True when `n` stands in the text as a number of its own (not a part of a longer one).
bool StatesNumber(const std::string& text, int n) {
    // With n = 5, "15%" does not count but "5%" does, and "15 or 5" is found on the second try
    // because the search goes on one character after each rejected hit. Only neighbouring digits
    // disqualify a hit.
    const std::string digits = std::to_string(n);
    for (size_t at = text.find(digits); at != std::string::npos; at = text.find(digits, at + 1)) {
        // The cast is needed because UTF-8 bytes can be negative as plain char, and std::isdigit
        // is undefined for such values.
        const bool before = at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + digits.size();
        const bool after = end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));
        if (!before && !after) return true;
    }
    return false;
}

// Speech lines: "face_text" pieces; enemy fields hold several joined by "|".
void CheckSpeech(const std::string& where, const std::string& field, bool severalLines) {
    // The text must be non-empty and free of "_" and "|". When severalLines is false the field is
    // not split, so a "|" in it makes the match fail: "0_a|1_b" is two valid lines for an enemy
    // and an error for the player.
    static const std::regex line(R"((\d+)_([^_|]+))");
    if (field.empty()) {
        ADD_FAILURE() << where << ": no line";
        return;
    }
    for (const std::string& piece : severalLines ? Split(field, '|') : std::vector<std::string>{field}) {
        std::smatch m;
        if (!std::regex_match(piece, m, line)) {
            ADD_FAILURE() << where << ": \"" << piece << "\" is not a face number, \"_\" and a text";
            continue;
        }
        EXPECT_LT(std::stoi(m[1].str()), kFaceCount) << where << ": face of \"" << piece << "\"";
    }
}

// ---------------------------------------------------------------------------------------------
// Tests

TEST(ContentTables, EveryTableHasItsFormat) {
    for (const TableFormat& format : Formats()) {
        SCOPED_TRACE(format.name);
        const Loaded& loaded = Load(format.name);
        // Ends the whole test at the first table that cannot be loaded, so the tables after it in
        // Formats are not checked in that run.
        ASSERT_TRUE(loaded.error.empty()) << loaded.error;
        EXPECT_FALSE(loaded.rows.empty()) << format.name << " has no rows";
        for (size_t r = 0; r < loaded.rows.size(); ++r) {
            const Json& row = loaded.rows[r];
            ASSERT_TRUE(row.is_object()) << format.name << " row " << r << " is not an object";
            std::vector<std::string> keys;
            // ordered_json keeps the keys in the order of the file, which is what lets the
            // comparison below check order as well as presence. The default nlohmann::json would
            // return them sorted.
            for (const auto& [key, value] : row.items()) keys.push_back(key);
            std::vector<std::string> expected;
            for (const Field& f : format.fields) expected.push_back(f.key);
            EXPECT_EQ(keys, expected) << format.name << " row " << r << ": keys must be the fields, in order";
            for (const Field& f : format.fields) {
                // The key comparison has already reported the missing field. Skipping it is also
                // necessary, because operator[] on a const object must not be used with a key that
                // does not exist.
                if (!row.contains(f.key)) continue;
                const Json& v = row[f.key];
                const bool ok = f.kind == Kind::Int    ? v.is_number_integer()
                                : f.kind == Kind::Float ? v.is_number()
                                                        : v.is_string();
                EXPECT_TRUE(ok) << format.name << " row " << r << ": " << f.key << " has the wrong type: " << v.dump();
            }
        }
    }
}

TEST(ContentTables, LevelsOneToFourEachHaveABiome) {
    // A repeated level keeps its first biome, and the failed emplace reports the repetition.
    std::map<int, int> biomes;
    for (const Json& row : Rows("LevelData")) {
        EXPECT_TRUE(biomes.emplace(Int(row, "level"), Int(row, "biomeType")).second)
            << "level " << Int(row, "level") << " has two rows; the second is never read";
        EXPECT_GE(Int(row, "biomeType"), 0);
        EXPECT_LE(Int(row, "biomeType"), 2) << "biome of level " << Int(row, "level");
    }
    // Together with the size check this means exactly the levels 1 to 4. Both must come before the
    // biomes[...] lookups below, because operator[] adds an entry with biome 0 for a level that is
    // missing.
    for (int level = 1; level <= 4; ++level) EXPECT_EQ(biomes.count(level), 1u) << "level " << level;
    EXPECT_EQ(biomes.size(), 4u);
    // Forest, DungeonBlue, DungeonGray for the first three floors; any of them for the last.
    EXPECT_EQ(biomes[1], 0);
    EXPECT_EQ(biomes[2], 1);
    EXPECT_EQ(biomes[3], 2);
}

TEST(ContentTables, WeaponRowsAgreeWithTheirNamesAndQualities) {
    const auto texts = Translations();
    // Holds the rows of each weapon in file order, which the check of the first row depends on.
    // The pointers lead into the table cached by Load.
    std::map<std::string, std::vector<const Json*>> byId;
    std::map<std::string, std::string> idOfName;
    for (const Json& row : Rows("WeaponData")) {
        const std::string id = Text(row, "武器ID"), name = Text(row, "武器名");
        byId[id].push_back(&row);
        EXPECT_GE(QualityRank(Text(row, "品质")), 0) << id << ": quality \"" << Text(row, "品质") << "\"";
        EXPECT_GE(Int(row, "弹匣"), 1) << id;
        EXPECT_GE(Int(row, "价格"), 1) << id;
        // A shown name may occur only once in the whole table, even within one weapon, since the
        // name alone selects the colour.
        auto [it, fresh] = idOfName.emplace(name, id);
        EXPECT_TRUE(fresh) << "\"" << name << "\" names both " << it->second << " and " << id
                           << " (names pick the colour)";
    }
    for (const auto& [id, rows] : byId) {
        SCOPED_TRACE(id);
        // Has to be an ASSERT: texts.at on the next line would throw for a weapon without a
        // language row.
        ASSERT_EQ(texts.count(id), 1u) << "no language row for the weapon";
        const Translation& t = texts.at(id);
        // The on-screen name in each language finds its colour through one row of the id.
        const std::set<std::string> shown = {t.zh, t.tw, t.en};
        // The number of rows follows from the translations: three different names need three rows,
        // but if the simplified and traditional names are the same, two are enough. The set
        // comparison ignores repetitions, so the row count is compared separately.
        std::set<std::string> names;
        for (const Json* r : rows) names.insert(Text(*r, "武器名"));
        EXPECT_EQ(names, shown);
        EXPECT_EQ(rows.size(), names.size()) << "a name is listed twice";
        EXPECT_EQ(Text(*rows.front(), "武器名"), t.zh) << "the first row carries the simplified name";
        for (const Json* r : rows) {
            // Quality, magazine and price are repeated on every row of a weapon. They have to
            // agree because readers such as WeaponStrengthRisesWithQualityAndFloor take the values
            // of one row only.
            EXPECT_EQ(Text(*r, "品质"), Text(*rows.front(), "品质"));
            EXPECT_EQ(Int(*r, "弹匣"), Int(*rows.front(), "弹匣"));
            EXPECT_EQ(Int(*r, "价格"), Int(*rows.front(), "价格"));
        }
    }
}

TEST(ContentTables, WeaponStrengthRisesWithQualityAndFloor) {
    struct Weapon {
        std::string id;
        int rank, magazine, price, floor;
    };
    std::vector<Weapon> weapons;
    std::set<std::string> seen;
    // Only the first row of each id is used; WeaponRowsAgreeWithTheirNamesAndQualities makes sure
    // the others carry the same values.
    for (const Json& row : Rows("WeaponData"))
        if (seen.insert(Text(row, "武器ID")).second)
            weapons.push_back({Text(row, "武器ID"), QualityRank(Text(row, "品质")), Int(row, "弹匣"),
                               Int(row, "价格"), WeaponFloor(Text(row, "武器ID"))});
    ASSERT_FALSE(weapons.empty());

    std::set<int> ranks;
    for (const Weapon& w : weapons) ranks.insert(w.rank);
    // Exact equality also fails on a rank of -1, so an unknown quality is caught here as well as
    // an unused one.
    EXPECT_EQ(ranks, (std::set<int>{0, 1, 2, 3, 4, 5})) << "all six qualities are in use";

    // Compares every pair of weapons, not just neighbouring ranks. The dearest weapon of one
    // quality must cost less than the cheapest of any higher one, while magazines may stay equal
    // or shrink as quality rises. Weapons of equal quality are not compared.
    for (const Weapon& a : weapons)
        for (const Weapon& b : weapons)
            if (a.rank < b.rank) {
                EXPECT_LT(a.price, b.price) << a.id << " costs no less than the better " << b.id;
                EXPECT_GE(a.magazine, b.magazine) << a.id << " holds less ammunition than the better " << b.id;
            }

    for (const std::string& id : kStarterWeapons) {
        auto it = std::find_if(weapons.begin(), weapons.end(), [&](const Weapon& w) { return w.id == id; });
        // Stops before the iterator is used, since find_if returns end() when the starter has no
        // row.
        ASSERT_NE(it, weapons.end()) << id;
        EXPECT_EQ(it->rank, 0) << id << " is a plain weapon";
        EXPECT_GE(it->magazine, 9999) << id << " never runs dry (the locked slot holds only starters)";
    }

    // A floor's boss weapon is its best; no floor offers worse than the one before.
    std::map<int, int> best, worst, boss;
    for (const Weapon& w : weapons) {
        if (w.floor == 0) continue;
        // The starting values -1 and 99 lie outside the ranks 0 to 5, so the first weapon of a
        // floor replaces them. Since C++17 the right side of an assignment is evaluated first, so
        // count still sees whether the floor was there before best[w.floor] adds it.
        best[w.floor] = std::max(best.count(w.floor) ? best[w.floor] : -1, w.rank);
        worst[w.floor] = std::min(worst.count(w.floor) ? worst[w.floor] : 99, w.rank);
        // Matches ids such as "M_2_6_W_1". The trailing underscore is part of the test, so a plain
        // "M_2_6_W" would not count as a boss weapon.
        if (w.id.find("_6_W_") != std::string::npos) boss[w.floor] = std::max(boss[w.floor], w.rank);
    }
    for (const auto& [floor, rank] : best) {
        // A floor without a boss weapon is compared as -1 and so fails, instead of being passed
        // over.
        EXPECT_EQ(boss.count(floor) ? boss[floor] : -1, rank) << "floor " << floor << ": boss weapon is the best";
        // Only a floor that has a successor is compared. The count check also keeps operator[]
        // from adding a floor to the map while this loop walks through it.
        if (best.count(floor + 1)) {
            EXPECT_LE(rank, best[floor + 1]) << "floor " << floor + 1 << " tops out lower than floor " << floor;
            EXPECT_LE(worst[floor], worst[floor + 1]) << "floor " << floor + 1 << " has weaker weapons";
        }
    }
}

TEST(ContentTables, EveryEnemyCarriesAPickableWeapon) {
    const auto weapons = WeaponIds();
    const auto drops = DropsByKey();
    auto dropsItem = [&](const std::string& enemy, const std::string& item) {
        auto it = drops.find(enemy);
        return it != drops.end() &&
               std::any_of(it->second.begin(), it->second.end(), [&](const Drop& d) { return d.item == item; });
    };
    // The fixed roster ties names together: M_1_1 must drop M_1_1_W, and M_1_6_Boss must drop
    // M_1_6_W_1. The looser loop further down, for all enemies, accepts any known weapon.
    for (int level = 1; level <= 3; ++level) {
        for (int k = 1; k <= 5; ++k) {
            const std::string enemy = Ordinary(level, k), weapon = enemy + "_W";
            EXPECT_EQ(weapons.count(weapon), 1u) << weapon << " has no weapon row";
            EXPECT_TRUE(dropsItem(enemy, weapon)) << enemy << " never drops its " << weapon;
        }
        const std::string weapon = "M_" + std::to_string(level) + "_6_W_1";
        EXPECT_EQ(weapons.count(weapon), 1u) << weapon << " has no weapon row";
        EXPECT_TRUE(dropsItem(Boss(level), weapon)) << Boss(level) << " never drops its " << weapon;
    }
    for (const std::string& enemy : AllEnemies()) {
        auto it = drops.find(enemy);
        if (it == drops.end()) continue;  // reported by EveryEnemyHasLinesAndDrops
        EXPECT_TRUE(std::any_of(it->second.begin(), it->second.end(),
                                [&](const Drop& d) { return weapons.count(d.item) > 0; }))
            << enemy << " drops no weapon";
    }
}

TEST(ContentTables, EveryWeaponNamedAnywhereHasARow) {
    const auto weapons = WeaponIds();
    ASSERT_FALSE(weapons.empty());
    // The leading \b keeps the pattern from starting inside a longer word. The final number is
    // optional, so both "M_1_1_W" and "M_1_6_W_1" are found whole.
    static const std::regex id(R"(\bM_\d+_\d+_W(?:_\d+)?)");
    std::map<std::string, std::string> named;  // id -> where
    // Every dropped item beginning with "M" is required to be a weapon, even when its id does not
    // have the usual shape, so a mistyped id shows up here too.
    for (const auto& [key, drops] : DropsByKey())
        for (const Drop& d : drops)
            if (d.item.rfind("M", 0) == 0) named.emplace(d.item, "drops of " + key);
    std::vector<fs::path> files = FilesUnder(kSourceRoot / "src", kSourceExtensions);
    // The Json folder is left out of the text scan; the weapon names in its drop table were
    // already collected above through the parsed rows.
    for (const fs::path& f : FilesUnder(kAssets, kContentExtensions, kAssets / "Json")) files.push_back(f);
    for (const fs::path& file : files) {
        const std::string text = ff::test::ReadFile(file);
        // For a weapon named in several places only the first is kept, so a failure message gives
        // one place and there may be others.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
            named.emplace(it->str(), file.string());
    }
    for (const auto& [weapon, where] : named)
        EXPECT_EQ(weapons.count(weapon), 1u) << weapon << " (" << where << ") has no weapon row";
}

TEST(ContentTables, DropsNameOnlyKnownItems) {
    const auto weapons = WeaponIds();
    std::set<std::string> keys;
    for (const Json& row : Rows("EnemyPickerData")) {
        const std::string key = Text(row, "enemyID");
        SCOPED_TRACE(key);
        EXPECT_TRUE(keys.insert(key).second) << "second row for " << key << " is never read";
        std::vector<std::string> errors;
        const auto drops = ParseDrops(Text(row, "itemList"), errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        EXPECT_FALSE(drops.empty());
        for (const Drop& d : drops) {
            const bool weapon = weapons.count(d.item) > 0;
            EXPECT_TRUE(weapon || kOtherItems.count(d.item)) << "unknown item " << d.item;
            // Weapon pickables are told apart by their leading "M"; nothing else may start so.
            EXPECT_EQ(weapon, d.item.rfind("M", 0) == 0) << d.item;
            // Coins are halved on easy with the fraction dropped: odd amounts would lose coins.
            if (d.item == "Coin") {
                // The count checked is the final one, after multiplying: "(Coin;1;1):2:50" gives 2
                // and passes, though the option alone says 1.
                EXPECT_EQ(d.count % 2, 0) << "coin amount " << d.count;
                // Needed beside the parity check because 0 is even as well.
                EXPECT_GE(d.count, 2);
            }
        }
    }
    // Scenery and chests share the enemy drop table under their own names. They are listed here
    // because AllEnemies does not add them by its fixed roster.
    for (const std::string scenery : {"Tree_Short", "Pot"}) EXPECT_EQ(keys.count(scenery), 1u) << scenery;
    for (int level = 0; level <= 4; ++level)
        EXPECT_EQ(keys.count("Chest_" + std::to_string(level)), 1u) << "Chest_" << level;
}

TEST(ContentTables, EveryEnemyHasLinesAndDrops) {
    std::set<std::string> withLines, withDrops;
    for (const Json& row : Rows("EnemyDialogData")) {
        const std::string id = Text(row, "EnemyID");
        EXPECT_TRUE(withLines.insert(id).second) << "second dialogue row for " << id << " is never read";
        // The speaker is found by its entity name cut at "(" with the spaces removed.
        EXPECT_FALSE(Contains(id, " ") || Contains(id, "(") || id.empty()) << "\"" << id << "\" can never match";
    }
    for (const Json& row : Rows("EnemyPickerData")) withDrops.insert(Text(row, "enemyID"));
    // The check runs from enemies to rows only. Rows for names that are not enemies, such as "Pot"
    // in the drop table, are allowed.
    for (const std::string& enemy : AllEnemies()) {
        EXPECT_EQ(withLines.count(enemy), 1u) << enemy << " has no dialogue";
        EXPECT_EQ(withDrops.count(enemy), 1u) << enemy << " has no drops";
    }
}

TEST(ContentTables, SpeechLinesCarryAFaceAndText) {
    // These six fields may each hold several lines joined by "|", and every one of them must have
    // at least one line.
    for (const Json& row : Rows("EnemyDialogData"))
        for (const std::string field : {"BeforeAttack", "Attack", "Hurt", "HardHurt", "Die", "KillPlayer"})
            CheckSpeech(Text(row, "EnemyID") + "." + field, Text(row, field), true);
    for (const Json& row : Rows("PlayerDialogData")) {
        const std::string where = "level " + std::to_string(Int(row, "Level")) + " room " +
                                  std::to_string(Int(row, "RoomIndex"));
        // The player's lines are shown whole: one line each.
        CheckSpeech(where + " entry", Text(row, "EnterDialog"), false);
        CheckSpeech(where + " clear", Text(row, "ClearDialog"), false);
    }
}

TEST(ContentTables, PlayerHasLinesForEveryReachableRoom) {
    // Requires 54 pairs: rooms 0 to 15 on floors 1 to 3 and rooms 0 to 5 on floor 4. Rows beyond
    // these are accepted as long as no pair is repeated.
    std::set<std::pair<int, int>> rooms;
    for (const Json& row : Rows("PlayerDialogData")) {
        const auto room = std::make_pair(Int(row, "Level"), Int(row, "RoomIndex"));
        EXPECT_TRUE(rooms.insert(room).second)
            << "level " << room.first << " room " << room.second << " has two rows; the second is never read";
    }
    // Floors 1-3 hold up to 14 cells, so a room can lie 13 steps deep; floor 4 is a few cells.
    for (int level = 1; level <= 4; ++level)
        for (int room = 0; room <= (level == 4 ? 5 : 15); ++room)
            EXPECT_EQ(rooms.count({level, room}), 1u) << "no lines for level " << level << " room " << room;
}

TEST(ContentTables, FinalFloorRoomsSpawnOneBossEach) {
    bool portal = false;
    for (const Json& row : Rows("EnemySpawnData")) {
        const std::string s = Text(row, "enemySpawnString");
        SCOPED_TRACE(s);
        // Lower floors make their rooms without the table; only the final floor reads it.
        EXPECT_EQ(Int(row, "level"), 4);
        EXPECT_GE(Int(row, "roomTemplateType"), 0);
        EXPECT_LE(Int(row, "roomTemplateType"), 2);
        // Collected over all rows, since one row of type 2 is enough; the check after the loop
        // reports when there is none.
        portal = portal || Int(row, "roomTemplateType") == 2;
        std::vector<std::string> errors;
        const auto entries = ParseSpawn(s, errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        int bosses = 0;
        // A boss is recognised by "Boss" in its name, and its count is added rather than its entry
        // counted, so a single entry "M_1_6_Boss:2" makes two bosses and fails.
        for (const SpawnEntry& e : entries)
            if (Contains(e.name, "Boss")) bosses += e.count;
        // The floor counts as cleared when its boss falls last; one boss per room keeps that reachable.
        EXPECT_EQ(bosses, 1);
    }
    EXPECT_TRUE(portal) << "the final floor's portal room has no spawn row";
}

TEST(ContentTables, TalentsFormAValidTree) {
    const auto texts = Translations();
    std::map<int, const Json*> talents;
    for (const Json& row : Rows("SkillData"))
        EXPECT_TRUE(talents.emplace(Int(row, "index"), &row).second)
            << "talent " << Int(row, "index") << " has two rows: their effects would add up";
    std::set<int> indices;
    for (const auto& [index, row] : talents) indices.insert(index);
    // Exactly the indices 0 to 9 must be present. It is an ASSERT because the code below calls
    // talents.at with fixed indices, which would throw for a missing talent.
    ASSERT_EQ(indices, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    for (const auto& [index, row] : talents) {
        SCOPED_TRACE("talent " + std::to_string(index));
        const int level = Int(*row, "level");
        EXPECT_GE(level, 1);
        EXPECT_GE(Int(*row, "effectNumber"), 1);
        for (const std::string key : {"skillName", "description"})
            EXPECT_EQ(texts.count(Text(*row, key)), 1u) << key << " \"" << Text(*row, key) << "\" is not a text key";

        std::vector<int> prices;
        // "100-200-300" gives the prices of three levels. As "-" is the separator, a negative
        // price turns into an empty part and is reported.
        for (const std::string& p : Split(Text(*row, "consumeCoin"), '-')) {
            auto price = ParseCount(p);
            EXPECT_TRUE(price && *price > 0) << "price \"" << p << "\"";
            // An unreadable price is stored as 0 so that it keeps its place and the number of
            // prices can still be compared with the number of levels.
            prices.push_back(price.value_or(0));
        }
        // More prices than levels are accepted, fewer are not. The order check below allows equal
        // neighbours and rejects only a fall.
        EXPECT_GE(prices.size(), static_cast<size_t>(level)) << "a level without a price";
        EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end())) << "prices fall: " << Text(*row, "consumeCoin");

        // The unlocking talent is another talent, and following unlocks always ends at a root.
        int at = index;
        // Follows the chain until -1. With ten talents a chain without a circle is finished after
        // at most ten steps, so if it has not ended when the step limit is reached, a talent must
        // have come up twice.
        for (int steps = 0; at != -1 && steps <= 10; ++steps) {
            const int next = Int(*talents.at(at), "unlockSkillIndex");
            // Must stop the test before at takes the value, because the next round would call
            // talents.at with an index that has no row. A talent that unlocks itself is refused
            // here directly.
            ASSERT_TRUE(next == -1 || (talents.count(next) && next != at)) << "unlocked by " << next;
            at = next;
        }
        EXPECT_EQ(at, -1) << "unlocks run in a circle";
    }

    // Descriptions state the per-level amounts the numbers give.
    auto effect = [&](int i) { return Int(*talents.at(i), "effectNumber"); };
    // Pairs of a talent and a number its description must contain in all three languages. Talent 4
    // states 20 times its effectNumber. Talent 9 appears twice because its text holds two amounts:
    // an effectNumber of 1 would require both 6 and 5. Talents 6 and 8 are not listed, so their
    // texts are not checked for a number.
    const std::vector<std::pair<int, int>> stated = {
        {0, effect(0)}, {1, effect(1)}, {2, effect(2)}, {3, effect(3)}, {4, 20 * effect(4)},
        {5, effect(5)}, {7, effect(7)}, {9, 6 * effect(9)}, {9, 5 * effect(9)}};
    for (const auto& [index, number] : stated) {
        auto it = texts.find(Text(*talents.at(index), "description"));
        // A description without a language row was already reported in the loop above.
        if (it == texts.end()) continue;
        for (const std::string* text : {&it->second.zh, &it->second.tw, &it->second.en})
            EXPECT_TRUE(StatesNumber(*text, number)) << "talent " << index << ": \"" << *text << "\" should state "
                                                     << number;
    }
}

TEST(ContentTables, EveryLookedUpKeyIsTranslated) {
    const auto texts = Translations();
    std::map<std::string, std::string> required;  // key -> why
    // A key can be required for several reasons; emplace keeps the first one, so the order of
    // these loops decides which reason the failure message shows.
    for (const std::string& k : kQuotedKeys) required.emplace(k, "looked up by the game");
    for (const std::string& k : KeysInSources()) required.emplace(k, "looked up in src/");
    for (const std::string& k : AchievementIds()) required.emplace(k, "achievement");
    for (const std::string& k : kOtherItems) required.emplace(k, "item");
    for (const std::string& k : WeaponIds()) required.emplace(k, "weapon");
    for (const Json& row : Load("SkillData").rows) {
        required.emplace(Text(row, "skillName"), "talent name");
        required.emplace(Text(row, "description"), "talent description");
    }
    for (const auto& [key, why] : required) {
        auto it = texts.find(key);
        if (it == texts.end()) {
            ADD_FAILURE() << "\"" << key << "\" (" << why << ") has no language row";
            // Has to skip the rest of this round, as the iterator is end() and must not be
            // dereferenced.
            continue;
        }
        EXPECT_FALSE(it->second.zh.empty() || it->second.tw.empty() || it->second.en.empty())
            << "\"" << key << "\" (" << why << ") lacks a translation";
    }
}

TEST(ContentTables, TranslationsAreWellFormed) {
    const auto pairs = ScriptPairs();
    // Guards against an empty pass: if kScriptPairs did not decode, for instance because this
    // source was saved in another encoding, there would be no pairs and the script checks below
    // would find nothing.
    ASSERT_GT(pairs.size(), 100u);
    std::set<std::string> keys;
    std::set<int> indices;
    for (const Json& row : Rows("LanguageData")) {
        const std::string key = Text(row, "Simple");
        SCOPED_TRACE(key);
        EXPECT_TRUE(keys.insert(key).second) << "second row for the key is never read";
        // A row without a whole-number Index reads as 0, so two such rows are reported as
        // repeating 0.
        EXPECT_TRUE(indices.insert(Int(row, "Index")).second) << "Index " << Int(row, "Index") << " repeats";
        EXPECT_FALSE(key.empty() || Contains(key, "\r") || Contains(key, "\n")) << "the key can never be asked for";
        const std::string zh = Text(row, "Chinese"), tw = Text(row, "cn_tw"), en = Text(row, "English");
        for (const std::string* t : {&zh, &tw, &en}) {
            EXPECT_FALSE(t->empty());
            EXPECT_TRUE(CodePoints(*t).has_value()) << "not UTF-8";
            EXPECT_FALSE(Contains(*t, "\r")) << "carriage return in \"" << *t << "\"";
            // Works in both directions: a key in kPlaceholderKeys must have "xxx" in all three
            // languages, and any other key must have it in none, or the player would see the raw
            // placeholder.
            EXPECT_EQ(Contains(*t, "xxx"), kPlaceholderKeys.count(key) > 0) << "\"" << *t << "\": placeholder xxx";
        }
        EXPECT_TRUE(HasHan(zh)) << "simplified text \"" << zh << "\"";
        EXPECT_TRUE(HasHan(tw)) << "traditional text \"" << tw << "\"";
        EXPECT_FALSE(HasHan(en)) << "English text \"" << en << "\"";
        for (const auto& [simplified, traditional] : pairs) {
            // Searching by bytes is exact here, because in valid UTF-8 the encoding of one
            // character cannot begin in the middle of another.
            EXPECT_FALSE(Contains(tw, Utf8(simplified)))
                << "traditional text \"" << tw << "\" uses the simplified " << Utf8(simplified) << " for "
                << Utf8(traditional);
            EXPECT_FALSE(Contains(zh, Utf8(traditional)))
                << "simplified text \"" << zh << "\" uses the traditional " << Utf8(traditional);
        }
    }
}

TEST(ContentTables, AchievementHintsMatchTheirAnnouncements) {
    // Two awards take a fixed hint instead of the built announcement; they must read the same.
    const auto texts = Translations();
    for (const auto& [hint, achievement] : std::vector<std::pair<std::string, std::string>>{
             {"第一次杀死小怪兽成就提示", "First Blood"}, {"满级天赋成就提示", "满级天赋"}}) {
        // Both keys must exist before the at calls below, which would throw otherwise.
        ASSERT_TRUE(texts.count(hint) && texts.count(achievement)) << hint;
        const Translation &h = texts.at(hint), &a = texts.at(achievement);
        // The announcement is rebuilt from the achievement's translated name, so renaming an
        // achievement means changing its hint too. If the English name is "First Blood", the
        // English hint must be exactly "Achieved <First Blood>".
        EXPECT_EQ(h.zh, "达成《" + a.zh + "》成就");
        EXPECT_EQ(h.tw, "達成《" + a.tw + "》成就");
        EXPECT_EQ(h.en, "Achieved <" + a.en + ">");
    }
}

TEST(ContentTables, BarragesParseForTheFourGameEvents) {
    const Json& rows = Rows("BulletScreenData");
    // Rows are addressed by position: 0 boss, 1 player death, 2 final boss, 3 room 7 cleared.
    ASSERT_GE(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& row = rows[i];
        SCOPED_TRACE("barrage " + std::to_string(i));
        // Since the position is what counts, inserting a row in the middle changes the meaning of
        // every row after it. Index has to equal the position, so it must be renumbered along with
        // such a change.
        EXPECT_EQ(Int(row, "Index"), static_cast<int>(i)) << "Index misleads the table's editors";
        EXPECT_FALSE(Text(row, "Description").empty());
        std::set<std::string> comments;
        int weights = 0;
        // Entries are "text:weight" or "text:low|high", joined by commas. A comment can therefore
        // contain neither an ASCII comma nor an ASCII colon; either would split it and fail the
        // two-part check.
        for (const std::string& entry : Split(Text(row, "Content"), ',')) {
            auto f = Split(entry, ':');
            ASSERT_EQ(f.size(), 2u) << "\"" << entry << "\" is not text:weight";
            EXPECT_FALSE(f[0].empty());
            EXPECT_TRUE(comments.insert(f[0]).second) << "\"" << f[0] << "\" twice";
            auto bounds = Split(f[1], '|');
            ASSERT_LE(bounds.size(), 2u) << entry;
            // With a single number, front and back are the same part: "3" gives 3 and 3, while
            // "2|5" gives 2 and 5. Split always returns at least one part, so both calls are
            // valid.
            auto low = ParseCount(bounds.front()), high = ParseCount(bounds.back());
            // Comes before the comparisons because they dereference both values.
            ASSERT_TRUE(low && high) << "weight of \"" << entry << "\"";
            EXPECT_LE(*low, *high) << entry;
            EXPECT_GE(*low, 1) << entry;
            weights += *low;
        }
        EXPECT_GE(comments.size(), 10u) << "a barrage needs variety";
        EXPECT_GT(weights, 0);
        const double t1 = Float(row, "Time1"), t2 = Float(row, "Time2"), t3 = Float(row, "Time3");
        // The three times must be positive and strictly rising; equal neighbours fail. A missing
        // time reads as 0, so it fails here as well.
        EXPECT_TRUE(0 < t1 && t1 < t2 && t2 < t3) << t1 << " " << t2 << " " << t3;
        for (const std::string key : {"Interval1", "Interval2", "Interval3"}) EXPECT_GT(Float(row, key), 0.0) << key;
    }
}

}  // namespace
