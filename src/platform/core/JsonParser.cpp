#include "platform/core/JsonParser.h"

namespace ff {

std::string JsonParser::Position(std::string_view text, size_t at) {
    // The parser reports how many bytes it read; the fault is at the last of them.
    at = at > 0 ? at - 1 : 0;
    int line = 1, col = 1;
    for (size_t i = 0; i < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

std::string JsonParser::Escape(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace ff
