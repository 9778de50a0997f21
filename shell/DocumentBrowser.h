#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

// The browser area of a document page: shows one local page or web address
// at a time. The program uses the embedded web engine (WebBrowser.h); tests
// put a recording stand-in in its place, as the web engine cannot run in
// every test build.
class DocumentBrowser : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows url in place of whatever the browser showed before.
    virtual void Navigate(const QUrl& url) = 0;
};

// Makes the browser of one document page, as a child of parent.
using BrowserFactory = std::function<DocumentBrowser*(QWidget* parent)>;
