// The UI toolkit's components as the reflection layer sees them, so scenes and templates can
// author screens and Instantiate copies them. Events (onClick, onValueChanged, ...) and
// pointers to non-objects (an input module's pointer source) stay code-only.

#include <functional>

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/layout/AspectRatioFitter.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/controls/Dropdown.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/graphics/Mask.h"
#include "platform/ui/graphics/RawImage.h"
#include "platform/ui/graphics/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/events/StandaloneInputModule.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"

namespace engine {
namespace {

// A field whose value goes through free functions, for state that has no getter/setter pair of
// the shape `.Property` takes. The setter runs only when the value read cleanly.
template <typename T, typename V, typename B>
void AddAccessor(TypeBuilder<T, B>& builder, const std::string& name, std::function<V(const T&)> get,
                 std::function<void(T&, const V&)> set) {
    // Both callbacks receive the object as an untyped pointer and cast it straight back to T. That
    // cast adjusts nothing, so the caller must pass the address of the T part, which matters for
    // classes with several bases.
    FieldInfo field;
    field.name = name;
    // The owner is the same type info that receives the field at the end, so the field can be
    // traced back to the type declaring it.
    field.owner = &builder.Info();
    field.valueType = typeid(V);
    // The getter and setter are captured by copy, because the field is used long after this
    // function has returned.
    field.read = [get, set](void* object, const nlohmann::json& value, ReadContext& context) {
        T& self = *static_cast<T*>(object);
        // Starts from the present value, so whatever ReadValue leaves untouched is handed back to
        // the setter unchanged.
        V v = get(self);
        // The context may already carry errors from earlier fields, so the counts are compared
        // instead of tested for zero: 2 before and 2 after means this value was clean, 3 after
        // means the setter is skipped and the object keeps its old value.
        const int before = context.ErrorCount();
        ReadValue(value, v, context);
        if (context.ErrorCount() == before) set(self, v);
    };
    // Saves what the getter returns, even when the setter takes only part of it, as with
    // localPosition below: all three components are written, but only z is used on reading.
    field.write = [get](const void* object, WriteContext& context) {
        return WriteValue(get(*static_cast<const T*>(object)), context);
    };
    builder.Info().fields.push_back(std::move(field));
}

// Initialising this constant runs the whole registration during static initialisation; nothing
// reads the value. No other source can name it, so if this code is linked from a static library
// the linker may drop it unless told to keep the object.
[[maybe_unused]] const bool registered = [] {
    // The builder has a name here, unlike most below, because AddAccessor needs it again after the
    // chain of properties.
    TypeBuilder<RectTransform, Transform> rect;
    // These go through getter and setter pairs, so a loaded value takes the same path as one set
    // by code.
    rect.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    // A rect is placed by its anchored layout. Fields are read in key order, so a plain local
    // position read before the pivot or anchors would shift the anchored position by the
    // difference; only its depth is taken.
    AddAccessor<RectTransform, Vector3>(
        rect, "localPosition", [](const RectTransform& t) { return t.localPosition(); },
        [](RectTransform& t, const Vector3& p) {
            // Sorted keys put localPosition after anchoredPosition but before pivot. With a rect
            // now at (10, 20, 0), a stored (30, -20, 5) gives (10, 20, 5): x and y stay with the
            // anchored layout.
            const Vector3 current = t.localPosition();
            t.SetLocalPosition({current.x, current.y, p.z});
        });

    // Adds no fields, but the component types below name it as their base. Throughout this
    // function a base is registered ahead of the types derived from it.
    TypeBuilder<UIBehaviour, Behaviour>();
    // The quoted names are the keys used in files: a member can be renamed freely, but a changed
    // string no longer matches existing scenes. The sorting layer is kept by name, which
    // UiServer::SortingLayerValue can resolve, so reordering the layer table does not touch saved
    // canvases.
    TypeBuilder<Canvas, UIBehaviour>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("sortingLayerName", &Canvas::sortingLayerName)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Field("pixelPerfect", &Canvas::pixelPerfect);
    // These are plain members with no setter to run; UiServer::UpdateCanvases calls Handle on the
    // enabled scaler of a root canvas in each pass. Its referencePixelsPerUnit is separate from
    // the canvas's field of the same name.
    TypeBuilder<CanvasScaler, UIBehaviour>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Field("physicalUnitsPerInch", &CanvasScaler::physicalUnitsPerInch);
    TypeBuilder<CanvasGroup, UIBehaviour>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Has nothing to store itself and only links GraphicRaycaster to UIBehaviour.
    TypeBuilder<BaseRaycaster, UIBehaviour>();
    TypeBuilder<GraphicRaycaster, BaseRaycaster>().Field("ignoreReversedGraphics",
                                                         &GraphicRaycaster::ignoreReversedGraphics);

    // Image, RawImage and Text name Graphic as their base, so their entries list only what they
    // add. The depth and draw canvas of a graphic are left out because UiServer works them out
    // again on each draw-order refresh.
    TypeBuilder<Graphic, UIBehaviour>()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("raycastPadding", &Graphic::raycastPadding)
        .Field("material", &Graphic::material);
    TypeBuilder<Image, Graphic>()
        .Field("sprite", &Image::sprite)
        // "type" names the component's class in a file.
        .Field("imageType", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    TypeBuilder<BaseMeshEffect, UIBehaviour>();
    TypeBuilder<Shadow, BaseMeshEffect>()
        .Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
    // Outline adds no fields to those of Shadow, yet needs its own entry to be named as a
    // component in a file.
    TypeBuilder<Outline, Shadow>();
    TypeBuilder<RawImage, Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
    // The string is bound to the member itself and so does not pass through SetText. The text
    // caches still notice it, since their keys compare the string by value. An empty font is
    // stored as empty, not as the default font that activeFont would put in its place.
    TypeBuilder<Text, Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("alignment", &Text::alignment)
        .Field("alignByGeometry", &Text::alignByGeometry)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Field("isRightToLeft", &Text::isRightToLeft);
    TypeBuilder<Mask, UIBehaviour>().Field("showMaskGraphic", &Mask::showMaskGraphic);
    TypeBuilder<RectMask2D, UIBehaviour>()
        .Field("padding", &RectMask2D::padding)
        .Field("softness", &RectMask2D::softness);

    // With a single template argument the type has no base: it is a plain value stored inside a
    // component's field, not a component of its own. RectOffset and Dropdown::OptionData below are
    // registered the same way.
    TypeBuilder<ColorBlock>()
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    // Holds the settings shared by the controls derived from it, so Button, Toggle, Slider,
    // InputField and Dropdown do not repeat them.
    TypeBuilder<Selectable, UIBehaviour>()
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
    // The click event is not stored, so code has to subscribe to onClick again on each loaded or
    // copied button.
    TypeBuilder<Button, Selectable>();
    TypeBuilder<Toggle, Selectable> toggle;
    toggle.Field("isOn", &Toggle::isOn)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic);
    // The group is private to the toggle's accessors, so it is set through SetGroup, wrapped in a
    // Ref for storage; an empty reference reaches SetGroup as null. The types are spelled out
    // because they cannot be deduced from lambdas.
    AddAccessor<Toggle, Ref<ToggleGroup>>(
        toggle, "group", [](const Toggle& t) { return Ref<ToggleGroup>(t.group()); },
        [](Toggle& t, const Ref<ToggleGroup>& g) { t.SetGroup(g.Get()); });
    // Lists no toggles: the link is stored on the toggle's side, through its group field.
    TypeBuilder<ToggleGroup, UIBehaviour>().Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // The value is bound as a plain member, so reading it does not depend on the range. Sorted
    // keys read maxValue, minValue, value and then wholeNumbers.
    TypeBuilder<Slider, Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value);
    TypeBuilder<InputField, Selectable>()
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("lineType", &InputField::lineType)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("readOnly", &InputField::readOnly)
        .Field("asteriskChar", &InputField::asteriskChar);
    // One entry of the list: RefreshShownValue puts its text in the caption and its image in the
    // caption image.
    TypeBuilder<Dropdown::OptionData>()
        .Field("text", &Dropdown::OptionData::text)
        .Field("image", &Dropdown::OptionData::image);
    // The value is read without the clamping done by Dropdown::Set. A stored 5 with three options
    // stays 5, and RefreshShownValue then shows an empty caption. The open list and its blocker
    // are not stored, as they exist only while the list is shown.
    TypeBuilder<Dropdown, Selectable>()
        .Field("templateRect", &Dropdown::templateRect)
        .Field("captionText", &Dropdown::captionText)
        .Field("captionImage", &Dropdown::captionImage)
        .Field("itemText", &Dropdown::itemText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value);
    TypeBuilder<ScrollRect, UIBehaviour>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);

