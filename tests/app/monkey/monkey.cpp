#include "tests/app/monkey/monkey.h"

#include "app/resources/resourceIds.h"
#include "dialogs/inputdialog.h"
#include "platform/lineEdit.h"
#include "tests/app/monkey/settingsReading.h"
#include "tests/app/monkey/shownBattlefield.h"
#include "window/borvaneDlg.h"
#include "window/systemMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace {

using namespace settingsControl;

constexpr std::size_t recentStepsKept = 25;
const QString programName = QStringLiteral("borvane");
const QString panelRangeMessage = QStringLiteral("Enter a whole number between 0 and 65535.");

constexpr std::array<std::int32_t, 6> typeBoxes = {
    defenderInterceptorType, attackerInterceptorType, bomberType, sait1Type, sait2Type, radarType};

std::string text(const QString& value) {
    return value.left(60).toStdString() + (value.size() > 60 ? "..." : "");
}

// The widget keys go to: the window's focus widget, or the window itself.
QWidget* keyTarget(QWidget& window) {
    QWidget* focus = window.focusWidget();
    return focus != nullptr ? focus : &window;
}

// A user clicks a window before typing into it; after a nested dialog closes the window it
// belongs to is not always active again offscreen, and its shortcuts need it to be.
void activate(QWidget& window) {
    if (QApplication::activeWindow() != &window) {
        window.activateWindow();
        QApplication::processEvents();
    }
}

// The control of the window's client area that holds the focus, by id; 0 for none.
std::int32_t focusedControlId(const QDialog& window) {
    QWidget* clientArea = window.findChild<QWidget*>(QStringLiteral("clientArea"));
    QWidget* widget = window.focusWidget();
    while (widget != nullptr && widget->parentWidget() != clientArea) {
        widget = widget->parentWidget();
    }
    return widget != nullptr ? widget->objectName().toInt() : 0;
}

// Types text as key presses, one per character; characters beyond ASCII come as the text of a
// key the keyboard has no code for, as an input method sends them. Stops when the window closes.
void typeText(QWidget& window, QWidget* target, const QString& typed) {
    for (const char32_t codePoint : typed.toUcs4()) {
        if (!window.isVisible()) {
            return;
        }
        if (codePoint >= 0x20 && codePoint < 0x7F) {
            QTest::keyClick(target, static_cast<char>(codePoint));
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown,
                                QString::fromUcs4(&codePoint, 1), Qt::NoModifier);
        }
    }
}

void clearField(QWidget* target) {
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
}

std::string unitCounts(const BattleSettings& settings) {
    std::ostringstream out;
    out << settings.defenderInterceptorCount << '/' << settings.attackerInterceptorCount << '/'
        << settings.bomberCount;
    return out.str();
}

} // namespace

CMonkey::CMonkey(const MonkeyLimits& limits)
    : limits_(limits), random_(limits.seed),
      deadline_(std::chrono::steady_clock::now() + limits.duration) {}

CMonkey::~CMonkey() = default;

bool CMonkey::finished() const {
    if (stopped_) {
        return true;
    }
    if (limits_.mainSteps > 0) {
        return counts_.mainSteps >= limits_.mainSteps;
    }
    return std::chrono::steady_clock::now() >= deadline_;
}

void CMonkey::fail(const std::string& what) {
    std::ostringstream recent;
    for (const std::string& step : recentSteps_) {
        recent << "\n  " << step;
    }
    ADD_FAILURE() << "seed " << limits_.seed << ", main step " << counts_.mainSteps << ": " << what
                  << "\nReplay: BORVANE_MONKEY_SEED=" << limits_.seed
                  << " BORVANE_MONKEY_STEPS=" << counts_.mainSteps
                  << "\nLast steps:" << recent.str();
    stopped_ = true;
}

void CMonkey::note(const std::string& step) {
    recentSteps_.push_back(std::to_string(counts_.mainSteps) + "." +
                           std::to_string(counts_.dialogSteps) + " " + step);
    if (recentSteps_.size() > recentStepsKept) {
        recentSteps_.pop_front();
    }
}

void CMonkey::run() {
    while (!finished()) {
        runWindow();
    }
}

