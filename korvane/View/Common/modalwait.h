#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// A pop-up that arrives while a modal dialog is open waits for it: shown over the dialog its buttons would
// be blocked by the dialog's modality, and it would hide the question the operator has to answer first.
class ModalWait : public QObject
{
    Q_OBJECT
public:
    explicit ModalWait(QWidget* popup);

    // A modal dialog is open that is not the pop-up's own (nor one of its children).
    static bool Blocked(const QWidget* popup);
    // Shows and raises the pop-up now, or as soon as no modal dialog blocks it any more.
    void Show();

private:
    void OnTick();

    QPointer<QWidget> m_popup;
    QTimer m_timer;
};
