#pragma once

#include <QStringList>

class QWidget;

// The user's interface languages, most wanted first, as the platform's language settings give
// them to Qt: the list in LANGUAGE when it is set and not empty, even under the C locale,
// otherwise the one locale of LC_ALL, LC_MESSAGES or LANG, the first of them that is set and not
// empty. No setting of the program's own takes part.
QStringList userInterfaceLanguages();

// Whether the first of these languages is written right to left: Arabic, Hebrew, Persian, Urdu
// and every other language whose script runs that way, as Qt's locale data knows them. The
// script decides, so Punjabi in Pakistan reads right to left and Punjabi in India does not. No
// language, C, or a language Qt does not know reads left to right.
bool isRightToLeftLanguage(const QStringList& uiLanguages);

// Gives a window's caption right-to-left reading order, and with it right alignment wherever the
// title is aligned by its direction. The title is plain text to the window manager and carries
// no alignment of its own, so a right-to-left mark put before it is what says both. Nothing else
// of the window changes: its layout direction, its controls and their places stay as they are,
// and its accessible name stays the caption as written, without the mark.
void setRightToLeftCaption(QWidget& window);
