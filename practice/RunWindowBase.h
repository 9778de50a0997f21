#pragma once

#include <QDialog>
#include <QString>

#include <functional>

struct RunContract;
class QCloseEvent;
class QResizeEvent;
class QShowEvent;

// What the two run windows do alike when they are shown, resized and closed.
// A run window is created once and shown modally for every run; each showing
// raises FormShow, each resize FormResize, and every way the window closes
// raises FormClose. What the close box and Escape do while a run is open is
// each window's own rule.
class RunWindowBase : public QDialog
{
    Q_OBJECT

public:
    // endAction: the word for how the candidate ends a run in this window
    // ("退出", "交卷"), as a refused end's hint and question name it.
    explicit RunWindowBase(const QString& endAction, QWidget* parent = nullptr);

    // Sets the run's opening state on each showing of the window.
    virtual void FormShow() = 0;
    // Stops what the run keeps going (its timers); raised by every close.
    virtual void FormClose() = 0;
    // Lays the window out again for its new size.
    void FormResize();
    // Lays out the window for the current size.
    virtual void ReSize() = 0;

    // Escape on a hidden window closes it plainly; on a shown one it is the
    // window's escapePressed rule.
    void reject() override;
    // Every close passes here: FormClose, then the dialog's own close.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The close box of a shown window: the window closes itself, or not, by
    // its own rule (a run is never left without its confirmations).
    virtual void closeBoxClicked() = 0;
    // Escape on a shown window.
    virtual void escapePressed() = 0;

    // The store at the end of a run. store takes whether it is the run's
    // first store (its row is yet to claim a run id) and returns the run id
    // its row is stored under, which becomes the run's. True when the window
    // may close: the run is stored, or the bank refused it again and the
    // candidate chose to leave without saving, which stores nothing. The
    // first refusal in a showing raises the bank's error, with a line that a
    // further try offers the way out, for the handler's error edge to show,
    // and the window stays, so that the candidate can remove the cause (a
    // full or write-protected disk, another program holding the bank) and try
    // again; only a further refusal offers the way out, so that a cause the
    // candidate cannot remove never holds the window. A run already left
    // without saving (ResultStored false) has been through that once: its
    // review is offered the way out at its first refusal. False when the
    // candidate stays.
    bool StoreRunEnd(RunContract& run, const std::function<QString(bool firstStore)>& store);

private:
    QString m_endAction;
    bool m_storeRefused = false; // the end of the run was refused in this showing
};
