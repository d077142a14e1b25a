#pragma once
// How one step of a tutorial is laid out over the UI, and the tutorial kinds.

#include <memory>

#include "platform/engine/basics/Math.h"

namespace engine {
class Sprite;
}

namespace qv {

// Default: a later tutorial waits behind it. Skippable: a later tutorial completes and replaces it.
enum class CommonTutorialType { Default = 0, Skippable = 1 };

enum class CommonTutorialApplyInfo : int {
    None = 0,
    Position = 1,
    SortingOrder = 2,
    AnchorMin = 4,
    AnchorMax = 8,
    MaskSize = 16,
    MaskSprite = 32,
    HasMask = 64,
    PositionOffset = 128,
    SiblingIndex = 256,
    UiElementRotation = 512,
};

enum class CommonTutorialPositionType { None = 0, Global = 1, Anchored = 2, Local = 3 };
enum class CommonTutorialSiblingType { Number = 0, Last = 1, First = 2 };

// Fields without their flag in ApplyInfo leave the popup's default or the element template's own.
class CommonTutorialUiInfo {
public:
    CommonTutorialApplyInfo ApplyInfo = CommonTutorialApplyInfo::Position;
    CommonTutorialPositionType PositionType = CommonTutorialPositionType::Global;
    engine::Vector3 Position{0};
    engine::Vector3 PositionOffset{0};
    engine::Vector3 UiElementRotation{0};
    engine::Vector2 AnchorMin{0.5f, 0.5f};
    engine::Vector2 AnchorMax{0.5f, 0.5f};
    int SortingOrder = 0;
    bool HasMask = false;
    engine::Vector2 MaskSize{0};
    std::shared_ptr<engine::Sprite> MaskSprite;
    CommonTutorialSiblingType SiblingType = CommonTutorialSiblingType::Number;
    int SiblingIndex = 0;

    bool Has(CommonTutorialApplyInfo flag) const { return (static_cast<int>(ApplyInfo) & static_cast<int>(flag)) != 0; }
    void ApplyData(const CommonTutorialUiInfo& other) { *this = other; }
    void AddApply(CommonTutorialApplyInfo flag) {
        ApplyInfo = static_cast<CommonTutorialApplyInfo>(static_cast<int>(ApplyInfo) | static_cast<int>(flag));
    }
    void RemoveApply(CommonTutorialApplyInfo flag) {
        ApplyInfo = static_cast<CommonTutorialApplyInfo>(static_cast<int>(ApplyInfo) & ~static_cast<int>(flag));
    }
};

} // namespace qv
