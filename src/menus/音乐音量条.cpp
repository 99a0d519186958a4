/*
 * Ties two volume sliders and their on/off pictures to the sound manager and the stored settings.
 * Enabling copies the current volumes into the sliders; moving one runs SetMusic or SetSound,
 * which update picture, storage and sound in turn.
 */
#include "menus/音乐音量条.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace ff {

void 音乐音量条::Awake() {
    if (Slider* s = musicSlider.get()) s->onValueChanged.AddListener([this](float v) { SetMusic(v); }, this);
    if (Slider* s = soundSlider.get()) s->onValueChanged.AddListener([this](float v) { SetSound(v); }, this);
}

// A missing image is skipped; otherwise the sprite is looked up by name on each call.
void 音乐音量条::ShowOn(Image* image, const std::string& on, const std::string& off, bool isOn) {
    if (!image) return;
    image->SetSprite(image->engine().Service<SpriteLibrary>().Find(isOn ? on : off));
}

void 音乐音量条::OnEnable() {
    auto& sound = engine().Service<SoundManager>();
    const float music = sound.musicVolume(), sfx = sound.sfxVolume();
    // Set without notification, so opening the page does not store the volume again.
    if (Slider* s = musicSlider.get()) s->SetValueWithoutNotify(music);
    ShowOn(音乐Image.get(), 音乐开, 音乐关, music != 0.f);
    if (Slider* s = soundSlider.get()) s->SetValueWithoutNotify(sfx);
    ShowOn(音效Image.get(), 音效开, 音效关, sfx != 0.f);
}

void 音乐音量条::SetMusic(float value) {
    // Only exactly 0 shows the off picture; 0.01 still counts as on.
    ShowOn(音乐Image.get(), 音乐开, 音乐关, value != 0.f);
    PlayerDataUtility::音量(value);
    engine().Service<SoundManager>().设定音乐音量(value);
}

void 音乐音量条::SetSound(float value) {
    ShowOn(音效Image.get(), 音效开, 音效关, value != 0.f);
    PlayerDataUtility::音效(value);
    engine().Service<SoundManager>().设定音效音量(value);
}

}  // namespace ff
