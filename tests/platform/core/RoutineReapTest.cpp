// Switching a component off stops its routines and tidies the scheduler's list: the others keep
// their order, and the tidy-up allocates nothing, whether routines stopped (an enemy's warning
// blink cut short) or none did (a pooled shot or effect going back). Every allocation of this
// program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Entity.h"
#include "support/TestScene.h"

namespace {
std::atomic<long> gAllocations{0};
}

// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace ff::test {
namespace {

struct Ticker : Component {
    std::vector<int>* log = nullptr;
    int id = 0;
    Routine Run() {
        for (;;) {
            co_await NextFrame{};
            log->push_back(id);
        }
    }
};

TEST(RoutineReap, StoppedRoutinesGoTheOthersKeepTheirOrderAndAQuietSwitchOffAllocatesNothing) {
    TestScene t;
    std::vector<int> log;
    log.reserve(64);
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 5; ++i) {
        auto* k = t.scene().CreateEntity("Ticker")->AddComponent<Ticker>();
        k->log = &log;
        k->id = i;
        k->StartRoutine(k->Run());
        tickers.push_back(k);
    }
    t.Step();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
    long before = gAllocations.load(std::memory_order_relaxed);
    tickers[1]->SetEnabled(false);
    tickers[3]->entity()->SetActive(false);
    EXPECT_EQ(gAllocations.load(std::memory_order_relaxed) - before, 0);
    EXPECT_EQ(t.scene().routines().Count(), 3u);
    log.clear();
    t.Step();
    EXPECT_EQ(log, (std::vector<int>{0, 2, 4}));

    Entity* plain = t.scene().CreateEntity("Shot");
    plain->AddComponent<Component>();
    plain->SetActive(false);
    plain->SetActive(true);
    before = gAllocations.load(std::memory_order_relaxed);
    for (int i = 0; i < 100; ++i) {
        plain->SetActive(false);
        plain->SetActive(true);
    }
    EXPECT_EQ(gAllocations.load(std::memory_order_relaxed) - before, 0);
    EXPECT_EQ(t.scene().routines().Count(), 3u);
}

}  // namespace
}  // namespace ff::test
