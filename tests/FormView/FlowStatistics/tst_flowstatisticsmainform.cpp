// The people-counting module page over the simulated site's devices, driven as the operator drives it: the
// tab buttons and which report page "Query" and "Export" act on, the channel and period checks before a
// query, the device menu, the 36-channel limit and the layout record.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItem>
#include <QtTest>

#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/flowstatisticsmainform.h"
#include "FormView/FlowStatistics/passengerstatisticsform.h"
#include "FormView/IOTReport/checkedchannel.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "support/devicechannelkey.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/noticetexts.h"
#include "support/treecheckbox.h"
#include "support/treenodemenu.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Hall NVR" serial="PCMAIN-NVR-1" address="10.6.2.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="30" prefix="Hall"/>
  </Device>
  <Device kind="recorder" name="Mall NVR" serial="PCMAIN-NVR-2" address="10.6.2.6" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="10" prefix="Mall"/>
    <AlarmInputs count="2"/>
  </Device>
</SimSite>
)";

const QString kPleaseSelect = QStringLiteral("Please select one or more channels!");
const QString kMaxSix = QStringLiteral("The max count of channels is 6!");
const QString kStartBeforeEnd = QStringLiteral("Start time must be less than the end time");
const QString kOneYear = QStringLiteral("Select time must be less than one year!");

QStringList BoxTexts(const MessageBoxAnswerer& boxes)
{
    QStringList texts;
    for (const ShownMessageBox& box : boxes.Shown())
        texts << box.text;
    return texts;
}

} // namespace

class TestFlowStatisticsMainForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensOnTheFlowPageAndTabsSwitchThePage();
    void queryAndExportActOnTheShownPage();
    void channelCountsRefusedBeforeAnyQuery_data();
    void channelCountsRefusedBeforeAnyQuery();
    void alarmInputNodesNameNoCamera();
    void periodChecks_data();
    void periodChecks();
    void periodBoundaryIs366Days_data();
    void periodBoundaryIs366Days();
    void deviceMenuFollowsTheDeviceState();
    void checksBeyond36AreUndoneWithOneNotice();
    void layoutRecordOnlyWhenResumingTheLastPage();

private:
    MeridComponent::GroupTreeCtrl* Tree() const { return m_page->TreeCtrl(); }
    QAbstractButton* Button(const char* name) const { return m_page->findChild<QAbstractButton*>(name); }
    qint64 Channel(qint64 device, int number) const
    {
        return DeviceChannelKey(LogicSite::Logic(), device, MeridLogic::ChannelVideo, number);
    }
    void CheckChannels(qint64 device, int count);
    // Presses "Query" and gives the report page whose waiting dialog came up (null when none did); the wait
    // is ended as the operator would see a failed wait end.
    QWidget* QueryAndSeeWhoWaits();
    void ChooseOptionalPeriod(const QString& text);

    LogicSite m_site;
    std::unique_ptr<FlowStatisticsMainForm> m_page;
    qint64 m_hall = -1;
    qint64 m_mall = -1;
    QWidget* m_waited = nullptr;
    QWidget* m_asked = nullptr;
};

void TestFlowStatisticsMainForm::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Hall NVR", "10.6.2.5"}, {"Mall NVR", "10.6.2.6"}}, false));
    m_hall = m_site.Id(0);
    m_mall = m_site.Id(1);
    // Waiting dialogs are recorded and closed as a time-out closes them, so no test waits for a device;
    // other dialogs (the export's file dialog) are recorded and cancelled.
    LXGUI::LXModalHook::SetDialogAnswerer([this](QDialog* dialog) {
        auto* waiting = qobject_cast<WaitingWidget*>(dialog);
        if (!waiting) {
            m_asked = dialog->parentWidget();
            return int(QDialog::Rejected);
        }
        m_waited = waiting->parentWidget();
        waiting->StopWaiting(false);
        return waiting->result();
    });
}

void TestFlowStatisticsMainForm::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_site.StopLogic();
}

void TestFlowStatisticsMainForm::init()
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_site.Env().Boxes().Clear();
    m_waited = nullptr;
    m_page.reset(new FlowStatisticsMainForm(LogicSite::Logic(), nullptr));
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTRY_VERIFY(TreeCheckBox::Shown(Tree(), 3, Channel(m_mall, 9)).isValid());
}

void TestFlowStatisticsMainForm::cleanup()
{
    m_page.reset();
}

void TestFlowStatisticsMainForm::CheckChannels(qint64 device, int count)
{
    for (int n = 0; n < count; ++n)
        QVERIFY(TreeCheckBox::Click(Tree(), 3, Channel(device, n)));
}

QWidget* TestFlowStatisticsMainForm::QueryAndSeeWhoWaits()
{
    m_waited = nullptr;
    QTest::mouseClick(Button("btnQuery"), Qt::LeftButton);
    return m_waited;
}

