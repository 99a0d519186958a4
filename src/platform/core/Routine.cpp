#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace ff {

namespace {

bool WaitIsOver(const Routine::promise_type& p, const RoutineScheduler::Clock& now) {
    using K = Routine::WaitKind;
    switch (p.wait) {
        case K::None: return true;
        case K::Frame: return now.frame > p.frame;
        case K::GameSeconds: return now.frame > p.frame && now.gameTime >= p.deadline;
        case K::RealSeconds: return now.frame > p.frame && now.realTime >= p.deadline;
        case K::Until: return !p.until || p.until();
        case K::Child: return false;
    }
    return true;
}

void StampWait(Routine::promise_type& p, const RoutineScheduler::Clock& now) {
    using K = Routine::WaitKind;
    p.frame = now.frame;
    if (p.wait == K::GameSeconds) p.deadline = now.gameTime + p.seconds;
    if (p.wait == K::RealSeconds) p.deadline = now.realTime + p.seconds;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); Reap(); }

RoutineId RoutineScheduler::Start(const Object* owner, Routine routine, const Clock& now) {
    if (!routine.Valid()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->root = routine.Release();
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    // Room to reap them all later without allocating; starting allocates anyway.
    if (spare_.capacity() < entries_.size()) spare_.reserve(entries_.capacity());
    ++ticking_;
    bool alive = Drive(ref, now);
    --ticking_;
    if (!alive) {
        ref.stopped = true;
        if (ticking_ == 0) Reap();
        return 0;
    }
    return ref.id;
}

bool RoutineScheduler::Drive(Entry& e, const Clock& now) {
    for (;;) {
        if (e.stopped) return false;
        // Find the innermost routine: the one that is actually waiting.
        Routine::Handle parent;
        Routine::Handle h = e.root;
        while (h.promise().wait == Routine::WaitKind::Child && h.promise().child) {
            parent = h;
            h = h.promise().child;
        }
        auto& p = h.promise();
        if (!WaitIsOver(p, now)) return true;
        p.wait = Routine::WaitKind::None;
        p.until = nullptr;
        h.resume();
        if (e.stopped) return false;
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine ended by an exception: ") + ex.what());
            } catch (...) {
                Log::Error("routine ended by an unknown exception");
            }
            return false;
        }
        if (h.done()) {
            if (!parent) return false;
            // The child ended: its parent goes on at once.
            parent.promise().child.destroy();
            parent.promise().child = {};
            parent.promise().wait = Routine::WaitKind::None;
            continue;
        }
        if (p.wait == Routine::WaitKind::Child) {
            p.child.promise().wait = Routine::WaitKind::None;  // a child starts at once
            continue;
        }
        StampWait(p, now);
        return true;
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
    if (ticking_ == 0) Reap();
}

void RoutineScheduler::StopAll(const Object* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = true;
    if (ticking_ == 0) Reap();
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_) e->stopped = true;
    if (ticking_ == 0) Reap();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e->stopped ? 0 : 1;
    return n;
}

void RoutineScheduler::Tick(const Clock& now) {
    ++ticking_;
    // Entries appended during the tick were already driven by Start.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        if (!Drive(e, now)) e.stopped = true;
    }
    --ticking_;
    if (ticking_ == 0) Reap();
}

void RoutineScheduler::Reap() {
    // Every component switched off asks for this, mostly with nothing stopped.
    if (std::none_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped; })) return;
    // Destroying a frame runs destructors of its locals; those may stop other routines (and reap
    // again), so the frames are taken out of the list first, into the kept spare list: ending a
    // routine allocates nothing.
    std::vector<std::unique_ptr<Entry>> dead;
    dead.swap(spare_);
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stopped) dead.push_back(std::move(entries_[i]));
        else entries_[kept++] = std::move(entries_[i]);
    }
    entries_.erase(entries_.begin() + std::ptrdiff_t(kept), entries_.end());
    for (auto& e : dead)
        if (e->root) e->root.destroy();
    dead.clear();
    if (dead.capacity() > spare_.capacity()) spare_.swap(dead);
}

}  // namespace ff
