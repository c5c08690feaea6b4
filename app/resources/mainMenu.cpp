#include "app/resources/dialogTemplates.h"
#include "app/resources/resourceIds.h"

namespace {

// Three commands side by side on the menu bar. Start waits for a battlefield to be set;
// Pause has nothing to pause yet.
constexpr MenuItemTemplate mainMenuItems[] = {
    {"Start", resourceId::startCommand, true},
    {"Pause", resourceId::pauseCommand, true},
    {"Set BattleField", resourceId::setBattleFieldCommand, false},
};

} // namespace

const MenuTemplate mainMenuTemplate = {resourceId::mainMenu, mainMenuItems};
