// The interface's layout of one screen canvas shaped like the game's HUD: 20 panels, each a list of
// five rows (an image and a fitted label). Times a layout call when nothing changed, when one
// panel moved (its subtree is laid out alone), when a label fitted to its own text moved (laid
// out alone too), and when the whole tree must be laid out (the screen size flips between two
// values), which is what every frame cost before layouts were kept.
#include <benchmark/benchmark.h>

#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestScene.h"

namespace {

using namespace ff;

struct Hud {
    test::TestScene ts;
    Canvas* canvas = nullptr;
    RectTransform* firstPanel = nullptr;

    Text* note = nullptr;
    RectTransform* noteRect = nullptr;

    explicit Hud(bool withNote = false) {
        Entity* root = ts.scene().CreateEntity("Hud");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        for (int p = 0; p < 20; ++p) {
            Entity* panel = ts.scene().CreateEntity("Panel", root);
            auto* prt = panel->AddComponent<RectTransform>();
            prt->Place({0, 0}, {float(p % 5) * 250.f, float(p / 5) * 170.f}, {240, 160});
            panel->AddComponent<Image>();
            if (!firstPanel) firstPanel = prt;
            Entity* list = ts.scene().CreateEntity("List", panel);
            auto* lrt = list->AddComponent<RectTransform>();
            lrt->Place({0, 0}, {8, 8}, {224, 10});
            list->AddComponent<VerticalLayoutGroup>()->spacing = 2;
            list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            for (int r = 0; r < 5; ++r) {
                Entity* row = ts.scene().CreateEntity("Row", list);
                auto* rrt = row->AddComponent<RectTransform>();
                rrt->sizeDelta = {224, 24};
                row->AddComponent<Image>();
                auto* label = row->AddComponent<Text>();
                label->text = "row " + std::to_string(r);
            }
        }
        if (withNote) {
            // A comment sized by its own text, moving across the screen on its own.
            Entity* e = ts.scene().CreateEntity("Note", root);
            noteRect = e->AddComponent<RectTransform>();
            noteRect->Place({0, 0}, {0, 690}, {400, 24});
            note = e->AddComponent<Text>();
            note->text = "a comment passing by";
            e->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        }
        for (int i = 0; i < 3; ++i) canvas->Layout(nullptr);  // laid out and settled
    }
};

void BM_LayoutUnchanged(benchmark::State& state) {
    Hud hud;
    int before = hud.canvas->layoutsRun() + hud.canvas->partsLaidOut();
    for (auto _ : state) hud.canvas->Layout(nullptr);
    state.counters["layouts"] = double(hud.canvas->layoutsRun() + hud.canvas->partsLaidOut() - before);
}

void BM_LayoutOnePanelMoved(benchmark::State& state) {
    Hud hud;
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 3.f : 0.f;
        hud.firstPanel->anchoredPosition.x = x;
        hud.canvas->Layout(nullptr);
    }
    state.counters["parts"] = double(hud.canvas->partsLaidOut());
}

void BM_LayoutFittedLabelMoved(benchmark::State& state) {
    Hud hud(true);
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 3.f : 0.f;
        hud.noteRect->anchoredPosition.x = x;
        hud.canvas->Layout(nullptr);
    }
    state.counters["whole"] = double(hud.canvas->layoutsRun());
}

void BM_LayoutWholeTree(benchmark::State& state) {
    Hud hud;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        hud.canvas->SetScreenSize({1280.f, flip ? 721.f : 720.f});
        hud.canvas->Layout(nullptr);
    }
    state.counters["elements"] = hud.canvas->elementCount();
}

}  // namespace

BENCHMARK(BM_LayoutUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutOnePanelMoved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutFittedLabelMoved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutWholeTree)->Unit(benchmark::kMicrosecond);
