// The event configuration page against the simulated site: each source kind offers its own options and
// alarm types, edits are collected into the working copy on every change of key and marked at once, "Save"
// hands the copy to the store, and "Copy to" in each of its five modes copies through the popup to the
// checked sources only, removing what the source holds as defaults.

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmcopytopopup.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmnotifyeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmschemeeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoeditor.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "support/devicechannelkey.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"
#include "support/treecheckbox.h"

namespace {
const int kDeviceNode = 2;
const int kChannelNode = 3;
const int kVideo = MeridLogic::ChannelVideo;
const int kInput = MeridLogic::ChannelAlarmInput;

// Two of each source kind, so that every copy mode has a target besides its source; a third alarm host
// that a test adds while the page is open.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="North NVR" serial="SCP-NVR-1" address="10.7.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
    <AlarmInputs count="2" prefix="Door Contact"/>
  </Device>
  <Device kind="recorder" name="South NVR" serial="SCP-NVR-2" address="10.7.0.6" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Dock"/>
  </Device>
  <Device kind="ipcamera" name="Yard Camera" serial="SCP-IPC-3" address="10.7.0.7" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
  <Device kind="ipcamera" name="Gate Camera" serial="SCP-IPC-4" address="10.7.0.8" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Gate"/>
  </Device>
  <Device kind="alarmhost" name="Fence Host" serial="SCP-AH-5" address="10.7.0.9" port="37777" typeCode="15">
    <User name="admin" password="pw"/>
    <AlarmInputs count="2" prefix="Zone"/>
  </Device>
  <Device kind="alarmhost" name="Roof Host" serial="SCP-AH-6" address="10.7.0.10" port="37777" typeCode="15">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Roof Cam"/>
    <AlarmInputs count="1" prefix="Hatch"/>
  </Device>
  <Device kind="alarmhost" name="Tower Host" serial="SCP-AH-7" address="10.7.0.11" port="37777" typeCode="15">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Tower Cam"/>
  </Device>
  <Device kind="recorder" name="Hall Box" serial="SCP-T18-8" address="10.7.0.12" port="37777" typeCode="18">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Hall"/>
  </Device>
</SimSite>
)";
enum Device { NorthNvr, SouthNvr, YardCamera, GateCamera, FenceHost, RoofHost, DeviceCount };
const char* const kNames[DeviceCount] = {"North NVR", "South NVR", "Yard Camera", "Gate Camera", "Fence Host", "Roof Host"};
const char* const kAddresses[DeviceCount] = {"10.7.0.5", "10.7.0.6", "10.7.0.7", "10.7.0.8", "10.7.0.9", "10.7.0.10"};

MeridLogic::IDeviceManager* Logic()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}
} // namespace

class TestQAlarmSchemeEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void sourcesOfferTheirOptionsAndTypes_data();
    void sourcesOfferTheirOptionsAndTypes();
    void narrowerSourceHandsTheCheckToTheFirstType();
    void editsFollowTheKeyAndSaveHandsTheCopyToTheStore();
    void copyModesWriteTheCheckedTargets_data();
    void copyModesWriteTheCheckedTargets();
    void layoutSaverAnswersOnlyWhenTheLayoutIsRestored();
    void alarmHostVideoChannelsStayOutOfTheTree();
    void typeEighteenAndOfflineDevices();

private:
    qint64 Id(int device) const { return m_ids[device]; }
    qint64 Channel(int device, int kind, int number) const
    {
        return DeviceChannelKey(Logic(), m_ids[device], kind, number);
    }
    QString ChannelSource(int device, int number) const
    {
        return QStringLiteral("%1$1$0$%2").arg(Id(device)).arg(Channel(device, kVideo, number));
    }
    QString InputSource(int device, int number) const
    {
        return QStringLiteral("%1$3$0$%2").arg(Id(device)).arg(Channel(device, kInput, number));
    }
    const QAlarmSchemeEditor::Form& Ui() const { return m_page->GetForm(); }
    // The operator clicks a node of the page's device tree.
    void ClickNode(int kind, qint64 id);
    // The operator clicks the item of a type in a list.
    void ClickType(QAlarmListItemView* list, int type);
    static QAlarmListItem* Item(QAlarmListItemView* list, int type);
    QStringList ShownOptions() const;
    // The option column top to bottom, as object names (separators included).
    QStringList OptionColumn() const;

    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
    qint64 m_ids[DeviceCount] = {};
    std::unique_ptr<QAlarmSchemeEditor> m_page;
};

