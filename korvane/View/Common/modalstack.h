#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The client's open modal windows, in the order they came. Qt tells only the one in front, and only while
// its own list holds it: a pop-up that has to lie over the dialog the operator works in, and beneath a
// question that waits for an answer, needs the whole stack. Every window is watched as it shows and hides,
// whatever road it took (LXModalHook, a plain exec, a file dialog); where it lies is the window order's.
class ModalStack : public QObject
{
    Q_OBJECT
public:
    // The one stack, watching the application from its first use on; a child of the application.
    static ModalStack* Instance();

    // The visible modal windows, the latest last.
    QList<QWidget*> Windows() const;
    // A window that waits for the operator's answer: a pop-up never covers it.
    static bool IsQuestion(const QWidget* window);

signals:
    // A modal window has just shown (its window exists, Qt does not block by it yet) or hidden.
    void SignalShown(QWidget* window);
    void SignalHidden(QWidget* window);

private:
    explicit ModalStack(QObject* parent);
    void OnEvent(QObject* watched, QEvent* event);

    QList<QPointer<QWidget>> m_windows;
};
