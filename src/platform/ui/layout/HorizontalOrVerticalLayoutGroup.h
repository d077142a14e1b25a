/*
 * One shared algorithm serves rows and columns; the two concrete groups only tell it the axis and
 * whether they are vertical. The input calls store totals that the SetLayout calls then use on the
 * same axis.
 */
#pragma once
// Lays children out in a row or a column: spacing between them, optional control of their
// sizes from their layout sizes, and spare space handed to flexible (or force-expanded) ones.

#include "platform/ui/layout/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Forced expansion makes a child count as flexible, so it also claims spare space it did not
    // ask for.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // When off, children keep their size on that axis and are only positioned.
    bool childControlWidth = true;
    bool childControlHeight = true;
    // When on, a child's local scale counts in the room it takes: 100 at scale 0.5 uses 50.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        // The base step runs before measuring, and only here; the vertical input relies on it
        // having run.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace engine
