/*
 * Turns a C++ class or enum into a registry entry whose fields are reached through type-erased
 * functions. The constructor creates the entry and fills in its name, kind, base link and factory;
 * each chained call then appends one field with its own read, write, copy and, where the value
 * type allows, get and set. All of them take a void* that must point at a T, since they cast it
 * without a check. The macros run such a chain as the initializer of a static variable.
 */
#pragma once
// Declares a class to the registry, once, in its .cpp:
//
//   QV_REFLECT_TYPE(Rigidbody, Component)
//       .Field("mass", &Rigidbody::mass)
//       .Field("_velocity", &Rigidbody::_velocity, FieldSaved)
//       .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
//   QV_REFLECT_RECORD(SpawnInfo).Field("count", &SpawnInfo::count);
//   QV_REFLECT_ENUM(Side).Value("Left", Side::Left).Value("Right", Side::Right);
//
// Fields are kept in declaration order. Class-wide fields use StaticField. A class whose
// members are private befriends `engine::TypeBuilder<Self, Base>` or registers from a
// static member function.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/engine/objects/Object.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/TypeRegistry.h"

namespace engine {

namespace reflect_detail {
std::string FullTypeName(const std::type_info& type);
}

template <typename T, typename Base = void> class TypeBuilder {
public:
    // The base is stored only as a type index and not looked up here, since static initializers in
    // different files have no fixed order and the base may not be registered yet.
    TypeBuilder() : _info(TypeRegistry::Get().Register(typeid(T), SimpleTypeName<T>())) {
        _info.fullName = reflect_detail::FullTypeName(typeid(T));
        _info.kind = std::is_base_of_v<Object, T> ? TypeKind::Object : TypeKind::Record;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "the base given is not a base of the type");
            _info.baseType = typeid(Base);
            // Goes through T first so the compiler can adjust the address: if Base sits 16 bytes
            // into T, the result is p + 16. Casting p straight to Base* would miss that.
            _info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
        }
        // A class that is abstract or has no usable default constructor gets no create or destroy
        // and counts as abstract here, even if C++ could build it with arguments.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            _info.isAbstract = false;
            _info.create = []() -> void* {
                T* made = new T();
                NarrowCallbacks(made);
                return made;
            };
            // Needs the pointer that create returned, or another exact T*; a pointer to a base
            // part would be cast wrongly.
            _info.destroy = [](void* p) { delete static_cast<T*>(p); };
        } else {
            _info.isAbstract = true;
        }
    }

    // An instance field. The member may belong to a base of T.
    template <typename C, typename M> TypeBuilder& Field(const std::string& name, M C::*member,
                                                         unsigned flags = FieldEditor) {
        static_assert(std::is_base_of_v<C, T>, "the member does not belong to the type");
        FieldInfo field = MakeField<M>(name, flags, false);
        field.read = [member](void* object, const nlohmann::json& value, ReadContext& context) {
            ReadValue(value, static_cast<T*>(object)->*member, context);
        };
        field.write = [member](const void* object, WriteContext& context) {
            return WriteValue(static_cast<const T*>(object)->*member, context);
        };
        // Types that cannot be copied, such as a unique_ptr, leave get and set unset, so callers
        // must test for them before use.
        if constexpr (std::is_copy_constructible_v<M> && std::is_copy_assignable_v<M>) {
            field.get = [member](const void* object) -> std::shared_ptr<const void> {
                return std::make_shared<M>(static_cast<const T*>(object)->*member);
            };
            // The value must point at an M exactly. For a Tracked member this assignment goes
            // through Set, so the owner hears of a change.
            field.set = [member](void* object, const void* value) {
                static_cast<T*>(object)->*member = *static_cast<const M*>(value);
            };
        }
        field.copy = [member](const void* from, void* to, CopyContext& context) {
            CopyValue(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member, context);
        };
        _info.fields.push_back(std::move(field));
        return *this;
    }

    // A value reached through a getter and a setter (the setter runs only when the value read).
    template <typename C, typename G, typename C2, typename V>
    TypeBuilder& Property(const std::string& name, G (C::*getter)() const, void (C2::*setter)(V),
                          unsigned flags = FieldEditor) {
        using Value = std::remove_cv_t<std::remove_reference_t<G>>;
        FieldInfo field = MakeField<Value>(name, flags, false);
        field.read = [getter, setter](void* object, const nlohmann::json& value, ReadContext& context) {
            T* self = static_cast<T*>(object);
            // Starts from the current value, so parts that the read leaves untouched keep what the
            // object had.
            Value v = (self->*getter)();
            const int before = context.ErrorCount();
            ReadValue(value, v, context);
            // With 3 errors before and 4 after, the setter is skipped and the object keeps its old
            // value; errors from earlier fields do not block this one.
            if (context.ErrorCount() == before) (self->*setter)(v);
        };
        field.write = [getter](const void* object, WriteContext& context) {
            return WriteValue(static_cast<Value>((static_cast<const T*>(object)->*getter)()), context);
        };
        field.isProperty = true;
        if constexpr (std::is_copy_constructible_v<Value>) {
            field.get = [getter](const void* object) -> std::shared_ptr<const void> {
                return std::make_shared<Value>((static_cast<const T*>(object)->*getter)());
            };
            field.set = [setter](void* object, const void* value) {
                (static_cast<T*>(object)->*setter)(*static_cast<const Value*>(value));
            };
        }
        // The setter runs on every copy, even for an equal value, and gets a value already
        // remapped by CopyValue.
        field.copy = [getter, setter](const void* from, void* to, CopyContext& context) {
            T* self = static_cast<T*>(to);
            const Value source = (static_cast<const T*>(from)->*getter)();
            Value v = (self->*getter)();
            CopyValue(source, v, context);
            (self->*setter)(v);
        };
        _info.fields.push_back(std::move(field));
        return *this;
    }

    // A class-wide field. Saved and public by default: the save store writes such fields.
    template <typename M> TypeBuilder& StaticField(const std::string& name, M* variable,
                                                   unsigned flags = FieldSaved | FieldPublic) {
        // The functions keep the variable's address and ignore the object argument, so they can be
        // called with nullptr, and the variable must live as long as the entry.
        FieldInfo field = MakeField<M>(name, flags, true);
        field.read = [variable](void*, const nlohmann::json& value, ReadContext& context) {
            ReadValue(value, *variable, context);
        };
        field.write = [variable](const void*, WriteContext& context) { return WriteValue(*variable, context); };
        if constexpr (std::is_copy_constructible_v<M> && std::is_copy_assignable_v<M>) {
            field.get = [variable](const void*) -> std::shared_ptr<const void> { return std::make_shared<M>(*variable); };
            field.set = [variable](void*, const void* value) { *variable = *static_cast<const M*>(value); };
        }
        _info.staticFields.push_back(std::move(field));
        return *this;
    }

    // The entry being built, for layers that add fields of their own kind (the save store).
    TypeInfo& Info() { return _info; }

    // Overrides the namespace-qualified name ("Quorvalen.Save.OwnQuorvalenSaveData").
    TypeBuilder& FullName(std::string fullName) {
        _info.fullName = std::move(fullName);
        return *this;
    }