// One window from start to close, as the start-up runs it.
void CMonkey::runWindow() {
    CBorvaneDlg window;
    ++counts_.windows;
    expected_ = std::make_unique<CExpectedBattlefield>(std::nullopt);
    confirmedInWindow_ = false;
    expectedWindowEnd_.reset();
    note("a new main window");
    QTimer::singleShot(0, [this, &window] { mainSession(window); });
    const DialogResult end = window.runModal();
    if (!expectedWindowEnd_) {
        fail("the main window closed by itself");
    } else if (end != *expectedWindowEnd_) {
        fail("the main window ended with " + std::to_string(static_cast<int>(end)) + ", expected " +
             std::to_string(static_cast<int>(*expectedWindowEnd_)));
    }
    if (!window.model().unitList().isEmpty()) {
        fail(std::to_string(window.model().unitList().size()) + " units outlive the window");
    }
}

void CMonkey::mainSession(CBorvaneDlg& window) {
    if (!QTest::qWaitForWindowExposed(window.window())) {
        fail("the main window was never shown");
    }
    checkMainWindow(window);
    while (window.window() != nullptr && window.window()->isVisible()) {
        if (finished()) {
            note("close box");
            expectedWindowEnd_ = DialogResult::Cancelled;
            window.window()->close();
            return;
        }
        ++counts_.mainSteps;
        mainStep(window);
        if (window.window()->isVisible()) {
            checkMainWindow(window);
        } else if (!expectedWindowEnd_) {
            fail("the main window closed on a step that does not close it");
        }
    }
}

