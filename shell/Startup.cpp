#include "shell/Startup.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "practice/TfrmKaoShi.h"
#include "practice/TfrmZhangJie.h"
#include "shell/StartupLogin.h"
#include "shell/TFormSplash.h"
#include "shell/TMainForm.h"
#include "store/DataModule.h"
#include "store/Globals.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>
#include <utility>

TrainerWindows::~TrainerWindows()
{
    kaoShi.reset();
    frmKaoShi = nullptr;
    zhangJie.reset();
    frmZhangJie = nullptr;
    mainForm.reset();
    if (DataModuleMain == dataModule.get()) {
        DataModuleMain = nullptr;
    }
    dataModule.reset();
}

std::unique_ptr<TrainerWindows> StartUp(const QString& programDir, TFormSplash* splash, ShellServices services)
{
    ApplicationDir = programDir;
    auto windows = std::make_unique<TrainerWindows>();
    windows->waitCursor = std::make_unique<WaitCursor>();
    windows->dataModule = std::make_unique<TDataModuleMain>();
    DataModuleMain = windows->dataModule.get();
    // Another program's change can hold the bank for seconds: at the login,
    // a page's read or a save, the user sees that the program waits.
    windows->dataModule->ADOConnection.SetWaitNotice([cursor = windows->waitCursor.get()] { cursor->ShowUntilIdle(); });

    // A quit request posted before the message loop runs would be lost, so a
    // refused login ends start-up here, before any window exists.
    if (!RunLoginStep(splash)) {
        return nullptr;
    }
    // Said once, before any run, rather than only when a run's end is refused.
    if (DataModuleMain->BankReadOnly()) {
        MessageBox::Notice(QStringLiteral("题库为只读，本次练习和考试的记录将无法保存。"), splash);
    } else if (!DataModuleMain->BankFolderWritable()) {
        MessageBox::Notice(QStringLiteral("题库所在文件夹无法写入（%1），本次练习和考试的记录将无法保存。")
                               .arg(DataModuleMain->BankFolder()),
                           splash);
    }

    windows->mainForm = std::make_unique<TMainForm>(std::move(services));
    MainForm = windows->mainForm.get();
    windows->zhangJie = std::make_unique<TfrmZhangJie>(windows->mainForm.get());
    frmZhangJie = windows->zhangJie.get();
    windows->kaoShi = std::make_unique<TfrmKaoShi>(windows->mainForm.get());
    frmKaoShi = windows->kaoShi.get();
    if (splash) {
        splash->hide();
    }
    return windows;
}

std::unique_ptr<QTranslator> InstallChineseQtTexts()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

int RunTrainer(QApplication& app, const QString& programDir)
{
    const auto qtTexts = InstallChineseQtTexts();
    // Error boxes are captioned with it, the first ones before the main window exists.
    QGuiApplication::setApplicationDisplayName(ProgramTitle);
    std::unique_ptr<TrainerWindows> windows;
    {
        // On the screen before anything is read from the bank; an error of
        // start-up is shown over it.
        TFormSplash splash;
        FormSplash = &splash;
        splash.ShowAndRepaint();
        const bool started = ErrorGuard::Run(&splash, [&] { windows = StartUp(programDir, &splash); });
        FormSplash = nullptr;
        if (!started) {
            return 1;
        }
    }
    if (!windows) {
        return 0;
    }
    windows->mainForm->show();
    return app.exec();
}
