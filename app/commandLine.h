#pragma once

#include <cstdio>
#include <span>
#include <string>

// The program's command line, read before the application object exists, so that --help and
// --version answer without a display. The program has these two options of its own; Qt's own
// options are let through for QApplication to read.

enum class StartAction { runWindow, printHelp, printVersion, refuse };

struct StartRequest {
    StartAction action = StartAction::runWindow;
    std::string refusal; // for refuse: why, in a few words, without the program's name
};

// The exit status of a command line that is refused.
inline constexpr int usageErrorStatus = 2;

// Reads the arguments that follow the program's name, left to right: the first --help,
// --version or refused argument decides. A Qt option takes its value with it, whatever the
// value looks like. A plain argument, "-" included, is refused: the program reads no file and
// takes no operand. "--" ends the options, so anything after it is a plain argument.
StartRequest readArguments(std::span<const char* const> arguments);

// Answers a request other than runWindow: the help or the version on out, or the refusal as
// one line on err. Returns the exit status: 0, or usageErrorStatus for a refusal.
int answerRequest(const StartRequest& request, std::FILE* out, std::FILE* err);
