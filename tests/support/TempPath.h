#pragma once
// Temporary paths of one test process. CTest runs the cases of one test program as separate
// processes side by side, so a fixed name under /tmp would be shared between running cases.
#include <filesystem>
#include <string>
#include <unistd.h>

namespace ff::test {

inline std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace ff::test
