#pragma once

#include "shell/DocumentBrowser.h"
#include "shell/ShellServices.h"

#include <QList>
#include <QUrl>

// A document browser that shows nothing and remembers every address it was
// sent to, for tests of the pages around the browser.
class RecordingBrowser : public DocumentBrowser
{
public:
    using DocumentBrowser::DocumentBrowser;

    void Navigate(const QUrl& url) override { navigations.append(url); }

    QUrl last() const { return navigations.isEmpty() ? QUrl() : navigations.last(); }

    QList<QUrl> navigations;
};

// Services for a main window under test: recording browsers, and the home
// page's address appended to opened (when given) instead of a real browser.
inline ShellServices RecordingServices(QList<QUrl>* opened = nullptr)
{
    ShellServices services;
    services.makeBrowser = [](QWidget* parent) -> DocumentBrowser* { return new RecordingBrowser(parent); };
    services.openUrl = [opened](const QUrl& url) {
        if (opened) {
            opened->append(url);
        }
        return true;
    };
    return services;
}
