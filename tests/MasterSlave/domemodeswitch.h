#pragma once

#include <QtTest>

#include <QAbstractButton>

#include "RealPlayCtrl/liveplayfixture.h"

// The operator zooms into the middle of the dome's playing picture, then presses "3D Site" and "Rocker": the
// modes change, the part of the picture the operator aims at stays.
inline void CheckModeSwitchKeepsTheZoom(QRealPlayCtrl* dome, QAbstractButton* threeD, QAbstractButton* rocker)
{
    QRealPlayFunction* engine = dome->GetRealPlayFunction();
    QWidget* surface = LivePlayFixture::Surface(dome, 0);
    QVERIFY(engine != nullptr && surface != nullptr);
    QRect whole;
    QSize picture;
    QVERIFY(engine->GetEZoomRect(0, whole, picture, 1));
    QCOMPARE(engine->EZoomByRect(0, surface->width() / 4, surface->height() / 4, surface->width() * 3 / 4,
                                 surface->height() * 3 / 4, 1, true),
             0);
    QRect zoomed;
    QVERIFY(engine->GetEZoomRect(0, zoomed, picture, 1));
    QVERIFY(zoomed != whole);

    QTest::mouseClick(threeD, Qt::LeftButton);
    WndPlayInfo_t record;
    QCOMPARE(dome->GetWndPlayInfo(0, &record), 0);
    QCOMPARE(record.b3DPosition, 1);
    QTest::mouseClick(rocker, Qt::LeftButton);
    QCOMPARE(dome->GetWndPlayInfo(0, &record), 0);
    QCOMPARE(record.bMousePtz, 1);
    QCOMPARE(record.b3DPosition, 0);
    QRect after;
    QVERIFY(engine->GetEZoomRect(0, after, picture, 1));
    QCOMPARE(after, zoomed);
}
