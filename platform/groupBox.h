#pragma once

#include <QGroupBox>

// A group box whose title sits on its top border line, so the border encloses the template
// rectangle from its top edge rather than from below the title.
class CGroupBox : public QGroupBox {
    Q_OBJECT

  public:
    CGroupBox(const QString& title, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
