#include "platform/groupBox.h"

#include <QPainter>

namespace {
// Space between the box's left edge and its title, and around the title on the line.
constexpr int titleIndent = 6;
constexpr int titleGap = 2;
} // namespace

CGroupBox::CGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void CGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // An etched border: a dark line with a light one just inside and below it.
    const QRect border = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));

    if (title().isEmpty()) {
        return;
    }
    const int textWidth = metrics.horizontalAdvance(title());
    const int textLeft =
        (alignment() & Qt::AlignHCenter) != 0 ? (width() - textWidth) / 2 : titleIndent;
    const QRect titleArea(textLeft - titleGap, 0, textWidth + 2 * titleGap, metrics.height());
    painter.fillRect(titleArea, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(titleArea, Qt::AlignCenter | Qt::TextHideMnemonic, title());
}
