#pragma once

#include <QValidator>

class QLineEdit;

// Refuses any edit that would make the text wider than the field shows, so a field that must
// not scroll sideways takes no more characters than fit. Texts set by code are not checked.
class CFitToWidthValidator : public QValidator {
    Q_OBJECT

  public:
    explicit CFitToWidthValidator(QLineEdit& edit);

    State validate(QString& input, int& position) const override;

    // The width in pixels that the field's text may take up.
    int availableWidth() const;

  private:
    QLineEdit& edit_;
};
