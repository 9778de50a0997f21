#pragma once

class TFormSplash;

// The login step of start-up. Creates the login window (frmLogin) and sets
// CanLogin to true; when the bank holds a login pair, hides the splash
// window, shows the login window modally, shows the splash again and
// destroys the login window. Returns CanLogin: true when the program may go
// on. Database errors of the first query raise (start-up ends the program
// with them). splash may be null.
bool RunLoginStep(TFormSplash* splash);
