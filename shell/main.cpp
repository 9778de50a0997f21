#include "practice/TfrmZhangJie.h"
#include "shell/TMainForm.h"

#include "store/DataModule.h"
#include "store/Globals.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    // The web engine of the document pages shares its GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    ApplicationDir = QCoreApplication::applicationDirPath();
    auto dataModule = std::make_unique<TDataModuleMain>();
    DataModuleMain = dataModule.get();

    int result = 0;
    {
        TMainForm mainForm;
        MainForm = &mainForm;
        // The run windows come after the main window and live as long.
        TfrmZhangJie practiceWindow(&mainForm);
        frmZhangJie = &practiceWindow;
        mainForm.show();
        result = app.exec();
    }
    DataModuleMain = nullptr;
    return result;
}
