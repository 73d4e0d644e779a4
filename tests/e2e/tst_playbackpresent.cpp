// The playback page shows, plays and exports nothing after the present, even from a recorder whose clock
// runs ahead.
#include <QtTest>

#include <QAbstractButton>
#include <QSignalSpy>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxdatetimecalendar.h"
#include "meridcomponent/devicetreectrl.h"
#include "sim/simframe.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/namedchild.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";

bool ShownTag(DeviceRecordMainWgt* page, int wnd, Sim::FrameTag* tag)
{
    auto* surface = reinterpret_cast<QWidget*>(quintptr(page->GetVideoPlayDlg()->GetWndHandle(wnd)));
    return surface != nullptr && Sim::DecodeFrameTag(surface->grab().toImage(), tag);
}

int SecondOfDay(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}

QPoint BarPoint(TimeProgressScene* scene, qint64 t)
{
    const qint64 axis = t + (QDateTime::fromSecsSinceEpoch(t).isDaylightTime() ? 3600 : 0);
    return QPoint(int(scene->XOf(uint(axis))), 34);
}

// Whether the schedule recorded the channel without a break over [from, to).
bool RecordedThrough(int channel, qint64 from, qint64 to)
{
    qint64 covered = from;
    for (const Sim::RecordSpan& span : Sim::RecordsBetween(channel, from, to)) {
        if (span.startSecs > covered)
            return false;
        covered = std::max<qint64>(covered, span.endSecs);
    }
    return covered >= to;
}
} // namespace

// End to end, at a present the test sets (12:04:30 a week ago) with the recorder's clock at 13:30 that day:
// the operator searches the day for a channel that recorded on past the present; its record bar ends at
// the present, and a click on the bar just before it plays up to the present and stops there.
class TestPlaybackPresent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void nothingAfterThePresentIsShownOrPlayed();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestPlaybackPresent::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPlaybackPresent::cleanupTestCase()
{
    m_client.reset();
}

void TestPlaybackPresent::nothingAfterThePresentIsShownOrPlayed()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    const QDate day = QDate::currentDate().addDays(-7);
    const qint64 present = QDateTime(day, QTime(12, 4, 30)).toSecsSinceEpoch();
    const qint64 recorderClock = QDateTime(day, QTime(13, 30)).toSecsSinceEpoch();
    // A channel the schedule records through the last minute before the present and on after it.
    int channel = 0;
    while (channel < 4 && !(RecordedThrough(channel, present - 60, present + 60) &&
                            RecordedThrough(channel, present + 1500, present + 1560)))
        ++channel;
    QVERIFY(channel < 4);

    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    QVERIFY(Sim::Site::Instance()->SetClock(kRecorderSerial, recorderClock * 1000));
    const std::vector<qint64> channelNodes = E2EClient::VideoChannelKeys(recorder, 4);
    QCOMPARE(int(channelNodes.size()), 4);

    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::OpenModule(PLAYBACK_MODULE));
    QVERIFY(tab != nullptr);
    PlayBackCtrlDlg* host = tab->GetPlayBackCtrl();
    host->SetClock([present] { return present; });
    QTRY_VERIFY(host->isVisible());
    QueryRecordCtrl* panel = host->GetQueryRecordCtrl();
    QueryDeviceTreeAndView* tree = panel->m_pQueryDeviceRecord->GetDeviceTree();
    QueryCondition* form = panel->m_pQueryDeviceRecord->GetQueryCondition();
    const qint64 node = channelNodes.at(size_t(channel));
    QTRY_VERIFY_WITH_TIMEOUT(TreeCheckBox::Shown(tree->GetTreeCtrl(), 3, node).isValid(), 10000);
    QVERIFY(TreeCheckBox::Click(tree->GetTreeCtrl(), 3, node));
    form->GetQueryTimeCtrl()->StartCalendar()->setSelectedDate(day);
    form->GetQueryTimeCtrl()->EndCalendar()->setSelectedDate(day);

    QSignalSpy answered(host, &PlayBackCtrlDlg::SignalQueryRecordNotify);
    QTest::mouseClick(Child<QAbstractButton>(form, "btnSearch"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
    DeviceRecordMainWgt* page = host->GetDeviceRecordWgt();
    QTRY_VERIFY_WITH_TIMEOUT(!page->WndInfo(0)->mapRecordFile.empty(), 10000);

    // The bar: recorded up to the present, nothing after it.
    QVERIFY(page->HasRecordAt(0, uint32_t(present - 30)));
    QVERIFY(!page->HasRecordAt(0, uint32_t(present + 30)));
    QVERIFY(!page->HasRecordAt(0, uint32_t(present + 1530)));

    // Played from twenty seconds before the present: the pictures stop at it.
    TimeProgressBar* timeBar = page->GetTimeProgressBar();
    QSignalSpy over(page, &DeviceRecordMainWgt::SignalDeviceFilePlayOver);
    QCOMPARE(page->GetVideoPlayDlg()->SetSelectedWnd(0), 0);
    QTest::mouseClick(timeBar->Scene(), Qt::LeftButton, Qt::NoModifier, BarPoint(timeBar->Scene(), present - 20));
    int latest = -1;
    const bool ended = QTest::qWaitFor([&] {
        Sim::FrameTag tag;
        if (ShownTag(page, 0, &tag) && tag.channel == channel)
            latest = std::max(latest, int(tag.secondOfDay));
        return over.count() > 0;
    }, KorvaneTest::WaitMs(60000));
    QVERIFY(ended);
    QVERIFY2(latest >= SecondOfDay(present - 25), qPrintable(QString::number(latest)));
    QVERIFY2(latest <= SecondOfDay(present), qPrintable(QString::number(latest - SecondOfDay(present))));
}

QTEST_MAIN(TestPlaybackPresent)
#include "tst_playbackpresent.moc"
