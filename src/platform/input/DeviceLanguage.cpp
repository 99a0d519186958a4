/*
 * Turns SDL's locale report or an override into a canonical language tag and tells which Chinese
 * script a tag asks for. Tag prefers the override and otherwise asks SDL once, keeping the answer.
 * Both sources pass through Normalize, which rests on Split and Lower, so callers get the same
 * spelling whichever source won.
 */
#include "platform/input/DeviceLanguage.h"

#include <cctype>
#include <vector>

#include <SDL2/SDL.h>

namespace ff {

namespace {

std::vector<std::string> Split(std::string_view tag) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : tag) {
        if (c == '-' || c == '_') {
            // Empty parts are dropped, so doubled or leading separators do not shift the position
            // of the language.
            if (!cur.empty()) parts.push_back(std::move(cur));
            cur.clear();
        } else if (c == '.' || c == '@') {
            break;  // POSIX "zh_CN.UTF-8", "de_DE@euro": the rest is not the language
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string DeviceLanguage::Normalize(std::string_view tag) {
    std::vector<std::string> parts = Split(tag);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string p = Lower(parts[i]);
        if (i > 0) {
            // Length decides the case of parts after the first: four letters are a script, two a
            // region. Other lengths, such as "419", stay lower case.
            if (p.size() == 4) {
                p[0] = char(std::toupper(static_cast<unsigned char>(p[0])));  // script: Hant
            } else if (p.size() == 2) {
                for (char& c : p) c = char(std::toupper(static_cast<unsigned char>(c)));  // region: TW
            }
            out.push_back('-');
        }
        out += p;
    }
    return out;
}

std::string DeviceLanguage::TagFrom(const SDL_Locale& locale) {
    if (!locale.language || !*locale.language) return {};
    std::string tag = locale.language;
    if (locale.country && *locale.country) tag += std::string("-") + locale.country;
    return Normalize(tag);
}

std::string DeviceLanguage::TagFromList(const SDL_Locale* list) {
    for (const SDL_Locale* l = list; l && l->language; ++l) {
        std::string tag = TagFrom(*l);
        // The POSIX locale names "C" and "POSIX" name no language; Normalize has already lowered
        // them, hence the lower-case comparison.
        if (!tag.empty() && tag != "c" && tag != "posix") return tag;
    }
    return "en";
}

ChineseScript DeviceLanguage::ScriptOf(std::string_view tag) {
    std::vector<std::string> parts = Split(tag);
    if (parts.empty() || Lower(parts[0]) != "zh") return ChineseScript::None;
    // The first telling part decides, so "zh-Hans-HK" is simplified although HK alone means
    // traditional. "zh" and "zh-SG" match nothing and fall through to simplified.
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string p = Lower(parts[i]);
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return ChineseScript::Traditional;
        if (p == "hans") return ChineseScript::Simplified;
    }
    return ChineseScript::Simplified;
}

const std::string& DeviceLanguage::Tag() {
    if (override_) return *override_;
    if (!device_) {
        SDL_Locale* list = SDL_GetPreferredLocales();
        device_ = TagFromList(list);
        // SDL hands over ownership of the list; the tag has been copied out of it by now.
        SDL_free(list);
    }
    return *device_;
}

void DeviceLanguage::SetOverride(std::string_view tag) {
    std::string n = Normalize(tag);
    if (n.empty())
        override_.reset();
    else
        override_ = std::move(n);
}

}  // namespace ff
