// Rectangles from anchors and pivots at several screen sizes; layout groups and fitters.
#include "UiFixture.h"

#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

struct AnchorCase {
    const char* name;
    Vec2 screen;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // logical screen pixels
};

class AnchorTable : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTable, GivesTheExpectedScreenRect) {
    const AnchorCase& c = GetParam();
    canvas().SetScreenSize(c.screen);
    RectTransform* rt = Box(nullptr, "E", {});
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    Step();
    Rect r = rt->screenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.w, c.expected.w, 0.01f);
    EXPECT_NEAR(r.h, c.expected.h, 0.01f);
}

// The canvas matches width and height half-half from 1280x720: 1920x1080 scales by 1.5, a
// 1600x720 screen by sqrt(1.25) = 1.118034 (a 1431.08 x 643.99 canvas).
INSTANTIATE_TEST_SUITE_P(
    TwoWindowSizes, AnchorTable,
    ::testing::Values(
        AnchorCase{"corner_720", {1280, 720}, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {160, 160}, {1080, 520, 160, 160}},
        AnchorCase{"corner_1080", {1920, 1080}, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {160, 160}, {1620, 780, 240, 240}},
        AnchorCase{"corner_wide", {1600, 720}, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {160, 160},
                   {1376.393f, 496.393f, 178.885f, 178.885f}},
        AnchorCase{"top_bar_720", {1280, 720}, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 60}, {20, 10, 1240, 60}},
        AnchorCase{"top_bar_1080", {1920, 1080}, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 60}, {30, 15, 1860, 90}},
        AnchorCase{"top_bar_wide", {1600, 720}, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 60},
                   {22.361f, 11.180f, 1555.279f, 67.082f}},
        AnchorCase{"centre_720", {1280, 720}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100},
                   {640, 260, 200, 100}},
        AnchorCase{"centre_1080", {1920, 1080}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100},
                   {960, 390, 300, 150}},
        AnchorCase{"pivot_top_left_720", {1280, 720}, {0.25f, 0.5f}, {0.25f, 0.5f}, {0, 0}, {0, 0}, {50, 50},
                   {320, 360, 50, 50}},
        AnchorCase{"right_column_1080", {1920, 1080}, {0.75f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, -20},
                   {1440, 15, 480, 1050}}),
    [](const auto& info) { return std::string(info.param.name); });

class Layouts : public UiFixture {};

TEST_F(Layouts, ChildrenFollowTheirParentsRectangle) {
    RectTransform* panel = Box(nullptr, "Panel", {100, 50, 400, 300});
    Entity* child = scene().CreateEntity("Fill", panel->entity());
    auto* rt = child->AddComponent<RectTransform>();
    rt->Stretch(10);
    Step();
    EXPECT_EQ(rt->screenRect(), (Rect{110, 60, 380, 280}));
    panel->anchoredPosition = {0, 0};
    Step();
    EXPECT_EQ(rt->screenRect(), (Rect{10, 10, 380, 280}));
}

TEST_F(Layouts, VerticalGroupStacksRowsAndTheFitterSizesTheList) {
    RectTransform* list = Box(nullptr, "List", {100, 100, 300, 10});
    auto* group = list->entity()->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 5;
    list->entity()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* rows[3];
    float heights[3] = {40, 60, 40};
    for (int i = 0; i < 3; ++i) rows[i] = Box(list->entity(), "Row", {999, 999, 50, heights[i]});
    Step();
    EXPECT_EQ(list->screenRect(), (Rect{100, 100, 300, 170}));
    EXPECT_EQ(rows[0]->screenRect(), (Rect{110, 110, 280, 40}));
    EXPECT_EQ(rows[1]->screenRect(), (Rect{110, 155, 280, 60}));
    EXPECT_EQ(rows[2]->screenRect(), (Rect{110, 220, 280, 40}));
    // An inactive row takes no room.
    rows[1]->entity()->SetActive(false);
    Step();
    EXPECT_EQ(rows[2]->screenRect().y, 155.f);
    EXPECT_EQ(list->screenRect().h, 105.f);
}

