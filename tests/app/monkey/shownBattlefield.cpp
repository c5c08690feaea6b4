#include "tests/app/monkey/shownBattlefield.h"

#include "app/resources/resourceIds.h"
#include "tests/platform/guiTestSupport.h"
#include "window/borvaneDlg.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstring>

namespace {

// One panel field and the tally value it shows: a count or a label.
struct PanelField {
    std::int32_t controlId;
    std::int32_t StatusTally::*count;
    std::string StatusTally::*label;
};

// In the order in which the panel is read back, which is the order of the tally's fields.
const std::array<PanelField, 27> panelFields = {{
    {panelControl::radarActive, &StatusTally::radarActive, nullptr},
    {panelControl::radarDestroyed, &StatusTally::radarDestroyed, nullptr},
    {panelControl::radarLabel, nullptr, &StatusTally::radarLabel},
    {panelControl::defenderAirbasesActive, &StatusTally::defenderAirbasesActive, nullptr},
    {panelControl::defenderAirbasesDestroyed, &StatusTally::defenderAirbasesDestroyed, nullptr},
    {panelControl::defenderAirbasesLabel, nullptr, &StatusTally::defenderAirbasesLabel},
    {panelControl::defenderFightersActive, &StatusTally::defenderFightersActive, nullptr},
    {panelControl::defenderFightersDestroyed, &StatusTally::defenderFightersDestroyed, nullptr},
    {panelControl::defenderFightersLabel, nullptr, &StatusTally::defenderFightersLabel},
    {panelControl::sait1Active, &StatusTally::sait1Active, nullptr},
    {panelControl::sait1Label, nullptr, &StatusTally::sait1Label},
    {panelControl::sait2Active, &StatusTally::sait2Active, nullptr},
    {panelControl::sait2Destroyed, &StatusTally::sait2Destroyed, nullptr},
    {panelControl::sait2Label, nullptr, &StatusTally::sait2Label},
    {panelControl::strategicObjectActive, &StatusTally::strategicObjectActive, nullptr},
    {panelControl::strategicObjectDestroyed, &StatusTally::strategicObjectDestroyed, nullptr},
    {panelControl::strategicObjectLabel, nullptr, &StatusTally::strategicObjectLabel},
    {panelControl::attackerAirbasesActive, &StatusTally::attackerAirbasesActive, nullptr},
    {panelControl::attackerAirbasesDestroyed, &StatusTally::attackerAirbasesDestroyed, nullptr},
    {panelControl::attackerAirbasesLabel, nullptr, &StatusTally::attackerAirbasesLabel},
    {panelControl::bombersActive, &StatusTally::bombersActive, nullptr},
    {panelControl::bombersDestroyed, &StatusTally::bombersDestroyed, nullptr},
    {panelControl::attackerFightersActive, &StatusTally::attackerFightersActive, nullptr},
    {panelControl::attackerFightersDestroyed, &StatusTally::attackerFightersDestroyed, nullptr},
    {panelControl::attackerFightersLabel, nullptr, &StatusTally::attackerFightersLabel},
    {panelControl::bombersLabel, nullptr, &StatusTally::bombersLabel},
    {panelControl::sait1Destroyed, &StatusTally::sait1Destroyed, nullptr},
}};

QString expectedText(const PanelField& field, const StatusTally& tally) {
    return field.count != nullptr ? QString::number(tally.*field.count)
                                  : QString::fromStdString(tally.*field.label);
}

} // namespace

std::vector<std::string> panelMismatches(const CBorvaneDlg& window, const StatusTally& expected) {
    std::vector<std::string> mismatches;
    for (const PanelField& field : panelFields) {
        QWidget* control = window.control(field.controlId);
        if (control == nullptr) {
            mismatches.push_back("no panel field " + std::to_string(field.controlId));
            continue;
        }
        const QString shown = shownText(control);
        const QString wanted = expectedText(field, expected);
        if (shown != wanted) {
            mismatches.push_back("panel field " + std::to_string(field.controlId) + " shows '" +
                                 shown.left(80).toStdString() + "', expected '" +
                                 wanted.left(80).toStdString() + "'");
        }
    }
    return mismatches;
}

std::int32_t panelFieldRefusedOnReadBack(const StatusTally& shown) {
    for (const PanelField& field : panelFields) {
        if (field.count != nullptr &&
            (shown.*field.count < 0 || shown.*field.count > largestPanelCount)) {
            return field.controlId;
        }
    }
    return 0;
}

QImage shownPicture(const CBorvaneDlg& window) {
    const CBattlefieldView& view = window.view();
    const QRect area(view.fieldLeft(), view.fieldTop(), view.fieldWidth(), view.fieldHeight());
    return window.clientArea()->grab(area).toImage().convertToFormat(QImage::Format_RGB888);
}

std::int64_t differingPixels(const QImage& shown, const CPixelBuffer& expected) {
    if (shown.width() != expected.width() || shown.height() != expected.height() ||
        shown.format() != QImage::Format_RGB888) {
        return -1;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(expected.width()) * 3;
    std::int64_t differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const std::uint8_t* shownRow = shown.constScanLine(y);
        const std::uint8_t* expectedRow = expected.bytes() + rowBytes * static_cast<std::size_t>(y);
        if (std::memcmp(shownRow, expectedRow, rowBytes) == 0) {
            continue;
        }
        for (std::size_t x = 0; x < rowBytes; x += 3) {
            if (std::memcmp(shownRow + x, expectedRow + x, 3) != 0) {
                ++differing;
            }
        }
    }
    return differing;
}

std::int64_t differingPixels(const CPixelBuffer& shown, const CPixelBuffer& expected) {
    if (shown.width() != expected.width() || shown.height() != expected.height()) {
        return -1;
    }
    const std::size_t bytes = static_cast<std::size_t>(expected.width()) *
                              static_cast<std::size_t>(expected.height()) * 3;
    std::int64_t differing = 0;
    for (std::size_t at = 0; at < bytes; at += 3) {
        if (std::memcmp(shown.bytes() + at, expected.bytes() + at, 3) != 0) {
            ++differing;
        }
    }
    return differing;
}
