#pragma once
// Declares a save-data class and its saved fields once, in its .cpp:
//
//   QV_SAVE_DATA(CommonStatisticsManagerData, QuorvalenSaveData)
//       .Static("CompletedLevels", &CommonStatisticsManagerData::CompletedLevels)   // public class-wide
//       .Field("_name", &CommonStatisticsManagerData::_name);                      // marked instance field
//
// The class joins the reflection registry (so the save store finds it and its field list
// follows the registry's rules) and each field carries the save codec of its type.

#include <string>

#include "platform/reflect/TypeBuilder.h"
#include "save/format/SaveJsonTraits.h"

namespace qv {

template <typename T, typename Base> class SaveDataBuilder {
public:
    // The file name is the class's full name as stored files know it: the simple class name
    // unless the class belongs to a named group (`.FullName("TapticPlugin.TapticManagerSaveData")`).
    // The C++ namespace the class lives in is not part of it.
    SaveDataBuilder() { _builder.FullName(engine::SimpleTypeName<T>()); }

    // A per-object field with the save marker (or other flags: without FieldSaved it is not saved).
    template <typename C, typename M>
    SaveDataBuilder& Field(const std::string& name, M C::*member, unsigned flags = engine::FieldSaved) {
        static_assert(std::is_base_of_v<C, T>, "the member does not belong to the type");
        engine::FieldInfo field = Make<M>(name, flags, false);
        field.saveWrite = [name, member](const void* object, void* writer) {
            static_cast<SaveJsonWriter*>(writer)->Write(name, static_cast<const T*>(object)->*member);
        };
        field.saveRead = [member](void* object, const void* value) {
            return TryConvertField(*static_cast<const SaveValue*>(value), static_cast<T*>(object)->*member);
        };
        _builder.Info().fields.push_back(std::move(field));
        return *this;
    }
    // A public class-wide field: saved. `isPublic = false` declares a non-public one, which is not.
    template <typename M> SaveDataBuilder& Static(const std::string& name, M* variable, bool isPublic = true) {
        engine::FieldInfo field = Make<M>(name, engine::FieldSaved | (isPublic ? engine::FieldPublic : 0u), true);
        field.saveWrite = [name, variable](const void*, void* writer) {
            static_cast<SaveJsonWriter*>(writer)->Write(name, *variable);
        };
        field.saveRead = [variable](void*, const void* value) {
            return TryConvertField(*static_cast<const SaveValue*>(value), *variable);
        };
        _builder.Info().staticFields.push_back(std::move(field));
        return *this;
    }
    SaveDataBuilder& FullName(std::string fullName) {
        _builder.FullName(std::move(fullName));
        return *this;
    }

private:
    template <typename M> engine::FieldInfo Make(const std::string& name, unsigned flags, bool isStatic) {
        engine::FieldInfo field;
        field.name = name;
        field.flags = flags;
        field.isStatic = isStatic;
        field.owner = &_builder.Info();
        field.valueType = typeid(M);
        return field;
    }
    engine::TypeBuilder<T, Base> _builder;
};

} // namespace qv

#define QV_SAVE_DATA(Type, Base)                                                                           \
    [[maybe_unused]] static const ::engine::TypeRegistration QV_REFLECT_CONCAT(qvSaveData_, __COUNTER__) = \
        ::qv::SaveDataBuilder<Type, Base>()
