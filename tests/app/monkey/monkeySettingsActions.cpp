// The monkey's actions in the settings dialog: typing, keys, clicks on fields and buttons, and
// picks from the type boxes' lists. Each notes what it did as a step.
#include "tests/app/monkey/monkey.h"

#include "app/resources/resourceIds.h"
#include "dialogs/inputdialog.h"
#include "platform/lineEdit.h"
#include "tests/app/monkey/monkeyInput.h"
#include "tests/app/monkey/settingsReading.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

using namespace settingsControl;

// Serves two methods: typeValidValue looks an id up here to choose the kind of text, and
// pickFromComboList draws an index into it, so reordering the entries changes which box a seed
// picks.
constexpr std::array<std::int32_t, 6> typeBoxes = {
    defenderInterceptorType, attackerInterceptorType, bomberType, sait1Type, sait2Type, radarType};

} // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators points at a
// missing name; the return after it serves values outside the enumeration.
const char* CMonkey::settingsActionName(SettingsAction action) {
    switch (action) {
    case SettingsAction::Type:
        return "type";
    case SettingsAction::TypeValid:
        return "type a valid value";
    case SettingsAction::Tab:
        return "Tab";
    case SettingsAction::BackTab:
        return "Shift+Tab";
    case SettingsAction::Return:
        return "Return";
    case SettingsAction::Escape:
        return "Escape";
    case SettingsAction::AltSpace:
        return "Alt+Space";
    case SettingsAction::Combo:
        return "pick from a list";
    case SettingsAction::Defaults:
        return "Default Settings";
    case SettingsAction::Ok:
        return "OK";
    case SettingsAction::Cancel:
        return "Cancel";
    case SettingsAction::CloseBox:
        return "close box";
    case SettingsAction::ClickField:
        return "click a field";
    }
    return "unknown";
}

// settingsStep calls this after it has read the dialog and set settingsAction_. The dialog may be
// closed on return, which settingsStep learns from settingsEnd_ and not from a result here.
void CMonkey::takeSettingsAction(QDialog& dialog, SettingsAction action) {
    switch (action) {
    case SettingsAction::Type:
        typeAnyText(dialog);
        return;
    case SettingsAction::TypeValid:
        typeValidValue(dialog);
        return;
    case SettingsAction::ClickField:
        clickField(dialog);
        return;
    case SettingsAction::Combo:
        pickFromComboList(dialog);
        return;
    case SettingsAction::Tab:
        pressInDialog(dialog, action, Qt::Key_Tab);
        return;
    case SettingsAction::BackTab:
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so the step sends both.
        pressInDialog(dialog, action, Qt::Key_Backtab, Qt::ShiftModifier);
        return;
    case SettingsAction::Return:
        pressInDialog(dialog, action, Qt::Key_Return);
        return;
    case SettingsAction::Escape:
        pressInDialog(dialog, action, Qt::Key_Escape);
        return;
    case SettingsAction::AltSpace:
        pressInDialog(dialog, action, Qt::Key_Space, Qt::AltModifier);
        return;
    case SettingsAction::Defaults:
        clickDialogButton(dialog, action, defaultSettingsButton);
        return;
    case SettingsAction::Ok:
        clickDialogButton(dialog, action, confirmButtonId);
        return;
    case SettingsAction::Cancel:
        clickDialogButton(dialog, action, cancelButtonId);
        return;
    case SettingsAction::CloseBox:
        note("dialog: close box");
        act(&dialog, [&] { dialog.close(); });
        return;
    }
}

// Any text, over the field's text or after it, wherever the focus is.
void CMonkey::typeAnyText(QDialog& dialog) {
    // Both draws come before the note, so the recorded step describes the whole action before any
    // key is sent.
    const QString typed = random_.typedText();
    const bool replace = random_.chance(60);
    note(std::string("dialog: type '") + shortText(typed) + (replace ? "' over the text" : "'"));
    // The focus may be on a button, where a typed space presses it. Typing can thus open a message
    // or close the dialog, so it runs inside act().
    act(&dialog, [&] {
        if (replace) {
            clearField(keyTarget(dialog));
        }
        // The target is looked up again after clearing; typeText then keeps it for the whole text,
        // even if the focus moves meanwhile.
        typeText(dialog, keyTarget(dialog), typed);
    });
}

// A value the clicked field accepts, over its text.
void CMonkey::typeValidValue(QDialog& dialog) {
    // The click moves the focus to the field, which the id lookup below relies on. Without a field
    // that takes typing the step ends here and changes nothing.
    QLineEdit* edit = clickField(dialog);
    if (edit == nullptr) {
        return;
    }
    // The lookup climbs from the focus widget to a direct child of the client area, so a line edit
    // inside a type box yields the id of the box, as typeBoxes lists it.
    const std::int32_t id = focusedControlId(dialog);
    const bool isType = std::find(typeBoxes.begin(), typeBoxes.end(), id) != typeBoxes.end();
    const bool isCount =
        id == defenderInterceptorCount || id == attackerInterceptorCount || id == bomberCount;
    // A field that is neither a type box nor one of the three counts is taken as a coordinate, so
    // a new kind of field needs its own case here.
    const QString typed = isType ? random_.validTypeText()
                                 : (isCount ? random_.validCount() : random_.validCoordinate());
    note("dialog: type '" + shortText(typed) + "' over the text");
    clearField(edit);
    typeText(dialog, edit, typed);
}

