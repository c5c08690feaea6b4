#include "app/commandLine.h"

#include "app/resources/versionInfo.h"
#include "window/render/messagePrefix.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

struct QtOption {
    std::string_view name;       // with one dash
    std::string_view value = {}; // named as in the manual page; empty for none
    bool joinable = false;       // the value may also follow the name after "="
    bool x11Only = false;        // read by the X11 platform alone
};

constexpr QtOption qtOptions[] = {
#include "app/qtOptions.inc"
};

const QtOption* findQtOption(std::string_view argument) {
    const auto found =
        std::find_if(std::begin(qtOptions), std::end(qtOptions),
                     [&](const QtOption& option) { return option.name == argument; });
    return found != std::end(qtOptions) ? found : nullptr;
}

// Whether argument is a Qt option that takes its value joined by "=".
bool isJoinedQtOption(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const QtOption* option = findQtOption(argument.substr(0, equals));
    return option != nullptr && option->joinable;
}

StartRequest refuse(std::string_view what, std::string_view argument) {
    std::string refusal(what);
    refusal.append(" '").append(argument).append("'");
    return {StartAction::refuse, std::move(refusal)};
}

} // namespace

StartRequest readArguments(std::span<const char* const> arguments) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i] != nullptr ? arguments[i] : "";
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            return refuse("unexpected argument", argument);
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help") {
            return {StartAction::printHelp, {}};
        }
        if (argument == "--version") {
            return {StartAction::printVersion, {}};
        }
        // Qt reads "--name" as "-name".
        const std::string_view qtName = argument.starts_with("--") ? argument.substr(1) : argument;
        if (isJoinedQtOption(qtName)) {
            continue;
        }
        const QtOption* option = findQtOption(qtName);
        if (option == nullptr) {
            return refuse("unknown option", argument);
        }
        if (!option->value.empty()) {
            if (i + 1 == arguments.size()) {
                return refuse("missing value after", argument);
            }
            ++i;
        }
    }
    return {};
}

namespace {

// Prints what request asks for; returns the exit status it calls for.
int printAnswer(const StartRequest& request, const std::string& name, std::FILE* out,
                std::FILE* err) {
    switch (request.action) {
    case StartAction::printHelp:
        std::fprintf(out,
                     "Usage: %s [OPTION]...\n"
                     "Sets up an air-defence battle in a window and shows it on a map.\n"
                     "\n"
                     "  --help     show this help and exit\n"
                     "  --version  show the name and version and exit\n"
                     "\n"
                     "Qt's own options are read as well, such as -platform NAME, -style NAME,\n"
                     "-reverse and -qwindowgeometry WIDTHxHEIGHT+X+Y; see %s(6).\n"
                     "\n"
                     "Exit status:\n"
                     " %d  the window was closed, or SIGINT or SIGTERM closed it\n"
                     " %d  no display was found, or this help or the version could not be written\n"
                     " %d  an option or argument that is not taken, or an option without its value\n",
                     name.c_str(), name.c_str(), EXIT_SUCCESS, EXIT_FAILURE, usageErrorStatus);
        return 0;
    case StartAction::printVersion:
        std::fprintf(out, "%s %.*s\n", name.c_str(), static_cast<int>(displayVersion.size()),
                     displayVersion.data());
        return 0;
    case StartAction::refuse:
        std::fprintf(err, "%s%s (%s --help lists the options)\n", messagePrefix,
                     request.refusal.c_str(), name.c_str());
        return usageErrorStatus;
    case StartAction::runWindow:
        break;
    }
    return 0;
}

} // namespace

int answerRequest(const StartRequest& request, std::FILE* out, std::FILE* err) {
    const std::string name(versionInfo.internalName);
    // A help or version that did not arrive in full is a failure, as on a full disk. The write
    // that failed may be one that printing made, at the end of a line, or the flush.
    errno = 0;
    const int status = printAnswer(request, name, out, err);
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        const int error = errno;
        std::fprintf(err, "%scannot write to standard output: %s\n", messagePrefix,
                     error != 0 ? std::strerror(error) : "write error");
        return EXIT_FAILURE;
    }
    return status;
}
