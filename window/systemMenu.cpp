#include "window/systemMenu.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

CSystemMenu::CSystemMenu(QDialog& window, QMenuBar* menuBar, CommandHandler onCommand)
    : window_(window), menu_(new QMenu(&window)), onCommand_(std::move(onCommand)) {
    menu_->setObjectName(QStringLiteral("systemMenu"));
    menu_->setAccessibleName(QStringLiteral("System menu"));

    // A dialog frame cannot be resized or maximised, and the window is never restored from a
    // maximised state: those entries stay grayed, as on a fixed-size dialog.
    QAction* restore = appendCommand(systemCommand::restore, QStringLiteral("&Restore"));
    appendCommand(systemCommand::move, QStringLiteral("&Move"));
    QAction* size = menu_->addAction(QStringLiteral("&Size"));
    appendCommand(systemCommand::minimize, QStringLiteral("Mi&nimize"));
    QAction* maximize = menu_->addAction(QStringLiteral("Ma&ximize"));
    appendSeparator();
    appendCommand(systemCommand::close, QStringLiteral("&Close\tAlt+F4"));
    restore->setEnabled(false);
    size->setEnabled(false);
    maximize->setEnabled(false);

    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window);
    QObject::connect(shortcut, &QShortcut::activated, &window, [this] { open(); });

    if (menuBar != nullptr) {
        auto* iconButton = new QToolButton(menuBar);
        iconButton->setObjectName(QStringLiteral("systemMenuButton"));
        iconButton->setAccessibleName(QStringLiteral("System menu"));
        iconButton->setIcon(window.windowIcon());
        iconButton->setAutoRaise(true);
        iconButton->setFocusPolicy(Qt::NoFocus);
        QObject::connect(iconButton, &QToolButton::clicked, &window, [this, iconButton] {
            menu_->popup(iconButton->mapToGlobal(QPoint(0, iconButton->height())));
        });
        QObject::connect(&window, &QWidget::windowIconChanged, iconButton, &QToolButton::setIcon);
        menuBar->setCornerWidget(iconButton, Qt::TopLeftCorner);
    }
}

void CSystemMenu::appendSeparator() {
    menu_->addSeparator();
}

QAction* CSystemMenu::appendCommand(std::int32_t id, const QString& text) {
    QAction* action = menu_->addAction(text);
    action->setData(id);
    QObject::connect(action, &QAction::triggered, &window_, [this, id] { onCommand_(id, 0); });
    return action;
}

void CSystemMenu::open() {
    menu_->popup(window_.mapToGlobal(QPoint(0, 0)));
}

bool CSystemMenu::runStandardCommand(std::int32_t id) {
    switch (id) {
    case systemCommand::restore:
        window_.showNormal();
        return true;
    case systemCommand::move:
        if (window_.windowHandle() != nullptr) {
            window_.windowHandle()->startSystemMove();
        }
        return true;
    case systemCommand::minimize:
        window_.showMinimized();
        return true;
    case systemCommand::close:
        // The same road as the close box: the dialog's cancel.
        window_.reject();
        return true;
    default:
        return false;
    }
}
