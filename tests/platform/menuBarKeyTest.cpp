// The key into a menu bar, on a bar of its own whose enabled commands are not all at one end:
// it shows which way the step to the first enabled command runs, left to right and right to
// left.
#include "platform/menuBarKey.h"
#include "platform/dialog.h"
#include "tests/platform/guiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QMenuBar>
#include <QProxyStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int field = 10;
constexpr int firstGrayed = 100;
constexpr int firstEnabled = 101;
constexpr int secondGrayed = 102;
constexpr int secondEnabled = 103;

constexpr ControlTemplate barControls[] = {
    editText(field, {4, 4, 60, 10}, "Field"),
};

// Grayed, enabled, grayed, enabled: a step that runs the wrong way from the first command
// wraps round to the last one, which is enabled too, instead of reaching the second.
constexpr MenuItemTemplate barItems[] = {
    {"A", firstGrayed, true},
    {"B", firstEnabled, false},
    {"C", secondGrayed, true},
    {"D", secondEnabled, false},
};
constexpr MenuTemplate barMenu = {1, barItems};

constexpr DialogTemplate barTemplate = {
    .id = 1,
    .caption = "Bar",
    .width = 120,
    .height = 30,
    .menu = &barMenu,
    .minimizeBox = false,
    .controls = barControls,
};

// A dialog whose bar F10 enters; it records the commands it runs.
class CBarDialog : public CDialog {
  public:
    CBarDialog() : CDialog(barTemplate) {}

    std::vector<std::int32_t> commands;

  protected:
    bool initDialog() override {
        addMenuBarKey(*menuBar(), QKeySequence(Qt::Key_F10));
        return CDialog::initDialog();
    }

    void onCommand(std::int32_t id) override { commands.push_back(id); }
};

// A style that offers no Alt navigation of the menu bar; the bar then has no keyboard mode.
class CNoAltNavigationStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

std::string highlighted(const QMenuBar& bar) {
    const QAction* active = bar.activeAction();
    return active != nullptr ? active->text().toStdString() : std::string();
}

// Runs the dialog laid out in direction, with the focus in its field, and calls script.
void runBar(CBarDialog& dialog, Qt::LayoutDirection direction,
            const std::function<void(QMenuBar&, QWidget&)>& script) {
    runDialog(dialog, [&] {
        dialog.window()->setLayoutDirection(direction);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.window()));
        QWidget* edit = dialog.control(field);
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(dialog.menuBar()->layoutDirection(), direction);
        script(*dialog.menuBar(), *edit);
        dialog.endDialog(DialogResult::Cancelled);
    });
}

void press(QMenuBar& bar, Qt::Key key) {
    QWidget* focus = bar.window()->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : bar.window(), key);
}

struct Direction {
    const char* name;
    Qt::LayoutDirection direction;
    Qt::Key next;     // towards the commands after the highlighted one
    Qt::Key previous; // towards the commands before it
};

const Direction directions[] = {
    {"left to right", Qt::LeftToRight, Qt::Key_Right, Qt::Key_Left},
    {"right to left", Qt::RightToLeft, Qt::Key_Left, Qt::Key_Right},
};

TEST(MenuBarKey, EntersAtTheFirstEnabledCommandInReadingOrderEitherWay) {
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        CBarDialog dialog;
        runBar(dialog, d.direction, [&](QMenuBar& bar, QWidget& edit) {
            press(bar, Qt::Key_F10);
            EXPECT_EQ(bar.window()->focusWidget(), &bar);
            EXPECT_EQ(highlighted(bar), "B");
            // The arrows pass over grayed commands, and wrap at either end.
            const std::pair<Qt::Key, const char*> walk[] = {
                {d.next, "D"}, {d.next, "B"}, {d.previous, "D"}, {d.previous, "B"}};
            for (const auto& [key, command] : walk) {
                press(bar, key);
                EXPECT_EQ(highlighted(bar), command) << "after key " << key;
            }
            press(bar, Qt::Key_Escape);
            EXPECT_EQ(bar.window()->focusWidget(), &edit);
            EXPECT_EQ(highlighted(bar), "");
        });
        EXPECT_TRUE(dialog.commands.empty());
    }
}

TEST(MenuBarKey, ReturnOrSpaceRunsTheHighlightedCommandAndGivesTheFocusBack) {
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        CBarDialog dialog;
        runBar(dialog, d.direction, [&](QMenuBar& bar, QWidget& edit) {
            press(bar, Qt::Key_F10);
            press(bar, Qt::Key_Return);
            EXPECT_EQ(bar.window()->focusWidget(), &edit);
            press(bar, Qt::Key_F10);
            press(bar, d.previous);
            press(bar, Qt::Key_Space);
            EXPECT_EQ(bar.window()->focusWidget(), &edit);
            EXPECT_EQ(highlighted(bar), "");
        });
        EXPECT_EQ(dialog.commands, (std::vector<std::int32_t>{firstEnabled, secondEnabled}));
    }
}

// Under a style without Alt navigation the bar has no keyboard mode: it would neither take the
// arrows nor run a command on Return. F10 then leaves the bar alone and the focus where it was,
// rather than stranding the keyboard on a bar that does not answer it.
TEST(MenuBarKey, UnderAStyleWithoutAltNavigationF10LeavesEverythingAsItWas) {
    CNoAltNavigationStyle style;
    CBarDialog dialog;
    runBar(dialog, Qt::LeftToRight, [&](QMenuBar& bar, QWidget& edit) {
        bar.setStyle(&style);
        ASSERT_EQ(bar.style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, &bar), 0);
        for (Qt::Key key : {Qt::Key_F10, Qt::Key_Right}) {
            press(bar, key);
            EXPECT_EQ(bar.window()->focusWidget(), &edit) << "after key " << key;
            EXPECT_EQ(highlighted(bar), "") << "after key " << key;
        }
    });
    EXPECT_TRUE(dialog.commands.empty());
}

} // namespace
