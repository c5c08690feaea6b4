#include "app/borvane.h"

#include "window/borvaneDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// The installed pictures, found from where the program itself lies, so that an installed tree
// works wherever it was put: under any prefix, or unpacked into any folder.
std::filesystem::path installedPictureFolder() {
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/" BORVANE_PICTURES_FROM_PROGRAM));
    return QFile::encodeName(folder).toStdString();
}

} // namespace

bool CBorvaneApp::startUp() {
    CBorvaneDlg mainWindow(nullptr, {}, installedPictureFolder());
    mainWindow.runModal(); // how the window closed does not matter
    return false;
}
