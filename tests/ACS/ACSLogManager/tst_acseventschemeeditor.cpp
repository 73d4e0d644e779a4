// The event linkage page over simulated controllers: how doors and controllers become sources, the kinds
// and types they offer, edits collected into the working copy at each change of key and marked at once,
// copies to other doors and alarm inputs, and "Save", which writes what this page changed over what the
// store holds by then.

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

#include "ACS/ACSLogManager/acseventcopytopopup.h"
#include "ACS/ACSLogManager/acseventnotifyeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdayeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdefencetimeeditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitem.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmlistitemview.h"
#include "AlarmCtrl/AlarmSchemeData/weekplanfixtures.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "support/acsreadersite.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"

namespace {
const char kOffice[] = "Office Doors";
const char kKiosk[] = "Kiosk Doors";
constexpr int kGroupNode = 1;
constexpr int kDeviceNode = 2;
constexpr int kChannelNode = 3;

QStringList ShownKinds(const ACSEventSchemeEditor::Form& ui)
{
    QStringList names;
    for (QAbstractButton* button : ui.buttonGroupType->buttons()) {
        if (!button->isHidden())
            names << button->objectName();
    }
    return names;
}

QAlarmListItem* Item(QAlarmListItemView* list, int type)
{
    for (QAlarmListItem* item : list->Items()) {
        if (item->GetId() == type)
            return item;
    }
    return nullptr;
}

bool Marked(QAlarmListItemView* list, int type)
{
    QAlarmListItem* item = Item(list, type);
    return item != nullptr && item->HasMark();
}

bool InputMarked(QTreeWidget* tree, int child)
{
    QWidget* holder = tree->itemWidget(tree->topLevelItem(0)->child(child), 1);
    return holder != nullptr && !holder->findChild<QLabel*>()->isHidden();
}
} // namespace

class TestACSEventSchemeEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void doorOffersItsKindsAndKeepsEditsPerType();
    void controllerOffersItsAlarmInputs();
    void copiesCoverEveryDoorTypeOrTheInputType();
    void saveWritesWhatThisPageChangedOverTheStore();
    void layoutRequestAnsweredOnlyWhenTheLayoutIsRestored();

private:
    const ACSEventSchemeEditor::Form& Ui() const { return m_page->GetForm(); }
    qint64 Door(const char* name, int index) const { return m_site->Channel(name, MeridLogic::ChannelDoor, index); }
    qint64 Input(const char* name, int index) const
    {
        return m_site->Channel(name, MeridLogic::ChannelAlarmInput, index);
    }
    QString DoorSource(const char* name, int index) const
    {
        return QStringLiteral("%1$1$0$%2").arg(m_site->Device(name)).arg(Door(name, index));
    }
    QString InputSource(const char* name, int index) const
    {
        return QStringLiteral("%1$3$1$%2").arg(m_site->Device(name)).arg(Input(name, index));
    }
    QString StorePath() const { return m_site->ConfigDir() + QStringLiteral("/AlarmScheme.db"); }
    void OpenPage();
    void ClickNode(int kind, qint64 id);
    void ClickType(QAlarmListItemView* list, int type);
    void ToggleArming() { QTest::mouseClick(Ui().btnOpenStatus, Qt::LeftButton); }
    void ToggleSound();
    // Ticks the targets in the popup that "Copy to" opened and presses OK.
    void CopyTo(const QList<qint64>& channels);
    // The store's schemes as a fresh manager reads them from the file, once the page's store is gone.
    QMap<AlarmEventKey_t, AlarmScheme_t> SavedSchemes();

    std::unique_ptr<AcsReaderSite> m_site;
    std::unique_ptr<ACSEventSchemeEditor> m_page;
};

void TestACSEventSchemeEditor::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice, kKiosk}));
    QVERIFY(m_site->Ready());
}

void TestACSEventSchemeEditor::cleanupTestCase()
{
    m_site.reset();
}

void TestACSEventSchemeEditor::init()
{
    QFile::remove(StorePath());
    AlarmSchemeManager::Create();
}

void TestACSEventSchemeEditor::cleanup()
{
    m_page.reset();
    AlarmSchemeManager::Destroy();
    QSystem::GetInstance()->m_SystemConfig.InitialPage = 0;
}

void TestACSEventSchemeEditor::OpenPage()
{
    m_page.reset(new ACSEventSchemeEditor(m_site->Services()));
    m_page->resize(1280, 820);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QVERIFY(m_page->DeviceTree() == nullptr);
    m_page->Init();
    QVERIFY(m_page->DeviceTree() != nullptr);
    QTRY_VERIFY(TreeCheckBox::Shown(m_page->DeviceTree(), kChannelNode, Door(kKiosk, 3)).isValid());
}

