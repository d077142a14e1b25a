#pragma once
// A default pool: idle objects wait deactivated under the pool manager's object; a reused object
// moves under the spawn root it is asked for and gets the template's scale back.

#include "core/pools/PoolContainer.h"

namespace qv {

template <typename T> class DefaultPoolContainer : public PoolContainer<T> {
public:
    DefaultPoolContainer(T* source, engine::Transform* owner)
        : PoolContainer<T>(source), _owner(owner),
          _baseScale(source ? source->transform()->localScale() : engine::Vector3(1)) {}

    void ReturnObject(T* obj) override {
        if (!this->TakeBack(obj)) return;
        obj->transform()->SetParent(_owner.Get(), true);
    }

protected:
    void ApplyObjectImpl(T* obj, engine::Vector3 position, engine::Quaternion rotation,
                         engine::Transform* spawnRoot) override {
        PoolContainer<T>::ApplyObjectImpl(obj, position, rotation, spawnRoot);
        obj->transform()->SetParent(spawnRoot, true);
        obj->transform()->SetLocalScale(_baseScale);
    }

private:
    engine::Ref<engine::Transform> _owner;
    engine::Vector3 _baseScale;
};

} // namespace qv
