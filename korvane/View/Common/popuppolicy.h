#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;
class QWindow;

// What every pop-up of the client does, a call that rings or an alarm that arrives, besides lying where the
// window order puts it (told here of the pop-up and of each event it shows). It takes no key until the operator has clicked
// into it: a key that reaches it before (a window system that hands a new window the keyboard) goes to the
// window the operator was typing in, which gets the keyboard back; and its buttons never take the keyboard on
// their own, so that no key typed elsewhere presses one; clicked into, a button takes Space, never Return.
// Behind the screen lock it waits: none may offer its commands to whoever stands at the locked client; it
// comes as soon as the operator unlocks.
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
    // Shows the pop-up now, or tells the window order of its event, with what it has new.
    void Present();
    // The operator opened the pop-up (a call the operator makes): its next showing takes the keys at once.
    void TakeKeyboard();
    // Whether a key that reaches the pop-up now is the operator's for it.
    bool HasOperatorKeys() const { return m_aimed; }

private:
    bool OnEvent(QObject* watched, QEvent* event);
    void Retry();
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
    // The window the operator types in; the keyboard goes back to it.
    QPointer<QWidget> m_operatorWindow;
    QElapsedTimer m_disarmed;
};
