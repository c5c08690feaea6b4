// The monkey in the settings dialog: its session, the choice of each step's action and the
// checks after it. The actions themselves are in monkeySettingsActions.cpp.
#include "tests/app/monkey/monkey.h"

#include "app/resources/resourceIds.h"
#include "dialogs/inputdialog.h"
#include "tests/app/monkey/monkeyInput.h"
#include "tests/app/monkey/settingsReading.h"
#include "tests/model/settingsFixture.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <array>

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
    activate(dialog);
    const SettingsAction action = chooseSettingsAction();
    const SettingsReading before = readSettingsDialog(dialog, dialogRecord_);
    const SettingsIntent intent = intentOf(dialog, action);
    messages_.clear();
    settingsAction_ = action;
    takeSettingsAction(dialog, action);
    if (settingsEnd_) {
        checkSettingsClosed(intent);
    } else {
        checkSettingsOpen(dialog, intent, before);
    }
    settingsAction_.reset();
}

// The last step of a plan closes the dialog as the plan says; the steps before it edit, only
// valid values when the plan is to confirm. A wandering visit takes any action, by weight.
CMonkey::SettingsAction CMonkey::chooseSettingsAction() {
    if (settingsStepsLeft_-- <= 0) {
        const std::uint32_t roll = random_.below(3);
        if (plan_ == SettingsPlan::Confirm) {
            return roll == 0 ? SettingsAction::Return : SettingsAction::Ok;
        }
        return roll == 0 ? SettingsAction::Escape
                         : (roll == 1 ? SettingsAction::Cancel : SettingsAction::CloseBox);
    }
    if (plan_ == SettingsPlan::Confirm) {
        return random_.chance(20) ? SettingsAction::Combo : SettingsAction::TypeValid;
    }
    if (plan_ == SettingsPlan::Cancel) {
        return random_.chance(50) ? SettingsAction::ClickField : SettingsAction::Type;
    }
    constexpr std::array<std::pair<SettingsAction, std::uint32_t>, 13> weights = {{
        {SettingsAction::Type, 25},
        {SettingsAction::TypeValid, 10},
        {SettingsAction::Tab, 10},
        {SettingsAction::BackTab, 6},
        {SettingsAction::Return, 6},
        {SettingsAction::Escape, 2},
        {SettingsAction::AltSpace, 3},
        {SettingsAction::Combo, 7},
        {SettingsAction::Defaults, 6},
        {SettingsAction::Ok, 8},
        {SettingsAction::Cancel, 2},
        {SettingsAction::CloseBox, 1},
        {SettingsAction::ClickField, 14},
    }};
    std::uint32_t roll = random_.below(100);
    for (const auto& [candidate, weight] : weights) {
        if (roll < weight) {
            return candidate;
        }
        roll -= weight;
    }
    return SettingsAction::Type;
}

// Return presses the button that has the focus, or OK when no button has it.
CMonkey::SettingsIntent CMonkey::intentOf(QDialog& dialog, SettingsAction action) const {
    std::int32_t pressed = 0;
    if (action == SettingsAction::Return) {
        auto* focusedButton = qobject_cast<QPushButton*>(dialog.focusWidget());
        pressed = focusedButton != nullptr ? focusedButton->objectName().toInt() : 0;
        pressed = pressed == 0 ? confirmButtonId : pressed;
    }
    if (action == SettingsAction::Ok || pressed == confirmButtonId) {
        return SettingsIntent::Confirm;
    }
    if (action == SettingsAction::Cancel || action == SettingsAction::Escape ||
        action == SettingsAction::CloseBox || pressed == cancelButtonId) {
        return SettingsIntent::Cancel;
    }
    if (action == SettingsAction::Defaults || pressed == settingsControl::defaultSettingsButton) {
        return SettingsIntent::ShowDefaults;
    }
    return SettingsIntent::Edit;
}

// The dialog closed: as confirmed only when the step confirmed and no message was shown.
void CMonkey::checkSettingsClosed(SettingsIntent intent) {
    if (intent == SettingsIntent::Confirm && *settingsEnd_ != DialogResult::Confirmed) {
        fail("confirming closed the settings dialog as cancelled");
    }
    if (intent == SettingsIntent::Cancel && *settingsEnd_ != DialogResult::Cancelled) {
        fail("cancelling closed the settings dialog as confirmed");
    }
    if (*settingsEnd_ == DialogResult::Confirmed && !messages_.empty()) {
        fail("the dialog confirmed after showing '" + shortText(messages_.front().text) + "'");
    }
}

// The dialog is still open: only an edit, a refused OK or Default Settings may leave it so.
void CMonkey::checkSettingsOpen(QDialog& dialog, SettingsIntent intent,
                                const SettingsReading& before) {
    if (intent == SettingsIntent::Cancel) {
        fail("cancelling left the settings dialog open");
        return;
    }
    if (!messages_.empty()) {
        checkRefusedConfirm(dialog, before);
    } else if (intent == SettingsIntent::Confirm) {
        fail(before.refusedControl == 0
                 ? "OK on valid settings left the dialog open"
                 : "OK on field " + std::to_string(before.refusedControl) + " showing '" +
                       shortText(controlText(dialog, before.refusedControl)) +
                       "' was refused without a message");
    }
    if (intent == SettingsIntent::ShowDefaults) {
        ++counts_.defaultSettings;
        checkShowsRecord(dialog);
    }
}

// A refused OK shows one warning, titled with the program's name, about the first field that
// does not read, and puts the focus on it.
void CMonkey::checkRefusedConfirm(QDialog& dialog, const SettingsReading& before) {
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
