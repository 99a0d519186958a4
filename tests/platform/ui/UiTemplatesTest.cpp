// Interface templates: widgets built from data, references inside the tree, clones.
#include "UiFixture.h"

#include "platform/core/Log.h"
#include "platform/render/RenderComponents.h"
#include "platform/templates/Templates.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiComponents.h"

namespace ff::test {
namespace {

// Builds a joystick panel and a slider from JSON, drives the stick with injected touches, clones
// the live tree, and checks that a bad field value is refused. Data passes through Templates in
// two stages: Parse turns JSON into a template or a false result, and Instantiate builds entities
// from it under the canvas. SetUp registers the component types before either test parses, since
// the JSON refers to them by name.
class UiTemplates : public UiFixture {
protected:
    void SetUp() override {
        auto& reg = engine().Service<ComponentRegistry>();
        RegisterRenderComponents(reg);
        RegisterUiComponents(reg);
    }
    Templates& templates() { return engine().Service<Templates>(); }
};

TEST_F(UiTemplates, AJoystickAndASliderBuiltFromDataWork) {
    LogCapture log;
    // Reference paths start below the template's root, whichever entity holds the component: the
    // slider sits on Volume, yet its fill is "Volume/Fill" and not "Fill".
    auto tpl = templates().Parse(Json::parse(R"({"name": "Controls", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0], "sizeDelta": [0, 0]},
          {"type": "Image", "color": [1, 1, 1, 0]},
          {"type": "OnScreenJoystick", "mode": "Floating", "radius": 50, "deadZone": 0.1,
           "background": "Base", "knob": "Base/Knob"}],
        "children": [
          {"name": "Base", "components": [
             {"type": "RectTransform", "anchorMin": [0.3, 0.7], "anchorMax": [0.3, 0.7], "sizeDelta": [160, 160]},
             {"type": "Image", "raycastTarget": false}],
           "children": [{"name": "Knob", "components": [
             {"type": "RectTransform", "sizeDelta": [70, 70]}, {"type": "Image", "raycastTarget": false}]}]},
          {"name": "Volume", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [400, 40], "sizeDelta": [200, 30]},
             {"type": "Image", "fillMethod": "Horizontal"},
             {"type": "Slider", "fillRect": "Volume/Fill", "value": 0.25}],
           "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})"),
                                     "Controls.json");
    ASSERT_TRUE(tpl) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    Entity* root = templates().Instantiate(*tpl, canvas().entity());
    ASSERT_TRUE(root);
    auto* stick = root->GetComponent<OnScreenJoystick>();
    ASSERT_TRUE(stick && stick->background && stick->knob);
    EXPECT_EQ(stick->knob->entity()->name(), "Knob");
    auto* slider = root->Find("Volume")->GetComponent<Slider>();
    ASSERT_TRUE(slider && slider->fillRect);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Step();
    // The data gives Fill no size of its own; the slider sets it: 0.25 of the 200 wide track is
    // 50.
    EXPECT_NEAR(slider->fillRect->screenRect().w, 50.f, 1e-3f);

    Down(1, {300, 300});
    // 100 up with a radius of 50: the direction is capped at length 1, and up counts as positive
    // although screen y grows downwards.
    Move(1, {300, 200});
    Step();
    EXPECT_NEAR(stick->direction().y, 1.f, 1e-5f);
    Up(1, {300, 200});
    Step();

    // A clone of the live tree keeps the fields and points at its own parts.
    Entity* copy = templates().Clone(*root, canvas().entity());
    ASSERT_TRUE(copy);
    auto* copied = copy->GetComponent<OnScreenJoystick>();
    EXPECT_FLOAT_EQ(copied->radius, 50.f);
    EXPECT_EQ(copied->mode, OnScreenJoystick::Mode::Floating);
    // The knob sits two levels below the copy, under its Base. A clone that kept the original's
    // pointers would fail here, as that knob lies under root.
    EXPECT_TRUE(copied->knob->entity()->IsChildOf(copy));
}

TEST_F(UiTemplates, AWrongFieldIsReportedWithItsFile) {
    LogCapture log;
    // The JSON itself is well formed, so it is Parse that turns down the unknown fill method. The
    // second argument is the name the logged error has to carry.
    auto bad = templates().Parse(Json::parse(R"({"components": [{"type": "Image", "fillMethod": "Spiral"}]})"),
                                 "BadWidget.json");
    EXPECT_FALSE(bad);
    EXPECT_TRUE(log.Contains("BadWidget.json", LogLevel::Error));
}

}  // namespace
}  // namespace ff::test
