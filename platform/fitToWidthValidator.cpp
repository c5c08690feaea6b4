#include "platform/fitToWidthValidator.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// A line edit keeps this many pixels free on each side of its text, and one for the cursor.
constexpr int lineEditTextMargin = 2;
constexpr int cursorWidth = 1;
} // namespace

CFitToWidthValidator::CFitToWidthValidator(QLineEdit& edit) : QValidator(&edit), edit(edit) {}

int CFitToWidthValidator::availableWidth() const {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    contents = contents.marginsRemoved(edit.textMargins());
    return contents.width() - 2 * lineEditTextMargin - cursorWidth;
}

QValidator::State CFitToWidthValidator::validate(QString& input, int&) const {
    const int textWidth = QFontMetrics(edit.font()).horizontalAdvance(input);
    return textWidth <= availableWidth() ? Acceptable : Invalid;
}
