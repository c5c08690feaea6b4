#pragma once

#include <QString>

#include <string_view>

// Texts in templates and resources are UTF-8 views; Qt wants a QString.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
