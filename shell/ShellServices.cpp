#include "shell/ShellServices.h"

#include "shell/WebBrowser.h"

#include <QDesktopServices>

ShellServices ShellServices::System()
{
    ShellServices services;
    services.makeBrowser = [](QWidget* parent) -> DocumentBrowser* { return new WebBrowser(parent); };
    services.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return services;
}
