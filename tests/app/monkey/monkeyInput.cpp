#include "tests/app/monkey/monkeyInput.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

std::string shortText(const QString& value) {
    return value.left(60).toStdString() + (value.size() > 60 ? "..." : "");
}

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

std::int32_t focusedControlId(const QDialog& window) {
    QWidget* clientArea = window.findChild<QWidget*>(QStringLiteral("clientArea"));
    QWidget* widget = window.focusWidget();
    while (widget != nullptr && widget->parentWidget() != clientArea) {
        widget = widget->parentWidget();
    }
    return widget != nullptr ? widget->objectName().toInt() : 0;
}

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
