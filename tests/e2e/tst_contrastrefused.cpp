// A contrast whose channel the operator has no right to is refused at once, on both report pages, and
// holds up no later query.
#include <QtTest>

#include <QComboBox>
#include <QPushButton>

#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/manuladddevice.h"
#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/flowstatisticsmainform.h"
#include "FormView/FlowStatistics/passengerstatisticsform.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/qlinechart.h"
#include "sim/simsite.h"
#include "support/addthroughdialog.h"
#include "support/e2eclient.h"
#include "support/namedchild.h"
#include "support/noticetexts.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const char kCameraName[] = "Entrance Bullet";
const char kCameraSerial[] = "KVC4B0002";
// Well under the pages' own waits (60 s for stay time, 120 s for flow), which the fault ran into, and
// generous on a loaded machine.
const int kAnswerMs = 30000;

void Clear()
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

// The moment the devices and the pages take as now, so that there are counts at every hour the test runs.
QDateTime Now()
{
    return QDateTime(QDate(2024, 6, 12), QTime(15, 30));
}
} // namespace

// End to end: the operator adds the site's recorder and entrance camera, whose counting channel refuses
// this login. On People Counting's flow page, then on its stay-time page, a query of two recorder channels
// draws its lines; a contrast with the camera is told "Unauthorized!" at once, the lines stay, and the next
// query (on the other page, and on the same page) runs to its lines.
class TestContrastRefused : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusedContrastEndsAtOnceOnBothPages();

private:
    void AddDevice(DevAddWidget* devices, const char* name, const char* address);
    // Checks the recorder's first two channels in the module's tree and presses "Query"; true once the
    // waiting dialog closed.
    bool Query(FlowStatisticsMainForm* page, QWidget* form, WaitingWidget* waiting);
    // The operator's contrast with the camera: the switch, the channel picker, the camera, OK. True once
    // the waiting dialog closed, within kAnswerMs.
    bool ContrastWithCamera(QWidget* form, QComboxDevTree* picker, WaitingWidget* waiting, const char* contrast,
                            const char* contrastType, const char* channelTime);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_recorder = -1;
    qint64 m_camera = -1;
};

void TestContrastRefused::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestContrastRefused::cleanupTestCase()
{
    m_client.reset();
}

void TestContrastRefused::AddDevice(DevAddWidget* devices, const char* name, const char* address)
{
    LXGUI::LXModalHook::SetDialogAnswerer([name, address](QDialog* dialog) {
        return qobject_cast<ManulAddDevice*>(dialog) ? AddThroughDialog(dialog, name, address) : int(QDialog::Rejected);
    });
    QTest::mouseClick(Child<QPushButton>(devices, "btnAdd"), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

bool TestContrastRefused::Query(FlowStatisticsMainForm* page, QWidget* form, WaitingWidget* waiting)
{
    const std::vector<qint64> channels = E2EClient::VideoChannelKeys(m_recorder, 2);
    if (channels.size() != 2)
        return false;
    for (const qint64 channel : channels) {
        if (!QTest::qWaitFor([&] { return TreeCheckBox::Shown(page->TreeCtrl(), 3, channel).isValid(); }, KorvaneTest::WaitMs(10000))
            || !TreeCheckBox::Click(page->TreeCtrl(), 3, channel))
            return false;
    }
    if (page->GetCheckedChannels().size() != 2)
        return false;
    // The waiting dialog runs its own loop inside the click, until the query's end closes it.
    QTest::mouseClick(Child<QPushButton>(page, "btnQuery"), Qt::LeftButton);
    auto* lines = Child<MeridComponent::QLineChart>(form, "lineChart");
    return QTest::qWaitFor([&] { return !waiting->isVisible() && lines->isVisible() && lines->lineCount() >= 1; },
                           KorvaneTest::WaitMs(kAnswerMs));
}

bool TestContrastRefused::ContrastWithCamera(QWidget* form, QComboxDevTree* picker, WaitingWidget* waiting,
                                             const char* contrast, const char* contrastType,
                                             const char* channelTime)
{
    auto* button = Child<LXGUI::LXSwitchButton>(form, contrast);
    if (!button->isToggled())
        QTest::mouseClick(button, Qt::LeftButton);
    if (!button->isToggled())
        return false;
    // Switching contrast on tells that it compares one direction; what follows is the contrast's own.
    Clear();
    Child<QComboBox>(form, contrastType)->setCurrentIndex(0);
    QTest::mouseClick(Child<QComboBox>(form, channelTime), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return picker->isVisible()
                                      && TreeCheckBox::Shown(picker->TreeCtrl(), 2, m_camera).isValid(); },
                         KorvaneTest::WaitMs(10000))
        || !TreeCheckBox::Click(picker->TreeCtrl(), 2, m_camera))
        return false;
    QTest::mouseClick(picker->OkButton(), Qt::LeftButton);
    return QTest::qWaitFor([&] { return !waiting->isVisible() && !NoticeTexts().isEmpty(); }, KorvaneTest::WaitMs(kAnswerMs));
}