    TypeBuilder<LayoutElement, UIBehaviour>()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
    // Edges are saved by name, so their order is free, unlike the Vector4 padding of
    // RectTransformUtility, which is left, bottom, right, top.
    TypeBuilder<RectOffset>()
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    // Spacing is not here because the row and column groups and the grid each declare their own.
    TypeBuilder<LayoutGroup, UIBehaviour>()
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    // The horizontal and vertical groups share these fields and add none; they are registered
    // after it so that a file can name either class.
    TypeBuilder<HorizontalOrVerticalLayoutGroup, LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
        .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    TypeBuilder<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>();
    TypeBuilder<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>();
    TypeBuilder<GridLayoutGroup, LayoutGroup>()
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    TypeBuilder<ContentSizeFitter, UIBehaviour>()
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    TypeBuilder<AspectRatioFitter, UIBehaviour>()
        .Field("aspectMode", &AspectRatioFitter::aspectMode)
        .Field("aspectRatio", &AspectRatioFitter::aspectRatio);

    // Stores the object to select first, not the one selected at the moment of saving.
    TypeBuilder<EventSystem, UIBehaviour>()
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
    TypeBuilder<BaseInputModule, UIBehaviour>();
    // A module's pointer source is not an engine object and is left out; UiServer::pointerSource
    // serves modules that have none of their own.
    TypeBuilder<StandaloneInputModule, BaseInputModule>().Field("doubleClickTime", &StandaloneInputModule::doubleClickTime);
    return true;
}();

} // namespace
} // namespace engine
