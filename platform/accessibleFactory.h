#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QString>

// Has assistive tools see every widget of the Qt class Widget through Interface, which is made
// from the widget, in place of Qt's own interface for it. Qt consults the factories installed
// here before its own, with each class name of the widget from its own up to QObject, so a
// subclass of Widget gets Interface too unless a factory serves the subclass first. Call it
// before the first such widget is asked for: Qt keeps the interface it made first for the life
// of the widget. Calls after the first for the same pair do nothing.
template <typename Widget, typename Interface>
void installAccessibleInterface() {
    static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString& className, QObject* object) -> QAccessibleInterface* {
                if (className != QLatin1String(Widget::staticMetaObject.className())) {
                    return nullptr; // declining leaves the widget to the next factory
                }
                auto* widget = qobject_cast<Widget*>(object);
                if (widget == nullptr) {
                    return nullptr;
                }
                // Qt's accessibility cache owns the interface and deletes it with the widget.
                return new Interface(*widget);
            });
        return true;
    }();
    (void)installed;
}
