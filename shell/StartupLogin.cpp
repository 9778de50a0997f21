#include "shell/StartupLogin.h"

#include "shell/TFormSplash.h"
#include "shell/TfrmLogin.h"
#include "store/DataModule.h"
#include "store/Globals.h"

#include <memory>

bool RunLoginStep(TFormSplash* splash)
{
    // The window exists whether or not it is needed; when no login is
    // required it is never shown and goes when this step ends.
    const auto login = std::make_unique<TfrmLogin>();
    frmLogin = login.get();
    CanLogin = true;

    if (DataModuleMain->ShowLogin()) {
        if (splash) {
            splash->hide();
        }
        // Only a matched "确定" accepts the dialog; however else it ends, the
        // program does not go on.
        if (login->exec() != QDialog::Accepted) {
            CanLogin = false;
        }
        if (splash) {
            splash->ShowAndRepaint();
        }
    }
    return CanLogin;
}
