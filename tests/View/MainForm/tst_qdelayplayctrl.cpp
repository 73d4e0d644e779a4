// The deferred live preview plays only while visible: a hidden area holds no stream and opens what it was
// asked for at its next show.

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/liveplayfixture.h"
#include "View/MainForm/qdelayplayctrl.h"

// Each test gets its own fixture and an area that starts hidden, so what happens at the first show
// belongs to that test alone.
class TestQDelayPlayCtrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hiddenAreaOpensTheLastRequestAtShow();
    void hideClosesAndShowReopens();

private:
    std::unique_ptr<LivePlayFixture> m_live;
    // Declared after m_live, so plain member destruction would also remove the area first, the
    // order cleanup follows.
    std::unique_ptr<QDelayPlayCtrl> m_area;
};

void TestQDelayPlayCtrl::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->LogIn(true);
    m_area.reset(new QDelayPlayCtrl);
    m_live->Attach(m_area.get());
    m_area->resize(320, 180);
}

void TestQDelayPlayCtrl::cleanup()
{
    m_area.reset();
    m_live.reset();
}

void TestQDelayPlayCtrl::hiddenAreaOpensTheLastRequestAtShow()
{
    m_area->OpenVideoDeferred(1, LivePlayFixture::Channel(4).constData());
    m_area->OpenVideoDeferred(1, LivePlayFixture::Channel(6).constData());
    // The second request has replaced the first: channel 6 waits, channel 4 is forgotten, and
    // window 0 has no record until the show.
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QVERIFY(LivePlayFixture::Record(m_area.get(), 0).strCameraId.empty());
    QVERIFY(m_area->IsPending());

    m_area->show();
    QVERIFY(!m_area->IsPending());
    const WndPlayInfo_t record = LivePlayFixture::Record(m_area.get(), 0);
    QCOMPARE(QByteArray::fromStdString(record.strCameraId), LivePlayFixture::Channel(6));
    // Opening at show gives stream type 1, while a request made to a visible area gives 2, as
    // hideClosesAndShowReopens checks.
    QCOMPARE(record.nStreamType, 1);
    QCOMPARE(record.nProvider, 1);
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_area.get(), 0), 6);
}

void TestQDelayPlayCtrl::hideClosesAndShowReopens()
{
    m_area->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    // An empty window leaves nothing to remember.
    m_area->hide();
    QVERIFY(!m_area->IsPending());
    m_area->show();
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    // Visible: opened at once, on the assist stream.
    m_area->OpenVideoDeferred(1, LivePlayFixture::Channel(2).constData());
    QCOMPARE(LivePlayFixture::Record(m_area.get(), 0).nStreamType, 2);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_area.get(), 0), 2);

    m_area->hide();
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    // The hide has turned the playing channel and its provider into the pending request, so the
    // next show needs no new call.
    QVERIFY(m_area->IsPending());
    QCOMPARE(m_area->PendingChannelId(), LivePlayFixture::Channel(2));
    QCOMPARE(m_area->PendingProvider(), 1);

    m_area->show();
    const WndPlayInfo_t record = LivePlayFixture::Record(m_area.get(), 0);
    QCOMPARE(QByteArray::fromStdString(record.strCameraId), LivePlayFixture::Channel(2));
    QCOMPARE(record.nProvider, 1);
    QCOMPARE(record.nStreamType, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_area.get(), 0), 2);

    // A parent that hides takes the stream away as well.
    QWidget tab;
    // setParent hides the widget it moves, so the area needs its own show below. After that only
    // the tab is hidden and shown, and the session count goes 1, 0, 1.
    m_area->setParent(&tab);
    tab.show();
    m_area->show();
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    tab.hide();
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    tab.show();
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    // The local tab deletes its children when it goes out of scope. The area must leave it first,
    // or m_area would delete the same object again.
    m_area->setParent(nullptr);
}

QTEST_MAIN(TestQDelayPlayCtrl)
#include "tst_qdelayplayctrl.moc"
