// The main window's menu bar reached from the keyboard alone: F10 enters it from anywhere in the
// window, the arrows move between its commands, Return or Space runs one, Escape leaves it.
#include "window/borvaneDlg.h"

#include "app/resources/resourceIds.h"
#include "tests/platform/guiTestSupport.h"
#include "window/systemMenu.h"

#include "tests/window/render/testPictures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<Qt::Key>;

// Counts how often a menu command runs.
class CRunCounter {
  public:
    explicit CRunCounter(QAction* command) {
        if (command != nullptr) {
            QObject::connect(command, &QAction::triggered, &context_, [this] { ++runs_; });
        }
    }
    int runs() const { return runs_; }

  private:
    QObject context_;
    int runs_ = 0;
};

class MenuBarKeysTest : public testing::Test {
  protected:
    // The window reads its pictures from the working directory.
    CScopedCurrentPath inAssets{BORVANE_ASSETS_DIR};
    CBorvaneDlg window;

    // Runs the window, then script, then closes it with the close box.
    void run(const std::function<void()>& script) {
        runDialog(window, [&] {
            script();
            if (window.window() != nullptr) {
                window.window()->close();
            }
        });
    }

    // Presses each key where the keyboard focus is, as a user does. Every modal dialog that
    // opens meanwhile is answered with answerKey pressed in it; returns their captions.
    std::vector<QString> press(const Keys& keys, Qt::Key answerKey = Qt::Key_Escape) {
        std::vector<QString> captions;
        QDialog* answered = nullptr;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == window.window() || dialog == answered ||
                !dialog->isVisible()) {
                return;
            }
            answered = dialog;
            captions.push_back(dialog->windowTitle());
            QWidget* focus = dialog->focusWidget();
            QTest::keyClick(focus != nullptr ? focus : dialog, answerKey);
        });
        watcher.start(5);
        for (Qt::Key key : keys) {
            pressKeyInDialog(window, key);
            if (window.window() == nullptr || !window.window()->isVisible()) {
                ADD_FAILURE() << "the window closed at key " << key;
                break;
            }
            // A closed dialog gives the activation back to its owner; here the window manager's
            // part is played by hand, as the offscreen platform has none.
            if (!window.window()->isActiveWindow()) {
                window.window()->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(window.window()));
            }
        }
        watcher.stop();
        return captions;
    }

    QWidget* focused() const { return window.window()->focusWidget(); }

    // The command a screen reader finds highlighted when it asks the menu bar: the name of its
    // one focused item, empty when none is. A grayed item must never be the one.
    QString reachedCommand() const {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.menuBar());
        if (bar == nullptr) {
            ADD_FAILURE() << "the menu bar has no accessible interface";
            return {};
        }
        QString reached;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* item = bar->child(i);
            if (item == nullptr || !item->state().focused) {
                continue;
            }
            EXPECT_TRUE(reached.isEmpty()) << "two items are focused";
            EXPECT_FALSE(item->state().disabled) << item->text(QAccessible::Name).toStdString();
            reached = item->text(QAccessible::Name);
        }
        return reached;
    }

    // Confirms the settings dialog with its defaults, through the menu bar.
    void setBattleFieldFromTheKeyboard() {
        const std::vector<QString> captions =
            press({Qt::Key_F10, Qt::Key_Left, Qt::Key_Return}, Qt::Key_Return);
        ASSERT_EQ(captions, std::vector<QString>{QStringLiteral("Dialog")});
        ASSERT_TRUE(window.menuCommand(resourceId::startCommand)->isEnabled());
    }
};

// The bar runs either way; right to left, Left goes to the next command and Right back.
struct BarDirection {
    Qt::LayoutDirection direction;
    Qt::Key next;
    Qt::Key previous;
};

class MenuBarKeysDirectionTest : public MenuBarKeysTest,
                                 public testing::WithParamInterface<BarDirection> {};

TEST_P(MenuBarKeysDirectionTest, F10HighlightsTheFirstEnabledCommandAndTheArrowsSkipGrayedOnes) {
    // Plain names, not a structured binding: clang 14 lets no lambda capture one.
    const Qt::LayoutDirection direction = GetParam().direction;
    const Qt::Key next = GetParam().next;
    const Qt::Key previous = GetParam().previous;
    run([&] {
        window.window()->setLayoutDirection(direction);
        ASSERT_EQ(window.menuBar()->layoutDirection(), direction);
        QWidget* field = window.control(panelControl::radarActive);
        field->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(reachedCommand(), QString());

        // Only Set BattleField is enabled before a battlefield is set.
        for (const Keys& keys : {Keys{Qt::Key_F10}, Keys{next}, Keys{previous}}) {
            press(keys);
            EXPECT_EQ(focused(), window.menuBar());
            EXPECT_EQ(reachedCommand(), QStringLiteral("Set BattleField")) << keys.front();
        }
        press({Qt::Key_Escape});

        setBattleFieldFromTheKeyboard();
        // Start comes first now; Pause stays grayed and is passed over either way.
        const std::pair<Qt::Key, const char*> walk[] = {
            {Qt::Key_F10, "Start"},        {next, "Set BattleField"}, {next, "Start"},
            {previous, "Set BattleField"}, {previous, "Start"},
        };
        for (const auto& [key, command] : walk) {
            press({key});
            EXPECT_EQ(reachedCommand(), QString::fromLatin1(command)) << "after key " << key;
        }
        press({Qt::Key_Escape});
    });
}

