#pragma once
// List operations every subsystem uses: index clamping, random picks from the engine's shared
// generator, a shuffle, first and last elements, joined texts, and unordered lists whose elements
// know their own index (IUnorderedListElement) so that removal costs one swap.
//
// Operations whose callers promise a non-empty list (LastItem, GetElementSafeByIndex, the random
// picks, Average) log an error and answer a default value when the promise is broken.

#include <algorithm>
#include <climits>
#include <concepts>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/math/collections/IUnorderedListElement.h"
#include "core/text/StringUtils.h"
#include "platform/engine/basics/Math.h"
#include "platform/engine/basics/Random.h"

namespace qv {

// A raw pointer, shared pointer or engine handle to an IUnorderedListElement implementation.
template <typename E>
concept UnorderedElementHandle = requires(const E& e) {
    { &*e } -> std::convertible_to<IUnorderedListElement*>;
    static_cast<bool>(e);
};

class ListUtills {
public:
    template <typename C> using ElementOf = std::ranges::range_value_t<const C>;

    // 0 below 0, else at most Count - 1 (so -1 for an empty collection).
    template <typename C> static int ClampIndex(const C& collection, int index) {
        if (index < 0) return 0;
        return std::min(index, Count(collection) - 1);
    }
    // One wrap step: past the end gives 0, below 0 gives the last index.
    template <typename C> static int ClampIndexCircle(const C& collection, int index) {
        const int count = Count(collection);
        if (index >= count) return 0;
        if (index < 0) return count - 1;
        return index;
    }
    template <typename C> static bool IsIndexCorrect(const C& collection, int index) {
        return index >= 0 && index < Count(collection);
    }
    // |index| mod Count; |index| itself for an empty collection.
    template <typename C> static int ClampIndexByRemainder(const C& collection, int index) {
        const long long magnitude = index < 0 ? -static_cast<long long>(index) : index;
        const int count = Count(collection);
        if (count == 0) return static_cast<int>(std::min<long long>(magnitude, INT_MAX));
        return static_cast<int>(magnitude % count);
    }

    static engine::Vector3 Average(const std::vector<engine::Vector3>& collection);

    template <typename T> static void Add(std::vector<T>& target, const std::vector<T>& list) {
        if (&target == &list) {
            // Appending a list to itself doubles it; the copy keeps the source still while growing.
            const std::vector<T> copy = list;
            target.insert(target.end(), copy.begin(), copy.end());
            return;
        }
        target.insert(target.end(), list.begin(), list.end());
    }

    // The element at ClampIndex (takeNearest) or ClampIndexCircle of index.
    template <typename C>
    static ElementOf<C> GetElementSafeByIndex(const C& collection, int index, bool takeNearest) {
        if (Count(collection) == 0) {
            ReportEmpty("GetElementSafeByIndex");
            return ElementOf<C>{};
        }
        const int at = takeNearest ? ClampIndex(collection, index) : ClampIndexCircle(collection, index);
        return *std::next(std::begin(collection), at);
    }

    // The selected values' default texts (numbers in the device's culture) joined by separator.
    template <typename C, typename Selector>
    static std::string ToJoinedString(const C& list, Selector selector, std::string_view separator) {
        std::string text;
        bool first = true;
        for (const auto& element : list) {
            if (!first) text += separator;
            first = false;
            text += DefaultText(selector(element));
        }
        return text;
    }

