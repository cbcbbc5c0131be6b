// What the about box says, where its web button leads and which server the version check asks.
// The project has no site of its own yet: the reserved ".example" domain never resolves, so the
// about box shows its could-not-connect sentence instead of a version.
#pragma once

// The host the version check downloads "/version.txt" from, over plain HTTP on port 80.
inline constexpr const char* ABOUT_VERSION_SERVER = "www.corvessa.example";
inline constexpr int ABOUT_VERSION_PORT = 80;
inline constexpr const char* ABOUT_VERSION_URL = "/version.txt";

// The host the real-weather download fetches the hourly weather-report files from, over plain
// HTTP; like the version server, a reserved name that never resolves until the project has one.
inline constexpr const char* RWX_SERVER = "weather.corvessa.example";
inline constexpr int RWX_PORT = 80;

// The address the about box's button opens in the user's browser.
inline constexpr const char* ABOUT_WEB_ADDRESS = "http://www.corvessa.example/";

// The version line: the found sentence is followed by the downloaded text and ".".
inline constexpr const char* ABOUT_VERSION_FOUND =
    "The newest version on the Corvessa web site is ";
inline constexpr const char* ABOUT_VERSION_NOT_FOUND =
    "Could not reach the net to find out the newest version.";

// The button's label.
inline constexpr const char* ABOUT_BUTTON_LABEL = "Get free updates at www.corvessa.example";

// The lines below the version line, in groups separated by one empty line: who makes the
// programs and how to reach them; the credits; the contacts.
inline constexpr const char* ABOUT_MAKER_LINES[] = {
    "Made by the Corvessa project.",
    "Web site: www.corvessa.example",
    "Questions are answered through the web site.",
};
inline constexpr const char* ABOUT_CREDIT_LINES[] = {
    "Art: drawn by the project's own data generator.",
    "Code routines: written for the Corvessa project.",
    "Platform layer: the Corvessa project.",
    "Airport and navaid data: generated with the default data.",
    "Intro screen: drawn by the data generator.",
    "Icons: drawn by the data generator.",
};
inline constexpr const char* ABOUT_CONTACT_LINES[] = {
    "Orders: orders@corvessa.example",
    "Technical support: support@corvessa.example",
    "Questions about running on Linux: linux@corvessa.example",
};
