#include "platform/persistence/DurableWrites.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

namespace ff {

namespace {

using Clock = std::chrono::steady_clock;

struct StoreFlush {
    const void* owner;
    std::function<void()> flush;
};

// What waits for the disk, in the order it was written: files before the folders that name them.
struct Queue {
    std::mutex lock;
    double delay = DurableWrites::kDefaultDelay;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<StoreFlush> stores;
    Clock::time_point oldest{};
    size_t flushes = 0;
    size_t done = 0;  // flushes whose syncs have all returned

    bool empty() const { return files.empty() && folders.empty() && stores.empty(); }
    ~Queue();
};

Queue& State() {
    static Queue state;
    return state;
}

void SyncPath(const std::string& path, int flags) {
    int fd = ::open(path.empty() ? "." : path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;  // moved aside or removed since: nothing left to flush
    ::fsync(fd);
    ::close(fd);
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
    for (const auto& s : list)
        if (s == item) return;
    list.push_back(item);
}

// Takes the lock; runs the flush with it released (a store's flush may write again).
void FlushLocked(std::unique_lock<std::mutex>& held) {
    Queue& w = State();
    if (w.empty()) return;
    auto files = std::move(w.files);
    auto folders = std::move(w.folders);
    auto stores = std::move(w.stores);
    w.files.clear();
    w.folders.clear();
    w.stores.clear();
    ++w.flushes;
    held.unlock();
    for (const auto& f : files) SyncPath(f, O_RDONLY);
    for (const auto& d : folders) SyncPath(d, O_RDONLY | O_DIRECTORY);
    for (auto& s : stores) s.flush();
    held.lock();
    ++w.done;
}

// A change arrived: remembers when the oldest one did, or flushes at once when nothing may wait.
void Arrived(std::unique_lock<std::mutex>& held, bool wasEmpty) {
    Queue& w = State();
    if (w.delay <= 0.0) {
        FlushLocked(held);
        return;
    }
    if (wasEmpty) w.oldest = Clock::now();
}

// The process ends: what still waits goes to the disk (the stores have closed and flushed by now).
Queue::~Queue() {
    for (const auto& f : files) SyncPath(f, O_RDONLY);
    for (const auto& d : folders) SyncPath(d, O_RDONLY | O_DIRECTORY);
}

}  // namespace

void DurableWrites::SetDelay(double seconds) {
    std::unique_lock held(State().lock);
    State().delay = seconds;
    if (seconds <= 0.0) FlushLocked(held);
}

double DurableWrites::Delay() {
    std::lock_guard held(State().lock);
    return State().delay;
}

void DurableWrites::FileReplaced(const std::string& path, const std::string& folder) {
    std::unique_lock held(State().lock);
    bool wasEmpty = State().empty();
    AddOnce(State().files, path);
    AddOnce(State().folders, folder);
    Arrived(held, wasEmpty);
}

void DurableWrites::FolderChanged(const std::string& folder) {
    std::unique_lock held(State().lock);
    bool wasEmpty = State().empty();
    AddOnce(State().folders, folder);
    Arrived(held, wasEmpty);
}

void DurableWrites::StoreChanged(const void* owner, std::function<void()> flush) {
    std::unique_lock held(State().lock);
    Queue& w = State();
    bool wasEmpty = w.empty();
    bool queued = false;
    for (const auto& s : w.stores) queued = queued || s.owner == owner;
    if (!queued) w.stores.push_back({owner, std::move(flush)});
    Arrived(held, wasEmpty);
}

void DurableWrites::Forget(const void* owner) {
    std::lock_guard held(State().lock);
    auto& stores = State().stores;
    for (size_t i = 0; i < stores.size();) {
        if (stores[i].owner == owner)
            stores.erase(stores.begin() + long(i));
        else
            ++i;
    }
}

void DurableWrites::FlushIfDue() {
    std::unique_lock held(State().lock);
    Queue& w = State();
    if (w.empty()) return;
    std::chrono::duration<double> waited = Clock::now() - w.oldest;
    if (waited.count() >= w.delay) FlushLocked(held);
}

void DurableWrites::Flush() {
    std::unique_lock held(State().lock);
    FlushLocked(held);
}

size_t DurableWrites::Waiting() {
    std::lock_guard held(State().lock);
    const auto& w = State();
    return w.files.size() + w.folders.size() + w.stores.size();
}

size_t DurableWrites::Flushes() {
    std::lock_guard held(State().lock);
    return State().flushes;
}

size_t DurableWrites::Done() {
    std::lock_guard held(State().lock);
    return State().done;
}

}  // namespace ff
