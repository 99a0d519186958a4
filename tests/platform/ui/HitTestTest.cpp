// Which widget a touch reaches: front to back, canvas groups, masks, canvases by order.
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiSystem.h"

namespace ff::test {
namespace {

class HitTests : public UiFixture {};

TEST_F(HitTests, AGroupThatDoesNotBlockLetsTouchesThroughToTheButtonBehind) {
    Button* behind = AddButton(nullptr, "Behind", {100, 100, 200, 200});
    ButtonLog log(*behind);
    // An overlay panel above it, covering it, with a child image too.
    Image* overlay = AddImage(nullptr, "Overlay", {0, 0, 640, 720}, Color{0, 0, 0, 0.5f});
    AddImage(overlay->entity(), "Picture", {150, 150, 50, 50});
    auto* group = overlay->entity()->AddComponent<CanvasGroup>();

    group->blocksRaycasts = true;
    Step();
    Down(1, {170, 170});
    Up(1, {170, 170});
    Step();
    EXPECT_EQ(log.click, 0);  // blocked by the overlay

    group->blocksRaycasts = false;
    Step();
    Down(1, {170, 170});
    Up(1, {170, 170});
    Step();
    EXPECT_EQ(log.click, 1);
    // The point is still the interface's: the mouse there would not fire.
    EXPECT_NE(scene().System<UiSystem>().Raycast({170, 170}).graphic, nullptr);
}

TEST_F(HitTests, LaterSiblingsAndHigherCanvasesAreInFront) {
    Button* first = AddButton(nullptr, "First", {0, 0, 200, 200});
    Button* second = AddButton(nullptr, "Second", {100, 100, 200, 200});
    Canvas* top = MakeCanvas("Top", 5);
    Entity* e = scene().CreateEntity("TopButton", top->entity());
    e->AddComponent<RectTransform>()->Place({0, 0}, {250, 250}, {100, 100});
    e->AddComponent<Image>();
    Button* onTop = e->AddComponent<Button>();
    Step();
    auto& ui = scene().System<UiSystem>();
    EXPECT_EQ(ui.HandlerAt({50, 50}), first);
    EXPECT_EQ(ui.HandlerAt({150, 150}), second);
    EXPECT_EQ(ui.HandlerAt({275, 275}), onTop);
    EXPECT_EQ(ui.HandlerAt({600, 600}), nullptr);
    // Reordering the canvases changes who is in front.
    top->SetSortingOrder(-1);
    Step();
    EXPECT_EQ(ui.HandlerAt({275, 275}), second);
}

// A canvas under another is part of that one's tree: it is neither laid out nor hit-tested on its
// own, whatever order it has, and it stands on its own again once back at the top.
TEST_F(HitTests, ACanvasMovedUnderAnotherIsPartOfItsTree) {
    Button* under = AddButton(nullptr, "Under", {200, 200, 100, 100});
    Canvas* top = MakeCanvas("Top", 5);
    Entity* e = scene().CreateEntity("TopButton", top->entity());
    e->AddComponent<RectTransform>()->Place({0, 0}, {250, 250}, {100, 100});
    e->AddComponent<Image>();
    Button* onTop = e->AddComponent<Button>();
    auto& ui = scene().System<UiSystem>();
    const struct {
        const char* what;
        Entity* parent;
        Vec2 point;
        Button* expected;
    } steps[] = {
        {"on its own, in front", nullptr, {275, 275}, onTop},
        // Its rectangle is now a 100x100 box in the middle of the screen, the button below it.
        {"nested: where it stood alone", canvas().entity(), {275, 275}, under},
        {"nested: inside its box", canvas().entity(), {850, 570}, onTop},
        {"on its own again", nullptr, {275, 275}, onTop},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        top->entity()->SetParent(s.parent);
        Step();
        EXPECT_EQ(ui.HandlerAt(s.point), s.expected);
    }
    // A canvas component put on an ancestor, too, makes it part of that canvas.
    Entity* holder = scene().CreateEntity("Holder");
    holder->AddComponent<RectTransform>();
    top->entity()->SetParent(holder);
    Step();
    ASSERT_EQ(ui.HandlerAt({275, 275}), onTop);
    holder->AddComponent<Canvas>();
    Step();
    EXPECT_EQ(ui.HandlerAt({275, 275}), under);
    // Back on its own; turned off, and on again.
    top->entity()->SetParent(nullptr);
    Step();
    ASSERT_EQ(ui.HandlerAt({275, 275}), onTop);
    top->SetEnabled(false);
    Step();
    EXPECT_EQ(ui.HandlerAt({275, 275}), under);
    top->SetEnabled(true);
    Step();
    EXPECT_EQ(ui.HandlerAt({275, 275}), onTop);
}

TEST_F(HitTests, TouchesBubbleFromALabelToItsButtonAndMasksClipThem) {
    Image* viewport = AddImage(nullptr, "Viewport", {100, 100, 200, 100});
    viewport->entity()->AddComponent<RectMask2D>();
    Button* inside = AddButton(viewport->entity(), "Row", {0, 50, 200, 100});  // half below the mask
    AddImage(inside->entity(), "Icon", {10, 10, 30, 30});
    Step();
    auto& ui = scene().System<UiSystem>();
    EXPECT_EQ(ui.HandlerAt({120, 165}), inside);  // on the icon, inside the mask
    EXPECT_EQ(ui.HandlerAt({150, 230}), nullptr);  // on the row, but clipped away
}

TEST_F(HitTests, HiddenAndInactiveElementsTakeNoTouches) {
    Button* b = AddButton(nullptr, "B", {0, 0, 100, 100});
    Step();
    auto& ui = scene().System<UiSystem>();
    ASSERT_EQ(ui.HandlerAt({50, 50}), b);
    b->GetComponent<Image>()->raycastTarget = false;
    Step();
    EXPECT_EQ(ui.HandlerAt({50, 50}), nullptr);
    b->GetComponent<Image>()->raycastTarget = true;
    b->entity()->SetActive(false);
    Step();
    EXPECT_EQ(ui.HandlerAt({50, 50}), nullptr);
}

}  // namespace
}  // namespace ff::test
