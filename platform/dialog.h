#pragma once

#include "platform/dialogResult.h"
#include "platform/dialogTemplate.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CDialogWindow;
class QAction;
class QDialog;
class QMenuBar;
class QPainter;
class QWidget;

// A modal dialog built from a template. The object holds the dialog's data; its window and
// controls exist only while runModal runs, so a new object always starts from its own data.
//
// A subclass overrides the virtual operations: initDialog, exchangeData, onCommand (clicks
// of push buttons and menu commands), onConfirm and onCancel, and onPaintRequest to draw
// over the client area.
class CDialog {
  public:
    explicit CDialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    virtual ~CDialog();

    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Creates the window and its controls, calls initDialog, shows the dialog and returns
    // when it closes. The window is modal over the parent given at construction, or else over
    // the active window. Failed when there is no QApplication or the dialog already runs.
    DialogResult runModal();

    // Closes the running dialog; runModal returns the result.
    void endDialog(DialogResult result);

    bool isRunning() const;
    const DialogTemplate& dialogTemplate() const;

    // While running: the dialog's window, the area below its menu bar that holds the controls
    // (template coordinates are measured from its top left), the menu bar (null when the
    // template has no menu), a menu command and a control by id. All null otherwise.
    QDialog* window() const;
    QWidget* clientArea() const;
    QMenuBar* menuBar() const;
    QAction* menuCommand(std::int32_t commandId) const;
    QWidget* control(std::int32_t id) const;

    // Asks for the client area to be painted again, onPaintRequest included.
    void requestRepaint();

  protected:
    // Called once the window and controls exist, before the dialog is first shown. This one
    // writes the data into the controls. Returning true puts the keyboard focus on the first
    // tab stop; return false after setting the focus yourself.
    virtual bool initDialog();

    // Moves the dialog's data to or from its controls with the helpers below and returns
    // whether every value was accepted. Only FromControls can fail, at the first bad field.
    virtual bool exchangeData(ExchangeDirection direction);

    // The confirm key and the button with id 1: reads the controls and closes with Confirmed
    // only when that succeeds.
    virtual void onConfirm();

    // The cancel key, the close box and the button with id 2: closes with Cancelled without
    // reading the controls.
    virtual void onCancel();

    // A click of a push button or a menu command, by id. This one handles ids 1 and 2.
    virtual void onCommand(std::int32_t id);

    // Draws over the client area, controls included, after they have painted. The painter's
    // coordinates are the client area's. Draws nothing here.
    virtual void onPaintRequest(QPainter& painter);

    // Called once when the run ends, while the window and its controls still exist, just
    // before they are destroyed. Does nothing here.
    virtual void onWindowDestroy();

    // Exchange helpers. ToControls writes the value and never fails; a control that already
    // shows the text is left alone, so writing the same values again schedules no repaint.
    // FromControls reads and validates; on a bad text it shows a warning naming the kind of
    // value expected, puts the focus on the control and returns false. An id with no control
    // of the helper's kind is a programming error: it asserts in debug builds and fails the
    // exchange in either direction.

    // A whole number in an edit field; stores the value read before any range check.
    bool exchangeInt(ExchangeDirection direction, std::int32_t controlId, std::int32_t& value);
    // Refuses a value outside minimum..maximum, both included, when reading.
    bool checkRange(ExchangeDirection direction, std::int32_t controlId, std::int32_t value,
                    std::int32_t minimum, std::int32_t maximum);
    // A finite decimal number in an edit field.
    bool exchangeDouble(ExchangeDirection direction, std::int32_t controlId, double& value);
    // Any text in an edit field.
    bool exchangeText(ExchangeDirection direction, std::int32_t controlId, std::string& value);
    // The text in a combo box's field, typed or picked. Writing shows the list item that
    // equals the text as picked, any other text as typed; never fails.
    bool exchangeComboText(ExchangeDirection direction, std::int32_t controlId, std::string& value);

    // Picks item index of a combo box's list, showing its text in the field.
    void selectComboItem(std::int32_t controlId, int index);

    // Reports a failed exchange: the warning, then the focus on the control with its text
    // selected. Returns false, for `return failExchange(...)`.
    bool failExchange(std::int32_t controlId, const QString& message);

    // A modal warning titled with the program's display name.
    void showMessage(const QString& text);

  private:
    friend class CDialogWindow;

    const DialogTemplate& dialogTemplate_;
    QWidget* parent_;
    std::unique_ptr<CDialogWindow> window_;
    std::optional<DialogResult> endResult_;
};