private:
    // The owner is the address of the registry entry, so that entry must not move once fields have
    // been added.
    template <typename M> FieldInfo MakeField(const std::string& name, unsigned flags, bool isStatic) {
        FieldInfo field;
        field.name = name;
        field.flags = flags;
        field.isStatic = isStatic;
        field.owner = &_info;
        field.valueType = typeid(M);
        return field;
    }
    TypeInfo& _info;
};

template <typename E> class EnumBuilder {
public:
    EnumBuilder() : _info(TypeRegistry::Get().Register(typeid(E), SimpleTypeName<E>())) {
        static_assert(std::is_enum_v<E>);
        _info.kind = TypeKind::Enum;
        _info.fullName = reflect_detail::FullTypeName(typeid(E));
    }
    // Values are held as long long, so an unsigned 64-bit enumerator above its maximum wraps: 2^64
    // - 1 is stored as -1.
    EnumBuilder& Value(const std::string& name, E value) {
        _info.enumValues.emplace_back(name, static_cast<long long>(value));
        return *this;
    }

private:
    TypeInfo& _info;
};

// Swallows a builder so registrations can be written as one static statement.
struct TypeRegistration {
    // Nothing is kept from the builder; its constructor and chained calls have already filled the
    // registry by the time it is bound here.
    template <typename B> TypeRegistration(const B&) {}
};

} // namespace engine

// The extra level lets __COUNTER__ expand before pasting, giving qvReflect_7 and then qvReflect_8.
// Pasting directly would produce the same name each time and clash on the second use in a file.
#define QV_REFLECT_CONCAT_INNER(a, b) a##b
#define QV_REFLECT_CONCAT(a, b) QV_REFLECT_CONCAT_INNER(a, b)
// Ends in an open builder expression so that the caller's .Field(...) calls and semicolon complete
// the statement.
#define QV_REFLECT_TYPE(Type, Base)                                                                        \
    [[maybe_unused]] static const ::engine::TypeRegistration QV_REFLECT_CONCAT(qvReflect_, __COUNTER__) = \
        ::engine::TypeBuilder<Type, Base>()
// A void base skips the base link, so a record's lookups end at its own fields.
#define QV_REFLECT_RECORD(Type) QV_REFLECT_TYPE(Type, void)
#define QV_REFLECT_ENUM(Type)                                                                              \
    [[maybe_unused]] static const ::engine::TypeRegistration QV_REFLECT_CONCAT(qvReflect_, __COUNTER__) = \
        ::engine::EnumBuilder<Type>()
