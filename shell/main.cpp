#include "shell/ApplicationSetup.h"
#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    PrepareApplication();
    QApplication app(argc, argv);
    return RunTrainer(app, QCoreApplication::applicationDirPath());
}
