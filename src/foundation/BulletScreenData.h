#pragma once
/// One row of the barrage table: the comments of one barrage and its three timing phases.
/// Rows are addressed by their position in the table.
/// Rows are plain values; the table `BulletScreenDataList` owns them.
#include <string>
#include <utility>

#include "foundation/DataTableList.h"

namespace ff {

struct BulletScreenData {
    static constexpr std::string_view kTableName = "BulletScreenData";

    int Index = 0;
    std::string Description;
    std::string Content;
    float Time1 = 0.f;
    float Interval1 = 0.f;
    float Time2 = 0.f;
    float Interval2 = 0.f;
    float Time3 = 0.f;
    float Interval3 = 0.f;

    BulletScreenData() = default;
    BulletScreenData(int Index, std::string Description, std::string Content, float Time1, float Interval1, float Time2, float Interval2, float Time3, float Interval3)
        : Index(Index), Description(std::move(Description)), Content(std::move(Content)), Time1(Time1), Interval1(Interval1), Time2(Time2), Interval2(Interval2), Time3(Time3), Interval3(Interval3) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"Index", &BulletScreenData::Index},
                          TableField{"Description", &BulletScreenData::Description},
                          TableField{"Content", &BulletScreenData::Content},
                          TableField{"Time1", &BulletScreenData::Time1},
                          TableField{"Interval1", &BulletScreenData::Interval1},
                          TableField{"Time2", &BulletScreenData::Time2},
                          TableField{"Interval2", &BulletScreenData::Interval2},
                          TableField{"Time3", &BulletScreenData::Time3},
                          TableField{"Interval3", &BulletScreenData::Interval3}};
    }
    bool operator==(const BulletScreenData&) const = default;
};

using BulletScreenDataList = DataTableList<BulletScreenData>;

}  // namespace ff
