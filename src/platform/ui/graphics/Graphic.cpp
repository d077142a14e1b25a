/*
 * Finds a graphic's canvas, decides whether it takes a hit, and fades its tint. A fade leaves
 * `color` alone: the CrossFade methods set it up, Update moves _tint along it, and EffectiveColor
 * multiplies the two with the group alpha. Enabling, disabling and a change of parent ask for a
 * new layout, and the first two also for a new draw order.
 */
#include "platform/ui/graphics/Graphic.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/events/ICanvasRaycastFilter.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiServer.h"

namespace engine {

void Graphic::Awake() { EnsureRectTransform(this); }

void Graphic::OnEnable() {
    UiServer::Get().MarkDrawOrderDirty();
    SetAllDirty();
}

void Graphic::OnDisable() {
    _depth = -1;
    _drawCanvas = nullptr;
    // With the engine gone there is no server to notify, but the fields above are cleared all the
    // same.
    if (!Engine::Exists()) return;
    UiServer::Get().MarkDrawOrderDirty();
    SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() { SetAllDirty(); }

Canvas* Graphic::canvas() const {
    for (const GameObject* go = gameObject(); go; go = go->Parent())
        for (auto* c : go->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform(); rt && Engine::Exists()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Walks up from the graphic and fails at the first filter that refuses. A canvas group with
// ignoreParentGroups is still asked itself; groups met after it are skipped, while masks and other
// filters higher up still count. An overriding canvas ends the walk only after all components of
// its object were checked.
bool Graphic::Raycast(Vector2 screenPoint, const ICanvasCamera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const GameObject* go = gameObject(); go; go = go->Parent()) {
        bool stop = false;
        for (auto& c : go->AllComponents()) {
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->enabled() && cv->overrideSorting) stop = true;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (!filter) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
                if (!group->enabled()) continue;
                if (!ignoreParentGroups && group->ignoreParentGroups) {
                    ignoreParentGroups = true;
                    if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
                } else if (!ignoreParentGroups && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                    return false;
                }
                continue;
            }
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stop) break;
    }
    return true;
}

// Starts from the present tint, so a new fade takes over a running one without a jump. An inactive
// graphic gets the target at once, rather than waiting on Update.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = _tint.a;
    if (duration <= 0 || !isActiveAndEnabled()) {
        _tint = target;
        _fading = false;
        return;
    }
    _fadeFrom = _tint;
    _fadeTo = target;
    _fadeDuration = duration;
    _fadeElapsed = 0;
    _fadeUnscaled = ignoreTimeScale;
    _fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = _tint;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (!_fading) return;
    _fadeElapsed += _fadeUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float t = _fadeDuration > 0 ? _fadeElapsed / _fadeDuration : 1.f;
    _tint = Color::Lerp(_fadeFrom, _fadeTo, t);
    if (t >= 1) _fading = false;
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    if (RectTransform* rt = rectTransform()) mesh.AddRect(rt->rect(), {0, 0, 1, 1}, color);
}

Color Graphic::EffectiveColor() const {
    // An alpha of 0.8 with tint 0.5 and group 0.5 ends as 0.2.
    Color c{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    c.a *= GroupAlpha();
    return c;
}

} // namespace engine
