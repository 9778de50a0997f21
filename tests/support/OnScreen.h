#pragma once

#include "shell/ShellServices.h"

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QWidget;
struct TrainerWindows;

// Windows as an X server without a GPU shows them (a virtual machine, a
// remote desktop): the test program runs on a virtual X display of its own,
// and what the server holds of a window is compared with what the window
// paints.
namespace OnScreen {

// The test program's main. The first time, starts Xvfb on a free display and
// runs the program again there, on the X platform, as a child, whose exit code
// it returns (the server goes with it; a crash of the child fails the test
// and no more). In that child, runs tests with the arguments.
int RunOnOwnXServer(int argc, char** argv, const std::function<int(int, char**)>& tests);

// The program on the bank in programDir, started as it starts itself
// (StartUp) with services, its main window shown; nothing when start-up ended
// without windows or the window never showed. The folder holds no top-bar
// pictures: the notice of them is taken by a script.
std::unique_ptr<TrainerWindows> ShowProgram(const QString& programDir, ShellServices services);

// Empty when the X server shows window as the window paints itself; otherwise
// what differs (a black window, say). Waits up to timeoutMs for the two to
// agree, as the server shows a window a moment after it is mapped.
QString Mismatch(QWidget* window, int timeoutMs = 10000);

// Opens box's drop-down list, returns Mismatch of it and closes it again.
QString ListMismatch(QComboBox* box);

// Calls open, which shows a message box and waits for its answer; returns
// Mismatch of the box, which is then closed. Fails (a text saying so) when
// open returns without a box having shown.
QString BoxMismatch(const std::function<void()>& open);

} // namespace OnScreen
