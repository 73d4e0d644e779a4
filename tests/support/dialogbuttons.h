#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QLatin1String>
#include <QtTest>

// Clicks the dialog's button of that object name once it can be clicked; false when it did not come up
// within 10 s.
inline bool ClickWhenShown(QDialog* dialog, const char* name)
{
    auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name));
    if (button == nullptr || !QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); },
                                              KorvaneTest::WaitMs(10000)))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
