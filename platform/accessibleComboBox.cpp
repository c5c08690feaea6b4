#include "platform/accessibleComboBox.h"

#include "platform/accessibleFactory.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

namespace {

// A combo box as assistive tools see it: named by its accessible name (by its text when it
// has none, as before), valued by its text, with its drop-down list and, when editable, its
// field as children, the field being where the focus is, and one action that opens or closes
// the list.
class CAccessibleComboBox : public QAccessibleWidget {
  public:
    explicit CAccessibleComboBox(QComboBox& combo)
        : QAccessibleWidget(&combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(kind);
            return name.isEmpty() ? comboBox()->currentText() : name;
        }
        case QAccessible::Value:
            return comboBox()->currentText();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = comboBox()->view()->isVisible();
        state.editable = comboBox()->isEditable();
        return state;
    }

    int childCount() const override { return field() != nullptr ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        }
        if (index == 1 && field() != nullptr) {
            return QAccessible::queryAccessibleInterface(field());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        if (child->object() == comboBox()->view()) {
            return 0;
        }
        return field() != nullptr && child->object() == field() ? 1 : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* edit = field();
        if (edit != nullptr && edit->rect().contains(edit->mapFromGlobal(QPoint(x, y)))) {
            return child(1);
        }
        return nullptr;
    }

    // The box is the focus proxy of its field, so the field never holds the focus itself; it
    // is where the typing goes all the same.
    QAccessibleInterface* focusChild() const override {
        return field() != nullptr ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    QString localizedActionDescription(const QString& actionName) const override {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            return QComboBox::tr("Open the combo box selection popup");
        }
        return QString();
    }

    void doAction(const QString& actionName) override {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            return;
        }
        if (comboBox()->view()->isVisible()) {
            comboBox()->hidePopup();
        } else {
            comboBox()->showPopup();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
    QLineEdit* field() const { return comboBox()->lineEdit(); }
};

} // namespace

void useNamedComboBoxAccessibility() {
    // Any combo box: the interface may be asked for while the box is still being built, before
    // it is made editable or named, and it is kept for the life of the box.
    installAccessibleInterface<QComboBox, CAccessibleComboBox>();
}
