// The video-wall page's apply-to-all buttons over its source table: the stay time and the stream type typed
// into their popups reach every row; stay times and stream codes a wall does not take are ignored.

#include <memory>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "VideoWall/qchnlview1.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/tableheaderbtn.h"
#include "VideoWall/timeandstreambtn.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "support/testdeadline.h"
#include "support/videowallsite.h"

class TestVideoWallHeaderBtns : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void headerButtonsSetEveryRow();
    void stayTimeKeepsToTheWallsRange();

private:
    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<VideoWallWidget> m_page;
    // The page shown with the first wall's scene loaded: loading it selects the first screen and clears the
    // source table, so rows given to the table before then would vanish.
    bool OpenPage();
};

void TestVideoWallHeaderBtns::init()
{
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    m_site->Env().UseAsProgramFolder();
}

void TestVideoWallHeaderBtns::cleanup()
{
    m_page.reset();
    m_site.reset();
}

bool TestVideoWallHeaderBtns::OpenPage()
{
    m_page.reset(new VideoWallWidget(nullptr));
    m_page->resize(1280, 800);
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        return false;
    m_page->Form()->m_pCameraSourceView->show();
    return QTest::qWaitFor([&] { return m_page->Form()->pTVWallOperateWnd->GetSelectedScreenIndex() == 0; }, KorvaneTest::WaitMs(5000));
}

void TestVideoWallHeaderBtns::headerButtonsSetEveryRow()
{
    QVERIFY(OpenPage());
    QChnlView1* view = m_page->Form()->m_pCameraSourceView;
    QTableChniModel& model = *m_page->GetSourceModel();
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
    QMetaObject::invokeMethod(m_page.get(), "OnUpdateAllStreamType", Qt::DirectConnection, Q_ARG(int, 3));
    QCOMPARE(model.GetSource(0).iStreamType, 1);
    QMetaObject::invokeMethod(m_page.get(), "OnUpdateAllStreamType", Qt::DirectConnection, Q_ARG(int, 0));
    QCOMPARE(model.GetSource(1).iStreamType, 0);
}

void TestVideoWallHeaderBtns::stayTimeKeepsToTheWallsRange()
{
    QVERIFY(OpenPage());
    QChnlView1* view = m_page->Form()->m_pCameraSourceView;
    QTableChniModel& model = *m_page->GetSourceModel();
    model.SetSources({VideoWallSite::CameraSource(0, 25), VideoWallSite::CameraSource(1, 25)}, 1);
    auto* stayTime = view->findChild<TableHeaderBtn*>(QStringLiteral("btnAllSpanTime"));
    QVERIFY(stayTime != nullptr);

    // The field lets a lone 0 or 1 stand while it is typed; OK with it leaves every row as it was.
    const struct
    {
        const char* typed;
        int stored;
    } cases[] = {{"0", 25}, {"1", 25}, {"2", 2}, {"3600", 3600}, {"1", 3600}};
    for (const auto& c : cases) {
        stayTime->click();
        TimeAndStreamBtn* popup = nullptr;
        QTRY_VERIFY((popup = stayTime->findChild<TimeAndStreamBtn*>()) != nullptr && popup->isVisible());
        QCOMPARE(popup->TimeField()->toolTip(), QStringLiteral("2 - 3600S"));
        popup->TimeField()->clear();
        QTest::keyClicks(popup->TimeField(), QString::fromLatin1(c.typed));
        QCOMPARE(popup->TimeField()->text(), QString::fromLatin1(c.typed));
        QPointer<TimeAndStreamBtn> closing(popup);
        QTest::mouseClick(popup->OkButton(), Qt::LeftButton);
        QTRY_VERIFY(closing.isNull());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.GetSource(0).iStayTime, c.stored);
        QCOMPARE(model.GetSource(1).iStayTime, c.stored);
    }
}

QTEST_MAIN(TestVideoWallHeaderBtns)
#include "tst_videowallheaderbtns.moc"
