#include "tests/platform/guiTestSupport.h"

#include "platform/lineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The direct child of the client area that holds the focus widget (a combo box's field
// belongs to its combo box).
QWidget* focusedControl(const CDialog& dialog) {
    if (dialog.window() == nullptr) {
        return nullptr;
    }
    QWidget* widget = dialog.window()->focusWidget();
    while (widget != nullptr && widget->parentWidget() != dialog.clientArea()) {
        widget = widget->parentWidget();
    }
    return widget;
}

} // namespace

DialogResult runDialog(CDialog& dialog, const std::function<void()>& script) {
    QTimer::singleShot(0, [&dialog, &script] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.window()));
        script();
        if (dialog.window() != nullptr && dialog.window()->isVisible()) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog.endDialog(DialogResult::Failed);
        }
    });
    return dialog.runModal();
}

std::vector<ShownMessage> messagesDuring(const std::function<void()>& action) {
    std::vector<ShownMessage> messages;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&messages] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages.push_back({box->windowTitle(), box->text()});
            box->done(QMessageBox::Ok);
        }
    });
    watcher.start(5);
    action();
    watcher.stop();
    return messages;
}

void typeInto(QWidget* control, const QString& text) {
    QLineEdit* edit = lineEditOf(control);
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QString shownText(QWidget* control) {
    QLineEdit* edit = lineEditOf(control);
    return edit != nullptr ? edit->text() : QString();
}

int focusedControlId(const CDialog& dialog) {
    QWidget* control = focusedControl(dialog);
    return control != nullptr ? control->objectName().toInt() : 0;
}

void pressKeyInDialog(const CDialog& dialog, Qt::Key key) {
    QWidget* target = dialog.window()->focusWidget();
    QTest::keyClick(target != nullptr ? target : dialog.window(), key);
}
