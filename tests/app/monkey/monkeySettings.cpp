// The monkey in the settings dialog: its steps and the checks after each.
#include "tests/app/monkey/monkey.h"

#include "app/resources/resourceIds.h"
#include "dialogs/inputdialog.h"
#include "platform/lineEdit.h"
#include "tests/app/monkey/monkeyInput.h"
#include "tests/app/monkey/settingsReading.h"
#include "tests/model/settingsFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

using namespace settingsControl;

constexpr std::array<std::int32_t, 6> typeBoxes = {
    defenderInterceptorType, attackerInterceptorType, bomberType, sait1Type, sait2Type, radarType};

} // namespace

void CMonkey::settingsSession(QDialog& dialog) {
    ++counts_.settingsDialogs;
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        fail("the settings dialog was never shown");
    }
    const SettingsReading opened = readSettingsDialog(dialog, BattleSettings{});
    if (opened.refusedControl != 0 || !(opened.settings == openedDefaults())) {
        fail("the settings dialog did not open with the defaults");
    }
    dialogRecord_ = openedDefaults();
    // The record the dialog returns is what its controls show at the moment it closes.
    const QMetaObject::Connection closing =
        QObject::connect(&dialog, &QDialog::finished, [this, &dialog](int result) {
            settingsEnd_ = static_cast<DialogResult>(result);
            if (*settingsEnd_ == DialogResult::Confirmed) {
                const SettingsReading reading = readSettingsDialog(dialog, dialogRecord_);
                if (reading.refusedControl != 0) {
                    fail("the dialog confirmed though field " +
                         std::to_string(reading.refusedControl) + " shows '" +
                         shortText(controlText(dialog, reading.refusedControl)) + "'");
                }
                confirmedRecord_ = reading.settings;
            }
        });
    settingsStepsLeft_ = plan_ == SettingsPlan::Wander ? 1 + random_.below(40) : random_.below(5);
    while (dialog.isVisible() && !settingsEnd_) {
        if (stopped_ || (limits_.mainSteps == 0 && finished())) {
            note("dialog: Cancel, time is up");
            settingsCutShort_ = true;
            act(&dialog, [&] { dialog.reject(); });
            break;
        }
        ++counts_.dialogSteps;
        settingsStep(dialog);
    }
    QObject::disconnect(closing);
}

