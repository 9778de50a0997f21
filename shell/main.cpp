#include "shell/Startup.h"
#include "shell/WebEngineFlags.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The engine reads its flags once, when it first starts; they are set
    // before anything of Qt exists.
    WebEngineFlags::Apply();
    // The web engine of the document pages shares its GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RunTrainer(app, QCoreApplication::applicationDirPath());
}
