/*
 * Turns the numbers of one seeded 64-bit generator into bounded integers and into texts for the
 * dialog's fields. The text methods draw a case first and then, where the case needs it, draw
 * again for the value, so the number of draws differs from call to call. A replay therefore
 * depends on the order of the calls: adding, removing or moving a single draw shifts the later
 * choices of the same seed.
 */
#include "tests/app/monkey/monkeyRandom.h"

#include <array>

namespace {

template <std::size_t size>
QString oneOf(CMonkeyRandom& random, const std::array<const char*, size>& texts) {
    return QString::fromUtf8(texts[random.below(size)]);
}

} // namespace

// A count of 0 gives 0 without drawing, so it leaves the sequence where it was.
std::uint32_t CMonkeyRandom::below(std::uint32_t count) {
    // Modulo keeps the sequence the same on every standard library, unlike the distributions.
    return count == 0 ? 0 : static_cast<std::uint32_t>(generator_() % count);
}

QString CMonkeyRandom::validCount() {
    // Rolls 2 and 3 both reach the default, so half of the counts are small, 0 to 19.
    switch (below(4)) {
    case 0:
        return QString::number(below(65537));
    case 1:
        // The largest count the dialog takes is one more than the status panel reads back.
        return oneOf(*this,
                     std::array{"0", "65536", "65536", "65535", "1", " 7 ", "+3", "-0", "00012"});
    default:
        return QString::number(below(20));
    }
}

QString CMonkeyRandom::validCoordinate() {
    switch (below(3)) {
    case 0:
        // The cast comes before the subtraction because below() is unsigned: a draw of 0 must give
        // -1000, not wrap round.
        return QString::number(static_cast<int>(below(2001)) - 1000);
    case 1:
        return oneOf(*this, std::array{"0", "-0", "0.5", "-2.25", "1e3", "-1E2", "240", "1e300",
                                       "-1.7976931348623157e308", "4.9e-324", " 12 "});
    default:
        // Sixty-fourths are exact in binary, and 17 digits write them without rounding: draw 0
        // gives -1562.5, draw 100001 gives 0.015625.
        return QString::number((static_cast<double>(below(200001)) - 100000.0) / 64.0, 'g', 17);
    }
}

QString CMonkeyRandom::validTypeText() {
    return oneOf(*this, std::array{"1", "2", "3", "4", "7", "", "MiG", "Ту-160", "x y"});
}

QString CMonkeyRandom::typedText() {
    switch (below(12)) {
    case 0:
        return QString::number(below(65537));
    case 1:
        return oneOf(*this,
                     std::array{"0", "65535", "65536", "65537", "-1", "2147483647", "2147483648",
                                "-2147483648", "-2147483649", "00065536", "4294967296"});
    case 2:
        return oneOf(*this, std::array{"+5", "-5", "--3", "+-1", "-0", "+", "-", "5-", "+0.5"});
    case 3:
        return oneOf(*this,
                     std::array{"3.25", ".5", "5.", "1,5", "-0.0", "1.2.3", ".", "0.1", "1,000"});
    case 4:
        return oneOf(*this, std::array{"1e3", "1E-2", "1e400", "-1e308", "1e-400", "2e", "e5",
                                       "1e+05", "1.5e2", "1e", "1e1e1", "9e307", "-9e999"});
    case 5:
        return oneOf(*this, std::array{"abc", "nan", "NaN", "inf", "-inf", "infinity", "0x10",
                                       "12abc", "x", "O", "l1"});
    case 6:
        return oneOf(*this, std::array{" ", "   ", "  12  ", " 3 4 ", " -2.5 ", "1 ", " e"});
    case 7:
        return {};
    case 8: {
        // A number far longer than any field's range, sometimes with a sign or a point.
        const std::uint32_t digits = 20 + below(380);
        QString text = below(3) == 0 ? QStringLiteral("-") : QString();
        for (std::uint32_t i = 0; i < digits; ++i) {
            text += QChar(u'0' + static_cast<char16_t>(i == 0 ? 1 + below(9) : below(10)));
            // The short circuit draws for the point only once, at the middle: with 20 digits it
            // may follow the eleventh.
            if (i == digits / 2 && below(2) == 0) {
                text += QChar(u'.');
            }
        }
        return text;
    }
    case 9: {
        QString text;
        for (int i = 0; i < 300; ++i) {
            // Printable ASCII only, from the blank to the tilde.
            text += QChar(static_cast<char16_t>(u' ' + below(95)));
        }
        return text;
    }
    case 10:
        return oneOf(*this, std::array{"Žluťoučký kůň", "日本語", "١٢٣", "１２３", "½", "😀", "𝟙𝟚𝟛",
                                       "ß", "é1", "−5", "5\u00a0", "٫5", "Ⅻ"});
    default:
        return validCoordinate();
    }
}