TEST_F(Layouts, GridFillsRowsOfCells) {
    RectTransform* grid = Box(nullptr, "Grid", {0, 0, 400, 400});
    auto* g = grid->entity()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->padding = {5, 5, 5, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    RectTransform* cells[5];
    for (auto*& c : cells) c = Box(grid->entity(), "Cell", {0, 0, 1, 1});
    Step();
    EXPECT_EQ(cells[1]->screenRect(), (Rect{115, 5, 100, 50}));
    EXPECT_EQ(cells[4]->screenRect(), (Rect{5, 125, 100, 50}));
    // Flexible: as many columns as fit the width (400 - 10 padding: three of 110).
    g->constraint = GridLayoutGroup::Constraint::Flexible;
    Step();
    EXPECT_EQ(cells[3]->screenRect(), (Rect{5, 65, 100, 50}));
    EXPECT_EQ(cells[2]->screenRect(), (Rect{225, 5, 100, 50}));
}

TEST_F(Layouts, TextFitterSizesToTheMeasuredText) {
    RectTransform* rt = Box(nullptr, "Label", {10, 10, 1, 1});
    auto* text = rt->entity()->AddComponent<Text>();
    text->fontSize = 24;
    text->text = "Four Floors";
    auto* fit = rt->entity()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step();
    Rect shortRect = rt->screenRect();
    EXPECT_GT(shortRect.w, 60.f);
    EXPECT_GE(shortRect.h, 20.f);
    text->text = "Four Floors, four biomes";
    Step();
    EXPECT_GT(rt->screenRect().w, shortRect.w * 1.5f);
    text->text = "四层地牢";
    Step();
    EXPECT_GT(rt->screenRect().w, 60.f);  // four CJK glyphs, each about a line high

    // Fixed width, growing height: a long text wraps into more lines.
    fit->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    rt->sizeDelta = {150, 1};
    text->text = "one line";
    Step(2);  // the wrap width is the one the rectangle had at the last layout
    float oneLine = rt->screenRect().h;
    text->text = "a much longer text that cannot fit in one line of this width";
    Step(2);
    EXPECT_GT(rt->screenRect().h, oneLine * 2.5f);
    EXPECT_EQ(rt->screenRect().w, 150.f);
}


// A wrapped label measures its height at the width its last layout gave it: narrowed, it is laid
// out once more the next frame though nothing changed since, and is then as tall as its lines.
TEST_F(Layouts, ANarrowedWrappedLabelIsMeasuredAgainAtItsNewWidth) {
    RectTransform* rt = Box(nullptr, "Label", {10, 10, 900, 1});
    auto* text = rt->entity()->AddComponent<Text>();
    text->text = "a text long enough to take several lines once its label is narrow";
    rt->entity()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step(3);
    const float oneLine = rt->screenRect().h;
    rt->sizeDelta.x = 150;
    Step(2);
    EXPECT_EQ(rt->screenRect().w, 150.f);
    EXPECT_GT(rt->screenRect().h, oneLine * 2.5f);
    const int layouts = canvas().layoutsRun() + canvas().partsLaidOut();
    Step(2);
    EXPECT_EQ(canvas().layoutsRun() + canvas().partsLaidOut(), layouts) << "and then it settles";
}

// A list of fitted labels under a panel, for the tests of what a frame lays out again.
class LayoutOnChange : public UiFixture {
public:
    LayoutOnChange() {
        panel = Box(nullptr, "Panel", {100, 50, 400, 300});
        list = Box(panel->entity(), "List", {10, 10, 300, 10});
        list->entity()->AddComponent<VerticalLayoutGroup>()->spacing = 4;
        list->entity()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i) {
            RectTransform* row = Box(list->entity(), "Row", {0, 0, 300, 1});
            labels[i] = row->entity()->AddComponent<Text>();
            labels[i]->text = "row";
            auto* fit = row->entity()->AddComponent<ContentSizeFitter>();
            fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            rows[i] = row;
        }
        Step(3);  // laid out and settled
    }
    using UiFixture::AddImage;
    using UiFixture::Box;
    using UiFixture::canvas;
    using UiFixture::scene;
    using UiFixture::Step;
    // Layouts of the whole tree or of a part of it so far.
    int Layouts() { return canvas().layoutsRun() + canvas().partsLaidOut(); }
    // Steps one frame and says whether the canvas laid out its tree, or a part of it, again.
    bool LaidOut() {
        int before = Layouts();
        Step();
        return Layouts() > before;
    }
    RectTransform* panel;
    RectTransform* list;
    RectTransform* rows[3];
    Text* labels[3];
};