void CMonkey::settingsStep(QDialog& dialog) {
    enum class Action {
        Type,
        TypeValid,
        Tab,
        BackTab,
        Return,
        Escape,
        AltSpace,
        Combo,
        Defaults,
        Ok,
        Cancel,
        CloseBox,
        ClickField
    };
    activate(dialog);
    Action action = Action::Type;
    if (settingsStepsLeft_-- <= 0) {
        const std::uint32_t roll = random_.below(3);
        if (plan_ == SettingsPlan::Confirm) {
            action = roll == 0 ? Action::Return : Action::Ok;
        } else {
            action = roll == 0 ? Action::Escape : (roll == 1 ? Action::Cancel : Action::CloseBox);
        }
    } else if (plan_ == SettingsPlan::Confirm) {
        action = random_.chance(20) ? Action::Combo : Action::TypeValid;
    } else if (plan_ == SettingsPlan::Cancel) {
        action = random_.chance(50) ? Action::ClickField : Action::Type;
    } else {
        constexpr std::array<std::pair<Action, std::uint32_t>, 13> weights = {{
            {Action::Type, 25},
            {Action::TypeValid, 10},
            {Action::Tab, 10},
            {Action::BackTab, 6},
            {Action::Return, 6},
            {Action::Escape, 2},
            {Action::AltSpace, 3},
            {Action::Combo, 7},
            {Action::Defaults, 6},
            {Action::Ok, 8},
            {Action::Cancel, 2},
            {Action::CloseBox, 1},
            {Action::ClickField, 14},
        }};
        std::uint32_t roll = random_.below(100);
        for (const auto& [candidate, weight] : weights) {
            if (roll < weight) {
                action = candidate;
                break;
            }
            roll -= weight;
        }
    }

    const SettingsReading before = readSettingsDialog(dialog, dialogRecord_);
    auto* focusedButton = qobject_cast<QPushButton*>(dialog.focusWidget());
    const std::int32_t buttonId =
        focusedButton != nullptr ? focusedButton->objectName().toInt() : 0;
    const bool confirming =
        action == Action::Ok || (action == Action::Return && (buttonId == 0 || buttonId == 1));
    const bool cancelling = action == Action::Cancel || action == Action::Escape ||
                            action == Action::CloseBox ||
                            (action == Action::Return && buttonId == cancelButtonId);
    const bool showingDefaults = action == Action::Defaults ||
                                 (action == Action::Return && buttonId == defaultSettingsButton);
    messages_.clear();

    // Clicks a field that takes typing and returns its line edit; null when it found none.
    // Counts come up more often than their share of the fields: they decide the battlefield.
    const auto clickField = [&]() -> QLineEdit* {
        std::vector<CInputDialog::ExchangeRow> rows;
        const bool countsOnly = random_.chance(30);
        for (const CInputDialog::ExchangeRow& row : CInputDialog::exchangeRows()) {
            if (!countsOnly || row.kind == CInputDialog::FieldKind::Count) {
                rows.push_back(row);
            }
        }
        const CInputDialog::ExchangeRow& row =
            rows[random_.below(static_cast<std::uint32_t>(rows.size()))];
        QLineEdit* edit = lineEditOf(dialogControl(dialog, row.controlId));
        if (edit == nullptr || edit->isReadOnly()) {
            return nullptr;
        }
        note("dialog: click field " + std::to_string(row.controlId));
        QTest::mouseClick(edit, Qt::LeftButton);
        return edit;
    };

    switch (action) {
    case Action::Type: {
        const QString typed = random_.typedText();
        const bool replace = random_.chance(60);
        note(std::string("dialog: type '") + shortText(typed) +
             (replace ? "' over the text" : "'"));
        act(&dialog, [&] {
            if (replace) {
                clearField(keyTarget(dialog));
            }
            typeText(dialog, keyTarget(dialog), typed);
        });
        break;
    }
    case Action::TypeValid:
        if (QLineEdit* edit = clickField()) {
            const std::int32_t id = focusedControlId(dialog);
            const bool isType =
                std::find(typeBoxes.begin(), typeBoxes.end(), id) != typeBoxes.end();
            const bool isCount = id == defenderInterceptorCount || id == attackerInterceptorCount ||
                                 id == bomberCount;
            const QString typed =
                isType ? random_.validTypeText()
                       : (isCount ? random_.validCount() : random_.validCoordinate());
            note("dialog: type '" + shortText(typed) + "' over the text");
            clearField(edit);
            typeText(dialog, edit, typed);
        }
        break;
    case Action::ClickField:
        clickField();
        break;
    case Action::Tab:
        note("dialog: Tab");
        QTest::keyClick(keyTarget(dialog), Qt::Key_Tab);
        break;
    case Action::BackTab:
        note("dialog: Shift+Tab");
        QTest::keyClick(keyTarget(dialog), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Action::Return:
        note("dialog: Return on " + std::to_string(focusedControlId(dialog)));
        act(&dialog, [&] { QTest::keyClick(keyTarget(dialog), Qt::Key_Return); });
        break;
    case Action::Escape:
        note("dialog: Escape");
        act(&dialog, [&] { QTest::keyClick(keyTarget(dialog), Qt::Key_Escape); });
        break;
    case Action::AltSpace:
        note("dialog: Alt+Space");
        act(&dialog, [&] { QTest::keyClick(keyTarget(dialog), Qt::Key_Space, Qt::AltModifier); });
        break;
    case Action::Combo:
        pickFromComboList(dialog);
        break;
    case Action::Defaults:
        note("dialog: Default Settings");
        act(&dialog, [&] {
            QTest::mouseClick(dialogControl(dialog, defaultSettingsButton), Qt::LeftButton);
        });
        break;
    case Action::Ok:
        note("dialog: OK");
        act(&dialog,
            [&] { QTest::mouseClick(dialogControl(dialog, confirmButtonId), Qt::LeftButton); });
        break;
    case Action::Cancel:
        note("dialog: Cancel");
        act(&dialog,
            [&] { QTest::mouseClick(dialogControl(dialog, cancelButtonId), Qt::LeftButton); });
        break;
    case Action::CloseBox:
        note("dialog: close box");
        act(&dialog, [&] { dialog.close(); });
        break;
    }

    if (settingsEnd_) {
        if (confirming && *settingsEnd_ != DialogResult::Confirmed) {
            fail("confirming closed the settings dialog as cancelled");
        }
        if (cancelling && *settingsEnd_ != DialogResult::Cancelled) {
            fail("cancelling closed the settings dialog as confirmed");
        }
        if (*settingsEnd_ == DialogResult::Confirmed && !messages_.empty()) {
            fail("the dialog confirmed after showing '" + shortText(messages_.front().text) + "'");
        }
        return;
    }
    if (cancelling) {
        fail("cancelling left the settings dialog open");
        return;
    }
    if (!messages_.empty()) {
        ++counts_.refusedConfirms;
        if (messages_.size() != 1) {
            fail("a refused OK showed " + std::to_string(messages_.size()) + " messages");
        } else if (messages_[0].title != programName) {
            fail("a refused OK's message is titled '" + shortText(messages_[0].title) + "'");
        } else if (before.refusedControl == 0) {
            fail("OK was refused with '" + shortText(messages_[0].text) +
                 "' though every field is valid");
        } else if (messages_[0].text != before.message) {
            fail("field " + std::to_string(before.refusedControl) + " was refused with '" +
                 shortText(messages_[0].text) + "', expected '" + shortText(before.message) + "'");
        } else if (focusedControlId(dialog) != before.refusedControl) {
            fail("after a refused OK the focus is on " + std::to_string(focusedControlId(dialog)) +
                 ", expected the refused field " + std::to_string(before.refusedControl));
        }
        // The fields before the refused one were read, and a count out of range too.
        dialogRecord_ = before.settings;
    } else if (confirming) {
        fail(before.refusedControl == 0
                 ? "OK on valid settings left the dialog open"
                 : "OK on field " + std::to_string(before.refusedControl) + " showing '" +
                       shortText(controlText(dialog, before.refusedControl)) +
                       "' was refused without a message");
    }
    if (showingDefaults) {
        ++counts_.defaultSettings;
        checkShowsRecord(dialog);
    }
}

// Default Settings shows the record the dialog holds, in every field.
void CMonkey::checkShowsRecord(QDialog& dialog) {
    const std::vector<QString> texts = recordTexts(dialogRecord_);
    const auto rows = CInputDialog::exchangeRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString shown = controlText(dialog, rows[i].controlId);
        if (shown != texts[i]) {
            fail("after Default Settings field " + std::to_string(rows[i].controlId) + " shows '" +
                 shortText(shown) + "', expected '" + shortText(texts[i]) + "'");
            return;
        }
    }
}

// Opens a type box's list with the keyboard or a click and picks an item with the mouse, or
// closes the list with Escape.
void CMonkey::pickFromComboList(QDialog& dialog) {
    const std::int32_t id = typeBoxes[random_.below(typeBoxes.size())];
    auto* combo = qobject_cast<QComboBox*>(dialogControl(dialog, id));
    if (combo == nullptr) {
        fail("no type box " + std::to_string(id));
        return;
    }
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
    const QRect place = list->visualRect(combo->model()->index(index, combo->modelColumn()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    ++counts_.comboPicks;
    if (list->isVisible()) {
        fail("the list of type box " + std::to_string(id) + " stayed open after a pick");
        combo->hidePopup();
    }
    if (combo->currentText() != item) {
        fail("type box " + std::to_string(id) + " shows '" + shortText(combo->currentText()) +
             "' after picking '" + shortText(item) + "'");
    }
}
