#pragma once
/// How a data-table record names its fields: a key spelled as in the table files, and the member
/// it fills. A record lists its fields in declaration order in `static constexpr auto Fields()`;
/// the list class reads and writes rows through that list, so the key order of written files is
/// the declaration order. Fields are ints, floats or texts.
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

namespace ff {

template <class Record, class Value>
struct TableField {
    std::string_view key;
    Value Record::*member;
};

template <class Record, class Value>
TableField(std::string_view, Value Record::*) -> TableField<Record, Value>;

namespace table_detail {

/// Where a value being read comes from, for the log line when it has the wrong type.
struct Origin {
    const std::string& file;
    size_t row;
    std::string_view key;
};

void ReadValue(const nlohmann::ordered_json& value, int& out, const Origin& origin);
void ReadValue(const nlohmann::ordered_json& value, float& out, const Origin& origin);
void ReadValue(const nlohmann::ordered_json& value, std::string& out, const Origin& origin);
nlohmann::ordered_json WriteValue(int value);
nlohmann::ordered_json WriteValue(float value);
nlohmann::ordered_json WriteValue(const std::string& value);

template <class Record>
Record ReadRecord(const nlohmann::ordered_json& row, const std::string& file, size_t index) {
    Record r{};
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    auto it = row.find(field.key);
                    if (it != row.end()) ReadValue(*it, r.*(field.member), Origin{file, index, field.key});
                }(),
                ...);
        },
        Record::Fields());
    return r;
}

template <class Record>
nlohmann::ordered_json WriteRecord(const Record& r) {
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { ((row[std::string(field.key)] = WriteValue(r.*(field.member))), ...); },
               Record::Fields());
    return row;
}

}  // namespace table_detail

}  // namespace ff