void TestQAlarmSchemeEditor::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_env.reset(new KorvaneTestEnv);
    QSystem::SetProgramDirForTest(m_env->ProgramDir());
    QSystem::ReloadForTest();
    m_site.reset(new SimSiteFixture(path));
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    Logic()->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    QCOMPARE(Logic()->LoadDevices(), 0);
    for (int i = 0; i < DeviceCount; ++i)
        QCOMPARE(Logic()->AddDevice(1, kNames[i], kAddresses[i], 37777, "admin", "pw", 1, 0), 0);
    std::vector<int64_t> ids;
    QTRY_VERIFY(Logic()->GetAllDevices(ids) == 0 && ids.size() == DeviceCount &&
                std::all_of(ids.begin(), ids.end(), [](int64_t id) { return Logic()->IsDeviceOnline(id); }));
    for (int i = 0; i < DeviceCount; ++i)
        m_ids[i] = ids[size_t(i)];
    TalClientApp().m_pDeviceManager = Logic();
    m_model.reset(new MeridModel::GroupTreeModel(Logic(), 0));
    TalClientApp().m_pGroupTreeModel = m_model.get();
    QTRY_VERIFY(m_model->GetItem(kChannelNode, Channel(RoofHost, kInput, 0)) != nullptr);
}

void TestQAlarmSchemeEditor::cleanupTestCase()
{
    TalClientApp().m_pGroupTreeModel = nullptr;
    TalClientApp().m_pDeviceManager = nullptr;
    m_model.reset();
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    QSystem::DestroyInstance();
    QSystem::SetProgramDirForTest(QString());
    m_env.reset();
}

void TestQAlarmSchemeEditor::init()
{
    QFile::remove(m_env->ConfigDir() + QStringLiteral("/AlarmScheme.db"));
    AlarmSchemeManager::Create();
    m_page.reset(new QAlarmSchemeEditor);
    m_page->resize(1280, 820);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTRY_VERIFY(TreeCheckBox::Shown(m_page->DeviceTree(), kDeviceNode, Id(RoofHost)).isValid());
}

void TestQAlarmSchemeEditor::cleanup()
{
    m_page.reset();
    AlarmSchemeManager::Destroy();
}

void TestQAlarmSchemeEditor::ClickNode(int kind, qint64 id)
{
    MeridComponent::GroupTreeCtrl* tree = m_page->DeviceTree();
    QModelIndex index;
    QTRY_VERIFY((index = TreeCheckBox::Shown(tree, kind, id)).isValid());
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
}

QAlarmListItem* TestQAlarmSchemeEditor::Item(QAlarmListItemView* list, int type)
{
    for (QAlarmListItem* item : list->Items()) {
        if (item->GetId() == type)
            return item;
    }
    return nullptr;
}

void TestQAlarmSchemeEditor::ClickType(QAlarmListItemView* list, int type)
{
    QAlarmListItem* item = Item(list, type);
    QVERIFY(item != nullptr);
    // Items a source adds are shown by their layout on the next turn of the event loop.
    QTRY_VERIFY(item->isVisible());
    QTest::mouseClick(item, Qt::LeftButton);
}

QStringList TestQAlarmSchemeEditor::ShownOptions() const
{
    QStringList names;
    for (QAbstractButton* button : Ui().buttonGroupType->buttons()) {
        if (!button->isHidden())
            names << button->objectName();
    }
    return names;
}

QStringList TestQAlarmSchemeEditor::OptionColumn() const
{
    QStringList names;
    for (int i = 0; i < Ui().verticalLayout->count(); ++i) {
        if (QWidget* widget = Ui().verticalLayout->itemAt(i)->widget())
            names << widget->objectName();
    }
    return names;
}

