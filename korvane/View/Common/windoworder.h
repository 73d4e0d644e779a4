#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "View/Common/x11stacking.h"

class QEvent;
class QWidget;
class QWindow;
class WindowOrderLog;

// The one owner of the stacking order of the client's top-level windows. No other code of the client raises,
// lowers or activates a window or sets a transient parent: what has to move asks here.
//
// At each change (a window shown or hidden, a pop-up's event, the operator's click into a pop-up, a window
// the window system activated) it computes one order for every shown window and applies it whole, bottom to
// top:
//   1. the main window (and any other plain window without a parent);
//   2. dialogs, progress windows and pop-ups, by time: a dialog by the time it showed, a pop-up by the time
//      of its last event or of the operator's click into it; a call that rings counts as the newest event for
//      as long as it rings. A dialog opened after the last event thus lies above the pop-ups until the next
//      event, and the dialogs open at an event lie beneath its pop-up;
//   3. questions and notices (message boxes, and a confirmation that is a dialog of its own) and what they
//      opened, in the order they showed: above every pop-up and above the window they belong to;
//   4. an open menu or combo list, in front of everything.
// Each pop-up and each progress window is made transient for the highest plain window or dialog beneath it,
// never for a question, a notice or a window the order puts above it: a window manager then keeps the pop-up
// above that window when it is clicked, and the modal dialog it lies over does not block it. A question
// that lies over a pop-up above the window it belongs to is told to the window manager as that pop-up's
// transient (Qt's transient parent, by which it blocks, stays): raised, it comes up with the pop-up alone,
// not with its dialog's whole family.
//
// Applying moves only what is out of place: it reads the stacking of the client's windows from the X server
// and raises, in order, the windows from the lowest misplaced one up. While another program has the keyboard
// its window stays in front of every window that was open when it took it, also where the window manager
// restacks the client's windows of its own as it activates that program (the order is applied again when the
// server's stacking or active window changes): those are put back in order beneath it, and only what came
// since (an event's pop-up, a window shown, and what the order puts above them) comes in front.
// Who has the keyboard is read once per change, before the change is dated: an event's pop-up is always newer
// than the other program's taking of the keyboard that the event found.
// A window the window system hides of its own (minimised, on another desktop) keeps its place: shown again,
// it lies where it lay, and a call minimised while it rings still rings.
// Nothing it does activates a window, moves the keyboard focus, or closes an open menu or list: a pop-up
// shown through it keeps the operator's menu open. Where the platform stacks nothing
// (offscreen, minimal) it raises nothing.
class WindowOrder : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Base, Dialog, Popup, Question, Menu };

    // The one owner, watching the application from its first use on; a child of the application.
    static WindowOrder* Instance();

    // The program's registrations.
    // A main window of the client (the first one and each module window detached from it): the bottom of
    // the order. Every shown plain window without a parent (type Qt::Window) lies there too.
    void AddMainWindow(QWidget* window);
    // A pop-up (alarm, access, analysis, intercom alarm, the call window): lies by the time of its last event.
    void AddPopup(QWidget* popup);
    // A progress window: lies as a dialog shown when it showed, transient for the window beneath it.
    void AddProgress(QWidget* window);
    // A question that is a dialog of its own (a modal confirmation): lies as a message box does, above every
    // pop-up, and is never the window a pop-up is made transient for.
    void AddQuestion(QWidget* window);
    // An event the pop-up shows (its showing counts as one): it comes above every dialog and pop-up open now.
    // Nothing is done for a hidden pop-up: its showing is its event.
    void PopupEvent(QWidget* popup);
    // A call that rings lies above every other pop-up until it stops ringing.
    void SetRinging(QWidget* popup, bool ringing);
    // The operator brought a window already open forward (played another record in an open player, asked
    // again for an open tool window): it lies as a window shown now. A hidden one is left to its showing.
    void BringForward(QWidget* window);
    // The operator asked again for a window the window system has minimised (another record played in a
    // minimised player): it comes back and lies as a window shown now.
    void Restore(QWidget* window);

    // Shows a window that comes without the operator asking (an event's pop-up): an open menu or list stays
    // open, which Qt would close.
    void Show(QWidget* window);
    // Hands the keyboard to a window of the client for the operator (the click into a pop-up, the keyboard
    // given back to the window the operator typed in). The order itself never calls it.
    static void GiveKeyboard(QWidget* window);

    // What the order reads.
    Kind KindOf(const QWidget* window) const;
    // The shown windows of the client in the computed order, bottom first.
    QList<QWidget*> Order() const;
    // Whether the platform stacks windows (an X server); offscreen and minimal do not.
    static bool PlatformStacks();
    // Whether the window is the other's own (a question or dialog of it, by parent or by transient parent).
    static bool OwnedBy(const QWidget* window, const QWidget* owner);
    // The client's top-level widget of that window; null when none.
    static QWidget* WidgetOf(const QWindow* window);