void TestACSEventSchemeEditor::ClickNode(int kind, qint64 id)
{
    MeridComponent::GroupTreeCtrl* tree = m_page->DeviceTree();
    QModelIndex index;
    QTRY_VERIFY((index = TreeCheckBox::Shown(tree, kind, id)).isValid());
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
}

void TestACSEventSchemeEditor::ClickType(QAlarmListItemView* list, int type)
{
    QAlarmListItem* item = Item(list, type);
    QVERIFY(item != nullptr);
    QTRY_VERIFY(item->isVisible());
    QTest::mouseClick(item, Qt::LeftButton);
}

void TestACSEventSchemeEditor::ToggleSound()
{
    auto* sound = m_page->NotifyEditor()->findChild<LXGUI::LXSwitchButton*>(QStringLiteral("btnAlarmSound"));
    QVERIFY(sound && sound->isVisible());
    QTest::mouseClick(sound, Qt::LeftButton);
}

void TestACSEventSchemeEditor::CopyTo(const QList<qint64>& channels)
{
    QTest::mouseClick(Ui().btnCopyTo, Qt::LeftButton);
    QPointer<ACSEventCopyToPopup> popup = Ui().btnCopyTo->findChild<ACSEventCopyToPopup*>();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup.data()));
    QTRY_VERIFY(TreeCheckBox::Shown(popup->Tree(), kChannelNode, channels.first()).isValid());
    popup->Tree()->expandAll();
    for (const qint64 channel : channels)
        QVERIFY(TreeCheckBox::Click(popup->Tree(), kChannelNode, channel));
    QTest::mouseClick(popup->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QTRY_VERIFY(popup.isNull());
}

QMap<AlarmEventKey_t, AlarmScheme_t> TestACSEventSchemeEditor::SavedSchemes()
{
    // The store finishes its save before it goes.
    AlarmSchemeManager::Destroy();
    QMap<AlarmEventKey_t, AlarmScheme_t> schemes;
    AlarmSchemeManager(StorePath()).GetAllAlarmSchemes(schemes);
    return schemes;
}

void TestACSEventSchemeEditor::doorOffersItsKindsAndKeepsEditsPerType()
{
    OpenPage();
    QVERIFY(!Ui().wndOption->isEnabled() && !Ui().wndSettings->isEnabled());

    const QString door = DoorSource(kOffice, 0);
    ClickNode(kChannelNode, Door(kOffice, 0));
    QTRY_COMPARE(m_page->CurrentKey(), AlarmEventKey_t(door, 22));
    QVERIFY(Ui().wndOption->isEnabled() && Ui().wndSettings->isEnabled());
    QCOMPARE(ShownKinds(Ui()), (QStringList{"btnAlarm", "btnAbnormal", "btnNormal"}));
    QVERIFY(Ui().btnAlarm->isChecked() && Ui().listAlarm->isVisible() && !Ui().treeAlarmIn->isVisible());
    QCOMPARE(Ui().lblSettingType->text(), QStringLiteral("Chassis Intruded"));
    // The open kind lies directly under its button; the others are divided by separators.
    QStringList column;
    for (int i = 0; i < Ui().gridLayout->count(); ++i)
        column << Ui().gridLayout->itemAt(i)->widget()->objectName();
    QCOMPARE(column, (QStringList{"btnAlarm", "wndContainer", "btnAbnormal", "separator", "btnNormal"}));

    // Arming marks the type at once; viewing another type marks nothing and stores the switch of the first.
    ToggleArming();
    QVERIFY(Marked(Ui().listAlarm, 22));
    ClickType(Ui().listAlarm, 104);
    QCOMPARE(m_page->CurrentKey().AlarmType, 104);
    QCOMPARE(Ui().lblSettingType->text(), QStringLiteral("Duress Alarm"));
    QVERIFY(!Ui().btnOpenStatus->isToggled());
    QVERIFY(m_page->WorkingCopy().value(AlarmEventKey_t(door, 22)).bOpen);
    QVERIFY(Marked(Ui().listAlarm, 22) && !Marked(Ui().listAlarm, 104));
    ToggleArming();
    ToggleArming();
    QVERIFY(!Marked(Ui().listAlarm, 104));

    // Another kind: its own first type; sound set there is kept when the kind changes back.
    QTest::mouseClick(Ui().btnNormal, Qt::LeftButton);
    QCOMPARE(m_page->CurrentKey().AlarmType, 106);
    ClickType(Ui().listNormal, 143);
    ToggleSound();
    QTest::mouseClick(Ui().btnAlarm, Qt::LeftButton);
    // The alarm list kept its chosen type.
    QCOMPARE(m_page->CurrentKey().AlarmType, 104);
    QVERIFY(m_page->WorkingCopy().value(AlarmEventKey_t(door, 143)).stBaseInfo.bOpenSound);

    // The same door again changes nothing.
    const int entries = m_page->WorkingCopy().size();
    ClickNode(kChannelNode, Door(kOffice, 0));
    QCOMPARE(m_page->CurrentKey(), AlarmEventKey_t(door, 104));
    QCOMPARE(m_page->WorkingCopy().size(), entries);
    QVERIFY(Ui().wndOption->isEnabled() && Ui().wndSettings->isEnabled());

    // A group: the screen goes into the scheme being left, both columns are disabled, the switch and the
    // pages show a default scheme and the caption keeps its text.
    ToggleArming();
    ClickNode(kGroupNode, 1);
    QTRY_VERIFY(!Ui().wndOption->isEnabled() && !Ui().wndSettings->isEnabled());
    QVERIFY(m_page->WorkingCopy().value(AlarmEventKey_t(door, 104)).bOpen);
    QCOMPARE(m_page->CurrentKey(), AlarmEventKey_t());
    QVERIFY(!Ui().btnOpenStatus->isToggled());
    QCOMPARE(Ui().lblSettingType->text(), QStringLiteral("Duress Alarm"));
    AlarmDefenceTime_t week[AlarmScheme_t::DayCount];
    m_page->DefenceTimeEditor()->GetDefenceTime(week);
    QCOMPARE(PeriodsText(week[3]), QStringLiteral("0-86399"));

    // Nothing reached the store; Init again does not take its schemes again.
    QMap<AlarmEventKey_t, AlarmScheme_t> stored;
    AlarmSchemeManager::GetInstance()->GetAllAlarmSchemes(stored);
    QVERIFY(stored.isEmpty());
    m_page->Init();
    QVERIFY(m_page->WorkingCopy().value(AlarmEventKey_t(door, 22)).bOpen);
}

