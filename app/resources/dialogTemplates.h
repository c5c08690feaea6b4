#pragma once

#include "platform/dialogTemplate.h"

// The program's three dialog templates and its menu, as data.
extern const DialogTemplate aboutDialogTemplate;    // 100, the About box
extern const DialogTemplate mainWindowTemplate;     // 102, the main window with menu 129
extern const DialogTemplate settingsDialogTemplate; // 130, the settings dialog
extern const MenuTemplate mainMenuTemplate;         // 129: Start, Pause, Set BattleField

// The About box's two lines of text.
inline constexpr std::string_view aboutVersionText = "borvane Version 0.1 at 25 oktober";
inline constexpr std::string_view aboutSecondText = "Air-defence battlefield viewer";
