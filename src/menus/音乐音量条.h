#pragma once
/// The music and sound-effect volume sliders of the settings page, each with a picture that
/// shows whether it is on. Shown, they take the sound manager's volumes; moved, they store the
/// new volume (`PlayerDataUtility::音量` / `音效`) and give it to the sound manager at once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Image;
class Slider;

class 音乐音量条 : public Component {
public:
    std::string 音乐开, 音乐关, 音效开, 音效关;
    Ref<Slider> musicSlider, soundSlider;
    Ref<Image> 音乐Image, 音效Image;

    void SetMusic(float value);
    void SetSound(float value);

    void Awake() override;
    void OnEnable() override;

private:
    static void ShowOn(Image* image, const std::string& on, const std::string& off, bool isOn);
};

}  // namespace ff