void TestACSEventSchemeEditor::controllerOffersItsAlarmInputs()
{
    OpenPage();
    ClickNode(kDeviceNode, m_site->Device(kOffice));
    QTRY_COMPARE(ShownKinds(Ui()), QStringList{"btnExternalAlarm"});
    QVERIFY(Ui().btnExternalAlarm->isChecked());
    QCOMPARE(m_page->CurrentKey(), AlarmEventKey_t(QStringLiteral("%1$1$1$0").arg(m_site->Device(kOffice)), -1));
    QTreeWidgetItem* top = Ui().treeAlarmIn->topLevelItem(0);
    QVERIFY(top);
    QCOMPARE(top->text(0), QString::fromLatin1(kOffice));
    QCOMPARE(top->childCount(), 8); // the site's four-door controller has eight inputs
    QCOMPARE(Ui().treeAlarmIn->currentItem(), top->child(0));
    QCOMPARE(m_page->AlarmInKey(), AlarmEventKey_t(InputSource(kOffice, 0), 2));
    QCOMPARE(Ui().lblSettingType->text(), QStringLiteral("External Alarm"));
    QVERIFY(Ui().wndSettings->isEnabled());
    QVERIFY(m_page->VideoEditor()->IsDoorPageEnabled());

    // Arming an input marks it; the next input shows its own scheme.
    ToggleArming();
    QVERIFY(InputMarked(Ui().treeAlarmIn, 0));
    Ui().treeAlarmIn->setCurrentItem(top->child(1));
    QCOMPARE(m_page->AlarmInKey().strEventSource, InputSource(kOffice, 1));
    QVERIFY(!Ui().btnOpenStatus->isToggled() && InputMarked(Ui().treeAlarmIn, 0) && !InputMarked(Ui().treeAlarmIn, 1));
    // The device's own item cannot be edited.
    Ui().treeAlarmIn->setCurrentItem(top);
    QVERIFY(!Ui().wndSettings->isEnabled());
    QVERIFY(m_page->AlarmInKey().strEventSource.isEmpty());

    // A door of the same controller: no door linkage offered.
    ClickNode(kChannelNode, Door(kOffice, 1));
    QTRY_VERIFY(Ui().btnAlarm->isChecked());
    QVERIFY(!m_page->VideoEditor()->IsDoorPageEnabled());

    // A controller without alarm inputs: the settings are disabled and "Copy to" opens nothing.
    ClickNode(kDeviceNode, m_site->Device(kKiosk));
    QTRY_COMPARE(ShownKinds(Ui()), QStringList{"btnExternalAlarm"});
    QCOMPARE(Ui().treeAlarmIn->topLevelItemCount(), 0);
    QVERIFY(!Ui().wndSettings->isEnabled());
    QTest::mouseClick(Ui().btnCopyTo, Qt::LeftButton);
    QVERIFY(Ui().btnCopyTo->findChild<ACSEventCopyToPopup*>() == nullptr);

    // An offline controller is no source.
    QVERIFY(m_site->SetOnline(kKiosk, false));
    ClickNode(kDeviceNode, m_site->Device(kKiosk));
    QTRY_VERIFY(!Ui().wndOption->isEnabled());
    QVERIFY(m_site->SetOnline(kKiosk, true));
}

