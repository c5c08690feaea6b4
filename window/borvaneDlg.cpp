#include "window/borvaneDlg.h"

#include "app/aboutDlg.h"
#include "app/appIcon.h"
#include "app/dialogTemplates.h"
#include "app/resourceIds.h"
#include "app/stringTable.h"
#include "dialogs/inputdialog.h"
#include "window/painterSurface.h"
#include "window/systemMenu.h"

#include <QAction>
#include <QDialog>
#include <QMenuBar>
#include <QWindow>

#include <array>
#include <span>
#include <string>

namespace {

// Counts that the panel can show back; one more fails the read-back.
constexpr std::int32_t largestPanelCount = 65535;

// One field of the status panel: a counter or a label of the tally and the control showing it.
struct PanelRow {
    std::int32_t controlId;
    std::int32_t StatusTally::*counter;
    std::string StatusTally::*label;
};

constexpr PanelRow counterRow(std::int32_t id, std::int32_t StatusTally::*counter) {
    return {id, counter, nullptr};
}

constexpr PanelRow labelRow(std::int32_t id, std::string StatusTally::*label) {
    return {id, nullptr, label};
}

// Both directions of the panel exchange walk these rows in this order.
const std::array<PanelRow, 27> panelRows = {{
    counterRow(panelControl::radarActive, &StatusTally::radarActive),
    counterRow(panelControl::radarDestroyed, &StatusTally::radarDestroyed),
    labelRow(panelControl::radarLabel, &StatusTally::radarLabel),
    counterRow(panelControl::defenderAirbasesActive, &StatusTally::defenderAirbasesActive),
    counterRow(panelControl::defenderAirbasesDestroyed, &StatusTally::defenderAirbasesDestroyed),
    labelRow(panelControl::defenderAirbasesLabel, &StatusTally::defenderAirbasesLabel),
    counterRow(panelControl::defenderFightersActive, &StatusTally::defenderFightersActive),
    counterRow(panelControl::defenderFightersDestroyed, &StatusTally::defenderFightersDestroyed),
    labelRow(panelControl::defenderFightersLabel, &StatusTally::defenderFightersLabel),
    counterRow(panelControl::sait1Active, &StatusTally::sait1Active),
    labelRow(panelControl::sait1Label, &StatusTally::sait1Label),
    counterRow(panelControl::sait2Active, &StatusTally::sait2Active),
    counterRow(panelControl::sait2Destroyed, &StatusTally::sait2Destroyed),
    labelRow(panelControl::sait2Label, &StatusTally::sait2Label),
    counterRow(panelControl::strategicObjectActive, &StatusTally::strategicObjectActive),
    counterRow(panelControl::strategicObjectDestroyed, &StatusTally::strategicObjectDestroyed),
    labelRow(panelControl::strategicObjectLabel, &StatusTally::strategicObjectLabel),
    counterRow(panelControl::attackerAirbasesActive, &StatusTally::attackerAirbasesActive),
    counterRow(panelControl::attackerAirbasesDestroyed, &StatusTally::attackerAirbasesDestroyed),
    labelRow(panelControl::attackerAirbasesLabel, &StatusTally::attackerAirbasesLabel),
    counterRow(panelControl::bombersActive, &StatusTally::bombersActive),
    counterRow(panelControl::bombersDestroyed, &StatusTally::bombersDestroyed),
    counterRow(panelControl::attackerFightersActive, &StatusTally::attackerFightersActive),
    counterRow(panelControl::attackerFightersDestroyed, &StatusTally::attackerFightersDestroyed),
    labelRow(panelControl::attackerFightersLabel, &StatusTally::attackerFightersLabel),
    labelRow(panelControl::bombersLabel, &StatusTally::bombersLabel),
    counterRow(panelControl::sait1Destroyed, &StatusTally::sait1Destroyed),
}};

} // namespace

CBorvaneDlg::CBorvaneDlg(QWidget* parent, CBattlefieldModel::Clock clock)
    : CDialog(mainWindowTemplate, parent), model_(std::move(clock)), appIcon_(appIcon()) {}

CBorvaneDlg::~CBorvaneDlg() = default;

void CBorvaneDlg::handle(std::int32_t) {}

void CBorvaneDlg::clearUnits() {
    model_.clearUnits();
}

void CBorvaneDlg::buildScenario(const BattleSettings& settings) {
    model_.buildScenario(settings);
}

void CBorvaneDlg::fitProjection() {
    model_.fitProjection(view_.fieldWidth(), view_.fieldHeight());
}

