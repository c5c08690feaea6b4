#include "platform/menuBarKey.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStyle>

namespace {

void sendKey(QWidget& receiver, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(&receiver, &event);
}

// Owned by the bar: the key into it, and the control the focus goes back to from it.
class CMenuBarKeys : public QObject {
  public:
    CMenuBarKeys(QMenuBar& menuBar, const QKeySequence& key)
        : QObject(&menuBar), menuBar_(menuBar) {
        // Owned by the bar: a shortcut listens in its parent widget's window.
        auto* shortcut = new QShortcut(key, &menuBar);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { onKey(); });
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget* old, QWidget* now) { onFocusChanged(old, now); });
        menuBar.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &menuBar_ && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
            onWindowLeft();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Enters the bar, or leaves it when it has the keyboard, as Alt does.
    void onKey() {
        QWidget* window = menuBar_.parentWidget();
        if (window == nullptr || !menuBar_.isVisible() || !hasKeyboardMode()) {
            return;
        }
        // The bar watches its window for Alt pressed and released alone. Handing it a user's
        // Alt keeps one road into the bar and out of it, with the focus hand-back and the
        // events a screen reader announces. The bar notes the Alt in the shortcut check that
        // goes before the press; Qt sends that check itself before a press that does not come
        // from the window system, so the press alone carries it.
        sendKey(*window, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        sendKey(*window, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        highlightFirstEnabled();
    }

    // The bar has a keyboard mode (Alt, the arrows, Return and Space, Escape) only when its
    // style offers Alt navigation of the menu bar: without it the bar ignores Alt and Return.
    // Under such a style the key leaves the bar alone rather than strand the keyboard on a bar
    // that answers no key.
    bool hasKeyboardMode() const {
        return menuBar_.style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr,
                                           &menuBar_) != 0;
    }

    // On entering, the bar highlights its first command even when that one is grayed, and a
    // screen reader then hears nothing; the key to the next command passes over grayed ones.
    // Nothing moves when the bar was left or an enabled command is highlighted.
    void highlightFirstEnabled() {
        const Qt::Key next = menuBar_.isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
        const qsizetype commands = menuBar_.actions().size();
        for (qsizetype step = 0; step < commands; ++step) {
            const QAction* active = menuBar_.activeAction();
            if (active == nullptr || active->isEnabled()) {
                return;
            }
            sendKey(menuBar_, QEvent::KeyPress, next, Qt::NoModifier);
        }
    }

    void onFocusChanged(QWidget* old, QWidget* now) {
        if (now == &menuBar_ && old != nullptr && old->window() == menuBar_.window()) {
            returnFocus_ = old;
        }
    }

    // A command run from the bar opened a window (or the user went to another one). The bar
    // gives up the keyboard; were it left as its window's focus, it would get the keys with no
    // command highlighted once the window is active again, and pass Return on to the window.
    void onWindowLeft() {
        if (returnFocus_ != nullptr && returnFocus_->isVisible() && returnFocus_->isEnabled()) {
            returnFocus_->setFocus(Qt::OtherFocusReason);
        }
        returnFocus_ = nullptr;
    }

    QMenuBar& menuBar_;
    QPointer<QWidget> returnFocus_;
};

} // namespace

void addMenuBarKey(QMenuBar& menuBar, const QKeySequence& key) {
    new CMenuBarKeys(menuBar, key); // owned by the bar
}
