#pragma once

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "Vudeve/qivsmessagebox.h"

// Answers the library's modal messages while a test runs: every shown message box (the library's own or
// Qt's) has its text recorded and is closed with OK.
class MessageCatcher : public QObject
{
public:
    MessageCatcher()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { Answer(); });
        m_timer.start(10);
    }

    QStringList Texts() const { return m_texts; }
    void Clear() { m_texts.clear(); }

private:
    void Answer()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (auto* box = qobject_cast<QIvsMessageBox*>(top)) {
                const auto* label = box->findChild<QLabel*>(QStringLiteral("m_labMessage"));
                m_texts << (label != nullptr ? label->text() : QString());
                box->accept();
            } else if (auto* standard = qobject_cast<QMessageBox*>(top)) {
                m_texts << standard->text();
                standard->accept();
            }
        }
    }

    QTimer m_timer;
    QStringList m_texts;
};