// Clicks a field that takes typing and returns its line edit; null when it found none. Counts
// come up more often than their share of the fields: they decide the battlefield.
QLineEdit* CMonkey::clickField(QDialog& dialog) {
    std::vector<CInputDialog::ExchangeRow> rows;
    // In 30 percent of the calls the choice is among the count rows alone; otherwise every row has
    // the same chance, counts included.
    const bool countsOnly = random_.chance(30);
    for (const CInputDialog::ExchangeRow& row : CInputDialog::exchangeRows()) {
        if (!countsOnly || row.kind == CInputDialog::FieldKind::Count) {
            rows.push_back(row);
        }
    }
    // The list must not be empty, since below(0) gives 0 and would index past its end: the
    // exchange table has to hold at least one count row.
    const CInputDialog::ExchangeRow& row =
        rows[random_.below(static_cast<std::uint32_t>(rows.size()))];
    QLineEdit* edit = lineEditOf(dialogControl(dialog, row.controlId));
    // Returns before the note, so a control without an editable line leaves no recorded step,
    // though its draws are already spent.
    if (edit == nullptr || edit->isReadOnly()) {
        return nullptr;
    }
    note("dialog: click field " + std::to_string(row.controlId));
    QTest::mouseClick(edit, Qt::LeftButton);
    return edit;
}

// A key, to the focused control; Return names the control it is pressed on.
void CMonkey::pressInDialog(QDialog& dialog, SettingsAction action, Qt::Key key,
                            Qt::KeyboardModifiers modifiers) {
    std::string step = std::string("dialog: ") + settingsActionName(action);
    if (key == Qt::Key_Return) {
        // Read before the key is sent, as Return can move the focus or close the dialog. An id of
        // 0 means that no control of the client area has the focus.
        step += " on " + std::to_string(focusedControlId(dialog));
    }
    note(step);
    act(&dialog, [&] { QTest::keyClick(keyTarget(dialog), key, modifiers); });
}

// The step is noted before the click because a modal box opened by the click has to close before
// the click returns; a failure reported meanwhile then already has this step in the record.
void CMonkey::clickDialogButton(QDialog& dialog, SettingsAction action, std::int32_t buttonId) {
    note(std::string("dialog: ") + settingsActionName(action));
    act(&dialog, [&] { QTest::mouseClick(dialogControl(dialog, buttonId), Qt::LeftButton); });
}

// Opens a type box's list with the keyboard or a click and picks an item with the mouse, or
// closes the list with Escape.
void CMonkey::pickFromComboList(QDialog& dialog) {
    const std::int32_t id = typeBoxes[random_.below(typeBoxes.size())];
    auto* combo = qobject_cast<QComboBox*>(dialogControl(dialog, id));
    // The cast gives null both for a missing control and for one that is not a combo box.
    if (combo == nullptr) {
        fail("no type box " + std::to_string(id));
        return;
    }
    // F4 is Qt's key for opening a combo box's list; the other branch calls showPopup() directly,
    // with no click position to work out.
    if (random_.chance(50)) {
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, Qt::Key_F4);
    } else {
        combo->showPopup();
    }
    QAbstractItemView* list = combo->view();
    if (!list->isVisible()) {
        fail("the list of type box " + std::to_string(id) + " did not open");
        return;
    }
    // Taken with the list already open, so the comparison below tests what Escape does to the text
    // and not what opening does.
    const QString textBefore = combo->currentText();
    if (random_.chance(15)) {
        note("dialog: list of " + std::to_string(id) + " opened and closed with Escape");
        QTest::keyClick(list, Qt::Key_Escape);
        if (list->isVisible() || combo->currentText() != textBefore) {
            fail("Escape in the list of type box " + std::to_string(id) +
                 " left it open or changed the text");
        }
        return;
    }
    const int index = static_cast<int>(random_.below(static_cast<std::uint32_t>(combo->count())));
    const QString item = combo->itemText(index);
    note("dialog: pick '" + shortText(item) + "' from the list of " + std::to_string(id));
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list widget itself.
    const QRect place = list->visualRect(combo->model()->index(index, combo->modelColumn()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    ++counts_.comboPicks;
    if (list->isVisible()) {
        fail("the list of type box " + std::to_string(id) + " stayed open after a pick");
        // Closes the list after the failure is reported, so that the popup does not stay over the
        // dialog in the steps that follow.
        combo->hidePopup();
    }
    // Comparing with the text read before the click also catches a click that landed on another
    // row.
    if (combo->currentText() != item) {
        fail("type box " + std::to_string(id) + " shows '" + shortText(combo->currentText()) +
             "' after picking '" + shortText(item) + "'");
    }
}
