#pragma once

#include <QAction>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

// A line edit's clear button fades in and out through an animation that has no parent. Destroyed while
// the fade runs, the animation is stopped and freed only at its next tick, which never comes when the test
// ends at once, and the leak checker then reports it. Waits until every clear button below root shows
// what its line edit's text calls for (shown with text, hidden without), so that each fade has ended, then
// frees what the ended fades left for deletion. False when a fade still runs at the deadline.
inline bool WaitForClearButtonsAtRest(QWidget* root, int timeoutMs = 5000)
{
    const auto atRest = [root] {
        QList<QLineEdit*> edits = root->findChildren<QLineEdit*>();
        if (auto* self = qobject_cast<QLineEdit*>(root))
            edits << self;
        for (QLineEdit* edit : edits) {
            const qreal shown = edit->text().isEmpty() ? 0.0 : 1.0;
            for (QToolButton* button : edit->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                const QAction* action = button->defaultAction();
                if (!action || action->objectName() != QLatin1String("_q_qlineeditclearaction"))
                    continue;
                if (!qFuzzyCompare(button->property("opacity").toReal() + 1.0, shown + 1.0))
                    return false;
            }
        }
        return true;
    };
    const bool rested = QTest::qWaitFor(atRest, timeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rested;
}
