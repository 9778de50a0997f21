#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TFormSplash;
}

// The window shown while the program starts: borderless, centred, the
// product's picture on a warm background. Start-up shows it before the bank
// is opened and removes it once the main window exists.
class TFormSplash : public QWidget
{
    Q_OBJECT

public:
    explicit TFormSplash(QWidget* parent = nullptr);
    ~TFormSplash() override;

    // Shows the window and paints it before returning, so that it is on the
    // screen while start-up goes on without running the event loop.
    void ShowAndRepaint();

private:
    std::unique_ptr<Ui::TFormSplash> m_ui;
};

extern TFormSplash* FormSplash;
