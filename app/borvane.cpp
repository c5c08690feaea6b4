#include "app/borvane.h"

#include "window/borvaneDlg.h"

bool CBorvaneApp::startUp() {
    CBorvaneDlg mainWindow;
    mainWindow.runModal(); // how the window closed does not matter
    return false;
}
