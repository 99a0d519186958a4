#include "platform/ui/UiService.h"

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/RenderPass.h"
#include "platform/ui/UiSystem.h"

namespace ff {

namespace {
/// Draws the screen canvases of whatever scene the display draws. Holds nothing, so it is safe
/// for the display to keep it after the service is gone.
class CanvasPass final : public RenderPass {
public:
    int order() const override { return UiService::kPassOrder; }
    void Draw(Renderer& renderer, Scene& scene) override {
        if (auto* ui = scene.FindSystem<UiSystem>()) ui->DrawScreenCanvases(renderer);
    }
};
}  // namespace

UiService::UiService(Engine& engine) : engine_(engine), input_(engine.Service<Input>()) {
    input_.SetInterfaceHitTest([this](Vec2 p) { return OverInterface(p); });
    input_.SetFrameHook([this] { Dispatch(); });
    if (auto* display = engine.FindService<Display>()) InstallPass(*display);
}

UiService::~UiService() {
    input_.SetInterfaceHitTest(nullptr);
    input_.SetFrameHook(nullptr);
}

void UiService::InstallPass(Display& display) {
    if (passOn_ == &display) return;
    display.AddPass(std::make_unique<CanvasPass>());
    passOn_ = &display;
}

Renderer* UiService::measureRenderer() const {
    auto* display = engine_.FindService<Display>();
    return display && display->isOpen() ? &display->renderer() : nullptr;
}

bool UiService::OverInterface(Vec2 screen) const {
    Scene* scene = engine_.activeScene();
    auto* ui = scene ? scene->FindSystem<UiSystem>() : nullptr;
    return ui && ui->Raycast(screen).graphic != nullptr;
}

void UiService::BeginFrame() {
    // A display made (or replaced) after the interface gets the pass too. Only the address is
    // compared: the old display may be gone.
    if (auto* display = engine_.FindService<Display>(); display && display != passOn_) InstallPass(*display);
}

void UiService::Dispatch() {
    Scene* scene = engine_.activeScene();
    if (auto* ui = scene ? scene->FindSystem<UiSystem>() : nullptr) ui->ProcessFrame(input_, measureRenderer());
}

}  // namespace ff
