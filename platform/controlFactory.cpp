#include "platform/controlFactory.h"

#include "platform/accessibleComboBox.h"
#include "platform/accessibleLineEdit.h"
#include "platform/dialogUnits.h"
#include "platform/fitToWidthValidator.h"
#include "platform/groupBox.h"
#include "platform/iconSize.h"
#include "platform/qtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Every widget made here is created with the client area as its Qt parent, which owns it.

Qt::Alignment horizontalAlignment(const ControlTemplate& control) {
    return control.has(controlStyle::centreText) ? Qt::AlignHCenter : Qt::AlignLeft;
}

QWidget* createGroupBox(const ControlTemplate& control, QWidget& parent) {
    auto* box = new CGroupBox(toQString(control.text), &parent);
    box->setAlignment(horizontalAlignment(control));
    return box;
}

QWidget* createLabel(const ControlTemplate& control, QWidget& parent) {
    const QString text = control.has(controlStyle::noPrefix)
                             ? toQString(control.text)
                             : textWithoutShortcutMarks(control.text);
    auto* label = new QLabel(text, &parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    const Qt::Alignment vertical =
        control.has(controlStyle::centreVertically) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(horizontalAlignment(control) | vertical);
    return label;
}

QWidget* createEdit(const ControlTemplate& control, QWidget& parent) {
    useLineEditAccessibility();
    auto* edit = new QLineEdit(&parent);
    edit->setReadOnly(control.has(controlStyle::readOnly));
    return edit;
}

QWidget* createComboBox(const ControlTemplate& control, QWidget& parent) {
    useNamedComboBoxAccessibility();
    useLineEditAccessibility();
    auto* combo = new QComboBox(&parent);
    combo->setEditable(true);
    // Typing is never a way to add to the list, and never completes to a list item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    for (std::string_view item : control.listItems) {
        combo->addItem(toQString(item));
    }
    if (control.has(controlStyle::sortedList)) {
        combo->model()->sort(0);
    }
    if (control.has(controlStyle::limitTextToWidth)) {
        combo->setValidator(new CFitToWidthValidator(*combo->lineEdit()));
    }
    return combo;
}

QWidget* createPushButton(const ControlTemplate& control, QWidget& parent) {
    auto* button = new QPushButton(toQString(control.text), &parent);
    // Only a template's default button is drawn as one; focus does not make a button default.
    button->setAutoDefault(false);
    button->setDefault(control.has(controlStyle::defaultButton));
    return button;
}

QWidget* createIcon(const ControlTemplate& control, QWidget& parent) {
    auto* label = new QLabel(&parent);
    if (control.icon != nullptr) {
        label->setPixmap(control.icon().pixmap(largeIconSize, largeIconSize));
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* createFrame(QWidget& parent) {
    auto* frame = new QFrame(&parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, Qt::white);
    frame->setPalette(palette);
    return frame;
}

QWidget* createWidget(const ControlTemplate& control, QWidget& parent) {
    switch (control.kind) {
    case ControlKind::GroupBox:
        return createGroupBox(control, parent);
    case ControlKind::Label:
        return createLabel(control, parent);
    case ControlKind::Edit:
        return createEdit(control, parent);
    case ControlKind::ComboBox:
        return createComboBox(control, parent);
    case ControlKind::PushButton:
        return createPushButton(control, parent);
    case ControlKind::Icon:
        return createIcon(control, parent);
    case ControlKind::Frame:
        return createFrame(parent);
    }
    return createLabel(control, parent);
}

// A combo box's rectangle includes its drop-down list: the closed box takes its natural
// height, and the list shows as many items as the rest of the rectangle holds.
void placeComboBox(QComboBox& combo, const QRect& area) {
    const int fieldHeight = std::min(combo.sizeHint().height(), area.height());
    combo.setGeometry(area.x(), area.y(), area.width(), fieldHeight);
    const int itemHeight = std::max(1, combo.fontMetrics().height());
    combo.setMaxVisibleItems(std::max(1, (area.height() - fieldHeight) / itemHeight));
}

} // namespace

QString textWithoutShortcutMarks(std::string_view text) {
    QString shown;
    const QString source = toQString(text);
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == u'&' && i + 1 < source.size()) {
            ++i;
        }
        shown += source[i];
    }
    return shown;
}

QWidget* createControl(const ControlTemplate& control, QWidget& clientArea) {
    QWidget* widget = createWidget(control, clientArea);
    widget->setObjectName(QString::number(control.id));
    const QString name =
        control.label.empty() ? textWithoutShortcutMarks(control.text) : toQString(control.label);
    widget->setAccessibleName(name);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // A screen reader may present the box's field or its open list on their own; each
        // carries the box's name, so that neither is heard by its text alone.
        combo->lineEdit()->setAccessibleName(name);
        combo->view()->setAccessibleName(name);
    }

    const QRect area = dialogRectToPixels(control.rect);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        placeComboBox(*combo, area);
    } else if (control.kind == ControlKind::Icon) {
        // An icon shows at its own size, from the top left of its area.
        widget->setGeometry(area.x(), area.y(), largeIconSize, largeIconSize);
    } else {
        widget->setGeometry(area);
    }

    // Tab stops take the focus by tab and click; other editable controls by click only.
    const bool takesInput = control.kind == ControlKind::Edit ||
                            control.kind == ControlKind::ComboBox ||
                            control.kind == ControlKind::PushButton;
    if (!takesInput) {
        widget->setFocusPolicy(Qt::NoFocus);
    } else {
        widget->setFocusPolicy(control.has(controlStyle::tabStop) ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
    }
    return widget;
}
