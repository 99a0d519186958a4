/*
 * Feeds JSON text to the parser and checks both outcomes: refused text gives an empty result and
 * an error that names the place and the reason, and accepted text gives the same value as
 * nlohmann's own parser. Refusals are a table run through one parameterized test. The nesting
 * limit is tested from both sides, one level too deep in the table and exactly at the limit in a
 * test of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonParser.h"
#include "platform/core/Resources.h"

using namespace ff;

namespace {

struct BadText {
    const char* label;
    std::string text;
    const char* where;  // the position and pointer the error must name
    const char* why;    // and a fragment of the reason
};

class RefusedJson : public ::testing::TestWithParam<BadText> {};

TEST_P(RefusedJson, IsRefusedNamingWhereAndWhy) {
    const BadText& c = GetParam();
    std::string error;
    auto j = ParseJson(c.text, error);
    EXPECT_FALSE(j.has_value()) << c.label;
    // Only fragments are searched for, so the wording around them may change without breaking the
    // table.
    EXPECT_NE(error.find(c.where), std::string::npos) << c.label << ": " << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.label << ": " << error;
}

// Array places count from 0. The text cut short ends after elements 0 and 1, so the error names
// /a/2, where the next one would stand. In a JSON pointer ~ is written ~0 and / is written ~1,
// which turns the key a/b~c into a~1b~0c.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedJson,
    ::testing::Values(
        BadText{"number too large for a double", R"({"list": [{"biomeType": 1e400}]})", "(at /list/0/biomeType)",
                "number overflow"},
        BadText{"negative overflow in an array", "[1, 2,\n -1e999]", "line 2, column 2 (at /2)", "number overflow"},
        BadText{"syntax error", "{\"a\": {\"b\": tru}}", "(at /a/b)", "syntax error"},
        BadText{"cut short", R"({"a": [1, 2)", "(at /a/2)", "unexpected end of input"},
        BadText{"key with a slash", R"({"a/b~c": x})", "(at /a~1b~0c)", "syntax error"},
        BadText{"nesting too deep", std::string(JsonParser::kMaxDepth + 1, '[') + std::string(JsonParser::kMaxDepth + 1, ']'),
                "(at /0/0/0", "nesting deeper than 256 levels"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "cut short"
        // becomes "cut_short". Labels must stay different after this change, as test names must be
        // unique.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(JsonParser, ReadsWhatTheLibraryReadsAndKeepsKeyOrder) {
    // The large number is 2^64 - 1, which fits only an unsigned 64-bit integer. Key z stands first
    // so that sorting the keys would be noticed.
    std::string text = R"({"z": 1, "a": [true, null, -3, 18446744073709551615, 2.5, "x\u00e9"], "m": {"k": {}}})";
    std::string error;
    auto j = ParseJson(text, error);
    ASSERT_TRUE(j.has_value()) << error;
    EXPECT_EQ(*j, nlohmann::ordered_json::parse(text));
    EXPECT_EQ(j->begin().key(), "z");
    EXPECT_TRUE((*j)["a"][3].is_number_unsigned());
}

TEST(JsonParser, NestingUpToTheLimitIsRead) {
    size_t depth = JsonParser::kMaxDepth;
    std::string text = std::string(depth, '[') + std::string(depth, ']');
    std::string error;
    auto j = JsonParser::Parse<nlohmann::json>(text, error);
    ASSERT_TRUE(j.has_value()) << error;
    size_t seen = 0;
    // Steps into the first element of each array and counts the levels; "[[[]]]" gives 3. The
    // innermost array is counted before the break, which also ends the loop before at can become
    // null.
    for (const nlohmann::json* at = &*j; at->is_array(); at = at->empty() ? nullptr : &(*at)[0]) {
        ++seen;
        if (at->empty()) break;
    }
    EXPECT_EQ(seen, depth);
}

}  // namespace