void TestQAlarmSchemeEditor::sourcesOfferTheirOptionsAndTypes_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<QList<int>>("hiddenTypes");
    const QStringList videoTypes{"btnChnnel", "wndContainer"};
    QTest::newRow("recorder channel") << int(NorthNvr) << true << 0 << videoTypes << QList<int>{28};
    QTest::newRow("single-channel camera")
        << int(YardCamera) << false << 1 << QStringList{"btnChnnel", "wndContainer", "btnDevError"}
        << QList<int>{25, 26, 29, 30, 31, 903, 28};
    // Its alarms arrive as the camera's: its channel is the camera.
    QTest::newRow("single-channel camera's channel")
        << int(YardCamera) << true << 1 << QStringList{"btnChnnel", "wndContainer", "btnDevError"}
        << QList<int>{25, 26, 29, 30, 31, 903, 28};
    // The previous option (channel) is not offered: an input list opens first.
    QTest::newRow("recorder") << int(NorthNvr) << false << 2
                              << QStringList{"btnAlarmIn", "wndContainer", "btnDevError"}
                              << QList<int>{25, 31, 27, 28};
    QTest::newRow("recorder without inputs")
        << int(SouthNvr) << false << 2 << QStringList{"btnDevError", "wndContainer"} << QList<int>{27, 28};
    QTest::newRow("alarm host") << int(FenceHost) << false << 3
                                << QStringList{"btnAlarmHost", "wndContainer", "btnAlarmIn"}
                                << QList<int>{28};
}

void TestQAlarmSchemeEditor::sourcesOfferTheirOptionsAndTypes()
{
    QFETCH(int, device);
    QFETCH(bool, channel);
    QFETCH(int, kind);
    QFETCH(QStringList, column);
    QFETCH(QList<int>, hiddenTypes);
    QVERIFY(!Ui().wndOption->isEnabled() && !Ui().wndSettings->isEnabled());
    // Without the Chinese language the alarm-host option waits for an alarm host.
    QVERIFY(Ui().btnAlarmHost->isHidden());

    if (channel)
        ClickNode(kChannelNode, Channel(device, kVideo, 0));
    else
        ClickNode(kDeviceNode, Id(device));
    QTRY_COMPARE(m_page->SourceKind(), kind);
    const QString expected = channel && kind != 1 ? ChannelSource(device, 0)
                                                  : QStringLiteral("%1$%2$0$0").arg(Id(device)).arg(kind == 3 ? 3 : 1);
    QCOMPARE(m_page->CurrentKey().strEventSource, expected);
    QVERIFY(Ui().wndOption->isEnabled() && Ui().wndSettings->isEnabled());
    // The open list sits right under the checked option, and the column never ends in a separator.
    QCOMPARE(OptionColumn(), column);
    QCOMPARE(Ui().buttonGroupType->checkedButton()->objectName(), column.first());
    for (const int type : hiddenTypes) {
        QAlarmListItem* item = Item(type == 27 || type == 28 ? Ui().listDevError : Ui().listChannel, type);
        QVERIFY2(item == nullptr || item->isHidden(), qPrintable(QString::number(type)));
    }
    if (kind == 3) {
        QVERIFY(Ui().listAlarmHost->isVisible());
        QCOMPARE(m_page->CurrentKey().AlarmType, GetAlarmHostAlarmTypes().first());
        QCOMPARE(Ui().lblSettingType->text(), QStringLiteral("Power Fault"));
        // The host's zones are named by their number, not by their channel names.
        QTest::mouseClick(Ui().btnAlarmIn, Qt::LeftButton);
        QTreeWidgetItem* top = Ui().treeAlarmIn->topLevelItem(0);
        QCOMPARE(top->text(0), QStringLiteral("Fence Host"));
        QCOMPARE(top->childCount(), 2);
        QCOMPARE(top->child(1)->text(0), QStringLiteral("DefenceArea2"));
        QCOMPARE(m_page->AlarmInKey(), AlarmEventKey_t(InputSource(FenceHost, 0), 2));
        QCOMPARE(Ui().lblSettingType->text(), QStringLiteral("External Alarm"));
        // The alarm host's notification page has no e-map and no mail.
        QVERIFY(!m_page->NotifyEditor()->findChild<QWidget*>(QStringLiteral("btnSendEmail"))->isVisibleTo(m_page.get()));
        QTRY_VERIFY(Ui().lblSettingType->width() >= Ui().lblSettingType->sizeHint().width());
        m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_page_alarm_host.png"));
    }
    if (kind == 2 && device == NorthNvr) {
        QCOMPARE(Ui().treeAlarmIn->topLevelItem(0)->child(0)->text(0), QStringLiteral("Door Contact 1"));
        QCOMPARE(m_page->AlarmInKey(), AlarmEventKey_t(InputSource(NorthNvr, 0), 2));
    }

    // The same source again changes nothing; a source that is not one disables the columns.
    const QString before = Ui().buttonGroupType->checkedButton()->objectName();
    if (!channel)
        ClickNode(kDeviceNode, Id(device));
    QCOMPARE(Ui().buttonGroupType->checkedButton()->objectName(), before);
    ClickNode(1, 1);
    QTRY_VERIFY(!Ui().wndOption->isEnabled() && !Ui().wndSettings->isEnabled());
    QCOMPARE(m_page->CurrentKey(), AlarmEventKey_t());
}

