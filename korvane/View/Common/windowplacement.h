#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QEvent;
class QWindow;

// Keeps Qt's idea of where each shown top-level window of the client lies equal to where the X server shows
// it. A window manager may place a frameless window itself (a dialog it centres) without Qt taking the new
// place: Qt then keeps the place it asked for (often 0,0), and whatever is placed from the window (a question
// centred over it, a drop-down list under one of its fields, both from mapToGlobal) opens far from it. Once
// a window is exposed and its place has settled, the place is read from the server and, where Qt's differs,
// told to Qt: the window stays where it is. Off an X server it does nothing.
class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    // Watches the application from now on; a child of the parent.
    explicit WindowPlacement(QObject* parent);

    // Tells Qt where the server shows the window, where it differs; whether it had to.
    static bool Correct(QWindow* window);

private:
    bool OnEvent(QObject* watched, QEvent* event);
    // Corrects the window once Qt's place and the server's have stayed as read for a moment.
    void CheckSettled(QWindow* window, QPoint qtPlace, QPoint serverPlace, int checksLeft);

    // The windows read since they were last exposed: a window uncovered again keeps the place it had.
    QList<QPointer<QWindow>> m_read;
};
