#include "shell/WebBrowser.h"

#include <QVBoxLayout>
#include <QWebEngineView>

WebBrowser::WebBrowser(QWidget* parent)
    : DocumentBrowser(parent)
    , m_view(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void WebBrowser::Navigate(const QUrl& url)
{
    m_view->load(url);
}
