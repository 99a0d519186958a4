#pragma once
/// Parses JSON text into a document without letting any parser fault escape: a syntax error, a
/// number too large for a double ("1e400") and nesting deeper than `kMaxDepth` all end in the same
/// refusal, with the line, column and JSON pointer where the text went wrong. The depth cap keeps
/// the readers that walk a document recursively within the stack.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ff {

class JsonParser {
public:
    /// Deeper than any content file of the game nests (templates reach about 12).
    static constexpr size_t kMaxDepth = 256;

    /// The document, or nothing with `error` set to "line L, column C (at /pointer): reason".
    template <class J>
    static std::optional<J> Parse(std::string_view text, std::string& error, size_t maxDepth = kMaxDepth);

    /// "line L, column C" of the byte offset `at` in `text`.
    static std::string Position(std::string_view text, size_t at);
    /// The JSON pointer segment for an object key (with "~" and "/" escaped).
    static std::string Escape(std::string_view key);

private:
    template <class J>
    class Builder;
};

template <class J>
class JsonParser::Builder {
public:
    using Int = typename J::number_integer_t;
    using Uint = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using Str = typename J::string_t;
    using Bin = typename J::binary_t;

    explicit Builder(size_t maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Put(J(nullptr)); }
    bool boolean(bool v) { return Put(J(v)); }
    bool number_integer(Int v) { return Put(J(v)); }
    bool number_unsigned(Uint v) { return Put(J(v)); }
    bool number_float(Float v, const Str&) { return Put(J(v)); }
    bool string(Str& v) { return Put(J(std::move(v))); }
    bool binary(Bin& v) { return Put(J::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(J::object()); }
    bool start_array(std::size_t) { return Open(J::array()); }
    bool key(Str& k) {
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        // Drop the library's "[json.exception.x.n] parse error at line 1, column 2: " lead-in.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        if (auto p = what.find(": "); what.rfind("parse error", 0) == 0 && p != std::string::npos)
            what = what.substr(p + 2);
        // Name where the offending token starts, not the byte after it.
        if (token.size() > 1 && position >= token.size()) position -= token.size() - 1;
        Fault(position, what);
        return false;
    }

    std::optional<J> Take() {
        if (failed_) return std::nullopt;
        return std::move(root_);
    }
    void SetText(std::string_view text) { text_ = text; }
    const std::string& error() const { return error_; }
    std::string Pointer() const {
        std::string p;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            // An open array holds the element being read, except the innermost, which is between elements.
            size_t at = f.node->size() - (i + 1 < frames_.size() ? 1 : 0);
            p += f.node->is_array() ? "/" + std::to_string(at) : "/" + Escape(f.key);
        }
        return p.empty() ? "/" : p;
    }

private:
    struct Frame {
        J* node;
        Str key;
    };

    J* Slot() {
        if (frames_.empty()) return &root_;
        Frame& f = frames_.back();
        if (f.node->is_array()) {
            f.node->push_back(J());
            return &f.node->back();
        }
        return &(*f.node)[f.key];
    }
    bool Put(J v) {
        *Slot() = std::move(v);
        return true;
    }
    bool Open(J v) {
        if (frames_.size() >= maxDepth_) {
            Fault(std::string::npos, "nesting deeper than " + std::to_string(maxDepth_) + " levels");
            return false;
        }
        J* slot = Slot();
        *slot = std::move(v);
        frames_.push_back({slot, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return true;
    }
    void Fault(size_t position, const std::string& what) {
        failed_ = true;
        std::string where = position == std::string::npos ? std::string() : Position(text_, position) + " ";
        error_ = where + "(at " + Pointer() + "): " + what;
    }

    size_t maxDepth_;
    std::string_view text_;
    J root_;
    std::vector<Frame> frames_;
    bool failed_ = false;
    std::string error_;
};

template <class J>
std::optional<J> JsonParser::Parse(std::string_view text, std::string& error, size_t maxDepth) {
    Builder<J> b(maxDepth);
    b.SetText(text);
    bool ok = false;
    try {
        ok = J::sax_parse(text.begin(), text.end(), &b);
    } catch (const nlohmann::json::exception& e) {
        // The SAX interface reports parse faults itself; this is for anything it throws besides.
        error = "(at " + b.Pointer() + "): " + e.what();
        return std::nullopt;
    }
    if (!ok) {
        error = b.error().empty() ? std::string("not a JSON document") : b.error();
        return std::nullopt;
    }
    return b.Take();
}

}  // namespace ff