void TestFlowStatisticsMainForm::ChooseOptionalPeriod(const QString& text)
{
    auto* combo = m_page->FlowForm()->findChild<QComboBox*>("cmbDateTime");
    QVERIFY(combo);
    combo->setCurrentIndex(3);
    combo->setEditText(text);
}

void TestFlowStatisticsMainForm::opensOnTheFlowPageAndTabsSwitchThePage()
{
    QVERIFY(Button("btnFlow")->isChecked());
    QVERIFY(m_page->FlowForm()->isVisible());
    QVERIFY(m_page->PassengerForm()->isHidden());
    // The tabs sit side by side at the bottom of their container, the checked one on top.
    QWidget* container = m_page->findChild<QWidget*>("wndTabContainer");
    QCOMPARE(Button("btnFlow")->geometry().bottom(), container->height() - 1);
    QCOMPARE(Button("btnPassenger")->x(), Button("btnFlow")->width());

    QTest::mouseClick(Button("btnPassenger"), Qt::LeftButton);
    QVERIFY(Button("btnPassenger")->isChecked());
    QVERIFY(m_page->FlowForm()->isHidden());
    QVERIFY(m_page->PassengerForm()->isVisible());
    QCOMPARE(container->children().indexOf(Button("btnPassenger")), container->children().size() - 1);

    QTest::mouseClick(Button("btnFlow"), Qt::LeftButton);
    QVERIFY(m_page->FlowForm()->isVisible());
    QVERIFY(m_page->PassengerForm()->isHidden());
}

void TestFlowStatisticsMainForm::queryAndExportActOnTheShownPage()
{
    CheckChannels(m_hall, 6);
    QCOMPARE(QueryAndSeeWhoWaits(), m_page->FlowForm());
    // Every query starts from a fresh choice.
    QVERIFY(m_page->GetCheckedChannels().isEmpty());

    QTest::mouseClick(Button("btnPassenger"), Qt::LeftButton);
    CheckChannels(m_mall, 2);
    QCOMPARE(QueryAndSeeWhoWaits(), m_page->PassengerForm());
    QVERIFY(m_page->GetCheckedChannels().isEmpty());

    // The file dialog of the export comes from the page shown.
    m_asked = nullptr;
    QTest::mouseClick(Button("btnExport"), Qt::LeftButton);
    QCOMPARE(m_asked, m_page->PassengerForm());
    QTest::mouseClick(Button("btnFlow"), Qt::LeftButton);
    m_asked = nullptr;
    QTest::mouseClick(Button("btnExport"), Qt::LeftButton);
    QCOMPARE(m_asked, m_page->FlowForm());
}

void TestFlowStatisticsMainForm::channelCountsRefusedBeforeAnyQuery_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << 0 << kPleaseSelect;
    QTest::newRow("seven") << 7 << kMaxSix;
}

void TestFlowStatisticsMainForm::channelCountsRefusedBeforeAnyQuery()
{
    QFETCH(int, channels);
    QFETCH(QString, message);
    CheckChannels(m_mall, channels);
    QCOMPARE(QueryAndSeeWhoWaits(), static_cast<QWidget*>(nullptr));
    QCOMPARE(BoxTexts(m_site.Env().Boxes()), QStringList{message});
    QCOMPARE(m_site.Env().Boxes().Shown().first().title, QStringLiteral("Prompt"));
    // The checks stay for the operator to correct.
    QCOMPARE(m_page->GetCheckedChannels().size(), channels);
}

// An alarm input carries a number of its own kind: ticked, it must not stand for the camera of that number.
void TestFlowStatisticsMainForm::alarmInputNodesNameNoCamera()
{
    const qint64 input = DeviceChannelKey(LogicSite::Logic(), m_mall, MeridLogic::ChannelAlarmInput, 1);
    QVERIFY(input > 0);
    if (!TreeCheckBox::Shown(Tree(), 3, input).isValid())
        QSKIP("the people-counting tree lists no alarm inputs");
    QVERIFY(TreeCheckBox::Click(Tree(), 3, input));
    QVERIFY(m_page->GetCheckedChannels().isEmpty());
    QCOMPARE(QueryAndSeeWhoWaits(), static_cast<QWidget*>(nullptr));
    QCOMPARE(BoxTexts(m_site.Env().Boxes()), QStringList{kPleaseSelect});
    QVERIFY(TreeCheckBox::Click(Tree(), 3, Channel(m_mall, 0)));
    QCOMPARE(m_page->GetCheckedChannels(), QStringList{QStringLiteral("%1$1$0$0").arg(m_mall)});
}

void TestFlowStatisticsMainForm::periodChecks_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("message");
    // A leap year from its first second to its last: 366 days less one second.
    QTest::newRow("whole leap year") << "2024.01.01-2024.12.31" << QString();
    QTest::newRow("leap year and a day") << "2024.01.01-2025.01.01" << kOneYear;
    QTest::newRow("end before start") << "2024.05.03-2024.05.01" << kStartBeforeEnd;
    QTest::newRow("no range") << "2024.05.03" << QStringLiteral("Please select time!");
}