INSTANTIATE_TEST_SUITE_P(BothDirections, MenuBarKeysDirectionTest,
                         testing::Values(BarDirection{Qt::LeftToRight, Qt::Key_Right, Qt::Key_Left},
                                         BarDirection{Qt::RightToLeft, Qt::Key_Left,
                                                      Qt::Key_Right}),
                         [](const testing::TestParamInfo<BarDirection>& info) {
                             return info.param.direction == Qt::RightToLeft
                                        ? std::string("RightToLeft")
                                        : std::string("LeftToRight");
                         });

// Before a battlefield is set, Start and Pause are grayed: whichever way a user goes through
// the bar, the command run is Set BattleField, which opens the settings dialog.
TEST_F(MenuBarKeysTest, EveryWayThroughTheBarRunsOnlyTheEnabledCommand) {
    const Keys cases[] = {
        {Qt::Key_F10, Qt::Key_Return},
        {Qt::Key_F10, Qt::Key_Space},
        {Qt::Key_F10, Qt::Key_Enter},
        {Qt::Key_F10, Qt::Key_Right, Qt::Key_Return},
        {Qt::Key_F10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space},
        {Qt::Key_F10, Qt::Key_Left, Qt::Key_Return},
        {Qt::Key_F10, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Return},
    };
    run([&] {
        const CRunCounter start(window.menuCommand(resourceId::startCommand));
        const CRunCounter pause(window.menuCommand(resourceId::pauseCommand));
        QWidget* field = window.control(panelControl::sait2Destroyed);
        for (const Keys& keys : cases) {
            SCOPED_TRACE(testing::Message() << keys.size() << " keys, ending in " << keys.back());
            field->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(press(keys), std::vector<QString>{QStringLiteral("Dialog")});
            // The dialog was cancelled; the bar is left and the focus is back.
            EXPECT_EQ(focused(), field);
            EXPECT_EQ(reachedCommand(), QString());
            EXPECT_TRUE(window.window()->isVisible());
        }
        EXPECT_EQ(start.runs(), 0);
        EXPECT_EQ(pause.runs(), 0);
        EXPECT_TRUE(window.model().unitList().isEmpty());

        // Once Start is enabled, F10 and Return run it, and it opens nothing.
        setBattleFieldFromTheKeyboard();
        EXPECT_FALSE(window.model().unitList().isEmpty());
        field->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(press({Qt::Key_F10, Qt::Key_Return}).empty());
        EXPECT_EQ(start.runs(), 1);
        EXPECT_EQ(pause.runs(), 0);
        EXPECT_EQ(focused(), field);
    });
}

// Escape, or F10 again, leaves the bar and gives the focus back to where it was, without
// running a command or closing the window, as Escape does outside the bar.
TEST_F(MenuBarKeysTest, EscapeOrF10AgainLeavesTheBarAndGivesTheFocusBack) {
    const std::int32_t fields[] = {panelControl::attackerAirbasesLabel, panelControl::radarActive,
                                   panelControl::sait2Destroyed};
    run([&] {
        const CRunCounter setBattleField(window.menuCommand(resourceId::setBattleFieldCommand));
        for (std::int32_t id : fields) {
            for (Qt::Key leave : {Qt::Key_Escape, Qt::Key_F10}) {
                SCOPED_TRACE(testing::Message() << "field " << id << ", leaving with " << leave);
                QWidget* field = window.control(id);
                field->setFocus(Qt::TabFocusReason);
                EXPECT_TRUE(press({Qt::Key_F10, Qt::Key_Right}).empty());
                ASSERT_EQ(focused(), window.menuBar());
                EXPECT_TRUE(press({leave}).empty());
                EXPECT_EQ(focused(), field);
                EXPECT_EQ(reachedCommand(), QString());
                EXPECT_EQ(window.menuBar()->activeAction(), nullptr);
                EXPECT_TRUE(window.window()->isVisible());
            }
        }
        EXPECT_EQ(setBattleField.runs(), 0);
    });
}

// F10 takes nothing from the keys next to it: Alt alone still enters the bar, and Shift+F10
// and the menu key still open the window menu, leaving the bar alone.
TEST_F(MenuBarKeysTest, AltShiftF10AndTheMenuKeyKeepTheirWork) {
    run([&] {
        QWidget* field = window.control(panelControl::radarActive);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyPress(field, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(field, Qt::Key_Alt, Qt::NoModifier);
        EXPECT_EQ(focused(), window.menuBar());
        EXPECT_NE(window.menuBar()->activeAction(), nullptr);
        press({Qt::Key_Escape});
        EXPECT_EQ(focused(), field);

        QMenu& menu = window.systemMenu()->menu();
        const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_F10, Qt::ShiftModifier},
            {Qt::Key_Menu, Qt::NoModifier},
        };
        for (const auto& [key, modifiers] : keys) {
            SCOPED_TRACE(testing::Message() << "key " << key);
            QTest::keyClick(field, key, modifiers);
            EXPECT_EQ(QApplication::activePopupWidget(), &menu);
            EXPECT_EQ(window.menuBar()->activeAction(), nullptr);
            menu.close();
            EXPECT_EQ(focused(), field);
        }
    });
}

} // namespace