void TestQAlarmSchemeEditor::narrowerSourceHandsTheCheckToTheFirstType()
{
    ClickNode(kChannelNode, Channel(NorthNvr, kVideo, 0));
    QTRY_COMPARE(m_page->SourceKind(), 0);
    ClickType(Ui().listChannel, 25);
    QCOMPARE(m_page->CurrentKey().AlarmType, 25);
    // A camera as a whole is no channel source: 25 leaves the list and the first type takes over.
    ClickNode(kDeviceNode, Id(YardCamera));
    QTRY_COMPARE(m_page->SourceKind(), 1);
    QVERIFY(Item(Ui().listChannel, 25)->isHidden());
    QCOMPARE(Ui().listChannel->CurrentItemId(), 1);
    QCOMPARE(m_page->CurrentKey(), AlarmEventKey_t(QStringLiteral("%1$1$0$0").arg(Id(YardCamera)), 1));
}

void TestQAlarmSchemeEditor::editsFollowTheKeyAndSaveHandsTheCopyToTheStore()
{
    const QString source = ChannelSource(NorthNvr, 1);
    ClickNode(kChannelNode, Channel(NorthNvr, kVideo, 1));
    QTRY_COMPARE(m_page->CurrentKey().strEventSource, source);
    ClickType(Ui().listChannel, 3);
    QCOMPARE(Ui().lblSettingType->text(), QStringLiteral("Motion Detect"));

    // The switch marks the type at once; nothing reaches the store before "Save".
    QTest::mouseClick(Ui().btnOpenStatus, Qt::LeftButton);
    QVERIFY(Item(Ui().listChannel, 3)->HasMark());
    auto* sound = m_page->NotifyEditor()->findChild<LXGUI::LXSwitchButton*>(QStringLiteral("btnAlarmSound"));
    QTest::mouseClick(sound, Qt::LeftButton);
    QMap<AlarmEventKey_t, AlarmScheme_t> stored;
    AlarmSchemeManager::GetInstance()->GetAllAlarmSchemes(stored);
    QVERIFY(stored.isEmpty());

    // Another type shows its own (default) scheme; coming back shows the edits.
    QTest::mouseClick(Ui().btnVideo, Qt::LeftButton);
    QVERIFY(m_page->VideoEditor()->isVisible() && !m_page->NotifyEditor()->isVisible());
    QTest::mouseClick(Ui().btnNotify, Qt::LeftButton);
    ClickType(Ui().listChannel, 1);
    QVERIFY(!Ui().btnOpenStatus->isToggled() && !sound->isToggled());
    ClickType(Ui().listChannel, 3);
    QVERIFY(Ui().btnOpenStatus->isToggled() && sound->isToggled());
    // A type only visited holds defaults and no mark.
    QVERIFY(m_page->WorkingCopy().contains(AlarmEventKey_t(source, 1)));
    QVERIFY(!Item(Ui().listChannel, 1)->HasMark());

    QTest::mouseClick(Ui().btnSave, Qt::LeftButton);
    QTRY_VERIFY(AlarmSchemeManager::GetInstance()->GetAllAlarmSchemes(stored) == 0 && stored.size() == 1);
    const AlarmScheme_t& scheme = stored.first();
    QCOMPARE(stored.firstKey(), AlarmEventKey_t(source, 3));
    QVERIFY(scheme.bOpen && scheme.stBaseInfo.bOpenSound && !scheme.stBaseInfo.bSendEmail);
}

