#include "shell/ApplicationSetup.h"

#include "shell/WebEngineFlags.h"

#include <QCoreApplication>

void PrepareApplication()
{
    // The engine reads its flags once, when it first starts; they are set
    // before anything of Qt exists.
    WebEngineFlags::Apply();
    // The web engine of the document pages shares its GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
