#pragma once
// A growable array list that hands out its storage itself, so a per-frame rebuild (the vision
// cone's mesh) can pass the array to the engine without copying and allocates nothing once the
// capacity suffices. Above BigCapacity it grows by 4 slots instead of doubling, to keep big
// buffers from overshooting.
//
// The slots from Count to the end of the storage always hold T's default value, so a reader of
// Items sees the live elements followed by defaults.

#include <algorithm>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/basics/Log.h"

#include "core/content/MemberCodec.h"

namespace qv {

template <typename T> class CustomList {
    // Items hands out a contiguous array, which the standard library's packed bool vector is not.
    static_assert(!std::is_same_v<T, bool>, "CustomList<bool> has no contiguous storage; use CustomList<char>");

public:
    static constexpr int DefaultCapacity = 4;
    static constexpr int DefaultBigCapacity = 10000;

    CustomList() = default;
    explicit CustomList(int capacity) { SetCapacity(capacity); }
    CustomList(int capacity, int bigCapacity) : _bigCapacity(bigCapacity) { SetCapacity(capacity); }

    // The storage itself: Capacity slots, of which the first Count are the elements.
    std::span<T> Items() { return {_items.data(), _items.size()}; }
    std::span<const T> Items() const { return {_items.data(), _items.size()}; }
    int Count() const { return _size; }
    int Capacity() const { return static_cast<int>(_items.size()); }
    int BigCapacity() const { return _bigCapacity; }
    int Version() const { return _version; }

    // 0 or less empties the storage; never below Count: a smaller value keeps Count slots (logged).
    void SetCapacity(int value) {
        value = std::max(value, 0);
        if (value == Capacity()) return;
        if (value < _size) {
            engine::Log::Error("CustomList: capacity " + std::to_string(value) + " is below the count " +
                               std::to_string(_size) + ", keeping the elements");
            value = _size;
            if (value == Capacity()) return;
        }
        if (value <= 0) {
            std::vector<T>().swap(_items);
            return;
        }
        std::vector<T> items(static_cast<size_t>(value));
        std::move(_items.begin(), _items.begin() + _size, items.begin());
        _items.swap(items);
    }

    // An index outside [0, Count) logs "Out of range in CustomList" and reads as a default value.
    const T& operator[](int index) const {
        if (!InRange(index)) return OutOfRange();
        return _items[static_cast<size_t>(index)];
    }
    // An index outside [0, Count) logs "Out of range in CustomList" and stores nothing.
    bool Set(int index, T item) {
        if (!InRange(index)) {
            OutOfRange();
            return false;
        }
        ++_version;
        _items[static_cast<size_t>(index)] = std::move(item);
        return true;
    }

    void Add(T item) {
        ++_version;
        if (_size < Capacity()) {
            _items[static_cast<size_t>(_size++)] = std::move(item);
            return;
        }
        AddWithResize(std::move(item));
    }

    void AddWithResize(T item) {
        EnsureCapacity(_size + 1);
        _items[static_cast<size_t>(_size++)] = std::move(item);
    }

    void EnsureCapacity(int min) {
        const int capacity = Capacity();
        if (capacity >= min) return;
        long long grown;
        if (capacity == 0) grown = DefaultCapacity;
        else if (capacity < _bigCapacity) grown = 2LL * capacity;
        else grown = capacity + 4LL;
        SetCapacity(static_cast<int>(std::max<long long>(std::min<long long>(grown, MaxCapacity), min)));
    }

    void Clear() {
        ++_version;
        std::fill(_items.begin(), _items.begin() + _size, T{});
        _size = 0;
    }

private:
    static constexpr long long MaxCapacity = 0x7fffffc7; // the largest array the engine hands out

    bool InRange(int index) const { return index >= 0 && index < _size; }
    static const T& OutOfRange() {
        engine::Log::Error("Out of range in CustomList");
        static const T none{};
        return none;
    }

    std::vector<T> _items;
    int _size = 0;
    int _version = 0;
    int _bigCapacity = DefaultBigCapacity;
};

} // namespace qv

// File form: {"_items": [...], "_size": n}. The items past the count are
// the free slots; a count beyond the items is cut to them.
template <typename T> struct engine::CustomCodec<qv::CustomList<T>> {
    static constexpr bool enabled = true;
    static void Read(const nlohmann::json& value, qv::CustomList<T>& out, ReadContext& context) {
        std::vector<T> items;
        bool hasItems = false;
        int size = -1;
        qv::codec::ReadMembers(value, context, "CustomList", [&](const std::string& key, const nlohmann::json& member) {
            if (key == "_items") {
                hasItems = true;
                ReadValue(member, items, context);
            } else if (key == "_size") {
                ReadValue(member, size, context);
            } else {
                return false;
            }
            return true;
        });
        if (!hasItems && size < 0) return;
        if (size < 0 || size > static_cast<int>(items.size())) {
            if (size > static_cast<int>(items.size())) context.Error("_size is larger than _items; cut to the items");
            size = static_cast<int>(items.size());
        }
        qv::CustomList<T> list(static_cast<int>(items.size()), out.BigCapacity());
        for (int i = 0; i < size; ++i) list.Add(std::move(items[static_cast<std::size_t>(i)]));
        out = std::move(list);
    }
    static nlohmann::json Write(const qv::CustomList<T>& in, WriteContext& context) {
        nlohmann::json items = nlohmann::json::array();
        for (const T& item : in.Items()) items.push_back(WriteValue(item, context));
        return {{"_items", std::move(items)}, {"_size", in.Count()}};
    }
};