void TestFlowStatisticsMainForm::periodChecks()
{
    QFETCH(QString, period);
    QFETCH(QString, message);
    CheckChannels(m_hall, 2);
    ChooseOptionalPeriod(period);
    QWidget* waited = QueryAndSeeWhoWaits();
    if (message.isEmpty()) {
        QCOMPARE(waited, m_page->FlowForm());
        return;
    }
    QCOMPARE(waited, static_cast<QWidget*>(nullptr));
    QVERIFY2(BoxTexts(m_site.Env().Boxes()).contains(message), qPrintable(BoxTexts(m_site.Env().Boxes()).join('|')));
    QCOMPARE(m_page->GetCheckedChannels().size(), 2);
}

void TestFlowStatisticsMainForm::periodBoundaryIs366Days_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("message");
    QTest::newRow("one second") << qint64(1) << QString();
    QTest::newRow("366 days") << qint64(31622400) << QString();
    QTest::newRow("366 days and a second") << qint64(31622401) << kOneYear;
    QTest::newRow("none") << qint64(0) << kStartBeforeEnd;
    QTest::newRow("backwards") << qint64(-60) << kStartBeforeEnd;
    // A span whose seconds do not fit 32 bits is refused, not wrapped round into a short one.
    QTest::newRow("136 years and a bit") << (qint64(1) << 32) + 3600 << kOneYear;
}

void TestFlowStatisticsMainForm::periodBoundaryIs366Days()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, message);
    const QDateTime start(QDate(1900, 1, 1), QTime(0, 0));
    QCOMPARE(FlowStatisticsMainForm::QueryPeriodRefusal(start, start.addSecs(seconds)), message);
}

void TestFlowStatisticsMainForm::deviceMenuFollowsTheDeviceState()
{
    QList<MenuEntry> entries;
    const auto texts = [&entries] {
        QStringList shown;
        for (const MenuEntry& entry : entries)
            shown << entry.text;
        return shown;
    };
    QVERIFY(RightClickNode(Tree(), QStringLiteral("Mall NVR"), entries, QStringLiteral("Logout")));
    QCOMPARE(texts(), (QStringList{"Logout", "Update Channels"}));
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_mall));

    QVERIFY(RightClickNode(Tree(), QStringLiteral("Mall NVR"), entries, QStringLiteral("Login")));
    QCOMPARE(texts(), QStringList{"Login"});
    QTRY_VERIFY_WITH_TIMEOUT(LogicSite::Logic()->IsDeviceOnline(m_mall), 10000);

    // Channel and group nodes have no menu.
    const QString channel = TreeCheckBox::Shown(Tree(), 3, Channel(m_hall, 0)).data().toString();
    QVERIFY(!RightClickNode(Tree(), channel, entries));
    const QString group = TreeCheckBox::FindOfKind(Tree()->model(), QModelIndex(), 1, -1).data().toString();
    QVERIFY(!group.isEmpty());
    QVERIFY(!RightClickNode(Tree(), group, entries));
}

void TestFlowStatisticsMainForm::checksBeyond36AreUndoneWithOneNotice()
{
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_hall));
    QCOMPARE(m_page->GetCheckedChannels().size(), 30);
    QVERIFY(NoticeTexts().isEmpty());
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_mall));
    QCOMPARE(m_page->GetCheckedChannels().size(), 36);
    for (int n = 0; n < 10; ++n)
        QCOMPARE(TreeCheckBox::Mark(Tree(), 3, Channel(m_mall, n)), n < 6 ? int(Qt::Checked) : int(Qt::Unchecked));
    QCOMPARE(NoticeTexts(), QStringList{"Max checked channels cannot more than 36"});
}

void TestFlowStatisticsMainForm::layoutRecordOnlyWhenResumingTheLastPage()
{
    QSystem* system = QSystem::GetInstance();
    const int kept = system->m_SystemConfig.InitialPage;
    for (const int initialPage : {0, 1, 4}) {
        system->m_SystemConfig.InitialPage = initialPage;
        QRecoverSubWndBase* record = nullptr;
        SendUIEvent<UIEVENT_RECOVER_RECORD>(m_page.get(), 3, &record);
        if (initialPage != 4) {
            QCOMPARE(record, static_cast<QRecoverSubWndBase*>(nullptr));
            continue;
        }
        QVERIFY(record);
        QCOMPARE(record->tabPos, 3);
        QCOMPARE(record->moduleIndex, int(PERSONCOUNT_MODULE));
        QCOMPARE(record->className, QByteArray("QRecoverSubWndBase"));
        QVERIFY(record->isActive);
        delete record;
    }
    system->m_SystemConfig.InitialPage = kept;
}

QTEST_MAIN(TestFlowStatisticsMainForm)
#include "tst_flowstatisticsmainform.moc"
