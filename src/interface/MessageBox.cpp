/*
 * Shows and hides a text log by tweening the alpha of three graphics: the box's own image, bg and
 * text. AddMessage calls Show, which resets timer, and Update adds game time until the limit hides
 * the box again. isShowing flips as soon as a fade starts, so it tells the direction of the fade
 * and not whether the box can still be seen.
 */
#include "interface/MessageBox.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace ff {

void MessageBox::Awake() {
    _instance = this;
    HideImmadietly();
}

void MessageBox::OnDestroy() {
    for (auto& f : fades_) f.Kill();
}

Image* MessageBox::OwnImage() const { return GetComponent<Image>(); }

void MessageBox::FadeTo(float alpha, float seconds) {
    Graphic* graphics[3] = {OwnImage(), bg.get(), text.get()};
    for (int i = 0; i < 3; ++i) {
        // Each slot drops its running fade first, so a Show during a Hide fade does not leave two
        // tweens writing one alpha.
        fades_[i].Kill();
        Ref<Graphic> g(graphics[i]);
        if (!g) continue;
        if (seconds <= 0.f) {
            g->color.a = alpha;
            continue;
        }
        fades_[i] = scene()->tweens().To([g] { return g ? g->color.a : 0.f; },
                                         [g](float a) {
                                             if (g) g->color.a = a;
                                         },
                                         alpha, seconds, this);
    }
}

void MessageBox::HideImmadietly() {
    isShowing = false;
    FadeTo(0.f, 0.f);
    if (scrollBarImage) scrollBarImage->SetEnabled(false);
    if (SlidingArea) SlidingArea->SetActive(false);
}

void MessageBox::Hide() {
    isShowing = false;
    FadeTo(0.f, fadeTime);
    if (scrollBarImage) scrollBarImage->SetEnabled(false);
    if (SlidingArea) SlidingArea->SetActive(false);
}

void MessageBox::Show() {
    isShowing = true;
    FadeTo(1.f, fadeTime);
    if (scrollBarImage) scrollBarImage->SetEnabled(true);
    if (SlidingArea) SlidingArea->SetActive(true);
    timer = 0.f;
}

// With "aé中" (1, 2 and 3 bytes) and a count of 2, the walk passes bytes 5 and 4, counts 中 at 3,
// passes 2 and counts é at 1, giving "é中". Text with fewer characters comes back whole, and a
// count of 0 or less gives an empty string.
std::string MessageBox::LastCharacters(const std::string& utf8, int count) {
    if (count <= 0) return {};
    // Walk back over `count` character starts (bytes that are not 10xxxxxx continuations).
    size_t i = utf8.size();
    int seen = 0;
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && ++seen == count) return utf8.substr(i);
    }
    return utf8;
}

void MessageBox::AddMessage(const std::string& message) {
    Show();
    std::string next = LastCharacters((text ? text->text : std::string()) + message, remainCharaters);
    if (scrollbar) scrollbar->SetValue(0.f);
    if (text) text->text = std::move(next);
}

void MessageBox::Update() {
    timer += time().deltaTime;
    // Once hidden the fade is left to finish rather than restarted every frame.
    if (timer > hideAfterLastMessageTime && isShowing) Hide();
    // A box shown by hand also closes by itself after the quiet time, since Show restarts the same
    // timer.
    if (Input* input = engine().FindService<Input>(); input && input->GetButtonDown(toggleButton)) {
        if (isShowing)
            Hide();
        else
            Show();
    }
}

}  // namespace ff
