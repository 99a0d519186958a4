#pragma once
/// A step of the frame drawn after the cameras, in logical screen space (the interface canvas).
/// The display owns its passes and draws them by ascending `order`.
namespace ff {

class Renderer;
class Scene;

class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual int order() const { return 0; }
    virtual void Draw(Renderer& renderer, Scene& scene) = 0;
};

}  // namespace ff