void TestACSEventSchemeEditor::copiesCoverEveryDoorTypeOrTheInputType()
{
    OpenPage();
    // Door 1 holds a scheme of a type the source has none of; it is removed by the copy.
    ClickNode(kChannelNode, Door(kOffice, 1));
    QTRY_VERIFY(Ui().btnAlarm->isChecked());
    QTest::mouseClick(Ui().btnNormal, Qt::LeftButton);
    ClickType(Ui().listNormal, 109);
    ToggleArming();

    ClickNode(kChannelNode, Door(kOffice, 0));
    QTRY_COMPARE(m_page->CurrentKey(), AlarmEventKey_t(DoorSource(kOffice, 0), 22));
    ToggleArming();
    ToggleSound();
    // The source itself among the targets is skipped.
    CopyTo({Door(kOffice, 0), Door(kOffice, 1), Door(kKiosk, 2)});
    const auto& copy = m_page->WorkingCopy();
    for (const QString& target : {DoorSource(kOffice, 1), DoorSource(kKiosk, 2)}) {
        const AlarmScheme_t scheme = copy.value(AlarmEventKey_t(target, 22));
        QVERIFY2(scheme.bOpen && scheme.stBaseInfo.bOpenSound, qPrintable(target));
        QVERIFY(!copy.contains(AlarmEventKey_t(target, 109)));
    }
    QVERIFY(copy.value(AlarmEventKey_t(DoorSource(kOffice, 0), 22)).bOpen);
    QVERIFY(!copy.contains(AlarmEventKey_t(DoorSource(kOffice, 3), 22)));

    // From an alarm input: only its one type, to the input checked.
    ClickNode(kDeviceNode, m_site->Device(kOffice));
    QTRY_COMPARE(m_page->AlarmInKey().strEventSource, InputSource(kOffice, 0));
    ToggleArming();
    CopyTo({Input(kOffice, 2)});
    QVERIFY(copy.value(AlarmEventKey_t(InputSource(kOffice, 2), 2)).bOpen);
    QVERIFY(InputMarked(Ui().treeAlarmIn, 2) && !InputMarked(Ui().treeAlarmIn, 1));
    QCOMPARE(copy.value(AlarmEventKey_t(DoorSource(kOffice, 1), 22)).bOpen, true);
}

