#include "enemies/MyDialog.h"

#include <charconv>

#include "foundation/PlayerDataUtility.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

namespace {

/// A whole decimal integer (an optional sign, then digits, nothing else).
bool ParseFace(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

void MyDialog::Awake() {
    ShowBackground(showing() && hasContent_);
}

const std::string& MyDialog::text() const {
    static const std::string kNone;
    const Text* t = contentText.get();
    return t ? t->text : kNone;
}

void MyDialog::ShowDialog(const std::string& content, float 显示时间) {
    dialogShowTime = 显示时间;
    std::string line = content;
    int face = -1;
    if (size_t cut = content.find('_'); cut != std::string::npos) {
        std::string_view index = std::string_view(content).substr(0, cut);
        std::string_view rest = std::string_view(content).substr(cut + 1);
        line = std::string(rest.substr(0, rest.find('_')));
        if (!ParseFace(index, face) || face < 0 || face >= int(expressions.size())) {
            if (lastBadContent_ != content) {
                lastBadContent_ = content;
                Log::Error("MyDialog on \"" + entity()->name() + "\": the line \"" + content + "\" names face \"" +
                           std::string(index) + "\", but the bubble has faces 0 to " +
                           std::to_string(int(expressions.size()) - 1) + "; the line is not shown");
            }
            return;
        }
    }
    bool chinese = PlayerDataUtility::当前语言() != PlayerDataUtility::语言::英文;
    if (!chinese && 显示时间 <= kLongLineSeconds) line.clear();

    if (Text* t = contentText.get()) {
        t->text = line;
        t->entity()->SetActive(!line.empty());  // an empty text takes no room in the bubble
    }
    bool withFace = false;
    if (Image* img = expressionImage.get()) {
        const Sprite* sprite = face >= 0 ? expressions[size_t(face)] : nullptr;
        withFace = sprite != nullptr;
        if (withFace) img->SetSprite(sprite);
        img->entity()->SetActive(withFace);
    }
    face_ = withFace ? face : -1;
    hasContent_ = !line.empty() || withFace;
    nowDialogShowTime = dialogShowTime;
    // The canvas lays the bubble out each time it draws it, so the background fits the new
    // text in the first frame the line is seen; nothing has to be rebuilt by hand.
    ShowBackground(showing() && hasContent_);
}

void MyDialog::Update() {
    nowDialogShowTime -= time().deltaTime;
    ShowBackground(showing() && hasContent_);
}

void MyDialog::ShowBackground(bool on) {
    Image* bg = DialogBg.get();
    if (bg && bg->entity()->activeSelf() != on) bg->entity()->SetActive(on);
}

}  // namespace ff