TEST_F(LayoutOnChange, AnUnchangedTreeIsNotLaidOutAgain) {
    Rect row2 = rows[2]->screenRect();
    int elements = canvas().elementCount();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(LaidOut()) << "frame " << i;
    EXPECT_EQ(rows[2]->screenRect(), row2);
    EXPECT_EQ(canvas().elementCount(), elements);
    // The kept layout still answers touches and draws: the labels' graphics are in it.
    EXPECT_EQ(elements, 3);
    // Writing a field with the value it holds changes nothing either.
    panel->anchoredPosition = panel->anchoredPosition;
    labels[0]->text = "row";
    EXPECT_FALSE(LaidOut());
}

TEST_F(LayoutOnChange, AChangedTextLaysItsListOutAgain) {
    float y2 = rows[2]->screenRect().y;
    float listHeight = list->screenRect().h;
    labels[0]->text = "a first row so long that it has to wrap over several lines of the list";
    EXPECT_TRUE(LaidOut());
    Step(2);
    float grown = rows[0]->screenRect().h;
    EXPECT_GT(grown, 40.f);
    EXPECT_GT(rows[2]->screenRect().y, y2 + grown / 2);  // the rows below moved down
    EXPECT_GT(list->screenRect().h, listHeight + grown / 2);  // and the list grew with them
    EXPECT_FALSE(LaidOut());  // settled again
}

