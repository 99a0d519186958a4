#pragma once
/// One row of the language table: a key (`Simple`, a simplified-Chinese phrase) and its
/// simplified-Chinese, English and traditional-Chinese texts.
/// Rows are plain values; the table `LanguageDataList` owns them.
#include <string>
#include <utility>

#include "foundation/DataTableList.h"

namespace ff {

struct LanguageData {
    static constexpr std::string_view kTableName = "LanguageData";

    int Index = 0;
    std::string Simple;
    std::string Chinese;
    std::string English;
    std::string cn_tw;

    LanguageData() = default;
    LanguageData(int Index, std::string Simple, std::string Chinese, std::string English, std::string cn_tw)
        : Index(Index), Simple(std::move(Simple)), Chinese(std::move(Chinese)), English(std::move(English)), cn_tw(std::move(cn_tw)) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"Index", &LanguageData::Index},
                          TableField{"Simple", &LanguageData::Simple},
                          TableField{"Chinese", &LanguageData::Chinese},
                          TableField{"English", &LanguageData::English},
                          TableField{"cn_tw", &LanguageData::cn_tw}};
    }
    bool operator==(const LanguageData&) const = default;
};

using LanguageDataList = DataTableList<LanguageData>;

}  // namespace ff
