// The playback module's search panel against a simulated recorder: Device and Local switch the sides and
// report them, the local lists load once, saved views and today's channel searches go to the device side,
// and the panel relays what the playback page listens to.

#include <map>
#include <memory>
#include <mutex>

#include <QAbstractButton>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/qpixmapbutton.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querydevicerecord.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "PlayBackCtrl/Query/querylocalpictureobserver.h"
#include "PlayBackCtrl/Query/querylocalrecord.h"
#include "PlayBackCtrl/Query/queryrecordctrl.h"
#include "PlayBackCtrl/Query/recordqueryfixture.h"
#include "meridcomponent/devicetreectrl.h"
#include "nexa/imagiopicrec.h"
#include "support/namedchild.h"
#include "support/treecheckbox.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Hall Recorder" serial="PNL-NVR-8" address="10.7.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="8" prefix="Hall"/>
  </Device>
</SimSite>
)";

// The local picture page: counts the loads of the local picture list.
class PicturePage : public QueryLocalPictureObserver
{
public:
    void OnLocalPictureResult(std::map<int, Nexa::LocalPictureInfo_t>*) override { ++loads; }
    void OnShowLocalPicture(int) override {}
    int loads = 0;
};

// The playback page's subscriber.
class Answers : public Nexa::IQuerySubsscriber
{
public:
    int OnQueryRecordResult(Nexa::QueryRecFileSet*, int code, int) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_codes << code;
        return 0;
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_codes.size();
    }

private:
    std::mutex m_mutex;
    QList<int> m_codes;
};

QList<int> Ints(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toInt();
    return values;
}
} // namespace

class TestQueryRecordCtrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchesShowOneSideAndLoadTheLocalListsOnce();
    void savedViewAndTodaysChannelSearchOnTheDeviceSide();
    void relaysWhatThePlaybackPageListensTo();

private:
    QueryDeviceTreeAndView* Tree() const { return m_panel->m_pQueryDeviceRecord->GetDeviceTree(); }
    QString ChannelId(int number) const { return RecordQuerySite::ChannelId(m_recorder, number); }

    std::unique_ptr<RecordQuerySite> m_site;
    Nexa::IPicAccessComponent* m_pictures = nullptr;
    std::unique_ptr<QueryRecordCtrl> m_panel;
    Answers m_answers;
    PicturePage m_picturePage;
    qint64 m_recorder = -1;
};

void TestQueryRecordCtrl::init()
{
    m_site.reset(new RecordQuerySite(kSite, {{"Hall Recorder", "10.7.0.5", "admin"}}));
    QVERIFY(m_site->Ready());
    m_recorder = m_site->Device("Hall Recorder");
    m_pictures = Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    TalClientApp().m_pPicAccessComponent = m_pictures;
    // One snapshot of the recorder's first channel, so the local picture list has something to load.
    const QString folder = QDir::currentPath() + QStringLiteral("/Snapshots");
    QVERIFY(QDir().mkpath(folder));
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(folder + QStringLiteral("/hall.jpg"), "JPG"));
    Nexa::PictureFileInfo_t picture;
    picture.nSize = 4096;
    picture.nCaptureTime = QDateTime::currentSecsSinceEpoch() - 600;
    qstrncpy(picture.szFolder, folder.toUtf8().constData(), sizeof(picture.szFolder));
    qstrncpy(picture.szFileName, "hall.jpg", sizeof(picture.szFileName));
    qstrncpy(picture.szChannelId, ChannelId(0).toUtf8().constData(), sizeof(picture.szChannelId));
    qstrncpy(picture.szDeviceName, "Hall Recorder", sizeof(picture.szDeviceName));
    qstrncpy(picture.szChannelName, "Hall 1", sizeof(picture.szChannelName));
    QVERIFY(m_pictures->AddPictureRecord(nullptr, 0, &picture) >= 0);
    m_picturePage.loads = 0;
    m_panel.reset(new QueryRecordCtrl);
    m_panel->SetQuerySubscriber(&m_answers);
    m_panel->m_pQueryLocalRecord->AddPictureObserver(&m_picturePage);
    m_panel->resize(200, 900);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTRY_VERIFY(TreeCheckBox::Shown(Tree()->GetTreeCtrl(), 3, m_site->ChannelNode(m_recorder, 7)).isValid());
}

