#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The web engine of the document pages shares its GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RunTrainer(app);
}