    template <typename C> static int GetRandomIndex(const C& list) {
        const int count = Count(list);
        if (count == 0) {
            ReportEmpty("GetRandomIndex");
            return 0;
        }
        return engine::Random::Range(0, count);
    }
    // The picked index goes to *index when given.
    template <typename C> static ElementOf<C> GetRandomElement(const C& list, int* index) {
        const int at = GetRandomIndex(list);
        if (index) *index = at;
        if (Count(list) == 0) return ElementOf<C>{};
        return *std::next(std::begin(list), at);
    }
    template <typename C> static ElementOf<C> GetRandomElement(const C& list) {
        return GetRandomElement(list, static_cast<int*>(nullptr));
    }
    // Uniform among the elements not equal to excludedElement; the default value when none remain.
    template <typename C>
    static ElementOf<C> GetRandomElement(const C& list, const ElementOf<C>& excludedElement) {
        return GetRandomElementExcluding(list, [&](const ElementOf<C>& e) { return e == excludedElement; });
    }
    // Uniform among the elements that excludedElements does not contain (duplicates weigh more).
    template <typename C, typename E>
    requires(!std::is_convertible_v<const E&, ElementOf<C>> && requires(const E& e) {
        std::begin(e);
    }) static ElementOf<C> GetRandomElement(const C& list, const E& excludedElements) {
        return GetRandomElementExcluding(list, [&](const ElementOf<C>& e) {
            return std::find(std::begin(excludedElements), std::end(excludedElements), e) !=
                   std::end(excludedElements);
        });
    }

    template <typename C> static std::vector<ElementOf<C>> GetRandomElements(const C& list, int count) {
        std::vector<ElementOf<C>> result;
        GetRandomElements(list, result, count);
        return result;
    }
    // count draws without replacement, appended to toList; never more than the list holds.
    template <typename C>
    static void GetRandomElements(const C& list, std::vector<ElementOf<C>>& toList, int count) {
        std::vector<ElementOf<C>> pool(std::begin(list), std::end(list));
        if (count > static_cast<int>(std::min<std::size_t>(pool.size(), INT_MAX)))
            ReportTooMany("GetRandomElements", count, pool.size());
        for (int drawn = 0; drawn < count && !pool.empty(); ++drawn) {
            const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
            toList.push_back(pool[static_cast<std::size_t>(at)]);
            pool.erase(pool.begin() + at);
        }
    }

    template <typename C> static std::vector<ElementOf<C>> GetFirstNElements(const C& list, int count) {
        const int take = std::clamp(count, 0, Count(list));
        return std::vector<ElementOf<C>>(std::begin(list), std::next(std::begin(list), take));
    }

    // Fisher-Yates from the end; the draw may pick the slot itself.
    template <typename L> static void Shuffle(L& list) {
        int n = Count(list);
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            --n;
            SetElementToIndex(list, k, n);
        }
    }

    template <typename C> static ElementOf<C> LastItem(const C& list) {
        if (Count(list) == 0) {
            ReportEmpty("LastItem");
            return ElementOf<C>{};
        }
        return *std::prev(std::end(list));
    }
    template <typename C>
    static ElementOf<C> LastItemOrDefault(const C& list, const ElementOf<C>& defaultValue) {
        return Count(list) == 0 ? defaultValue : *std::prev(std::end(list));
    }

    // Swaps two positions.
    template <typename L> static void SetElementToIndex(L& list, int oldIndex, int newIndex) {
        if (!IsIndexCorrect(list, oldIndex) || !IsIndexCorrect(list, newIndex)) {
            ReportBadIndex("SetElementToIndex", oldIndex, newIndex, Count(list));
            return;
        }
        using std::swap;
        swap(list[static_cast<std::size_t>(oldIndex)], list[static_cast<std::size_t>(newIndex)]);
    }

    // ---- Unordered lists: elements are pointers (raw, shared or engine handles) to
    // IUnorderedListElement implementations whose ListIndex equals their position.

    template <UnorderedElementHandle E>
    static void AddUnorderedElement(std::vector<E>& list, const std::type_identity_t<E>& element) {
        IUnorderedListElement* item = AsElement(element);
        if (!item) return ReportNullElement("AddUnorderedElement");
        item->SetListIndex(static_cast<int>(list.size()));
        list.push_back(element);
    }

    // O(1): the last element takes the removed one's place and index. Order is not kept.
    template <UnorderedElementHandle E>
    static void RemoveUnorderedElement(std::vector<E>& list, const std::type_identity_t<E>& element) {
        if (!IsAt(list, element, "RemoveUnorderedElement")) return;
        SetElementToIndex(list, element, static_cast<int>(list.size()) - 1);
        list.pop_back();
    }

