#pragma once

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

// Clicks a check box on its indicator, as an operator does: the middle of a wide box may lie beyond its text,
// where a click does not reach the box.
inline void ClickCheckBox(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.isValid() ? indicator.center() : QPoint(4, box->height() / 2));
}
