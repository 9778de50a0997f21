#pragma once

#include "shell/ShellServices.h"

#include <QString>

#include <memory>

class QApplication;
class QTranslator;
class TDataModuleMain;
class TFormSplash;
class TMainForm;
class TfrmKaoShi;
class TfrmZhangJie;
class WaitCursor;

// Everything start-up creates that lives until the program ends: the data
// module and the windows, in their creation order. The globals that name
// them (DataModuleMain, MainForm, frmZhangJie, frmKaoShi) point here while it lives;
// the windows go first, then the data module they use.
struct TrainerWindows
{
    TrainerWindows() = default;
    ~TrainerWindows();
    TrainerWindows(const TrainerWindows&) = delete;
    TrainerWindows& operator=(const TrainerWindows&) = delete;

    // Shown while the data module waits for another program's change.
    std::unique_ptr<WaitCursor> waitCursor;
    std::unique_ptr<TDataModuleMain> dataModule;
    std::unique_ptr<TMainForm> mainForm;
    std::unique_ptr<TfrmZhangJie> zhangJie;
    std::unique_ptr<TfrmKaoShi> kaoShi;
};

// Start-up up to the message loop, with the splash window on the screen:
// ApplicationDir set to programDir, the data module, the login when the bank
// holds a login pair, a notice when the bank can only be read, then the main,
// practice and exam windows, and the splash hidden. Returns nothing when the
// login was refused or left: no window is created then. Errors (the bank
// cannot be opened...) raise. splash may be null; services are the main
// window's (tests pass their own).
std::unique_ptr<TrainerWindows> StartUp(const QString& programDir, TFormSplash* splash,
                                        ShellServices services = ShellServices::System());

// Qt's own texts (the buttons of message boxes, the menus of text fields) in
// Chinese, like every text of the program, whatever the system's language.
// Installed while the returned translator lives; nothing when Qt's Chinese
// translation is not installed.
std::unique_ptr<QTranslator> InstallChineseQtTexts();

// The whole program in programDir: the splash window, StartUp, then the
// message loop until the main window closes. A start-up error is shown over
// the splash window, captioned with the program's name, and gives exit code 1.
int RunTrainer(QApplication& app, const QString& programDir);