void TestACSEventSchemeEditor::saveWritesWhatThisPageChangedOverTheStore()
{
    // The store at open: a door scheme the page leaves alone, one the copy will remove, and an alarm
    // input linked to two windows and a door.
    const AlarmEventKey_t untouched(DoorSource(kOffice, 3), 22);
    const AlarmEventKey_t removed(DoorSource(kOffice, 1), 109);
    const AlarmEventKey_t input(InputSource(kOffice, 0), 2);
    AlarmScheme_t armed;
    armed.bOpen = true;
    AlarmScheme_t linked = armed;
    linked.stLinkVideoInfo.stSplitInfo.count = 4;
    linked.stLinkVideoInfo.mapLinkVideo[0].strLinkDevID = QStringLiteral("7$1$0$70");
    linked.stLinkVideoInfo.mapLinkVideo[2].strLinkDevID = QStringLiteral("7$1$0$71");
    linked.stLinkVideoInfo.mapLinkVideo[2].Time = 45;
    linked.lstLinkDoor.append({QString::number(Door(kOffice, 2)), true});
    {
        QSharedPointer<AlarmSchemeManager> store = AlarmSchemeManager::GetInstance();
        store->ModifyAlarmScheme({{untouched, armed}, {removed, armed}, {input, linked}});
    }
    OpenPage();

    // A door type armed with sound and a week with Monday's morning cut out, copied to two doors.
    ClickNode(kChannelNode, Door(kOffice, 0));
    QTRY_COMPARE(m_page->CurrentKey(), AlarmEventKey_t(DoorSource(kOffice, 0), 22));
    ToggleArming();
    ToggleSound();
    QTest::mouseClick(Ui().btnDefTime, Qt::LeftButton);
    auto* monday = m_page->DefenceTimeEditor()->findChild<QAlarmDayEditor*>(QStringLiteral("editor1"));
    QVERIFY(monday && monday->isVisible());
    DayBarMouse(monday).Drag(0, 36000);
    QCOMPARE(RowText(monday), QStringLiteral("36000-86399"));
    QTRY_VERIFY(Ui().lblSettingType->width() >= Ui().lblSettingType->sizeHint().width());
    m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acs_event_scheme_page.png"));
    CopyTo({Door(kOffice, 1), Door(kKiosk, 0)});
    // The alarm input's scheme gets sound; its linked video and door go along untouched.
    QTest::mouseClick(Ui().btnNotify, Qt::LeftButton);
    ClickNode(kDeviceNode, m_site->Device(kOffice));
    QTRY_COMPARE(m_page->AlarmInKey(), input);
    QVERIFY(Ui().btnOpenStatus->isToggled());
    ToggleSound();

    // Meanwhile the general scheme editor saves its whole copy, with a scheme of its own.
    const AlarmEventKey_t theirs(DoorSource(kKiosk, 3), 101);
    {
        QSharedPointer<AlarmSchemeManager> store = AlarmSchemeManager::GetInstance();
        QMap<AlarmEventKey_t, AlarmScheme_t> all;
        store->GetAllAlarmSchemes(all);
        all.insert(theirs, armed);
        store->ModifyAlarmScheme(all);
    }

    QTest::mouseClick(Ui().btnSave, Qt::LeftButton);
    const QMap<AlarmEventKey_t, AlarmScheme_t> saved = SavedSchemes();
    for (const QString& door : {DoorSource(kOffice, 0), DoorSource(kOffice, 1), DoorSource(kKiosk, 0)}) {
        const AlarmScheme_t scheme = saved.value(AlarmEventKey_t(door, 22));
        QVERIFY2(scheme.bOpen && scheme.stBaseInfo.bOpenSound, qPrintable(door));
        QCOMPARE(PeriodsText(scheme.lstDefenceTime[1]), QStringLiteral("36000-86399"));
        QCOMPARE(PeriodsText(scheme.lstDefenceTime[2]), QStringLiteral("0-86399"));
    }
    QVERIFY(!saved.contains(removed));
    QVERIFY(saved.value(untouched).bOpen);
    QVERIFY(saved.value(theirs).bOpen);
    const AlarmScheme_t input0 = saved.value(input);
    QVERIFY(input0.bOpen && input0.stBaseInfo.bOpenSound);
    QCOMPARE(input0.stLinkVideoInfo.mapLinkVideo.keys(), (QList<int>{0, 2}));
    QCOMPARE(input0.stLinkVideoInfo.mapLinkVideo.value(2).strLinkDevID, QStringLiteral("7$1$0$71"));
    QCOMPARE(input0.stLinkVideoInfo.mapLinkVideo.value(2).Time, 45);
    QCOMPARE(input0.lstLinkDoor.size(), 1);
    QCOMPARE(input0.lstLinkDoor.first().strDoorID, QString::number(Door(kOffice, 2)));
    QVERIFY(input0.lstLinkDoor.first().bAlwaysOpen);
    // Only what was armed or linked is kept: keys the page merely viewed are not.
    QCOMPARE(saved.size(), 6);
}

void TestACSEventSchemeEditor::layoutRequestAnsweredOnlyWhenTheLayoutIsRestored()
{
    OpenPage();
    for (const int page : {0, 4}) {
        QSystem::GetInstance()->m_SystemConfig.InitialPage = page;
        QRecoverSubWndBase* record = nullptr;
        QTalUIEvent request(UIEVENT_RECOVER_RECORD, 3, &record);
        QCoreApplication::sendEvent(m_page.get(), &request);
        if (page != 4) {
            QVERIFY(record == nullptr);
            continue;
        }
        QVERIFY(record);
        QCOMPARE(record->tabPos, 3);
        QCOMPARE(record->moduleIndex, 1);
        QCOMPARE(record->className, QByteArray("QRecoverSubWndBase"));
        QVERIFY(record->isActive);
        delete record;
    }
}

QTEST_MAIN(TestACSEventSchemeEditor)
#include "tst_acseventschemeeditor.moc"
