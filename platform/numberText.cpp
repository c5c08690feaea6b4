#include "platform/numberText.h"

#include <QLocale>

#include <cmath>

bool parseWholeNumber(const QString& text, std::int32_t& value) {
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 10);
    if (!ok) {
        return false;
    }
    value = parsed;
    return true;
}

bool parseNumber(const QString& text, double& value) {
    bool ok = false;
    const double parsed = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

QString formatNumber(double value) {
    // Qt writes negative zero as "0"; keep its sign, so that writing a value and reading it
    // back changes nothing.
    if (value == 0.0 && std::signbit(value)) {
        return QStringLiteral("-0");
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
