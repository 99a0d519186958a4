#pragma once
/// A set of grid cells that counts its changes: every insert, erase or assignment gives it a
/// new version, unique among all sets, so a dense copy of it (the search's grid) knows when to
/// rebuild. Otherwise a plain hash set of cells.
#include <cstdint>
#include <initializer_list>
#include <unordered_set>
#include <utility>

#include "platform/core/Math.h"

namespace ff {

class CellSet : public std::unordered_set<Vec2i, Vec2iHash> {
    using Base = std::unordered_set<Vec2i, Vec2iHash>;

public:
    CellSet() = default;
    CellSet(std::initializer_list<Vec2i> cells) : Base(cells) {}
    template <class It>
    CellSet(It first, It last) : Base(first, last) {}
    CellSet(const CellSet& other) : Base(other) {}
    CellSet(CellSet&& other) noexcept : Base(std::move(other)) { other.Touch(); }
    CellSet& operator=(const CellSet& other) {
        Base::operator=(other);
        Touch();
        return *this;
    }
    CellSet& operator=(CellSet&& other) noexcept {
        Base::operator=(std::move(other));
        Touch();
        other.Touch();
        return *this;
    }

    std::pair<iterator, bool> insert(Vec2i cell) {
        Touch();
        return Base::insert(cell);
    }
    template <class It>
    void insert(It first, It last) {
        Touch();
        Base::insert(first, last);
    }
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        Touch();
        return Base::emplace(std::forward<Args>(args)...);
    }
    size_type erase(Vec2i cell) {
        Touch();
        return Base::erase(cell);
    }
    iterator erase(const_iterator at) {
        Touch();
        return Base::erase(at);
    }
    iterator erase(const_iterator first, const_iterator last) {
        Touch();
        return Base::erase(first, last);
    }
    void clear() noexcept {
        Touch();
        Base::clear();
    }
    void swap(CellSet& other) noexcept {
        Base::swap(other);
        Touch();
        other.Touch();
    }

    /// Never 0, so 0 can stand for "no set seen yet".
    uint64_t version() const { return version_; }

private:
    void Touch() { version_ = ++lastVersion; }

    static inline uint64_t lastVersion = 0;
    uint64_t version_ = ++lastVersion;
};

}  // namespace ff
