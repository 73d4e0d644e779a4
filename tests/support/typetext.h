#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

// Types the text key by key, also characters the key table of the test library does not know (beyond
// ASCII), as a keyboard with them sends them.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