void TestQAlarmSchemeEditor::copyModesWriteTheCheckedTargets_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("otherType");   // a type of the mode the source holds as defaults; -1 none
    QTest::newRow("1 recorder channels") << 1 << int(NorthNvr) << true << "btnChnnel" << 3 << 1;
    QTest::newRow("2 recorders") << 2 << int(NorthNvr) << false << "btnDevError" << 10 << 6;
    // A camera copies its video, IVS and device-error types together.
    QTest::newRow("3 cameras") << 3 << int(YardCamera) << false << "btnChnnel" << 3 << 10;
    QTest::newRow("4 alarm hosts") << 4 << int(FenceHost) << false << "btnAlarmHost" << 40 << 41;
    QTest::newRow("5 alarm inputs") << 5 << int(NorthNvr) << false << "btnAlarmIn" << 2 << -1;
}

void TestQAlarmSchemeEditor::copyModesWriteTheCheckedTargets()
{
    QFETCH(int, mode);
    QFETCH(int, device);
    QFETCH(bool, channel);
    QFETCH(QString, option);
    QFETCH(int, type);
    QFETCH(int, otherType);
    // What the popup is to tick, and the sources that yields.
    int tickKind = kDeviceNode;
    QList<qint64> ticks;
    QStringList targets;
    switch (mode) {
    case 1:
        tickKind = kChannelNode;
        ticks = {Channel(NorthNvr, kVideo, 1), Channel(SouthNvr, kVideo, 0)};
        targets = QStringList{ChannelSource(NorthNvr, 1), ChannelSource(SouthNvr, 0)};
        break;
    case 2:
        ticks = {Id(SouthNvr)};
        targets = QStringList{QStringLiteral("%1$1$0$0").arg(Id(SouthNvr))};
        break;
    case 3:
        ticks = {Id(GateCamera)};
        targets = QStringList{QStringLiteral("%1$1$0$0").arg(Id(GateCamera))};
        break;
    case 4:
        ticks = {Id(RoofHost)};
        targets = QStringList{QStringLiteral("%1$3$0$0").arg(Id(RoofHost))};
        break;
    case 5:
        // The whole tree: the source input itself is among the ticked and must be skipped.
        tickKind = 1;
        ticks = {1};
        targets = QStringList{InputSource(NorthNvr, 1), InputSource(FenceHost, 0), InputSource(FenceHost, 1),
                              InputSource(RoofHost, 0)};
        break;
    }
    // The targets already hold a scheme of a type the source leaves at defaults.
    if (otherType >= 0) {
        m_page.reset();
        AlarmScheme_t on;
        on.bOpen = true;
        for (const QString& target : targets)
            QCOMPARE(AlarmSchemeManager::GetInstance()->SetAlarmScheme(AlarmEventKey_t(target, otherType), on), 0);
        init();
    }

    if (channel)
        ClickNode(kChannelNode, Channel(device, kVideo, 0));
    else
        ClickNode(kDeviceNode, Id(device));
    QTRY_VERIFY(m_page->SourceKind() >= 0);
    auto* button = m_page->findChild<QPushButton*>(option);
    if (!button->isChecked())
        QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    if (mode == 2) {
        // The list opens under the button now checked; the one above is closed by a separator.
        QCOMPARE(OptionColumn(), (QStringList{"btnAlarmIn", "separator", "btnDevError", "wndContainer"}));
    }
    QString source = m_page->CurrentKey().strEventSource;
    if (mode == 5) {
        source = m_page->AlarmInKey().strEventSource;
        QCOMPARE(source, InputSource(NorthNvr, 0));
    } else {
        QAlarmListItemView* list = option == "btnChnnel" ? Ui().listChannel
                                 : option == "btnDevError" ? Ui().listDevError : Ui().listAlarmHost;
        ClickType(list, type);
    }
    QTest::mouseClick(Ui().btnOpenStatus, Qt::LeftButton);
    QVERIFY(Ui().btnOpenStatus->isToggled());

    QTest::mouseClick(Ui().btnCopyTo, Qt::LeftButton);
    QAlarmCopyToPopup* popup = m_page->CopyPopup();
    QVERIFY(popup != nullptr);
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->GetMode(), mode);
    for (const qint64 id : ticks) {
        QTRY_VERIFY(TreeCheckBox::Shown(popup->Tree(), tickKind, id).isValid());
        QVERIFY(TreeCheckBox::Click(popup->Tree(), tickKind, id));
    }
    // A second "Copy to" while the popup is open keeps it.
    QTest::mouseClick(Ui().btnCopyTo, Qt::LeftButton);
    QCOMPARE(m_page->CopyPopup(), popup);
    QTest::mouseClick(popup->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY(!popup->isVisible());

    const QMap<AlarmEventKey_t, AlarmScheme_t>& copy = m_page->WorkingCopy();
    QStringList written;
    for (auto it = copy.constBegin(); it != copy.constEnd(); ++it) {
        if (it.key().AlarmType == type && it.value().bOpen && it.key().strEventSource != source)
            written << it.key().strEventSource;
        // What the source holds as defaults is taken from the targets.
        if (it.key().AlarmType == otherType)
            QVERIFY2(!targets.contains(it.key().strEventSource), qPrintable(it.key().strEventSource));
    }
    written.sort();
    targets.sort();
    QCOMPARE(written, targets);
    QVERIFY(copy.value(AlarmEventKey_t(source, type)).bOpen);
}