Vec2 Center(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// A panel moved on its own is laid out again with what lies below it, and nothing else is: its
// rows follow it, a box beside it keeps its rectangle, and the picture is the one a whole layout
// gives.
TEST_F(LayoutOnChange, AnElementMovedOnItsOwnIsLaidOutWithoutTheRestOfTheTree) {
    RectTransform* beside = Box(nullptr, "Beside", {700, 50, 100, 100});
    beside->entity()->AddComponent<Image>();
    labels[1]->raycastTarget = true;
    Step(3);
    const Rect row1 = rows[1]->screenRect();
    const int whole = canvas().layoutsRun(), parts = canvas().partsLaidOut();
    panel->anchoredPosition.y += 25;
    beside->sizeDelta.x = 50;  // a second part, changed in the same frame
    Step();
    EXPECT_EQ(canvas().layoutsRun(), whole);
    EXPECT_EQ(canvas().partsLaidOut(), parts + 2);
    EXPECT_EQ(rows[1]->screenRect(), (Rect{row1.x, row1.y + 25, row1.w, row1.h}));
    EXPECT_EQ(beside->screenRect(), (Rect{700, 50, 50, 100}));
    EXPECT_EQ(canvas().elementCount(), 4);
    // Touches find the moved label where it now is: below where it was, inside where it is.
    Canvas::Hit hit;
    ASSERT_TRUE(canvas().Raycast({row1.x + 5, row1.y + row1.h + 20}, hit));
    EXPECT_EQ(hit.graphic, labels[1]);
    // The same tree laid out whole from scratch gives the same rectangles.
    canvas().SetScreenSize({1280.f, 721.f});
    Step();
    canvas().SetScreenSize({1280.f, 720.f});
    Step(2);
    EXPECT_GT(canvas().layoutsRun(), whole);
    EXPECT_EQ(rows[1]->screenRect(), (Rect{row1.x, row1.y + 25, row1.w, row1.h}));
    EXPECT_EQ(beside->screenRect(), (Rect{700, 50, 50, 100}));
}

// A label sized by its own text, with no layout group above it (a scrolling comment), is a part
// of its own: moved or given another text of the same length, it alone is measured and placed
// again, and the rectangle is the one a whole layout gives.
TEST_F(LayoutOnChange, ALabelFittedToItsTextIsLaidOutAsAPartOfItsOwn) {
    RectTransform* note = Box(nullptr, "Note", {700, 100, 200, 1});
    Text* text = note->entity()->AddComponent<Text>();
    text->text = "note";
    note->entity()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Step(3);
    const float oneLine = note->screenRect().h;
    ASSERT_GT(oneLine, 1.f);
    const int whole = canvas().layoutsRun(), parts = canvas().partsLaidOut();
    const Rect row1 = rows[1]->screenRect();

    note->anchoredPosition.x += 30;
    Step();
    EXPECT_EQ(canvas().layoutsRun(), whole);
    EXPECT_EQ(canvas().partsLaidOut(), parts + 1);
    EXPECT_EQ(note->screenRect().x, 730.f);
    EXPECT_EQ(note->screenRect().h, oneLine);

    text->text = "no\nt";  // as long, on two lines
    Step();
    EXPECT_EQ(canvas().layoutsRun(), whole);
    EXPECT_EQ(canvas().partsLaidOut(), parts + 2);
    EXPECT_GT(note->screenRect().h, oneLine * 1.5f);
    EXPECT_EQ(rows[1]->screenRect(), row1);

    const Rect kept = note->screenRect();
    canvas().SetScreenSize({1280.f, 721.f});
    Step();
    canvas().SetScreenSize({1280.f, 720.f});
    Step(2);
    EXPECT_GT(canvas().layoutsRun(), whole);
    EXPECT_EQ(note->screenRect(), kept);
}

// A part that gains an entity no longer fits its old records: the whole tree is laid out.
TEST_F(LayoutOnChange, APartThatGainsAnEntityLaysOutTheWholeTree) {
    const int whole = canvas().layoutsRun();
    AddImage(panel->entity(), "Badge", {380, 0, 20, 20});
    Step();
    EXPECT_EQ(canvas().layoutsRun(), whole + 1);
    EXPECT_EQ(canvas().elementCount(), 4);
}

// A canvas group already there that changes a field: the kept layout would hand out its old flags.
TEST_F(LayoutOnChange, AGroupThatChangesAFieldIsTakenAgain) {
    auto* group = panel->entity()->AddComponent<CanvasGroup>();
    labels[1]->raycastTarget = true;
    Step(3);
    const Vec2 at = Center(rows[1]->screenRect());
    Canvas::Hit hit;
    ASSERT_TRUE(canvas().Raycast(at, hit));
    ASSERT_TRUE(hit.interactable);
    group->interactable = false;
    Step();
    ASSERT_TRUE(canvas().Raycast(at, hit));
    EXPECT_FALSE(hit.interactable);
    group->blocksRaycasts = false;
    Step();
    EXPECT_FALSE(canvas().Raycast(at, hit));
}

struct ChangeCase {
    const char* name;
    void (*change)(LayoutOnChange& t);
    bool (*holds)(LayoutOnChange& t, const Rect& row1);  // the new layout shows the change
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class LayoutChanges : public LayoutOnChange, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LayoutChanges, LayTheTreeOutAgainAndSettle) {
    const ChangeCase& c = GetParam();
    const Rect row1 = rows[1]->screenRect();
    c.change(*this);
    int before = Layouts();
    Step();  // the very next frame shows the change
    EXPECT_GT(Layouts(), before);
    EXPECT_TRUE(c.holds(*this, row1)) << "row 1 was " << row1.x << "," << row1.y << ", now " << rows[1]->screenRect().x
                                      << "," << rows[1]->screenRect().y;
    Step(2);
    EXPECT_TRUE(c.holds(*this, row1));
    EXPECT_FALSE(LaidOut()) << "settles again";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutChanges,
    ::testing::Values(
        ChangeCase{"ParentMoved", [](LayoutOnChange& t) { t.panel->anchoredPosition.x += 30; },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().x == r.x + 30; }},
        ChangeCase{"ParentResized", [](LayoutOnChange& t) { t.panel->sizeDelta.x = 200; },
                   [](LayoutOnChange& t, const Rect&) { return t.panel->screenRect().w == 200.f; }},
        ChangeCase{"Anchor", [](LayoutOnChange& t) { t.list->SetAnchors({0.5f, 0}, {0.5f, 0}); },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().x != r.x; }},
        ChangeCase{"RowHidden", [](LayoutOnChange& t) { t.rows[0]->entity()->SetActive(false); },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().y < r.y; }},
        ChangeCase{"FontSize", [](LayoutOnChange& t) { t.labels[0]->fontSize = 60; },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().y > r.y + 20; }},
        ChangeCase{"GroupSpacing",
                   [](LayoutOnChange& t) { t.list->entity()->GetComponent<VerticalLayoutGroup>()->spacing = 40; },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().y == r.y + 36; }},
        ChangeCase{"RowAdded", [](LayoutOnChange& t) { t.AddImage(t.list->entity(), "New", {0, 0, 300, 50}); },
                   [](LayoutOnChange& t, const Rect&) { return t.canvas().elementCount() == 4; }},
        ChangeCase{"RowRemoved", [](LayoutOnChange& t) { t.scene().DestroyImmediate(t.rows[2]->entity()); },
                   [](LayoutOnChange& t, const Rect&) { return t.canvas().elementCount() == 2; }},
        ChangeCase{"RowsReordered", [](LayoutOnChange& t) { t.rows[2]->entity()->SetSiblingIndex(0); },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[2]->screenRect().y < r.y; }},
        ChangeCase{"RowMovedUnderThePanel", [](LayoutOnChange& t) { t.rows[0]->entity()->SetParent(t.panel->entity()); },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().y < r.y; }},
        ChangeCase{"FitterDisabled",
                   [](LayoutOnChange& t) { t.list->entity()->GetComponent<ContentSizeFitter>()->SetEnabled(false); },
                   [](LayoutOnChange& t, const Rect&) { return t.list->screenRect().h == 10.f; }},
        ChangeCase{"TextOfTheSameLength", [](LayoutOnChange& t) { t.labels[0]->text = "r\nw"; },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().y > r.y; }},
        ChangeCase{"LabelDisabled", [](LayoutOnChange& t) { t.labels[1]->SetEnabled(false); },
                   [](LayoutOnChange& t, const Rect&) { return t.canvas().elementCount() == 2; }},
        ChangeCase{"TouchesLetThrough", [](LayoutOnChange& t) { t.labels[1]->raycastTarget = true; },
                   [](LayoutOnChange& t, const Rect&) {
                       Canvas::Hit hit;
                       return t.canvas().Raycast(Center(t.rows[1]->screenRect()), hit) && hit.graphic == t.labels[1];
                   }},
        ChangeCase{"GroupAdded", [](LayoutOnChange& t) { t.panel->entity()->AddComponent<CanvasGroup>()->interactable = false; },
                   [](LayoutOnChange& t, const Rect&) {
                       t.labels[1]->raycastTarget = true;
                       t.Step(2);
                       Canvas::Hit hit;
                       return t.canvas().Raycast(Center(t.rows[1]->screenRect()), hit) && !hit.interactable;
                   }},
        ChangeCase{"ScreenSize", [](LayoutOnChange& t) { t.canvas().SetScreenSize({1920, 1080}); },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().x == r.x * 1.5f; }},
        ChangeCase{"ReferenceResolution", [](LayoutOnChange& t) { t.canvas().referenceResolution = {640, 360}; },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().x == r.x * 2.f; }},
        ChangeCase{"MatchHeight",
                   [](LayoutOnChange& t) {
                       t.canvas().referenceResolution = {640, 720};
                       t.canvas().matchWidthOrHeight = 1.f;  // 720 high: the same scale as before
                       t.canvas().matchWidthOrHeight = 0.f;  // 640 wide: twice it
                   },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().x == r.x * 2.f; }},
        ChangeCase{"ConstantPixelSize",
                   [](LayoutOnChange& t) {
                       t.canvas().scaleMode = Canvas::ScaleMode::ConstantPixelSize;
                       t.canvas().scaleFactor = 3.f;
                   },
                   [](LayoutOnChange& t, const Rect& r) { return t.rows[1]->screenRect().x == r.x * 3.f; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ff::test
