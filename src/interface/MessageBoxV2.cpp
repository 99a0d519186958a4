/*
 * Builds a message text under the canvas and later sends it away. AddMessage settles the canvas
 * and the column, LoadText clones the text, queues its animator and registers a timer, and
 * PlayDestroyAnim takes the front of that queue when a timer fires. Only the order of
 * tmpTextAnimator links timers to texts.
 */
#include "interface/MessageBoxV2.h"

#include "interface/MessageTimer.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/templates/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

void MessageBoxV2::AddMessage(Scene& scene, const std::string& message, float duration) {
    auto& templates = scene.engine().Service<Templates>();
    Entity* found = scene.Find("Canvas(Clone)");
    if (!found) found = scene.Find("Canvas");
    canvas = found;
    if (found) {
        // A column still held from an earlier call is kept when the search finds none; a new one
        // is cloned only if the reference is null.
        if (Entity* box = found->Find("MessageBox")) messageBox = box;
        if (!messageBox) messageBox = templates.Instantiate(kMessageBoxTemplate, found);
    } else {
        Templates::Options options;
        options.scene = &scene;
        canvas = templates.Instantiate(kCanvasTemplate, options);
        if (canvas) messageBox = canvas->Find("MessageBox");
    }
    if (!canvas) {
        Log::Error("场景中没有名为Canvas的画布");
        return;
    }
    if (!messageBox) {
        Log::Error("Canvas下没有MessageBox");
        return;
    }
    if (Text* t = LoadText(scene, duration)) t->text = message;
}

Text* MessageBoxV2::LoadText(Scene& scene, float duration) {
    auto& templates = scene.engine().Service<Templates>();
    Entity* clone = templates.Instantiate(kMessageTextTemplate, messageBox.get());
    if (!clone) return nullptr;
    if (auto* rt = clone->GetComponent<RectTransform>()) rt->anchoredPosition = {};
    clone->SetLocalPosition({});
    // Every text needs an animator to be sent away by; a template without one gets a bare one.
    Animator* animator = clone->GetComponent<Animator>();
    if (!animator) animator = clone->AddComponent<Animator>();
    tmpTextAnimator.push_back(animator);
    // The callback names no text but takes the oldest. If A is added with 5 seconds and B right
    // after it with 2, A leaves at 2 seconds and B at 5.
    MessageTimer::Register(scene, &MessageBoxV2::PlayDestroyAnim, duration);
    // The Text is expected on the first child of the first child. Otherwise AddMessage writes
    // nothing, but the clone is already queued and still leaves.
    if (clone->ChildCount() == 0 || clone->Child(0)->ChildCount() == 0) return nullptr;
    return clone->Child(0)->Child(0)->GetComponent<Text>();
}

void MessageBoxV2::PlayDestroyAnim() {
    // Texts whose entity went some other way are passed over.
    while (!tmpTextAnimator.empty() && !tmpTextAnimator.front()) tmpTextAnimator.erase(tmpTextAnimator.begin());
    if (tmpTextAnimator.empty()) return;
    Animator* animator = tmpTextAnimator.front().get();
    tmpTextAnimator.erase(tmpTextAnimator.begin());
    animator->SetTrigger("destroy");
    Entity* text = animator->entity();
    Scene& scene = *text->scene();
    // The fade is the "destroy" look; the animator's trigger is there for templates that add frames.
    if (auto* group = text->GetComponent<CanvasGroup>()) {
        Ref<CanvasGroup> g(group);
        scene.tweens().To([g] { return g ? g->alpha : 0.f; },
                          [g](float a) {
                              if (g) g->alpha = a;
                          },
                          0.f, kDestroyDelay, group);
    }
    // Held by reference because the entity may be destroyed by other means during the delay. The
    // fade above is given the same 0.5 seconds as this timer.
    Ref<Entity> doomed(text);
    scene.timers().After(kDestroyDelay, [doomed] {
        if (doomed) doomed->scene()->Destroy(doomed.get());
    });
}

}  // namespace ff
