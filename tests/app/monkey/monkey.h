#pragma once

#include "model/battleSettings.h"
#include "platform/dialogResult.h"
#include "tests/app/monkey/expectedBattlefield.h"
#include "tests/app/monkey/monkeyRandom.h"
#include "tests/platform/guiTestSupport.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBorvaneDlg;
class QDialog;
class QLineEdit;
class QMessageBox;
class QWidget;
struct SettingsReading;

// The name that titles every warning the program shows.
inline const QString programName = QStringLiteral("borvane");

struct MonkeyLimits {
    std::uint64_t seed = 1;
    std::chrono::steady_clock::duration duration = std::chrono::seconds(5);
    // Steps in the main window, for replaying a session exactly; 0: as many as time allows.
    std::int64_t mainSteps = 0;
};

struct MonkeyCounts {
    bool operator==(const MonkeyCounts&) const = default;

    std::int64_t mainSteps = 0;
    std::int64_t dialogSteps = 0;
    std::int64_t windows = 0;
    std::int64_t settingsDialogs = 0;
    std::int64_t confirmedBattlefields = 0;
    std::int64_t refusedConfirms = 0;
    std::int64_t refusedPanelReadBacks = 0;
    std::int64_t aboutBoxes = 0;
    std::int64_t comboPicks = 0;
    std::int64_t defaultSettings = 0;
    std::size_t largestBattlefield = 0;
};

// A seeded random user of the whole program: it runs main windows one after the other, as the
// start-up does, and clicks and types into them, the settings dialog and the About box as they
// open in their nested modal loops. After every step it checks what must always hold and
// reports what does not to GoogleTest, with the seed and the step to replay it.
class CMonkey {
  public:
    explicit CMonkey(const MonkeyLimits& limits);
    ~CMonkey();

    // The working directory must hold the program's pictures.
    void run();
    const MonkeyCounts& counts() const { return counts_; }
    // The last steps taken, oldest first, as the failure reports show them.
    const std::deque<std::string>& recentSteps() const { return recentSteps_; }

  private:
    enum class SettingsPlan { Confirm, Cancel, Wander };
    // What one step in the settings dialog does; settingsActionName names each.
    enum class SettingsAction {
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
    // What a settings step must do to the dialog, worked out before it is taken.
    enum class SettingsIntent { Edit, Confirm, Cancel, ShowDefaults };
    static const char* settingsActionName(SettingsAction action);

    bool finished() const;
    void fail(const std::string& what);
    void note(const std::string& step);

    void runWindow();
    void mainSession(CBorvaneDlg& window);
    void mainStep(CBorvaneDlg& window);
    void checkMainWindow(CBorvaneDlg& window);
    void pressReturnInMainWindow(CBorvaneDlg& window);
    void setBattleField(CBorvaneDlg& window);
    void useSystemMenu(CBorvaneDlg& window);
    void clickMenuCommand(CBorvaneDlg& window, std::int32_t commandId);

    // Runs action; each modal window that opens over owner meanwhile goes to handleModal.
    void act(QWidget* owner, const std::function<void()>& action);
    void handleModal(QDialog& dialog);
    void closeMessage(QMessageBox& box);
    void aboutSession(QDialog& about);

    // The settings dialog: a session of steps, each one action chosen, taken and checked.
    void settingsSession(QDialog& dialog);
    void settingsStep(QDialog& dialog);
    SettingsAction chooseSettingsAction();
    SettingsIntent intentOf(QDialog& dialog, SettingsAction action) const;
    void checkSettingsClosed(SettingsIntent intent);
    void checkSettingsOpen(QDialog& dialog, SettingsIntent intent, const SettingsReading& before);
    void checkRefusedConfirm(QDialog& dialog, const SettingsReading& before);
    void checkShowsRecord(QDialog& dialog);

    // The actions, in monkeySettingsActions.cpp.
    void takeSettingsAction(QDialog& dialog, SettingsAction action);
    void typeAnyText(QDialog& dialog);
    void typeValidValue(QDialog& dialog);
    QLineEdit* clickField(QDialog& dialog);
    void pressInDialog(QDialog& dialog, SettingsAction action, Qt::Key key,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickDialogButton(QDialog& dialog, SettingsAction action, std::int32_t buttonId);
    void pickFromComboList(QDialog& dialog);

    MonkeyLimits limits_;
    CMonkeyRandom random_;
    std::chrono::steady_clock::time_point deadline_;
    MonkeyCounts counts_;
    bool stopped_ = false;
    std::deque<std::string> recentSteps_;

    // The battlefield the running window must show, and what ends the window's run if the
    // current step should end it.
    std::unique_ptr<CExpectedBattlefield> expected_;
    bool confirmedInWindow_ = false;
    std::optional<DialogResult> expectedWindowEnd_;

    // The running settings dialog: how this visit should go, the record it holds, and how and
    // with what record it closed.
    SettingsPlan plan_ = SettingsPlan::Wander;
    BattleSettings dialogRecord_;
    std::optional<DialogResult> settingsEnd_;
    std::optional<BattleSettings> confirmedRecord_;
    std::int64_t settingsStepsLeft_ = 0;
    bool settingsCutShort_ = false; // cancelled because the run is over
    // The action of the settings step under way, which every failure meanwhile names.
    std::optional<SettingsAction> settingsAction_;

    // Every message box shown during the current step.
    std::vector<ShownMessage> messages_;
};
