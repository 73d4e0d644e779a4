// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QToolButton>

#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdayeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdefencetimeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmnotifyeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "AlarmCtrl/AlarmSchemeData/weekplanfixtures.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/vudevefunc.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kAlarmHostName[] = "Perimeter Alarm Host";
const int kMotion = 3;
const int kChannelNode = 3;
const int kQuarter = 900;

bool SavedNotified()
{
    for (const auto& one : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History()) {
        if (one.text == QStringLiteral("Alarm scheme is saved sucessfully."))
            return true;
    }
    return false;
}

// Clicks a node of a device tree as the operator does; double with dbl.
void ClickNode(MeridComponent::GroupTreeCtrl* tree, int kind, qint64 id, bool dbl = false)
{
    QModelIndex index;
    QTRY_VERIFY_WITH_TIMEOUT((index = TreeCheckBox::Shown(tree, kind, id)).isValid(), 10000);
    tree->scrollTo(index);
    const QPoint at = tree->visualRect(index).center();
    if (dbl)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}
} // namespace

// End to end: the operator opens the event configuration module, switches on the motion alarm of the
// recorder's first channel with map flashing, a linked camera in window 1 and a period around now today
// and none tomorrow, and saves; a store read afresh from the file holds the scheme and arms it now.
class TestAlarmScheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void schemeEditedOnThePageIsSavedAndArmed();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestAlarmScheme::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestAlarmScheme::cleanupTestCase()
{
    m_client.reset();
}

void TestAlarmScheme::schemeEditedOnThePageIsSavedAndArmed()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1366, 860);
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kAlarmHostName, "192.168.1.140") >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, 1) >= 0, 10000);

    // The event configuration module from the home page.
    auto* page = qobject_cast<QAlarmSchemeEditor*>(E2EClient::OpenModule(EVENT_CFG_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    const QAlarmSchemeEditor::Form& ui = page->GetForm();

    // The recorder's first channel and its motion alarm, switched on with map flashing.
    const qint64 first = E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, 0);
    const QString source = QStringLiteral("%1$1$0$%2").arg(recorder).arg(first);
    ClickNode(page->DeviceTree(), kChannelNode, first);
    QTRY_COMPARE(page->CurrentKey().strEventSource, source);
    QAlarmListItem* motion = nullptr;
    for (QAlarmListItem* item : ui.listChannel->Items()) {
        if (item->GetId() == kMotion)
            motion = item;
    }
    QVERIFY(motion != nullptr);
    QCOMPARE(motion->text(), QStringLiteral("Motion Detect"));
    QTest::mouseClick(motion, Qt::LeftButton);
    QCOMPARE(page->CurrentKey(), AlarmEventKey_t(source, kMotion));
    QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
    QVERIFY(ui.btnOpenStatus->isToggled());
    QTRY_VERIFY(motion->HasMark());
    auto* flash = page->NotifyEditor()->findChild<LXGUI::LXSwitchButton*>(QStringLiteral("btnEmapTinkle"));
    QTest::mouseClick(flash, Qt::LeftButton, Qt::NoModifier, flash->rect().center());
    QVERIFY(flash->isToggled());

    // A camera of the recorder in window 1 of a four-window pop-up.
    QTest::mouseClick(ui.btnVideo, Qt::LeftButton);
    QAlarmVideoEditor* video = page->VideoEditor();
    QTRY_VERIFY(video->isVisible());
    QToolButton* four = video->SplitControl()->ToolBar()->SplitButton(4);
    QVERIFY(four != nullptr);
    QTest::mouseClick(four, Qt::LeftButton);
    QCOMPARE(video->Preview()->GetWndCount(), 4);
    QTest::mouseClick(video->Preview()->GetPane(0)->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(video->Preview()->GetSelectedWnd(), 0);
    ClickNode(video->Tree(), kChannelNode, E2EClient::ChannelKey(recorder, MeridLogic::ChannelVideo, 1), true);
    LinkVideoInfo_t linked;
    video->GetLinkVideoInfo(&linked);
    QCOMPARE(linked.mapLinkVideo.keys(), QList<int>{0});
    QCOMPARE(linked.mapLinkVideo.value(0).strLinkDevID, QStringLiteral("%1$1$0$1").arg(recorder));

    // Today one period around now, tomorrow none.
    QTest::mouseClick(ui.btnDefTime, Qt::LeftButton);
    QAlarmDefenceTimeEditor* week = page->DefenceTimeEditor();
    QTRY_VERIFY(week->isVisible());
    const int today = QDate::currentDate().dayOfWeek() % 7;
    const int tomorrow = (today + 1) % 7;
    auto* todayRow = week->findChild<QAlarmDayEditor*>(QStringLiteral("editor%1").arg(today));
    auto* tomorrowRow = week->findChild<QAlarmDayEditor*>(QStringLiteral("editor%1").arg(tomorrow));
    QVERIFY(todayRow != nullptr && tomorrowRow != nullptr);
    DayBarMouse(todayRow).Drag(0, 86399);
    DayBarMouse(tomorrowRow).Drag(0, 86399);
    QCOMPARE(RowText(todayRow), QString());
    QCOMPARE(RowText(tomorrowRow), QString());
    const int now = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    const int begin = qMax(0, now / kQuarter * kQuarter - kQuarter);
    const int end = qMin(86399, begin + 3 * kQuarter);
    DayBarMouse(todayRow).Drag(begin, end);
    AlarmDefenceTime_t drawn;
    todayRow->GetTimeList(drawn);
    QCOMPARE(drawn.size(), 1);
    QVERIFY2(drawn.first().Begin <= now && now <= drawn.first().End, qPrintable(RowText(todayRow)));

    // Save; the store saves in the background and says so.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    QTest::mouseClick(ui.btnSave, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(SavedNotified(), 10000);
    QTRY_VERIFY(ui.lblSettingType->width() >= ui.lblSettingType->sizeHint().width());
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_scheme_page.png")));
    QTest::mouseClick(ui.btnVideo, Qt::LeftButton);
    QTRY_VERIFY(video->isVisible());
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_scheme_page_video.png")));

    // A store read afresh from the file.
    AlarmSchemeManager store(GetConfigFilePath(QStringLiteral("AlarmScheme.db")));
    const AlarmEventKey_t key(source, kMotion);
    AlarmScheme_t scheme;
    QCOMPARE(store.GetAlarmScheme(key, scheme), 0);
    QVERIFY(scheme.bOpen);
    QVERIFY(scheme.stBaseInfo.bEmapTwinkle && !scheme.stBaseInfo.bOpenSound && !scheme.stBaseInfo.bSendEmail);
    QCOMPARE(scheme.stLinkVideoInfo.mapLinkVideo.keys(), QList<int>{0});
    QCOMPARE(scheme.stLinkVideoInfo.mapLinkVideo.value(0).strLinkDevID, QStringLiteral("%1$1$0$1").arg(recorder));
    QCOMPARE(PeriodsText(scheme.lstDefenceTime[today]), PeriodsText(drawn));
    QVERIFY(scheme.lstDefenceTime[tomorrow].isEmpty());
    QVERIFY(store.IsAlarmArmed(key));
}

QTEST_MAIN(TestAlarmScheme)
#include "tst_alarmscheme.moc"