void CMonkey::mainStep(CBorvaneDlg& window) {
    QDialog& frame = *window.window();
    activate(frame);
    const std::uint32_t roll = random_.below(100);
    if (roll < 12) {
        const QString typed = random_.typedText();
        note("main: type '" + text(typed) + "'");
        act(&frame, [&] { typeText(frame, keyTarget(frame), typed); });
    } else if (roll < 22) {
        note("main: Tab");
        QTest::keyClick(keyTarget(frame), Qt::Key_Tab);
    } else if (roll < 28) {
        note("main: Shift+Tab");
        QTest::keyClick(keyTarget(frame), Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (roll < 33) {
        pressReturnInMainWindow(window);
    } else if (roll < 35) {
        note("main: Escape");
        expectedWindowEnd_ = DialogResult::Cancelled;
        act(&frame, [&] { QTest::keyClick(keyTarget(frame), Qt::Key_Escape); });
    } else if (roll < 47) {
        useSystemMenu(window);
    } else if (roll < 55) {
        note("main: Start");
        act(&frame, [&] { clickMenuCommand(window, resourceId::startCommand); });
    } else {
        setBattleField(window);
    }
}

// What the window shows must be the battlefield last confirmed in it, drawn afresh.
void CMonkey::checkMainWindow(CBorvaneDlg& window) {
    const QImage shown = shownPicture(window);
    const std::int64_t differing = differingPixels(shown, expected_->picture());
    if (differing != 0) {
        fail("the picture differs from a fresh drawing in " + std::to_string(differing) +
             " pixels");
    }
    if (differingPixels(window.view().compositionBuffer(), expected_->picture()) != 0) {
        fail("the composition buffer differs from a fresh drawing");
    }
    if (!(window.tally() == expected_->tally())) {
        fail("the window's tally differs from the tally of the confirmed settings");
    }
    const std::vector<std::string> mismatches = panelMismatches(window, expected_->tally());
    if (!mismatches.empty()) {
        fail(mismatches.front() + " (" + std::to_string(mismatches.size()) + " fields differ)");
    }
    const std::string units =
        firstUnitDifference(window.model().unitList(), expected_->model().unitList());
    if (!units.empty()) {
        fail("the window's units: " + units);
    }
    if (confirmedInWindow_ && !(window.model().projection() == expected_->model().projection())) {
        fail("the window's projection differs from one fitted to the confirmed settings");
    }
    if (window.menuCommand(resourceId::startCommand)->isEnabled() != confirmedInWindow_) {
        fail(confirmedInWindow_ ? "Start is grayed after a confirmed battlefield"
                                : "Start is enabled before any battlefield");
    }
    if (window.menuCommand(resourceId::pauseCommand)->isEnabled()) {
        fail("Pause is enabled");
    }
}

// The confirm key reads the panel back: a count above what it takes is refused with one
// message and the focus on its field; otherwise the window closes as confirmed.
void CMonkey::pressReturnInMainWindow(CBorvaneDlg& window) {
    QDialog& frame = *window.window();
    const std::int32_t refused = panelFieldRefusedOnReadBack(expected_->tally());
    note("main: Return" + std::string(refused != 0 ? " (a count is over the panel's range)" : ""));
    if (refused == 0) {
        expectedWindowEnd_ = DialogResult::Confirmed;
    }
    messages_.clear();
    act(&frame, [&] { QTest::keyClick(keyTarget(frame), Qt::Key_Return); });
    if (refused == 0) {
        if (!messages_.empty()) {
            fail("reading the panel back showed '" + text(messages_.front().text) + "'");
        }
        return;
    }
    ++counts_.refusedPanelReadBacks;
    if (!frame.isVisible()) {
        fail("the window closed though the panel shows a count over " +
             std::to_string(largestPanelCount));
        return;
    }
    if (messages_.size() != 1) {
        fail("the refused read-back showed " + std::to_string(messages_.size()) + " messages");
        return;
    }
    if (messages_[0].title != programName || messages_[0].text != panelRangeMessage) {
        fail("the refused read-back showed '" + text(messages_[0].title) + ": " +
             text(messages_[0].text) + "'");
    }
    if (focusedControlId(frame) != refused) {
        fail("after the refused read-back the focus is on " +
             std::to_string(focusedControlId(frame)) + ", expected " + std::to_string(refused));
    }
}

void CMonkey::clickMenuCommand(CBorvaneDlg& window, std::int32_t commandId) {
    QMenuBar* bar = window.menuBar();
    QAction* command = window.menuCommand(commandId);
    if (bar == nullptr || command == nullptr) {
        fail("no menu command " + std::to_string(commandId));
        return;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(command).center());
}

void CMonkey::setBattleField(CBorvaneDlg& window) {
    const std::uint32_t roll = random_.below(100);
    plan_ = roll < 45 ? SettingsPlan::Confirm
                      : (roll < 85 ? SettingsPlan::Wander : SettingsPlan::Cancel);
    const char* planName = plan_ == SettingsPlan::Confirm
                               ? "confirm"
                               : (plan_ == SettingsPlan::Cancel ? "cancel" : "wander");
    const bool byMouse = random_.chance(50);
    note(std::string("main: Set BattleField (") + planName + (byMouse ? ", clicked)" : ")"));
    const std::int64_t dialogsBefore = counts_.settingsDialogs;
    settingsEnd_.reset();
    confirmedRecord_.reset();
    settingsCutShort_ = false;
    act(window.window(), [&] {
        if (byMouse) {
            clickMenuCommand(window, resourceId::setBattleFieldCommand);
        } else {
            window.menuCommand(resourceId::setBattleFieldCommand)->trigger();
        }
    });
    if (counts_.settingsDialogs != dialogsBefore + 1) {
        fail("Set BattleField opened " + std::to_string(counts_.settingsDialogs - dialogsBefore) +
             " settings dialogs");
        return;
    }
    if (plan_ == SettingsPlan::Confirm && !settingsCutShort_ &&
        settingsEnd_ != DialogResult::Confirmed) {
        fail("the settings dialog did not close as confirmed on valid settings");
    }
    if (settingsEnd_ == DialogResult::Confirmed && confirmedRecord_) {
        confirmedInWindow_ = true;
        ++counts_.confirmedBattlefields;
        expected_ = std::make_unique<CExpectedBattlefield>(*confirmedRecord_);
        counts_.largestBattlefield =
            std::max(counts_.largestBattlefield, expected_->model().unitList().size());
        note("confirmed with aircraft " + unitCounts(*confirmedRecord_));
    }
}

// Alt+Space opens the system menu; from it the About box opens and closes, or the window closes,
// or Escape closes the menu.
void CMonkey::useSystemMenu(CBorvaneDlg& window) {
    QDialog& frame = *window.window();
    note("main: Alt+Space");
    QTest::keyClick(keyTarget(frame), Qt::Key_Space, Qt::AltModifier);
    if (window.systemMenu() == nullptr || !window.systemMenu()->menu().isVisible()) {
        fail("Alt+Space did not open the system menu");
        return;
    }
    QMenu& menu = window.systemMenu()->menu();
    const std::uint32_t roll = random_.below(100);
    if (roll < 30) {
        note("menu: Escape");
        QTest::keyClick(&menu, Qt::Key_Escape);
    } else if (roll < 95) {
        note("menu: About");
        const std::int64_t aboutBefore = counts_.aboutBoxes;
        act(&frame, [&] { QTest::keyClick(&menu, Qt::Key_A); });
        if (counts_.aboutBoxes != aboutBefore + 1) {
            fail("the About entry opened " + std::to_string(counts_.aboutBoxes - aboutBefore) +
                 " About boxes");
        }
    } else {
        note("menu: Close");
        expectedWindowEnd_ = DialogResult::Cancelled;
        act(&frame, [&] { QTest::keyClick(&menu, Qt::Key_C); });
    }
    if (menu.isVisible()) {
        fail("the system menu stayed open");
        menu.hide();
    }
}

void CMonkey::act(QWidget* owner, const std::function<void()>& action) {
    QTimer watcher;
    bool handling = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (handling || dialog == nullptr || dialog == owner || !dialog->isVisible()) {
            return;
        }
        handling = true;
        handleModal(*dialog);
        handling = false;
    });
    watcher.start(2);
    action();
    watcher.stop();
}

