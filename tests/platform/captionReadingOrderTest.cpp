// Which way the user's interface language reads, from the list of languages and from the
// platform's settings, and a caption given right-to-left reading order.
#include "platform/captionReadingOrder.h"

#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

const QString rightToLeftMark(QChar(0x200F));

// Texts compared as UTF-8, so that a failure prints them readably.
std::string utf8(const QString& text) {
    return text.toStdString();
}

TEST(RightToLeftLanguage, TheFirstLanguageDecidesByItsScript) {
    struct Case {
        const char* name;
        QStringList languages;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"no language", {}, false},
        {"an empty name", {QString()}, false},
        {"C", {"C"}, false},
        {"English", {"en-US", "en-Latn-US", "en"}, false},
        {"Arabic", {"ar"}, true},
        {"Arabic in the locale's own spelling", {"ar_EG"}, true},
        {"Hebrew", {"he-IL"}, true},
        {"Persian", {"fa"}, true},
        {"Urdu", {"ur"}, true},
        {"Pashto", {"ps"}, true},
        {"Yiddish", {"yi"}, true},
        {"Divehi, in Thaana", {"dv"}, true},
        {"Syriac", {"syr"}, true},
        {"Punjabi in Pakistan, in Arabic script", {"pa-PK"}, true},
        {"Punjabi in India, in Gurmukhi", {"pa-IN"}, false},
        {"English in Israel: the country does not decide", {"en-IL"}, false},
        {"English first, Arabic second", {"en", "ar"}, false},
        {"Arabic first, English second", {"ar", "en"}, true},
        {"a language Qt does not know", {"und"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isRightToLeftLanguage(c.languages), c.rightToLeft);
    }
}

// Which way the probe says the first interface language reads, in a process of its own run
// with these settings ("NAME=value") and none other of the variables a locale is read from,
// whatever the environment the tests run in has. The languages it found follow on a second line.
QString readingOrderUnder(const QStringList& settings, QString& languages) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "LC_CTYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& setting : settings) {
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(BORVANE_UI_LANGUAGE_PROBE), {});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        return QStringLiteral("the probe failed: ") + probe.errorString();
    }
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
    languages = lines.value(1);
    return lines.value(0);
}

TEST(RightToLeftLanguage, IsReadFromThePlatformsLanguageSettings) {
    const QString rtl = QStringLiteral("right-to-left");
    const QString ltr = QStringLiteral("left-to-right");
    struct Case {
        const char* name;
        QStringList settings;
        QString expected;
    };
    const Case cases[] = {
        {"nothing set", {}, ltr},
        {"C", {"LANG=C"}, ltr},
        {"C.UTF-8", {"LANG=C.UTF-8"}, ltr},
        {"English", {"LANG=en_US.UTF-8"}, ltr},
        {"Arabic", {"LANG=ar_EG.UTF-8"}, rtl},
        {"Hebrew", {"LANG=he_IL.UTF-8"}, rtl},
        {"Persian", {"LANG=fa_IR.UTF-8"}, rtl},
        {"Urdu", {"LANG=ur_PK.UTF-8"}, rtl},
        {"English in Israel", {"LANG=en_IL.UTF-8"}, ltr},
        {"Arabic named only in LANGUAGE", {"LANGUAGE=ar:en", "LANG=en_US.UTF-8"}, rtl},
        {"LANGUAGE names English before the Arabic of LANG",
         {"LANGUAGE=en:ar", "LANG=ar_EG.UTF-8"},
         ltr},
        {"LANGUAGE read under the C locale too, as Qt reads it", {"LANGUAGE=he", "LANG=C"}, rtl},
        {"an empty LANGUAGE counts as unset", {"LANGUAGE=", "LANG=fa_IR.UTF-8"}, rtl},
        {"LC_MESSAGES before LANG", {"LC_MESSAGES=ur_PK.UTF-8", "LANG=en_US.UTF-8"}, rtl},
        {"LC_ALL before LC_MESSAGES", {"LC_ALL=en_US.UTF-8", "LC_MESSAGES=ar_EG.UTF-8"}, ltr},
        {"LC_ALL before LANG", {"LC_ALL=he_IL.UTF-8", "LANG=en_US.UTF-8"}, rtl},
        {"the character type is not the interface language",
         {"LC_CTYPE=ar_EG.UTF-8", "LANG=en_US.UTF-8"},
         ltr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString languages;
        EXPECT_EQ(utf8(readingOrderUnder(c.settings, languages)), utf8(c.expected))
            << "languages: " << languages.toStdString();
    }
}

QString accessibleNameOf(QWidget& widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
}

TEST(RightToLeftCaption, ReadsRightToLeftWhileItsNameAndLayoutStay) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vaskor Simulation"));
    setRightToLeftCaption(window);
    EXPECT_EQ(utf8(window.windowTitle()), utf8(rightToLeftMark + "Vaskor Simulation"));
    EXPECT_EQ(utf8(accessibleNameOf(window)), "Vaskor Simulation");
    EXPECT_EQ(window.layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);

    // Given twice, the caption still carries one mark.
    setRightToLeftCaption(window);
    EXPECT_EQ(utf8(window.windowTitle()), utf8(rightToLeftMark + "Vaskor Simulation"));
}

TEST(RightToLeftCaption, KeepsAnAccessibleNameOfTheWindowsOwn) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Caption"));
    window.setAccessibleName(QStringLiteral("Name"));
    setRightToLeftCaption(window);
    EXPECT_EQ(utf8(window.windowTitle()), utf8(rightToLeftMark + "Caption"));
    EXPECT_EQ(utf8(accessibleNameOf(window)), "Name");
}

} // namespace
