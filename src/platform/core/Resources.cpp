/*
 * Maps resource paths to files under the root and reads them whole. LoadJson parses through
 * ParseJson and remembers the outcome by path, failures included, so a fault is logged once until
 * ClearCache.
 */
#include "platform/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/JsonParser.h"
#include "platform/core/Log.h"

namespace ff {

std::string Resources::FilePath(const std::string& resourcePath, const std::string& ext) const {
    return root_ + "/" + resourcePath + ext;
}

bool Resources::Exists(const std::string& resourcePath, const std::string& ext) const {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(FilePath(resourcePath, ext), ec);
}

std::optional<std::string> Resources::ReadText(const std::string& resourcePath, const std::string& ext) const {
    std::string file = FilePath(resourcePath, ext);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("resource not found: " + file);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::ordered_json> ParseJson(const std::string& text, std::string& error) {
    return JsonParser::Parse<nlohmann::ordered_json>(text, error);
}

const nlohmann::ordered_json* Resources::LoadJson(const std::string& resourcePath) {
    auto it = json_.find(resourcePath);
    // A null entry is a hit too: a file that failed before returns null without another read.
    if (it != json_.end()) return it->second.get();
    auto text = ReadText(resourcePath, ".json");
    std::shared_ptr<nlohmann::ordered_json> parsed;
    if (text) {
        std::string error;
        if (auto j = ParseJson(*text, error))
            parsed = std::make_shared<nlohmann::ordered_json>(std::move(*j));
        else
            Log::Error(FilePath(resourcePath, ".json") + ": not valid JSON at " + error);
    }
    // The map's shared_ptr keeps the document alive, so the returned pointer holds until
    // ClearCache or the end of this object.
    json_[resourcePath] = parsed;
    return parsed.get();
}

}  // namespace ff