    // Order-keeping removal of the first equal element; the ones after it move down one index.
    template <UnorderedElementHandle E>
    static void RemoveUnorderedElementDefault(std::vector<E>& list, const std::type_identity_t<E>& element) {
        const auto found = std::find(list.begin(), list.end(), element);
        if (found == list.end()) return;
        const std::size_t from = static_cast<std::size_t>(found - list.begin());
        list.erase(found);
        for (std::size_t i = from; i < list.size(); ++i)
            if (IUnorderedListElement* item = AsElement(list[i])) item->SetListIndex(static_cast<int>(i));
    }

    // Moves element to newIndex by a swap that keeps both ListIndex values right.
    template <UnorderedElementHandle E>
    static void SetElementToIndex(std::vector<E>& list, const std::type_identity_t<E>& element,
                                  int newIndex) {
        if (!IsAt(list, element, "SetElementToIndex")) return;
        if (!IsIndexCorrect(list, newIndex)) {
            ReportBadIndex("SetElementToIndex", AsElement(element)->ListIndex(), newIndex, Count(list));
            return;
        }
        const int oldIndex = AsElement(element)->ListIndex();
        const E other = list[static_cast<std::size_t>(newIndex)];
        if (IUnorderedListElement* item = AsElement(other)) item->SetListIndex(oldIndex);
        list[static_cast<std::size_t>(oldIndex)] = other;
        AsElement(element)->SetListIndex(newIndex);
        list[static_cast<std::size_t>(newIndex)] = element;
    }

    template <UnorderedElementHandle E>
    static void SetNewIndex(const std::type_identity_t<E>& element, std::vector<E>& list, int newIndex) {
        IUnorderedListElement* item = AsElement(element);
        if (!item) return ReportNullElement("SetNewIndex");
        if (!IsIndexCorrect(list, newIndex))
            return ReportBadIndex("SetNewIndex", item->ListIndex(), newIndex, Count(list));
        item->SetListIndex(newIndex);
        list[static_cast<std::size_t>(newIndex)] = element;
    }

private:
    template <typename C> static int Count(const C& collection) {
        return static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(std::size(collection)), INT_MAX));
    }

    template <typename C, typename Excluded>
    static ElementOf<C> GetRandomElementExcluding(const C& list, Excluded isExcluded) {
        if (Count(list) == 0) {
            ReportEmpty("GetRandomElement");
            return ElementOf<C>{};
        }
        std::vector<ElementOf<C>> remaining;
        for (const auto& element : list)
            if (!isExcluded(element)) remaining.push_back(element);
        if (remaining.empty()) return ElementOf<C>{};
        return remaining[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(remaining.size())))];
    }

    template <typename E> static IUnorderedListElement* AsElement(const E& element) {
        return element ? static_cast<IUnorderedListElement*>(&*element) : nullptr;
    }

    // The element must sit where its ListIndex says; anything else would overwrite a stranger.
    template <typename E>
    static bool IsAt(const std::vector<E>& list, const E& element, const char* operation) {
        IUnorderedListElement* item = AsElement(element);
        if (!item) {
            ReportNullElement(operation);
            return false;
        }
        const int index = item->ListIndex();
        if (!IsIndexCorrect(list, index) || AsElement(list[static_cast<std::size_t>(index)]) != item) {
            ReportNotInList(operation, index);
            return false;
        }
        return true;
    }

    template <typename H> static std::string DefaultText(const H& value) {
        if constexpr (std::is_convertible_v<const H&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<H, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<H, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_floating_point_v<H>) {
            return StringUtils::ToGeneralString(value, NumberCulture::Current());
        } else if constexpr (std::is_integral_v<H> || std::is_enum_v<H>) {
            return IntegerText(static_cast<long long>(value));
        } else {
            return value.ToString();
        }
    }

    static std::string IntegerText(long long value);
    static void ReportEmpty(const char* operation);
    static void ReportTooMany(const char* operation, int count, std::size_t available);
    static void ReportBadIndex(const char* operation, int oldIndex, int newIndex, int count);
    static void ReportNullElement(const char* operation);
    static void ReportNotInList(const char* operation, int listIndex);
};

} // namespace qv
