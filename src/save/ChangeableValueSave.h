#pragma once
// How observable values appear in save files: {"HasValue":..,"Value":..} and {"Value":..}.
// Reading replaces the field by a fresh instance whose value is then written, so a restored
// ChangeableValue always holds a stored value.

#include "core/math/ChangeableValue.h"
#include "save/format/SaveJsonTraits.h"

namespace qv {

template <typename T> struct SaveJsonTraits<ChangeableValue<T>> {
    static void Write(SaveJsonWriter& writer, const ChangeableValue<T>& v) {
        WriteObservable(writer, v.HasValue(), v.Value());
    }
    static bool Convert(const SaveValue& node, ChangeableValue<T>& out) {
        T value{};
        bool hasMember = false;
        if (!TryConvertObservableValue(node, value, hasMember)) return false;
        out.ReplaceWithFresh();
        if (hasMember) out.SetValue(value);
        return true;
    }
};

template <typename T> struct SaveJsonTraits<ChangeableValueObject<T>> {
    static void Write(SaveJsonWriter& writer, const ChangeableValueObject<T>& v) {
        // Its saved form is what it reads as: an object holding only its default saves that.
        WriteObservableObject(writer, v.Value());
    }
    static bool Convert(const SaveValue& node, ChangeableValueObject<T>& out) {
        T value{};
        bool hasMember = false;
        if (!TryConvertObservableValue(node, value, hasMember)) return false;
        out.ReplaceWithFresh();
        if (hasMember) out.SetValue(value);
        return true;
    }
};

} // namespace qv
