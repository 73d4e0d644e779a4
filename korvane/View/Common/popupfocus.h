#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// A pop-up that comes by itself (a call rings, an alarm arrives) comes on top without the keyboard: the
// window the operator is typing in keeps it, so that no letter meant for that window lands in the pop-up,
// where it could press a button or reach the main window's keys. The pop-up takes the keyboard once the
// operator clicks into it. Where the window system hands the keyboard to a newly shown window all the same,
// it is handed back to the window that had it.
class PopupFocus : public QObject
{
    Q_OBJECT
public:
    // Watches the pop-up for the rest of its life; the watcher is the pop-up's child.
    static void Keep(QWidget* popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PopupFocus(QWidget* popup);
    // The pop-up's window sees every press the window system delivers into it, whichever child it is for.
    void WatchWindow();

    QWidget* m_popup;
    QPointer<QWindow> m_window;
    // The window that had the keyboard when the pop-up came; null when none of the client's had it, and
    // once the activation that came with the showing is over.
    QPointer<QWidget> m_before;
    QElapsedTimer m_shown;
    bool m_clicked = false;
};
