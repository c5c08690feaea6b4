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
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