std::int32_t CBorvaneDlg::nextAgentId() {
    return model_.nextAgentId();
}

void CBorvaneDlg::initBattlefieldView() {
    view_.initBattlefieldView();
}

void CBorvaneDlg::drawBattlefield(CRenderTarget& windowSurface) {
    view_.drawBattlefield(model_, windowSurface);
    exchangeData(ExchangeDirection::ToControls);
}

QIcon CBorvaneDlg::onDragIconRequest() const {
    return appIcon_;
}

bool CBorvaneDlg::initDialog() {
    CDialog::initDialog();
    systemMenu_ = std::make_unique<CSystemMenu>(
        *window(), menuBar(),
        [this](std::int32_t id, std::int32_t parameter) { onSystemMenuCommand(id, parameter); });
    addAboutEntry();
    window()->setWindowIcon(appIcon_);
    if (menuBar() != nullptr) {
        menuBar()->update();
    }
    CSimAgent* const agents[] = {&radarAgent_, &agentB_, &agentC_, &agentD_};
    model_.wireAgents(*this, agents);
    initBattlefieldView();
    return true;
}

void CBorvaneDlg::addAboutEntry() {
    const QString aboutText = loadString(resourceId::aboutMenuText);
    if (aboutText.isEmpty()) {
        return;
    }
    systemMenu_->appendSeparator();
    systemMenu_->appendCommand(resourceId::aboutCommand, aboutText);
}

bool CBorvaneDlg::exchangeData(ExchangeDirection direction) {
    if (!CDialog::exchangeData(direction)) {
        return false;
    }
    StatusTally& tally = model_.tally();
    for (const PanelRow& row : panelRows) {
        if (row.label != nullptr) {
            if (!exchangeText(direction, row.controlId, tally.*row.label)) {
                return false;
            }
            continue;
        }
        if (!exchangeInt(direction, row.controlId, tally.*row.counter) ||
            !checkRange(direction, row.controlId, tally.*row.counter, 0, largestPanelCount)) {
            return false;
        }
    }
    return true;
}

void CBorvaneDlg::onCommand(std::int32_t id) {
    if (id == resourceId::startCommand) {
        onStartCommand();
    } else if (id == resourceId::setBattleFieldCommand) {
        onSetBattleFieldCommand();
    } else {
        CDialog::onCommand(id);
    }
}

void CBorvaneDlg::onSystemMenuCommand(std::int32_t id, std::int32_t parameter) {
    if ((id & 0xFFF0) == resourceId::aboutCommand) {
        CAboutDlg about(window());
        about.runModal();
        return;
    }
    (void)parameter; // the window's own commands take no parameter
    runStandardSystemCommand(id);
}

void CBorvaneDlg::runStandardSystemCommand(std::int32_t id) {
    QDialog* dialogWindow = window();
    if (dialogWindow == nullptr) {
        return;
    }
    switch (id) {
    case systemCommand::restore:
        dialogWindow->showNormal();
        break;
    case systemCommand::move:
        if (dialogWindow->windowHandle() != nullptr) {
            dialogWindow->windowHandle()->startSystemMove();
        }
        break;
    case systemCommand::minimize:
        dialogWindow->showMinimized();
        break;
    case systemCommand::close:
        onCancel();
        break;
    default:
        break;
    }
}

void CBorvaneDlg::onPaintRequest(QPainter& painter) {
    // The window manager draws the minimised window; the picture is drawn only when shown.
    if (window() == nullptr || window()->isMinimized()) {
        return;
    }
    CPainterSurface surface(painter);
    drawBattlefield(surface);
}

void CBorvaneDlg::onStartCommand() {
    if (menuBar() != nullptr) {
        menuBar()->update();
    }
    requestRepaint();
}

void CBorvaneDlg::onSetBattleFieldCommand() {
    CInputDialog dialog;
    const DialogResult result = dialog.runModal();
    if (result == DialogResult::Cancelled) {
        return;
    }
    // A dialog that could not be shown counts as confirmed: its record holds the defaults.
    if (QAction* start = menuCommand(resourceId::startCommand)) {
        start->setEnabled(true);
    }
    if (menuBar() != nullptr) {
        menuBar()->update();
    }
    buildScenario(dialog.settings);
    fitProjection();
    requestRepaint();
}

void CBorvaneDlg::onWindowDestroy() {
    CDialog::onWindowDestroy();
    clearUnits();
    systemMenu_.reset();
}
