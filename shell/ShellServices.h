#pragma once

#include "shell/DocumentBrowser.h"

#include <QUrl>

#include <functional>

// What the main window needs of the desktop beyond its own widgets: a browser
// for each document page and the system's default browser for the home page.
// The program takes the real ones; tests record what would have been shown.
struct ShellServices
{
    BrowserFactory makeBrowser;
    // Opens url outside the program; false when nothing could open it.
    std::function<bool(const QUrl&)> openUrl;

    // The web engine and QDesktopServices.
    static ShellServices System();
};
