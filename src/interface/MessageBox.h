#pragma once
/// A fading log box: messages pile up at the end of its text (only the last `remainCharaters`
/// characters are kept), the box fades in when one arrives and fades out after a quiet
/// `hideAfterLastMessageTime` seconds of game time. A toggle button (Tab, the "Map" button of the
/// input map, unless set otherwise) shows or hides it by hand. The widgets belong to the box's
/// own tree; the component only fades and fills them.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

namespace ff {

class Image;
class Text;
class Scrollbar;
class Entity;

class MessageBox : public Component {
public:
    static inline Ref<MessageBox> _instance;

    Ref<Image> bg;
    Ref<Text> text;
    Ref<Scrollbar> scrollbar;
    Ref<Image> scrollBarImage;
    Ref<Entity> SlidingArea;
    bool isShowing = false;
    float fadeTime = 0.2f;
    float hideAfterLastMessageTime = 6.f;
    /// Characters (not bytes) kept at the end of the text.
    int remainCharaters = 160;
    /// Seconds since the box was last shown.
    float timer = 0.f;
    /// The input button that shows or hides the box.
    std::string toggleButton = "Map";

    void AddMessage(const std::string& message);
    void Show();
    void Hide();
    void HideImmadietly();

    /// The last `count` characters of UTF-8 text, cut between characters.
    static std::string LastCharacters(const std::string& utf8, int count);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeTo(float alpha, float seconds);
    Image* OwnImage() const;

    Tween fades_[3];
};

}  // namespace ff
