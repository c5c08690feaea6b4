// The program's entry: answers --help and --version, checks for a display, sets up the
// application object, and hands over to the start-up, which runs the main window until it
// closes or SIGINT or SIGTERM closes it.
#include "app/borvane.h"
#include "app/commandLine.h"
#include "app/resources/versionInfo.h"
#include "app/terminationSignals.h"
#include "window/render/messagePrefix.h"

#include <QApplication>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

// Qt aborts with a terse message when it finds no display; say plainly what is missing.
bool displayAvailable() {
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    // Each line reaches a pipe or a file when it is printed, not when the program ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Before any display is needed, so that the help and the version answer without one.
    const std::span<const char* const> arguments(argv, argc > 0 ? std::size_t(argc) : 0);
    const StartRequest request =
        readArguments(arguments.empty() ? arguments : arguments.subspan(1));
    if (request.action != StartAction::runWindow) {
        return answerRequest(request, stdout, stderr);
    }
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "%sno display found. Start the program inside a graphical session, where "
                     "DISPLAY or WAYLAND_DISPLAY is set.\n",
                     messagePrefix);
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    setApplicationInfo();
    const CTerminationSignals closeOnSignal;

    CBorvaneApp borvaneApp;
    if (!borvaneApp.startUp()) {
        return EXIT_SUCCESS;
    }
    return application.exec();
}
