#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The program's version block. Only some of it has a place on Linux: setApplicationInfo puts
// the name and the version the About box names into the application object.
struct VersionInfo {
    std::array<std::uint16_t, 4> fileVersion;
    std::array<std::uint16_t, 4> productVersion;
    bool debugBuild;
    std::string_view companyName;
    std::string_view fileDescription;
    std::string_view fileVersionText;
    std::string_view internalName;
    std::string_view legalTrademarks;
    std::string_view originalFilename;
    std::string_view productName;
    std::string_view productVersionText;
};

extern const VersionInfo versionInfo;

// The version the program shows its users, in the About box and to the application object. The
// build hands it over from the one home of the version, the Debian changelog.
inline constexpr std::string_view displayVersion = BORVANE_VERSION;

// Sets the application object's name ("borvane"), version, organisation, desktop file name
// and window icon. Call it once, right after the QApplication is created.
void setApplicationInfo();
