#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;
class QWindow;

// What every pop-up of the client does, a call that rings or an alarm that arrives. It comes up (raised,
// never activated) when it shows and when an event it shows arrives, and at no other time: above what is
// open then, over the modal dialog the operator works in, as a window of that dialog's, so that its buttons
// take the operator's clicks while the dialog stays open; never over a question that waits for an answer (a
// message box, its own or another window's), which stays above it and answerable, nor over an open menu. The
// window system keeps that order: the pop-up is transient for the window in front (the window manager is
// told each time that changes), and the questions are raised after it, also once it is mapped (a window
// manager stacks a new window by its own rules as it maps it). Between its events it stays where it lies:
// a dialog the operator opens later lies above it, as does another program's window or another pop-up that
// came later, until its next event or a click into it; a dialog it lay over that closes leaves it over the
// window beneath. It takes no key until the operator
// has clicked into it: a key that reaches it before (a window system that hands a new window the keyboard)
// goes to the window the operator was typing in, which gets the keyboard back; and its buttons never take
// the keyboard on their own, so that no key typed elsewhere presses one; clicked into, a button takes Space,
// never Return. Behind the screen lock it waits: none may offer its commands to whoever stands at the locked
// client; it comes as soon as the operator unlocks.
class PopupPolicy : public QObject
{
    Q_OBJECT
public:
    // Serves the pop-up for the rest of its life, as its child.
    explicit PopupPolicy(QWidget* popup);

    static bool ScreenLocked();
    // What showing means for a pop-up that does more than show itself (the call dialog rings the call that
    // waited for the unlock); unset, the pop-up is presented.
    void SetShowAction(std::function<void()> show);
    // Shows the pop-up now, or as soon as the screen is unlocked.
    void Show();
    // Shows the pop-up now, or brings it forward with what it has new, placed over the dialog in front.
    void Present();
    // The operator opened the pop-up (a call the operator makes): its next showing takes the keys at once.
    void TakeKeyboard();
    // Whether a key that reaches the pop-up now is the operator's for it.
    bool HasOperatorKeys() const { return m_aimed; }

    // Any window that must come above what is open (a busy dialog over the dialog that started the work):
    // over the latest modal window that is not its own, else over the active window.
    static void PutAbove(QWidget* window);
    // Puts the window back under its own parent window once it is hidden.
    static void PutBack(QWidget* window);

private:
    bool OnEvent(QObject* watched, QEvent* event);
    void Retry();
    enum class Placing { Raise, Keep };
    // Places the pop-up for what it shows now, raised, and once more when it is mapped.
    void BringUp();
    // Over the latest modal dialog open at its last event, beneath the questions that came after it and its
    // own, and raised; kept where it lies, nothing is raised.
    void Place(Placing placing);
    // Raises the pop-up again once the window system has what was asked before (a window mapped).
    void PlaceSoon();
    void OnModalChanged(QWidget* window);
    void OnPopupShown();
    // Keeps the keys from the pop-up until the operator clicks into it; showing, a window system may hand
    // the new window the keyboard, which goes back.
    void Disarm(bool showing);
    // The dialog in front that is not the pop-up's own, else the pop-up's parent window.
    QWidget* FrontWindow() const;
    void ForwardKey(QKeyEvent* event);
    void KeepButtonsOffKeyboard();
    // The object is the pop-up's window or a window inside it.
    bool InPopupWindow(const QObject* object) const;

    QWidget* m_popup;
    std::function<void()> m_show;
    bool m_waiting = false;
    bool m_aimed = false;
    bool m_takeKeyboard = false;
    bool m_placeQueued = false;
    // The window the operator types in; the keyboard goes back to it.
    QPointer<QWidget> m_operatorWindow;
    QElapsedTimer m_disarmed;
    // Since the pop-up last came up; whether the policy handed the keyboard back since.
    QElapsedTimer m_broughtUp;
    bool m_handedBack = false;
    // The modal windows open at the pop-up's last showing or event.
    QList<QPointer<QWidget>> m_dialogsAtEvent;
};
