#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class QIcon;

// A rectangle in dialog units: left, top, width, height.
struct DialogRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Ids every dialog shares: its confirm and cancel buttons, and the id of labels and boxes
// that nothing looks up.
inline constexpr std::int32_t confirmButtonId = 1;
inline constexpr std::int32_t cancelButtonId = 2;
inline constexpr std::int32_t staticControlId = -1;

enum class ControlKind { GroupBox, Label, Edit, ComboBox, PushButton, Icon, Frame };

// Style bits of a control, combined with |: one word holds every switch a control has, so that
// a template gives a control in one line.
namespace controlStyle {
inline constexpr std::uint32_t tabStop = 1u << 0;
inline constexpr std::uint32_t readOnly = 1u << 1;         // edit fields
inline constexpr std::uint32_t defaultButton = 1u << 2;    // push buttons: drawn as the default
inline constexpr std::uint32_t centreText = 1u << 3;       // labels and group box titles
inline constexpr std::uint32_t centreVertically = 1u << 4; // labels
inline constexpr std::uint32_t noPrefix = 1u << 5;         // labels: an ampersand shows as typed
inline constexpr std::uint32_t sortedList = 1u << 6;       // combo boxes
inline constexpr std::uint32_t limitTextToWidth = 1u << 7; // combo boxes: no typing past the
                                                           // width of the field
} // namespace controlStyle

// One control of a dialog: its id, kind, text, place and style, and what only some kinds use.
// Controls are created in template order, which is also their tab order.
struct ControlTemplate {
    std::int32_t id = staticControlId;
    ControlKind kind = ControlKind::Label;
    std::string_view text;
    DialogRect rect;
    std::uint32_t style = 0;
    std::string_view label;                      // accessible name of a control without text
    std::span<const std::string_view> listItems; // a combo box's list, in insertion order
    QIcon (*icon)() = nullptr;                   // the picture of an icon control

    constexpr bool has(std::uint32_t styleBit) const { return (style & styleBit) != 0; }
};

struct MenuItemTemplate {
    std::string_view text;
    std::int32_t commandId = 0;
    bool grayed = false;
};

// A menu bar of plain commands, without drop-down menus.
struct MenuTemplate {
    std::int32_t id = 0;
    std::span<const MenuItemTemplate> items;
};

// A dialog: its client area is width by height dialog units, below the menu bar if it has one.
struct DialogTemplate {
    std::int32_t id = 0;
    std::string_view caption;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const MenuTemplate* menu = nullptr;
    bool minimizeBox = false;
    std::span<const ControlTemplate> controls;
};

// Builders, one for each kind of control, each taking only what that kind uses: a template is
// then a list of short lines, each naming the control's kind, text, id and place.

constexpr ControlTemplate makeControl(std::int32_t id, ControlKind kind, std::string_view text,
                                      DialogRect rect, std::uint32_t style) {
    ControlTemplate control;
    control.id = id;
    control.kind = kind;
    control.text = text;
    control.rect = rect;
    control.style = style;
    return control;
}

constexpr ControlTemplate groupBox(std::string_view text, DialogRect rect,
                                   std::uint32_t style = 0) {
    return makeControl(staticControlId, ControlKind::GroupBox, text, rect, style);
}

constexpr ControlTemplate leftText(std::string_view text, DialogRect rect,
                                   std::uint32_t style = 0) {
    return makeControl(staticControlId, ControlKind::Label, text, rect, style);
}

constexpr ControlTemplate editText(std::int32_t id, DialogRect rect, std::string_view label,
                                   std::uint32_t style = controlStyle::tabStop) {
    ControlTemplate control = makeControl(id, ControlKind::Edit, {}, rect, style);
    control.label = label;
    return control;
}

constexpr ControlTemplate comboBox(std::int32_t id, DialogRect rect, std::string_view label,
                                   std::span<const std::string_view> items,
                                   std::uint32_t style = controlStyle::tabStop |
                                                         controlStyle::sortedList) {
    ControlTemplate control = makeControl(id, ControlKind::ComboBox, {}, rect, style);
    control.label = label;
    control.listItems = items;
    return control;
}

constexpr ControlTemplate pushButton(std::string_view text, std::int32_t id, DialogRect rect) {
    return makeControl(id, ControlKind::PushButton, text, rect, controlStyle::tabStop);
}

constexpr ControlTemplate defPushButton(std::string_view text, std::int32_t id, DialogRect rect) {
    return makeControl(id, ControlKind::PushButton, text, rect,
                       controlStyle::tabStop | controlStyle::defaultButton);
}

constexpr ControlTemplate iconControl(QIcon (*icon)(), DialogRect rect, std::string_view label) {
    ControlTemplate control = makeControl(staticControlId, ControlKind::Icon, {}, rect, 0);
    control.label = label;
    control.icon = icon;
    return control;
}

constexpr ControlTemplate frameControl(std::int32_t id, DialogRect rect, std::string_view label) {
    ControlTemplate control = makeControl(id, ControlKind::Frame, {}, rect, 0);
    control.label = label;
    return control;
}