void TestContrastRefused::refusedContrastEndsAtOnceOnBothPages()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1600, 900);
    auto* devices = qobject_cast<DevAddWidget*>(E2EClient::OpenModule(DEV_MANAGE_MODULE));
    QVERIFY(devices != nullptr);
    AddDevice(devices, kRecorderName, "192.168.1.108");
    AddDevice(devices, kCameraName, "192.168.1.64");
    QTRY_COMPARE_WITH_TIMEOUT(devices->OnlineDevNumLabel()->text(), QStringLiteral("2"), 10000);
    m_recorder = E2EClient::OnlineDeviceId(kRecorderName);
    m_camera = E2EClient::OnlineDeviceId(kCameraName);
    QVERIFY(m_recorder >= 0 && m_camera >= 0);
    Sim::Site* site = Sim::Site::Instance();
    QVERIFY(site->SetClock(kRecorderSerial, Now().toMSecsSinceEpoch()));
    QVERIFY(site->SetClock(kCameraSerial, Now().toMSecsSinceEpoch()));
    QVERIFY(site->SetPeopleCountAnswer(kCameraSerial, 0, Sim::Site::PeopleCountAnswer::Refuse));

    auto* page = qobject_cast<FlowStatisticsMainForm*>(E2EClient::OpenModule(PERSONCOUNT_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    FlowStatisticsForm* flow = page->FlowForm();
    PassengerStatisticsForm* stay = page->PassengerForm();
    flow->SetClock(Now);
    stay->SetClock(Now);
    auto* flowLines = Child<MeridComponent::QLineChart>(flow, "lineChart");
    auto* stayLines = Child<MeridComponent::QLineChart>(stay, "lineChart");

    // The flow page: today's flow, then the refused contrast.
    Clear();
    QVERIFY2(Query(page, flow, flow->Waiting()), qPrintable(NoticeTexts().join('|')));
    const int flowDrawn = flowLines->lineCount();
    QVERIFY2(ContrastWithCamera(flow, flow->ContrastDevTree(), flow->Waiting(), "btnContrast", "cmbContrastType",
                                "cmbChannelTime"),
             "the refused contrast was not told in time");
    QCOMPARE(NoticeTexts().join(QLatin1Char('|')), QStringLiteral("Unauthorized!"));
    // Contrast shows one direction of the main query; the refused one added nothing to it.
    QVERIFY(flowLines->isVisible() || Child<QWidget>(flow, "barChart")->isVisible());
    QVERIFY(flowLines->lineCount() <= flowDrawn);
    QVERIFY(flowLines->lineCount() >= 1);

    // The stay-time page's query is not refused as busy.
    QTest::mouseClick(Child<QPushButton>(page, "btnPassenger"), Qt::LeftButton);
    QTRY_VERIFY(stay->isVisible());
    Clear();
    QVERIFY2(Query(page, stay, stay->Waiting()), qPrintable(NoticeTexts().join('|')));
    QVERIFY2(NoticeTexts().isEmpty(), qPrintable(NoticeTexts().join('|')));
    const int stayDrawn = stayLines->lineCount();

    // Its contrast's pre-query is refused: told as such at once, and the shown result stays.
    QVERIFY2(ContrastWithCamera(stay, stay->ContrastDevTree(), stay->Waiting(), "btn_Contrast", "cmb_ContrastType",
                                "cmb_ChannelTime"),
             "the refused contrast was not told in time");
    QCOMPARE(NoticeTexts().join(QLatin1Char('|')), QStringLiteral("Unauthorized!"));
    QVERIFY(stayLines->isVisible());
    QVERIFY(stayLines->lineCount() >= 1 && stayLines->lineCount() <= stayDrawn);

    // The next query of either page runs: the stay-time page's again, then the flow page's.
    Clear();
    QVERIFY2(Query(page, stay, stay->Waiting()), qPrintable(NoticeTexts().join('|')));
    QVERIFY2(NoticeTexts().isEmpty(), qPrintable(NoticeTexts().join('|')));
    QTest::mouseClick(Child<QPushButton>(page, "btnFlow"), Qt::LeftButton);
    QTRY_VERIFY(flow->isVisible());
    Clear();
    QVERIFY2(Query(page, flow, flow->Waiting()), qPrintable(NoticeTexts().join('|')));
    QVERIFY2(NoticeTexts().isEmpty(), qPrintable(NoticeTexts().join('|')));
}

QTEST_MAIN(TestContrastRefused)
#include "tst_contrastrefused.moc"
