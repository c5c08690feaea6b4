#pragma once

#include "platform/dialogTemplate.h"
#include "platform/focusSelection.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>

class CDialog;
class QKeyEvent;
class QMenuBar;
class QPainter;

// The Qt window of a running CDialog: an optional menu bar above a client area that holds
// the template's controls, and a transparent layer on top on which the dialog paints. It
// routes keys, button clicks, menu commands, the close box and painting to its CDialog.
class CDialogWindow : public QDialog {
    Q_OBJECT

  public:
    CDialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* parent);

    QWidget* clientArea() const { return clientArea_; }
    QWidget* paintLayer() const { return paintLayer_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QWidget* control(std::int32_t id) const;
    QAction* menuCommand(std::int32_t commandId) const;
    QWidget* firstTabStop() const;

    // Lets the dialog draw over the client area.
    void paintOver(QPainter& painter);

    // Gives the focus to this control when the window is first shown.
    void setInitialFocus(QWidget* control);

    // Gives the focus to an edit field or a combo box and selects its text once it holds it.
    void focusAndSelect(QWidget& control);

    void accept() override;
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void createMenuBar(const MenuTemplate& menu);
    void createControls(const DialogTemplate& dialogTemplate);
    bool handleDialogKey(QObject* target, const QKeyEvent& event);

    CDialog& owner_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* clientArea_ = nullptr;
    QWidget* paintLayer_ = nullptr;
    QPointer<QWidget> initialFocus_;
    CFocusSelection focusSelection_;
};
