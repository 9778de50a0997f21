#pragma once

#include "shell/DocumentBrowser.h"

class QWebEngineView;

// The document browser of the program: a web engine view filling the area.
class WebBrowser : public DocumentBrowser
{
    Q_OBJECT

public:
    explicit WebBrowser(QWidget* parent = nullptr);

    void Navigate(const QUrl& url) override;

    QWebEngineView* view() const { return m_view; }

private:
    QWebEngineView* m_view;
};
