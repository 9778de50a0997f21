#pragma once

#include "shell/DocumentBrowser.h"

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
