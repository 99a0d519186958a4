#pragma once
/// The bar over a character that shows its health: cloned from a bar template or drawn by the
/// framework (a `ProgressBar` child), placed at an offset above the character, and either always
/// visible or shown after a change and hidden again `displayDurationOnHurt` seconds later. The
/// bar entity is a child of the character, made at start; destroying this component destroys it.
/// `Health` pushes its values here through `UpdateBar` after every change.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Entity;
class ProgressBar;

enum class HealthBarTypes { Prefab, Drawn };

class HealthBar : public Component {
public:
    HealthBarTypes healthBarType = HealthBarTypes::Drawn;
    /// For the template kind: the bar to clone (its ProgressBar anywhere in the tree).
    TemplateRef healthBarPrefab;
    Vec2 healthBarOffset{0.f, 1.f};
    bool alwaysVisible = false;
    /// After a change the bar stays this long, then hides (unless always visible).
    float displayDurationOnHurt = 1.f;
    // The drawn kind's look.
    Vec2 size{0.8f, 0.1f};
    Color foregroundColor = Color::Rgba8(220, 40, 40);
    Color backgroundColor = Color::Rgba8(40, 20, 20, 200);
    std::string sortingLayerName = "Default";
    int sortingOrder = 100;

    /// Makes the bar; runs at start.
    virtual void Initialization();
    /// New values; with `show` the bar shows (and hides again after the delay).
    virtual void UpdateBar(float currentHealth, float minHealth, float maxHealth, bool show);
    void ShowBar(bool on);

    ProgressBar* progressBar() const { return bar_.get(); }
    Entity* barEntity() const { return barEntity_.get(); }
    bool barVisible() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    /// Clones or draws the bar entity; false (logged) when there is none to make.
    bool MakeBar();
    Ref<ProgressBar> bar_;
    Ref<Entity> barEntity_;
    double shownAt_ = -1e9;
};

}  // namespace ff