void TestQAlarmSchemeEditor::layoutSaverAnswersOnlyWhenTheLayoutIsRestored()
{
    int& startPage = QSystem::GetInstance()->m_SystemConfig.InitialPage;
    const int before = startPage;
    for (const int page : {4, 0}) {
        startPage = page;
        QRecoverSubWndBase* record = nullptr;
        QTalUIEvent request(UIEVENT_RECOVER_RECORD, 3, &record);
        QCoreApplication::sendEvent(m_page.get(), &request);
        if (page != 4) {
            QVERIFY(record == nullptr);
            continue;
        }
        QVERIFY(record != nullptr);
        QCOMPARE(record->tabPos, 3);
        QCOMPARE(record->moduleIndex, int(EVENT_CFG_MODULE));
        QCOMPARE(record->className, QByteArray("QRecoverSubWndBase"));
        QVERIFY(record->isActive);
        delete record;
    }
    startPage = before;
}

void TestQAlarmSchemeEditor::alarmHostVideoChannelsStayOutOfTheTree()
{
    MeridComponent::GroupTreeCtrl* tree = m_page->DeviceTree();
    const qint64 roofCam = Channel(RoofHost, kVideo, 0);
    QVERIFY(roofCam >= 0);
    QVERIFY(!TreeCheckBox::Shown(tree, kChannelNode, roofCam).isValid());
    QVERIFY(TreeCheckBox::Shown(tree, kChannelNode, Channel(RoofHost, kInput, 0)).isValid());

    // An alarm host that comes while the page is open: its cameras are left out once its information is in,
    // and the hosts hidden before stay hidden.
    std::vector<int64_t> before;
    Logic()->GetAllDevices(before);
    QCOMPARE(Logic()->AddDevice(1, "Tower Host", "10.7.0.11", 37777, "admin", "pw", 1, 0), 0);
    std::vector<int64_t> after;
    QTRY_VERIFY(Logic()->GetAllDevices(after) == 0 && after.size() == before.size() + 1);
    const qint64 tower = after.back();
    qint64 towerCam = -1;
    QTRY_VERIFY([&] {
        std::vector<int64_t> ids;
        Logic()->GetDeviceChannels(tower, ids);
        for (const int64_t id : ids) {
            MeridLogic::ChannelRecord record;
            if (Logic()->GetChannel(id, record) == 0 && record.m_kind == kVideo)
                towerCam = id;
        }
        return towerCam >= 0;
    }());
    QTRY_VERIFY(TreeCheckBox::Shown(tree, kDeviceNode, tower).isValid() &&
                m_model->GetItem(kChannelNode, towerCam) != nullptr &&
                !TreeCheckBox::Shown(tree, kChannelNode, towerCam).isValid());
    QVERIFY(!TreeCheckBox::Shown(tree, kChannelNode, roofCam).isValid());
    QCOMPARE(Logic()->DeleteDevice(tower), 0);
}

