#pragma once
// Gives nested canvases and renderers the draw order of the screen canvas they sit in, plus an
// offset, each time the screen is shown.

#include <memory>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Canvas;
class Renderer;
struct TypeRegistration;
} // namespace engine

namespace qv {

struct SortingData {
    // A sorting-layer id: the layer's index in the UI's sorting-layer list.
    int Layer = 0;
    int Order = 0;
};

class FloatingSortingExt {
public:
    virtual ~FloatingSortingExt() = default;
    virtual void Create() {}
    virtual void ApplySorting(SortingData data) { (void)data; }
};

class CanvasFloatingSortingExt : public FloatingSortingExt {
public:
    engine::Ref<engine::Canvas> _targetCanvas;
    void ApplySorting(SortingData data) override;
};

class RendererFloatingSortingExt : public FloatingSortingExt {
public:
    engine::Ref<engine::Renderer> _renderer;
    void ApplySorting(SortingData data) override;
};

class FloatingSortingComponent : public engine::Behaviour, public IScreenComponent {
public:
    void Create() override;
    void Initialize(const ScreenBaseShowInfo* info) override;
    void Show() override {}
    void Hide() override {}

    void SetRootCanvas(engine::Canvas* canvas);
    void SetOffset(int offset) { _offset = offset; }
    void AddExt(std::shared_ptr<FloatingSortingExt> ext) { _exts.push_back(std::move(ext)); }

private:
    static const engine::TypeRegistration reflection;

    engine::Ref<engine::Canvas> _rootCanvas;
    int _offset = 0;
    std::vector<std::shared_ptr<FloatingSortingExt>> _exts;
};

} // namespace qv
