#pragma once

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include "Vudeve/qivsmessagebox.h"
#include "messagecatcher.h"

// Answers the modal windows a test's clicks bring up, as the operator would: messages are read and closed
// (MessageCatcher); any other dialog goes once to the handler (none: it is rejected), and is rejected when
// the handler left it open.
class ModalWatch : public QObject
{
public:
    using Handler = std::function<void(QDialog*)>;

    explicit ModalWatch(Handler handler = Handler()) : m_handler(std::move(handler))
    {
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(10);
    }

    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    QStringList Messages() const { return m_messages.Texts(); }
    void ClearMessages() { m_messages.Clear(); }

private:
    void Poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || m_busy || qobject_cast<QMessageBox*>(dialog) || qobject_cast<QIvsMessageBox*>(dialog))
            return;
        if (m_handled.contains(dialog) || !m_handler) {
            dialog->reject();
            return;
        }
        m_handled.insert(dialog);
        m_busy = true;
        // Outside the timer's own call, so that the timer goes on while the handler's clicks run nested
        // loops (a timer never fires inside its own slot).
        QPointer<QDialog> guarded(dialog);
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded)
                m_handler(guarded);
            m_busy = false;
            if (guarded && guarded->isVisible())
                guarded->reject();
            m_handled.remove(guarded.data());
        });
    }

    Handler m_handler;
    QTimer m_timer;
    MessageCatcher m_messages;
    QSet<QDialog*> m_handled;
    bool m_busy = false;
};
