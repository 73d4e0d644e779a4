// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QAbstractButton>
#include <QPainter>
#include <QSignalSpy>
#include <QTranslator>
#include <list>

#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/devicetreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/simsitefixture.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";

quint32 LocalSecs(const Nexa::TalRecordTime& t)
{
    return quint32(QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)).toSecsSinceEpoch());
}

// The bar's colour of a device record type.
quint32 ColourType(int recordType)
{
    switch (recordType) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 5: return 4;
    default: return 6;
    }
}
} // namespace

// End to end: the administrator logs in and adds the site's recorder; in the playback tab the operator checks
// four of its channels, sees today marked on the calendar and searches. The answer reaches the playback host,
// whose copy of the first channel's records is drawn on a time bar.
class TestRecordQuery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fourChannelsSearchedFromThePlaybackTab();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestRecordQuery::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestRecordQuery::cleanupTestCase()
{
    m_client.reset();
}

void TestRecordQuery::fourChannelsSearchedFromThePlaybackTab()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);

    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    const std::vector<qint64> channelNodes = E2EClient::VideoChannelKeys(recorder, 4);
    QCOMPARE(int(channelNodes.size()), 4);

    // The playback tab from the home page.
    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::OpenModule(PLAYBACK_MODULE));
    QVERIFY(tab != nullptr);
    PlayBackCtrlDlg* host = tab->GetPlayBackCtrl();
    QTRY_VERIFY(host->isVisible());
    QueryRecordCtrl* panel = host->GetQueryRecordCtrl();
    QCOMPARE(panel->width(), 200);
    QueryDeviceTreeAndView* tree = panel->m_pQueryDeviceRecord->GetDeviceTree();
    QueryCondition* form = panel->m_pQueryDeviceRecord->GetQueryCondition();

    // Four channels checked in the panel's tree; today, when they recorded, is marked on the calendar.
    for (const qint64 node : channelNodes) {
        QTRY_VERIFY_WITH_TIMEOUT(TreeCheckBox::Shown(tree->GetTreeCtrl(), 3, node).isValid(), 10000);
        QVERIFY(TreeCheckBox::Click(tree->GetTreeCtrl(), 3, node));
    }
    QCOMPARE(tree->CheckedChannels().size(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(form->GetQueryTimeCtrl()->IsStartRecordDate(QDate::currentDate()), 10000);

    // Search: the answer reaches the host, which keeps its own copy of it.
    QSignalSpy answered(host, &PlayBackCtrlDlg::SignalQueryRecordNotify);
    auto* search = Child<QAbstractButton>(form, "btnSearch");
    QTest::mouseClick(search, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
    QTRY_VERIFY(search->isVisible());
    const Nexa::QueryRecFileSet* answer = host->GetQueryResult();
    QVERIFY(answer != nullptr);
    QCOMPARE(answer->nChannelCount, 4);
    const Nexa::RecFiles& first = answer->pRecFiles[0];
    QCOMPARE(QString::fromUtf8(first.szCameraId), QStringLiteral("%1$1$0$0").arg(recorder));
    QCOMPARE(first.nResult, 0);
    QVERIFY(first.nRecordCount > 0);

    // The first channel's records on a time bar of the searched day.
    QDateTime from;
    QDateTime to;
    form->GetQueryTimeCtrl()->DateTimeRange(from, to);
    TimeProgressBar timeBar(from, to);
    timeBar.resize(host->width() - 200, 40);
    QVector<RecordTimeRegion> regions;
    for (int i = 0; i < first.nRecordCount; ++i) {
        RecordTimeRegion region;
        region.begin = LocalSecs(first.pFiles[i].stStartTime);
        region.end = LocalSecs(first.pFiles[i].stEndTime);
        region.type = ColourType(first.pFiles[i].nRecordType);
        regions << region;
    }
    timeBar.SetTimeRange(from, to, 0, 0, quint32(from.toSecsSinceEpoch()), quint32(to.toSecsSinceEpoch()), true);
    timeBar.SetRecordList(regions, true);
    timeBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timeBar));
    // The longest record inside the day shows in its colour in the record band.
    const RecordTimeRegion* longest = nullptr;
    for (const RecordTimeRegion& region : regions) {
        if (region.begin >= quint32(from.toSecsSinceEpoch()) && region.type < 6 &&
            (longest == nullptr || region.end - region.begin > longest->end - longest->begin))
            longest = &region;
    }
    QVERIFY(longest != nullptr);
    const QImage drawn = timeBar.grab().toImage();
    TimeProgressScene* scene = timeBar.Scene();
    const quint32 middle = longest->begin + (longest->end - longest->begin) / 2;
    const quint32 axisMiddle = middle + (QDateTime::fromSecsSinceEpoch(middle).isDaylightTime() ? 3600 : 0);
    const int x = int(scene->XOf(axisMiddle));
    const QColor colours[5] = {QColor(0, 255, 0), QColor(255, 0, 0), QColor(255, 255, 0), QColor(231, 129, 39),
                               QColor(0, 255, 255)};
    QCOMPARE(drawn.pixelColor(x, 34), colours[longest->type]);

    // The picture of the search: the panel beside the bar.
    const QPixmap panelShot = panel->grab();
    QImage picture(panelShot.width() + drawn.width(), std::max(panelShot.height(), 40), QImage::Format_RGB32);
    picture.fill(QColor(22, 24, 28));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, panelShot);
    painter.drawImage(panelShot.width(), 0, drawn);
    painter.end();
    QVERIFY(picture.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_recordquery.png")));
}

QTEST_MAIN(TestRecordQuery)
#include "tst_recordquery.moc"
