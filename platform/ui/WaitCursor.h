#pragma once

#include <QObject>

// The wait cursor over every window of the program while it waits for
// something other than the user (another program's change to the bank, say).
// It shows from the first call until the program next listens to the user:
// the event loop, or a message box's own, runs again. Everything runs on the
// user-interface thread, so nothing the user does can come in between.
class WaitCursor
{
public:
    WaitCursor() = default;
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Shows the wait cursor; further calls before the event loop runs change nothing.
    void ShowUntilIdle();

private:
    void restore();

    bool m_shown = false;
    QObject m_context; // the pending restore goes with this object
};