void CMonkey::handleModal(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        closeMessage(*box);
        return;
    }
    const QString title = dialog.windowTitle();
    if (title == QStringLiteral("Dialog")) {
        settingsSession(dialog);
    } else if (title == QStringLiteral("About borvane")) {
        aboutSession(dialog);
    } else {
        fail("an unexpected window opened: '" + text(title) + "'");
    }
    if (dialog.isVisible()) {
        fail("'" + text(title) + "' was left open");
        dialog.reject();
    }
}

void CMonkey::closeMessage(QMessageBox& box) {
    if (!QTest::qWaitForWindowExposed(&box)) {
        fail("a message box was never shown");
    }
    messages_.push_back({box.windowTitle(), box.text()});
    const std::uint32_t roll = random_.below(3);
    note("message '" + text(box.text()) + "' closed by " +
         (roll == 0 ? "OK" : (roll == 1 ? "Return" : "Escape")));
    if (roll == 0 && box.button(QMessageBox::Ok) != nullptr) {
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    } else {
        QTest::keyClick(keyTarget(box), roll == 1 ? Qt::Key_Return : Qt::Key_Escape);
    }
    if (box.isVisible()) {
        fail("the message box stayed open");
        box.done(QMessageBox::Ok);
    }
}

void CMonkey::aboutSession(QDialog& about) {
    ++counts_.aboutBoxes;
    if (!QTest::qWaitForWindowExposed(&about)) {
        fail("the About box was never shown");
    }
    const std::uint32_t roll = random_.below(4);
    note(std::string("About box closed by ") +
         (roll == 0 ? "OK" : (roll == 1 ? "Return" : (roll == 2 ? "Escape" : "close box"))));
    auto* ok = qobject_cast<QPushButton*>(dialogControl(about, confirmButtonId));
    if (roll == 0 && ok != nullptr) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else if (roll == 1 || roll == 2) {
        QTest::keyClick(keyTarget(about), roll == 1 ? Qt::Key_Return : Qt::Key_Escape);
    } else {
        about.close();
    }
    if (about.isVisible()) {
        fail("the About box stayed open");
    }
}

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
                         text(controlText(dialog, reading.refusedControl)) + "'");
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
        note(std::string("dialog: type '") + text(typed) + (replace ? "' over the text" : "'"));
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
            note("dialog: type '" + text(typed) + "' over the text");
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
            fail("the dialog confirmed after showing '" + text(messages_.front().text) + "'");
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
            fail("a refused OK's message is titled '" + text(messages_[0].title) + "'");
        } else if (before.refusedControl == 0) {
            fail("OK was refused with '" + text(messages_[0].text) +
                 "' though every field is valid");
        } else if (messages_[0].text != before.message) {
            fail("field " + std::to_string(before.refusedControl) + " was refused with '" +
                 text(messages_[0].text) + "', expected '" + text(before.message) + "'");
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
                       text(controlText(dialog, before.refusedControl)) +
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
                 text(shown) + "', expected '" + text(texts[i]) + "'");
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
    note("dialog: pick '" + text(item) + "' from the list of " + std::to_string(id));
    const QRect place = list->visualRect(combo->model()->index(index, combo->modelColumn()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    ++counts_.comboPicks;
    if (list->isVisible()) {
        fail("the list of type box " + std::to_string(id) + " stayed open after a pick");
        combo->hidePopup();
    }
    if (combo->currentText() != item) {
        fail("type box " + std::to_string(id) + " shows '" + text(combo->currentText()) +
             "' after picking '" + text(item) + "'");
    }
}
