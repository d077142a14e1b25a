#pragma once
// System helpers: ending a cancellation source in one call, and copying the same-named public
// values of one object into another through the type registry.
//
// The public values of a registered class are its editor fields and the fields marked public
// (instance and class-wide); properties are those registered with a getter and a setter.

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "core/content/CancellationTokenSource.h"

namespace engine {
class TypeInfo;
}

namespace qv {

class SystemUtils {
public:
    // Requests cancellation of the source, then releases it. Nothing for a missing source.
    static void FullClear(CancellationTokenSource* source);
    // Held for the call: a cancellation callback may drop the caller's last reference.
    static void FullClear(std::shared_ptr<CancellationTokenSource> source) { FullClear(source.get()); }

    // For every public field of src's runtime class, the public field of the same name and
    // value type in dst's runtime class receives src's value; with withProperties the same for
    // properties. Values that cannot be copied are left alone. Returns dst.
    template <typename T> static T* CopyValuesFrom(T* dst, const T* src, bool withProperties) {
        if (!dst || !src) return dst;
        CopyValues(RuntimeType(dst), RuntimeObject(dst), RuntimeType(src), RuntimeObject(src), withProperties);
        return dst;
    }

private:
    template <typename T> static const std::type_info& RuntimeType(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) return typeid(*object);
        else return typeid(T);
    }
    template <typename T> static const void* RuntimeObject(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(object);
        else return object;
    }
    template <typename T> static void* RuntimeObject(T* object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<void*>(object);
        else return object;
    }
    static void CopyValues(const std::type_info& dstType, void* dst, const std::type_info& srcType, const void* src,
                           bool withProperties);
};

} // namespace qv