signals:
    // The order was applied (for tests and tools that read it).
    void SignalApplied();

private:
    explicit WindowOrder(QObject* parent);
    ~WindowOrder() override;
    bool OnEvent(QObject* watched, QEvent* event);
    // Applies the order now, and a few times more while the window system handles what was asked (a window
    // manager stacks a window as it maps it, a while later). What changed, for the log.
    void Changed(const char* what, const QWidget* window = nullptr);
    bool Apply();
    void ApplyTransients(const QList<QWidget*>& order);
    // Whether it asked the server or the window manager to move anything.
    bool Restack(const QList<QWidget*>& order);
    // Whether another program has the keyboard (its top-level window, 0 for none), and since when.
    void NoteKeyboard(unsigned long otherTop);
    // Reads the server for the change that is about to be dated: its first applying uses that reading.
    void NoteKeyboard();
    // A window that came, or had an event, since another program took the keyboard: it comes in front.
    bool NewerThanOther(const QWidget* window) const;
    // The window manager restacked the screen, or gave the keyboard to another window, of its own.
    void ServerChanged();
    // What the window manager is told a question lies over, from the windows beneath it in the order.
    void TellQuestionOver(QWidget* question, const QList<QWidget*>& beneath);
    // The window's transient parent, told to the window manager at once when the window is shown.
    static void SetTransientFor(QWidget* window, QWidget* over);
    bool IsPopup(const QWidget* window) const;
    bool IsProgress(const QWidget* window) const;
    // A message box or a registered confirmation, or a window one of them opened.
    bool OfQuestion(const QWidget* window) const;
    bool IsMain(const QWidget* window) const;
    // The time the window lies by among the dialogs and pop-ups.
    quint64 SortKey(const QWidget* window, int* tie) const;

    quint64 m_clock = 0;
    quint64 m_lastEvent = 0;
    QHash<const QWidget*, quint64> m_stamps;
    QList<QPointer<QWidget>> m_popups;
    QList<QPointer<QWidget>> m_progress;
    QList<QPointer<QWidget>> m_mains;
    QList<QPointer<QWidget>> m_questions;
    QPointer<QWidget> m_ringing;
    // A window is shown through Show: the menu Qt would close for it stays open.
    bool m_keepMenus = false;
    // The questions the window manager was told lie over a pop-up rather than over their own window.
    QList<QPointer<QWidget>> m_retold;
    // The shown windows the server did not stack yet at the last applying.
    QList<QPointer<QWidget>> m_unmapped;
    int m_checksLeft = 0;
    // Since when another program has the keyboard (the order's clock), 0 while none has.
    quint64 m_otherSince = 0;
    // The other program's top-level window that has had the keyboard since then. Without a window manager
    // nothing tells the client that one program's window went and another's took the keyboard: that the
    // window changed is what starts the time anew.
    unsigned long m_other = 0;
    // The applyings the window manager's own restacking asked for since the client's last change: bounded,
    // should a window manager keep undoing what is asked.
    int m_serverApplies = 0;
    bool m_serverQueued = false;
    bool m_checkQueued = false;
    // The server read as the change came, held for its first applying.
    X11Stacking::Reading m_held;
    bool m_holding = false;
    // What the applying moved, for the log.
    QStringList m_raised;
    QStringList m_beneath;
    std::unique_ptr<WindowOrderLog> m_log;
};
