#pragma once
// Small stand-ins for game types (an enumeration, a flags enumeration, a record and an observable
// value) with the save traits such types provide.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "save/format/SaveJsonReader.h"
#include "save/format/SaveJsonTraits.h"

namespace savetest {

enum class Currency { Main = 0, Premium = 1, Keys = 2 };
enum class Unit : std::uint8_t { None = 0, Seconds = 1, Minutes = 2, Hours = 4, Days = 8 };
enum class Small : std::int8_t { Low = -1, High = 1 };

struct LevelRecord {
    int index = 0;
    std::string name = "default";
    std::vector<float> times;
    Currency reward = Currency::Main;
};

// Holds an optional stored value over a default, like the game's observable values.
template <class T> struct Observable {
    T defaultValue{};
    bool hasValue = false;
    T stored{};

    T Get() const { return hasValue ? stored : defaultValue; }
    void Set(const T& value) {
        stored = value;
        hasValue = true;
    }
};

// Any JSON value, failing the test when it does not parse.
inline qv::SaveValue Json(std::string_view text) {
    qv::SaveValue value;
    std::string error;
    EXPECT_TRUE(qv::SaveJsonReader::TryParse(text, value, error)) << text << ": " << error;
    return value;
}

} // namespace savetest

template <> struct qv::SaveEnumNames<savetest::Currency> {
    static const SaveEnumTable& Table() {
        static const SaveEnumTable table{{0, "Main"}, {1, "Premium"}, {2, "Keys"}};
        return table;
    }
};

template <> struct qv::SaveEnumNames<savetest::Unit> {
    static const SaveEnumTable& Table() {
        static const SaveEnumTable table(
            {{0, "None"}, {1, "Seconds"}, {2, "Minutes"}, {4, "Hours"}, {8, "Days"}}, true);
        return table;
    }
};

template <> struct qv::SaveJsonTraits<savetest::LevelRecord> {
    static void Write(SaveJsonWriter& writer, const savetest::LevelRecord& value) {
        writer.BeginObject();
        writer.Write("index", value.index);
        writer.Write("name", value.name);
        writer.Write("times", value.times);
        writer.Write("reward", value.reward);
        writer.EndObject();
    }
    static bool Convert(const SaveValue& value, savetest::LevelRecord& out) {
        if (!value.IsObject()) return false;
        savetest::LevelRecord fresh;
        if (!TryConvertMember(value, "index", fresh.index) || !TryConvertMember(value, "name", fresh.name) ||
            !TryConvertMember(value, "times", fresh.times) ||
            !TryConvertMember(value, "reward", fresh.reward))
            return false;
        out = std::move(fresh);
        return true;
    }
};

template <class T> struct qv::SaveJsonTraits<savetest::Observable<T>, void> {
    static void Write(SaveJsonWriter& writer, const savetest::Observable<T>& value) {
        WriteObservable(writer, value.hasValue, value.Get());
    }
    // A restored value is a new, empty instance given the saved Value.
    static bool Convert(const SaveValue& node, savetest::Observable<T>& out) {
        T value{};
        bool hasMember = false;
        if (!TryConvertObservableValue(node, value, hasMember)) return false;
        savetest::Observable<T> fresh;
        if (hasMember) fresh.Set(value);
        out = fresh;
        return true;
    }
};
