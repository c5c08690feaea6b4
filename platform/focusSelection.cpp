#include "platform/focusSelection.h"

#include "platform/lineEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace {

// The reasons for which a line edit selects its text on receiving the focus.
bool selectsOnFocus(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

void CFocusSelection::watch(QWidget& control) {
    control.installEventFilter(this);
    // A combo box's field takes the clicks and the typing of the box.
    if (auto* combo = qobject_cast<QComboBox*>(&control); combo != nullptr && combo->isEditable()) {
        combo->lineEdit()->installEventFilter(this);
    }
}

void CFocusSelection::focusAndSelect(QWidget& control) {
    pending_ = &control;
    control.setFocus(Qt::OtherFocusReason);
    selectSoon();
}

bool CFocusSelection::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && selectsOnFocus(static_cast<QFocusEvent*>(event)->reason())) {
            // The field takes the focus without selecting; the selection follows once the focus
            // has been announced, which Qt does right after delivering this event.
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(widget, &plain);
            pending_ = widget;
            selectSoon();
            return true;
        }
        // The focus given before the window was active arrives when it becomes active.
        if (isPending(watched)) {
            selectSoon();
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (isPending(watched) && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            pending_ = nullptr;
        }
        break;
    }
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        // Typing at once after the focus came replaces the text, as it would had the text
        // been selected on arrival.
        if (isPending(watched)) {
            selectIfFocused();
        }
        break;
    case QEvent::MouseButtonPress:
        // A click places the caret itself.
        if (isPending(watched)) {
            pending_ = nullptr;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CFocusSelection::isPending(const QObject* watched) const {
    return pending_ != nullptr && (watched == pending_ || watched == lineEditOf(pending_));
}

void CFocusSelection::selectSoon() {
    QTimer::singleShot(0, this, [this] { selectIfFocused(); });
}

void CFocusSelection::selectIfFocused() {
    if (pending_ == nullptr || !pending_->hasFocus()) {
        return; // not yet: the window is not active
    }
    QLineEdit* edit = lineEditOf(pending_);
    pending_ = nullptr;
    if (edit != nullptr) {
        edit->selectAll();
    }
}