void TestQAlarmSchemeEditor::typeEighteenAndOfflineDevices()
{
    // A device of type 18 that comes while the page is open, left again at the end so the other sources
    // stay as they were.
    std::vector<int64_t> before;
    Logic()->GetAllDevices(before);
    QCOMPARE(Logic()->AddDevice(1, "Hall Box", "10.7.0.12", 37777, "admin", "pw", 1, 0), 0);
    std::vector<int64_t> after;
    QTRY_VERIFY(Logic()->GetAllDevices(after) == 0 && after.size() == before.size() + 1);
    const qint64 hall = after.back();
    QTRY_VERIFY(Logic()->IsDeviceOnline(hall));
    QCOMPARE(Logic()->GetDeviceType(hall), 18);
    qint64 hallCam = -1;
    QTRY_VERIFY((hallCam = DeviceChannelKey(Logic(), hall, kVideo, 1)) > 0);

    // The device as a whole is a device source; its channels are channel sources of their own kind.
    ClickNode(kDeviceNode, hall);
    QTRY_COMPARE(m_page->SourceKind(), 2);
    QCOMPARE(m_page->CurrentKey().strEventSource, QStringLiteral("%1$1$0$0").arg(hall));
    ClickNode(kChannelNode, hallCam);
    QTRY_COMPARE(m_page->SourceKind(), 4);
    QCOMPARE(m_page->CurrentKey().strEventSource, QStringLiteral("%1$1$0$%2").arg(hall).arg(hallCam));
    QVERIFY(Ui().wndOption->isEnabled() && Ui().wndSettings->isEnabled());

    // Offline, neither the device nor its channel is a source: the columns are disabled and the current
    // source is given up.
    QVERIFY(m_site->Site()->SetOnline("SCP-T18-8", false));
    QTRY_VERIFY(!Logic()->IsDeviceOnline(hall));
    ClickNode(kDeviceNode, hall);
    QTRY_VERIFY(!Ui().wndOption->isEnabled() && !Ui().wndSettings->isEnabled());
    QCOMPARE(m_page->CurrentKey(), AlarmEventKey_t());
    ClickNode(kChannelNode, Channel(NorthNvr, kVideo, 0));
    QTRY_COMPARE(m_page->SourceKind(), 0);
    ClickNode(kChannelNode, hallCam);
    QTRY_VERIFY(!Ui().wndOption->isEnabled() && !Ui().wndSettings->isEnabled());
    QCOMPARE(m_page->CurrentKey(), AlarmEventKey_t());

    QVERIFY(m_site->Site()->SetOnline("SCP-T18-8", true));
    QCOMPARE(Logic()->DeleteDevice(hall), 0);
}

QTEST_MAIN(TestQAlarmSchemeEditor)
#include "tst_qalarmschemeeditor.moc"

