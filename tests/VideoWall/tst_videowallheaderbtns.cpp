// The video-wall page's apply-to-all buttons over its source table: the stay time and the stream type typed
// into their popups reach every row; stream codes a wall does not take are ignored.

#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "VideoWall/qchnlview1.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/tableheaderbtn.h"
#include "VideoWall/timeandstreambtn.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "support/videowallsite.h"

class TestVideoWallHeaderBtns : public QObject
{
    Q_OBJECT
private slots:
    void headerButtonsSetEveryRow();
};

void TestVideoWallHeaderBtns::headerButtonsSetEveryRow()
{
    VideoWallSite site;
    QVERIFY(site.Ready());
    site.Env().UseAsProgramFolder();
    VideoWallWidget page(nullptr);
    page.resize(1280, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QChnlView1* view = page.Form()->m_pCameraSourceView;
    view->show();
    QTableChniModel& model = *page.GetSourceModel();
    model.SetSources({VideoWallSite::CameraSource(0), VideoWallSite::CameraSource(1)}, 1);

    auto* stayTime = view->findChild<TableHeaderBtn*>(QStringLiteral("btnAllSpanTime"));
    auto* streamType = view->findChild<TableHeaderBtn*>(QStringLiteral("btnAllStreamType"));
    QVERIFY(stayTime != nullptr && streamType != nullptr);

    stayTime->click();
    auto* times = stayTime->findChild<TimeAndStreamBtn*>();
    QVERIFY(times != nullptr);
    QTRY_VERIFY(times->isVisible());
    times->TimeField()->clear();
    QTest::keyClicks(times->TimeField(), QStringLiteral("45"));
    QTest::mouseClick(times->OkButton(), Qt::LeftButton);
    QCOMPARE(model.GetSource(0).iStayTime, 45);
    QCOMPARE(model.GetSource(1).iStayTime, 45);

    streamType->click();
    auto* streams = streamType->findChild<TimeAndStreamBtn*>();
    QVERIFY(streams != nullptr);
    streams->StreamBox()->setCurrentIndex(1);
    QTest::mouseClick(streams->OkButton(), Qt::LeftButton);
    QCOMPARE(model.GetSource(0).iStreamType, 1);
    QCOMPARE(model.GetSource(1).iStreamType, 1);

    // A code the wall does not take changes nothing.
    QMetaObject::invokeMethod(&page, "OnUpdateAllStreamType", Qt::DirectConnection, Q_ARG(int, 3));
    QCOMPARE(model.GetSource(0).iStreamType, 1);
    QMetaObject::invokeMethod(&page, "OnUpdateAllStreamType", Qt::DirectConnection, Q_ARG(int, 0));
    QCOMPARE(model.GetSource(1).iStreamType, 0);
}

QTEST_MAIN(TestVideoWallHeaderBtns)
#include "tst_videowallheaderbtns.moc"
