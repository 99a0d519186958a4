#pragma once
/// A speech bubble: a background that fits its line, an optional face picture and the text. A
/// line stays up for its show time and the background hides when the time runs out. Lines may
/// start with a face index and "_" ("2_Get out!" shows face 2). In English ordinary speech shows
/// only the face; lines that stay up longer than 10 seconds (guide signs) keep their text.
/// The bubble's entities and widgets belong to its template; the faces to the sprite library.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"

namespace ff {

class Image;
class Text;

class MyDialog : public Component {
public:
    /// Lines shown longer than this keep their text in English.
    static constexpr float kLongLineSeconds = 10.f;

    Ref<Image> DialogBg;
    Ref<Image> expressionImage;
    Ref<Text> contentText;
    std::vector<const Sprite*> expressions;
    float dialogShowTime = 2.f;
    float nowDialogShowTime = 0.f;

    /// Seconds are left on the current line.
    bool showing() const { return nowDialogShowTime > 0.f; }

    /// Puts `content` in the bubble for `显示时间` seconds. A face index that is no number or has
    /// no face is a content fault: logged, and the line is not shown.
    void ShowDialog(const std::string& content, float 显示时间);

    /// The text and face index on show (-1: none), for tests and tools.
    const std::string& text() const;
    int faceIndex() const { return face_; }

    void Awake() override;
    void Update() override;

private:
    void ShowBackground(bool on);
    int face_ = -1;
    /// Whether the line has anything to show: a bubble with neither text nor face stays hidden.
    bool hasContent_ = false;
    std::string lastBadContent_;
};

}  // namespace ff