void TestQueryRecordCtrl::cleanup()
{
    m_panel.reset();
    TalClientApp().m_pPicAccessComponent = nullptr;
    PicLoadThread::DestroyPicLoadThreads();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    m_site.reset();
}

void TestQueryRecordCtrl::switchesShowOneSideAndLoadTheLocalListsOnce()
{
    // A new panel shows the device side.
    QVERIFY(m_panel->m_pQueryDeviceRecord->isVisible());
    QVERIFY(!m_panel->m_pQueryLocalRecord->isVisible());
    QVERIFY(m_panel->GetDeviceButton()->isChecked());
    QVERIFY(!m_panel->GetLocalButton()->isChecked());
    QCOMPARE(m_panel->GetDeviceButton()->geometry(), QRect(0, 0, 99, 40));
    QCOMPARE(m_panel->GetLocalButton()->geometry(), QRect(100, 0, 99, 40));
    QCOMPARE(m_panel->m_pQueryDeviceRecord->geometry(), QRect(0, 41, 200, 860));
    QVERIFY(!m_panel->GetDeviceButton()->CurrentPixmap().isNull());

    QSignalSpy sources(m_panel.get(), &QueryRecordCtrl::SignalQuerySource);
    QSignalSpy types(m_panel.get(), &QueryRecordCtrl::SignalQueryType);
    QTest::mouseClick(m_panel->GetLocalButton(), Qt::LeftButton);
    QTest::mouseClick(m_panel->GetLocalButton(), Qt::LeftButton);
    QVERIFY(m_panel->m_pQueryLocalRecord->isVisible());
    QVERIFY(!m_panel->m_pQueryDeviceRecord->isVisible());
    QVERIFY(m_panel->GetLocalButton()->isChecked() && !m_panel->GetDeviceButton()->isChecked());
    QCOMPARE(m_picturePage.loads, 1);
    const int localType = m_panel->m_pQueryLocalRecord->IsPictureUIVisible() ? 1 : 0;

    // The device side in its picture search, then local again: each switch reports its side and type.
    QTest::mouseClick(m_panel->GetDeviceButton(), Qt::LeftButton);
    QTest::mouseClick(Child<QAbstractButton>(m_panel->m_pQueryDeviceRecord, "btnPicture"), Qt::LeftButton);
    QTest::mouseClick(m_panel->GetLocalButton(), Qt::LeftButton);
    QTest::mouseClick(m_panel->GetDeviceButton(), Qt::LeftButton);
    QCOMPARE(Ints(sources), (QList<int>{1, 1, 0, 1, 0}));
    QCOMPARE(Ints(types), (QList<int>{localType, localType, 0, 1, localType, 1}));
    QCOMPARE(m_picturePage.loads, 1);
    QVERIFY(m_panel->IsLocalLoaded());
}

