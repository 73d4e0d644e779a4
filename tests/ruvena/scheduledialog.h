#pragma once
// The rule's schedule dialog answered as the operator answers it, for a ModalWatch to hand it to.
#include <QDialog>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>
#include <QtTest>

#include "Dialogs/qtimesectionwidget.h"
#include "ruvena/modalwatch.h"

namespace scheduledialog {

// The first section of the day the dialog opens on set from begin to end, then OK.
inline ModalWatch::Handler FirstSection(const QTime& begin, const QTime& end)
{
    return [begin, end](QDialog* dialog) {
        for (QTimeSectionWidget* section : dialog->findChildren<QTimeSectionWidget*>()) {
            if (section->GetIndex() != 0)
                continue;
            section->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->setTime(begin);
            section->findChild<QTimeEdit*>(QStringLiteral("m_tedtEndTime"))->setTime(end);
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
    };
}

} // namespace scheduledialog
