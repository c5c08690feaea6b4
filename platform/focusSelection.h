#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Selects the whole text of an edit field, or of a combo box's field, when the keyboard brings
// the focus to it (Tab, Backtab, a shortcut, a dialog showing), as Qt's line edits do, but only
// once the field holds the focus and the focus change has gone out to assistive tools. Qt
// selects while it delivers the focus, before it announces it, so a screen reader would speak
// the selected value on its own before saying which field has the focus.
class CFocusSelection : public QObject {
  public:
    // Takes over the selection on focus of control, an edit field or an editable combo box.
    void watch(QWidget& control);

    // Gives control the focus and then selects its text, even when its window is not active
    // yet (as when a message box has just closed): the text is selected once the focus is there.
    void focusAndSelect(QWidget& control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isPending(const QObject* watched) const;
    void selectSoon();
    void selectIfFocused();

    QPointer<QWidget> pending_; // the control whose text is to be selected
};
