#pragma once
/// The difficulty of a run; chosen at the first exit of every run. `困难` is shown as hell mode.
namespace ff {

enum class 游戏难度 { 简单 = 0, 普通 = 1, 困难 = 2 };

}  // namespace ff
