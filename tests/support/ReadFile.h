#pragma once
// The whole of a file as bytes ("" when it cannot be read): what a test compares a written file by.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ff::test {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ff::test
