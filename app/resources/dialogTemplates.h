#pragma once

#include "platform/dialogTemplate.h"

// The program's three dialogs and its menu, as data; each carries its id from resourceIds.h.
extern const DialogTemplate aboutDialogTemplate;    // the About box
extern const DialogTemplate mainWindowTemplate;     // the main window, with the main menu
extern const DialogTemplate settingsDialogTemplate; // the settings dialog
extern const MenuTemplate mainMenuTemplate;         // Start, Pause, Set BattleField

// The About box's two lines of text; the first names the version the build hands over.
inline constexpr std::string_view aboutVersionText =
    "borvane Version " BORVANE_VERSION " at 25 oktober";
inline constexpr std::string_view aboutSecondText = "Air-defence battlefield viewer";