void TestQueryRecordCtrl::savedViewAndTodaysChannelSearchOnTheDeviceSide()
{
    ViewItemData view;
    view.strName = QStringLiteral("Hall");
    view.stSplitInfo.row = view.stSplitInfo.col = 1;
    view.stSplitInfo.count = 1;
    view.stSplitInfo.wnds[0] = SplitWndInfo_t{true, 0, 0, 0, 1, 1};
    ViewChnlInfo_t window;
    window.nStreamType = 1;
    window.strSource = ChannelId(2);
    view.lstChnls << window;
    const int viewId = ViewDataManager::GetInstance()->AddView(view, QString());
    QVERIFY(viewId >= 0);
    QSignalSpy sources(m_panel.get(), &QueryRecordCtrl::SignalQuerySource);
    QSignalSpy started(m_panel.get(), &QueryRecordCtrl::SignalQueryRecord);
    QString viewName;
    connect(m_panel.get(), &QueryRecordCtrl::SignalQueryRecord, this,
            [&viewName](int, QueryCondtion_t, ViewItemData searched) { viewName = searched.strName; });

    // From the local side a saved view brings the device side back before its search.
    QTest::mouseClick(m_panel->GetLocalButton(), Qt::LeftButton);
    const int answered = m_answers.Count();
    QCOMPARE(m_panel->QueryView(0, viewId), 0);
    QCOMPARE(Ints(sources), (QList<int>{1, 0}));
    QVERIFY(m_panel->m_pQueryDeviceRecord->isVisible());
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 1);
    QCOMPARE(viewName, QStringLiteral("Hall"));
    QTRY_COMPARE(m_answers.Count(), answered + 1);
    m_panel->OnQueryOver();

    // Shown already: no side signals again.
    QCOMPARE(m_panel->QueryView(0, viewId), 0);
    QCOMPARE(Ints(sources), (QList<int>{1, 0}));
    QTRY_COMPARE(m_answers.Count(), answered + 2);
    m_panel->OnQueryOver();

    // Today's search of one channel always reports the device side, and fails while the component is busy.
    Sim::MediaRules::Instance()->SetSilent("PNL-NVR-8", 5, true);
    Sim::MediaRules::Instance()->SetRequestTimeoutMs(60000);
    QCOMPARE(m_panel->QueryChannelToday(ChannelId(5).toStdString()), 0);
    QCOMPARE(Ints(sources), (QList<int>{1, 0, 0}));
    QCOMPARE(started.last().at(0).toInt(), 0);
    QCOMPARE(m_panel->QueryChannelToday(ChannelId(6).toStdString()), -1);
    QCOMPARE(RecordQuerySite::NoticeTexts().last(), QStringLiteral("Query is busy, please wait!"));
}

void TestQueryRecordCtrl::relaysWhatThePlaybackPageListensTo()
{
    QueryCondition* form = m_panel->m_pQueryDeviceRecord->GetQueryCondition();
    auto* search = Child<QAbstractButton>(form, "btnSearch");
    // A null subscriber keeps the page's.
    m_panel->SetQuerySubscriber(nullptr);

    // The page asks the tree to select a channel; a dropped channel is searched when it is checked.
    QVERIFY(TreeCheckBox::Click(Tree()->GetTreeCtrl(), 3, m_site->ChannelNode(m_recorder, 3)));
    emit m_panel->SignalHighLightChannel(ChannelId(3));
    QCOMPARE(Tree()->GetTreeCtrl()->GetSelectedItem(), Tree()->GetTreeItem(3, m_site->ChannelNode(m_recorder, 3)));
    QSignalSpy started(m_panel.get(), &QueryRecordCtrl::SignalQueryRecord);
    const int answered = m_answers.Count();
    m_panel->QuerySelectedChannel();
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 0);
    QVERIFY(!search->isVisible());
    QTRY_COMPARE(m_answers.Count(), answered + 1);
    QCOMPARE(m_site->Query()->LastQuery().at(0).pSubscriber, static_cast<Nexa::IQuerySubsscriber*>(&m_answers));
    // The page's end of the query returns the form to idle, also when it comes from another thread.
    QMetaObject::invokeMethod(m_panel.get(), "OnQueryOver", Qt::QueuedConnection);
    QTRY_VERIFY(search->isVisible());

    // Unchecking everything on the page's word.
    m_panel->CheckAllChannels(false);
    QVERIFY(Tree()->CheckedChannels().isEmpty());

    // Local list signals pass on; the page's "uncheck all" reaches the local side.
    QSignalSpy checked(m_panel.get(), &QueryRecordCtrl::SignalCheckedLocalRecordItem);
    QSignalSpy cancelled(m_panel->m_pQueryLocalRecord, &QueryLocalRecord::SignalCancleAllCheckedLocalRecordItems);
    emit m_panel->m_pQueryLocalRecord->SignalCheckedLocalRecordItem(4, true);
    emit m_panel->SignalCancleAllCheckedLocalRecordItems();
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.at(0).at(0).toInt(), 4);
    QCOMPARE(cancelled.count(), 1);
}

QTEST_MAIN(TestQueryRecordCtrl)
#include "tst_queryrecordctrl.moc"
