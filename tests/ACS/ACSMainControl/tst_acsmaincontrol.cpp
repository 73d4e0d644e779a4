// The access-control console as a whole: what it shows once initialised, the door view / video view
// switch, and a tear-down that leaves nothing of it registered and the borrowed snapshot control alive.

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/korvanetestenv.h"
#include "support/productlook.h"
#include "support/simsitefixture.h"

class TestACSMainControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void initialisedConsoleShowsDoorView();
    void tearDownLeavesNothingRegistered();

private:
    ACSServices Services() const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
};

void TestACSMainControl::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    AlarmEventManager::CreateInstance();
}

void TestACSMainControl::cleanupTestCase()
{
    AlarmEventManager::DestroyInstance();
    MeridLogic::MeridLogic::Instance()->UnInit();
    MeridLogic::MeridLogic::UnInstance();
}

ACSServices TestACSMainControl::Services() const
{
    MeridLogic::MeridLogic* logic = MeridLogic::MeridLogic::Instance();
    ACSServices services;
    services.deviceManager = dynamic_cast<MeridLogic::IDeviceManager*>(logic->GetLogicMdl(1));
    services.accessControl = dynamic_cast<MeridLogic::IAccessControl*>(logic->GetLogicMdl(6));
    services.alarmHub = AlarmEventManager::GetInstance().data();
    return services;
}

void TestACSMainControl::initialisedConsoleShowsDoorView()
{
    ACSMainControl console(Services());
    auto* stack = console.findChild<QStackedWidget*>(QStringLiteral("MainControlStackedWidget"));
    QVERIFY(stack);
    QCOMPARE(stack->currentIndex(), 1);   // the form leaves the video page current until Init
    console.Init();
    console.Init();                       // a second call changes nothing
    console.resize(1100, 760);
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));
    QVERIFY(!console.styleSheet().isEmpty());   // the skin has the console's own sheet
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    {
        const ProductLook look;
        QVERIFY(look.Applied());
        QVERIFY(console.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acs-console-door-view.png")));
    }

    auto* btnList = console.findChild<QPushButton*>(QStringLiteral("btnList"));
    auto* btnWindow = console.findChild<QPushButton*>(QStringLiteral("btnWindow"));
    auto* splitBar = console.findChild<MeridComponent::SplitToolBar*>(QStringLiteral("wgtSplitBar"));
    QVERIFY(btnList && btnWindow && splitBar);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(stack->widget(0), static_cast<QWidget*>(console.GetDoorView()));
    QVERIFY(btnList->isChecked());
    QVERIFY(!splitBar->isVisible());
    QCOMPARE(btnList->text(), QStringLiteral("   List"));

    QTest::mouseClick(btnWindow, Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 1);
    QVERIFY(btnWindow->isChecked() && !btnList->isChecked());
    QVERIFY(splitBar->isVisible());
    QTest::mouseClick(btnList, Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(!splitBar->isVisible());

    QVERIFY(console.findChild<LXGUI::LXCheckBox*>(QStringLiteral("checkBoxAll"))->isChecked());
    QCOMPARE(console.findChild<PixmapButtonEx*>(QStringLiteral("btnLockInfo"))->toolTip(), QStringLiteral("Lock"));
    QCOMPARE(console.findChild<PixmapButtonEx*>(QStringLiteral("btnDelete"))->toolTip(), QStringLiteral("Clear"));
    QCOMPARE(console.findChild<PixmapButtonEx*>(QStringLiteral("btnShow"))->toolTip(), QStringLiteral("Hide"));
    QVERIFY(!console.findChild<PixmapButtonEx*>(QStringLiteral("btnTreeChange"))->isVisible());

    auto* table = console.findChild<LXGUI::LXTableView*>(QStringLiteral("tableEventInfoList"));
    QVERIFY(table && table->model());
    QCOMPARE(table->model()->columnCount(), 4);
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers << table->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Time", "Event", "Event detail", "Operation"}));
    // The event columns share what the list and the detail panel leave over, equally.
    QTRY_COMPARE(table->columnWidth(1), table->columnWidth(2));
    auto* eventList = console.findChild<QWidget*>(QStringLiteral("wgtEventList"));
    auto* info = console.findChild<QWidget*>(QStringLiteral("InfoWidget"));
    QCOMPARE(table->columnWidth(1), (eventList->width() - 270 - info->width()) / 2);

    for (int wnd : {0, 63}) {
        const WndRecordInfo_t record = console.GetWndRecord(wnd);
        QCOMPARE(record.iStreamSession, -1);
        QCOMPARE(record.iRecordJob, -1);
    }
}

void TestACSMainControl::tearDownLeavesNothingRegistered()
{
    const ACSServices services = Services();
    QVERIFY(services.deviceManager && services.accessControl && services.alarmHub);
    QPicAccessCtrl snapshots;
    ACSServices withSnapshots = services;
    withSnapshots.picAccessCtrl = &snapshots;

    auto* console = new ACSMainControl(withSnapshots);
    console->Init();
    MeridLogic::IMeridLogicObserver* observer = console;
    // Registered once: a second add of the same observer is refused.
    QCOMPARE(services.accessControl->AddObserver(observer), -1);
    QCOMPARE(services.deviceManager->AddObserver(observer), -1);
    // The video windows may borrow the snapshot control while the console lives.
    snapshots.setParent(console);
    QPointer<QPicAccessCtrl> alive(&snapshots);

    delete console;
    QVERIFY(alive);
    QVERIFY(!snapshots.parent());
    // Nothing of the console is left with the logic modules.
    QCOMPARE(services.accessControl->RemoveObserver(observer), -1);
    QCOMPARE(services.deviceManager->RemoveObserver(observer), -1);
}

QTEST_MAIN(TestACSMainControl)
#include "tst_acsmaincontrol.moc"
