#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// A pop-up that arrives while a modal dialog is open waits for it: shown over the dialog its buttons would
// be blocked by the dialog's modality, and it would hide the question the operator has to answer first.
// While the screen is locked every pop-up waits too: none may offer its commands to whoever stands at the
// locked client; it comes as soon as the operator has unlocked.
class ModalWait : public QObject
{
    Q_OBJECT
public:
    // What a pop-up waits for.
    enum WaitFor {
        ForModalDialog = 0x1,
        ForScreenLock = 0x2,
        ForBoth = ForModalDialog | ForScreenLock,
    };

    explicit ModalWait(QWidget* popup, int waitFor = ForBoth);

    // The screen is locked, or a modal dialog is open that is not the pop-up's own (nor one of its children).
    static bool Blocked(const QWidget* popup);
    static bool ScreenLocked();
    // What this pop-up waits for holds now.
    bool Holds() const;
    // What showing means for a pop-up that does more than show itself (the call dialog rings its call);
    // unset, the pop-up is shown and raised.
    void SetShowAction(std::function<void()> show);
    // Shows the pop-up now, or as soon as nothing it waits for holds any more.
    void Show();

    // For a pop-up that cannot wait (a call rings now): it comes above the window in front, a modal
    // dialog above all, as a window of its own over it. It takes the keyboard only when the operator clicks
    // into it (PopupFocus).
    static void RaiseAbove(QWidget* popup);
    // Puts the pop-up back under its own parent window once it is hidden again.
    static void RestoreOwner(QWidget* popup);

private:
    void Retry();

    QPointer<QWidget> m_popup;
    int m_waitFor;
    std::function<void()> m_show;
    bool m_waiting = false;
    // Only a modal dialog is looked for: the settings object tells the lock's end.
    QTimer m_timer;
};
