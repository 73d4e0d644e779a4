// The interlock editor over a small simulated site: which controllers a new rule may take, the lock kinds of
// a plain controller read from and written to the rule, the door groups and time zone of a centralized
// one, and the refusals that keep the dialog open.
#include <sqlite3.h>

#include <QDir>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/centralizemultidoorwidget.h"
#include "ACS/ACSAuthorityManager/imultidooreditowner.h"
#include "ACS/ACSAuthorityManager/multidooreditwidget.h"
#include "ACS/ACSAuthorityManager/multidooreditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxradiobutton.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/formwidgetrows.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/multidooreditdriving.h"
#include "support/noticetexts.h"
#include "support/shownnode.h"
#include "support/sqlitenumber.h"
#include "support/typetext.h"

using MultiDoorEditDriving::PressOk;
using MultiDoorEditDriving::TickDoor;

namespace {

// Each controller stands for one case. Four Doors has room for all five lock kinds, Two Doors only
// for 1-2, and One Door for none. Central Doors has sub-controllers and takes door groups instead
// of kinds. Zrn Doors has enough doors but must not be offered; its type text sets it apart from
// the plain ones.
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1" schedule="off">
  <Device kind="doorcontroller" name="Four Doors" serial="MDE-4" address="10.8.14.1" port="37777" typeCode="12"
          typeText="Access Controller">
    <User name="admin" password="pw"/>
    <Door name="F1"><Reader name="F1 R" entry="true"/></Door>
    <Door name="F2"><Reader name="F2 R" entry="true"/></Door>
    <Door name="F3"><Reader name="F3 R" entry="true"/></Door>
    <Door name="F4"><Reader name="F4 R" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Two Doors" serial="MDE-2" address="10.8.14.2" port="37777" typeCode="12"
          typeText="Access Controller">
    <User name="admin" password="pw"/>
    <Door name="T1"><Reader name="T1 R" entry="true"/></Door>
    <Door name="T2"><Reader name="T2 R" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="One Door" serial="MDE-1" address="10.8.14.3" port="37777" typeCode="12"
          typeText="Access Controller">
    <User name="admin" password="pw"/>
    <Door name="O1"><Reader name="O1 R" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Central Doors" serial="MDE-C" address="10.8.14.4" port="37777" typeCode="12"
          typeText="Access Controller">
    <User name="admin" password="pw"/>
    <SubControl number="1" name="North"/>
    <SubControl number="2" name="South"/>
    <Door name="C1" subControl="1"><Reader name="C1 In" entry="true"/><Reader name="C1 Out" entry="false"/></Door>
    <Door name="C2" subControl="1"><Reader name="C2 In" entry="true"/><Reader name="C2 Out" entry="false"/></Door>
    <Door name="C3" subControl="2"><Reader name="C3 In" entry="true"/><Reader name="C3 Out" entry="false"/></Door>
    <Door name="C4" subControl="2"><Reader name="C4 In" entry="true"/><Reader name="C4 Out" entry="false"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Zrn Doors" serial="MDE-Z" address="10.8.14.5" port="37777" typeCode="12"
          typeText="ZRN Access Controller">
    <User name="admin" password="pw"/>
    <Door name="Z1"><Reader name="Z1 R" entry="true"/></Door>
    <Door name="Z2"><Reader name="Z2 R" entry="true"/></Door>
    <Door name="Z3"><Reader name="Z3 R" entry="true"/></Door>
  </Device>
</SimSite>
)";
// Indexes kNames and is passed to m_site.Id(), so the order has to match the names, the site
// description and the list in initTestCase().
enum Device { Four, Two, One, Central, Zrn };
const char* const kNames[] = {"Four Doors", "Two Doors", "One Door", "Central Doors", "Zrn Doors"};
// Ids above 32 bits, as a grown installation has.
constexpr qint64 kFirstId = (qint64(1) << 32) + 90;
// An ordinary week zone, which the editor offers for centralized rules. StoredRule() gives it to
// each rule with a lock type other than 0.
constexpr uint32_t kOfficeHours = 3;
// Stored with the special-day flag set. The zone list of the editor is expected to leave it out.
constexpr uint32_t kHolidays = 4;

using Queues = std::vector<std::vector<int32_t>>;

// Reduces a rule to its door numbers, keeping the order of queues and doors, so that it can be
// compared with a literal such as {{1, 2}, {3, 4}}.
Queues QueuesOf(const Nexa::AcsMultiDoorLock_t& rule)
{
    Queues queues;
    for (const Nexa::AcsMultiDoorQueue_t& queue : rule.vecDoorQueue)
        queues.push_back(queue.vecDoorIndex);
    return queues;
}

// The page that opens the editor, as far as the editor sees it: it keeps what it is handed.
class OwnerPage : public QWidget, public IMultiDoorEditOwner
{
public:
    // Copies the rule so that tests can read it after the call. The rule is not passed on to
    // m_rights, so a save made through the dialog takes no lock index and leaves the controller as
    // free as before.
    int SaveMultiDoorLock(const Nexa::AcsMultiDoorLock_t* rule, int mode) override
    {
        saved.push_back(*rule);
        modes.push_back(mode);
        // Read at the moment of the call, which shows whether the dialog was already hidden when
        // it handed the rule over.
        editorShownWhileSaving = editor && editor->isVisible();
        return 0;
    }
    void CancelMultiDoorLock() override { ++cancels; }

    std::vector<Nexa::AcsMultiDoorLock_t> saved;
    std::vector<int> modes;
    int cancels = 0;
    // Not owned. Open() points it at the newest dialog before that dialog can save anything.
    QWidget* editor = nullptr;
    // Starts as true so that a check for false can pass only after a save has really happened.
    bool editorShownWhileSaving = true;
};

} // namespace

// Lets Queues travel through QVariant, which the data columns and QFETCH depend on. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(Queues)

class TestMultiDoorEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theFormPlacesEachRow();
    void newRuleOffersControllersThatCanTakeOne();
    void storedKindIsCheckedAndWrittenBack_data();
    void storedKindIsCheckedAndWrittenBack();
    void pickedControllerOffersItsKinds();
    void controllerThatGotAnInterlockMeanwhileIsRefused();
    void offlineOrShortControllerOnEdit();
    void centralRuleNeedsTwoGroupsAndASlot();
    void nameAndRemarkInput();

private:
    qint64 Id(Device device) const { return m_site.Id(device); }
    sqlite3* Store() const { return m_persons->GetSqliteHandle(); }
    // A dialog opened as the page opens it, shown so that the operator's clicks reach it.
    MultiDoorEditWidget* Open(const Nexa::AcsMultiDoorLock_t* rule, int mode);
    Nexa::AcsMultiDoorLock_t StoredRule(uint32_t key, Device device, const Queues& queues, int lockIndex = 0,
                                        int lockType = 0);
    // The tree is driven by name, so the id the dialog ends up with is compared as well. A pick
    // that only changed the shown text would fail here.
    bool Pick(MultiDoorEditWidget* dialog, Device device)
    {
        return MultiDoorEditDriving::Pick(dialog, QString::fromLatin1(kNames[device])) &&
               dialog->CurrentDevice() == Id(device);
    }
    // The names from kNames that the controller picker currently lists.
    QSet<QString> Offered(MultiDoorEditWidget* dialog);
    // Object names of the lock kinds not hidden, in the form's order, with a star after the
    // checked one, as in "rdb12Lock*".
    QStringList ShownKinds(MultiDoorEditWidget* dialog) const;

    // Members are destroyed in reverse order. m_rights holds plain pointers to m_expand and
    // m_persons, so it is declared after both and goes before them.
    LogicSite m_site;
    MeridLogic::IAccessControl* m_access = nullptr;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<OwnerPage> m_page;
};

void TestMultiDoorEditWidget::initTestCase()
{
    // Qt needs the type registered under this name before a queued signal can carry an int64_t
    // argument.
    qRegisterMetaType<int64_t>("int64_t");
    // Has to come before StartLogic(), where the devices come up. With ids from 4294967386 on,
    // code that cut an id to 32 bits would get 90 and miss the device.
    m_site.StartIdsAt(kFirstId);
    QVERIFY(m_site.StartLogic(kSiteXml,
                              {{"Four Doors", "10.8.14.1"},
                               {"Two Doors", "10.8.14.2"},
                               {"One Door", "10.8.14.3"},
                               {"Central Doors", "10.8.14.4"},
                               {"Zrn Doors", "10.8.14.5"}},
                              false));
    // The cast yields null if the module does not offer access control, and the check below then
    // stops the run before any test uses it.
    m_access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(m_access);
    m_access->SetDeviceManager(LogicSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), m_access, nullptr));
    // A precondition for the centralized tests: Central Doors has to count as an expanded device
    // here, or the editor would not treat it differently from a plain controller.
    QVERIFY(m_expand->DeviceIsInExpandList(Id(Central)));
}

void TestMultiDoorEditWidget::cleanupTestCase()
{
    // The tree model was built over the logic's device manager, so it goes before the logic is
    // stopped.
    m_expand.reset();
    m_site.StopLogic();
}

// Builds the managers and the page anew for each test, so no rule, saved copy or message from an
// earlier test can influence the next.
void TestMultiDoorEditWidget::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_persons.get(), m_access));
    m_rights->InitDatabase(Store());
    // The tables are emptied before LoadMultiDoors(), so the manager starts without any rule.
    QVERIFY(SqliteExec(Store(), "DELETE FROM ACS_MULTIDOOR; DELETE FROM ACS_MULTIDOOR_QUEUE; "
                                "DELETE FROM ACS_DEVICE_TIMEGROUP; DELETE FROM ACS_TIME_GROUP"));
    m_rights->LoadMultiDoors();
    // One ordinary and one special-day zone, added through the manager rather than by SQL so that
    // it knows both without another load.
    for (const auto& zone : {std::make_pair(kOfficeHours, false), std::make_pair(kHolidays, true)}) {
        TimeZone_t record;
        record.TimeZoneID = zone.first;
        record.TimeZoneName = zone.second ? QStringLiteral("Holidays") : QStringLiteral("Office Hours");
        record.SpecialDayScheduleEnable = zone.second;
        QCOMPARE(m_rights->AddTimeZone(record), 0);
    }
    m_page.reset(new OwnerPage);
    m_page->resize(900, 700);
    m_page->show();
    // Tests look at the last notice or box shown, so text left by an earlier test could satisfy a
    // check wrongly.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_site.Env().Boxes().Clear();
}

void TestMultiDoorEditWidget::cleanup()
{
    // Users go before what they use: the page first, then m_rights, then the m_persons it points
    // to.
    m_page.reset();
    m_rights.reset();
    m_persons.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
    // Brings Two Doors back for every test, because the offline test may leave at a failed check
    // before its end. The logic learns of the change with a delay, hence the wait.
    Sim::Site::Instance()->SetOnline("MDE-2", true);
    QTRY_VERIFY_WITH_TIMEOUT(LogicSite::Logic()->IsDeviceOnline(Id(Two)), 10000);
}

// Mode 1 opens the editor for adding and mode 2 for editing. The same number comes back through
// SaveMultiDoorLock(). The caller owns the returned dialog and has to delete it before cleanup()
// destroys the page.
MultiDoorEditWidget* TestMultiDoorEditWidget::Open(const Nexa::AcsMultiDoorLock_t* rule, int mode)
{
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = m_access;
    services.rightManager = m_rights.get();
    services.treeExpand = m_expand.get();
    auto* dialog = new MultiDoorEditWidget(services, m_page.get());
    // Tests read the dialog after OK or Cancel has closed it and delete it themselves. Deletion on
    // close would leave them a dangling pointer and a second delete.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->SetMultiDoorLock(rule, mode);
    m_page->editor = dialog;
    dialog->show();
    // Only a warning, since QVERIFY returns without a value and cannot be used in a function that
    // returns one.
    if (!QTest::qWaitForWindowExposed(dialog))
        qWarning("the editor did not show");
    return dialog;
}

// Puts a rule into the manager as if it had been saved earlier, and returns a copy. Tests may
// change that copy, for example its remark, without touching the stored rule. The call with key 50
// and queues {{1}, {2}} gives two queues that both carry MultiDoorLockID 50.
Nexa::AcsMultiDoorLock_t TestMultiDoorEditWidget::StoredRule(uint32_t key, Device device, const Queues& queues,
                                                             int lockIndex, int lockType)
{
    Nexa::AcsMultiDoorLock_t rule;
    rule.KeyID = key;
    rule.DeviceID = Id(device);
    rule.MultiDoorLockName = QStringLiteral("Lock %1").arg(key);
    rule.MultiDoorLockIdx = lockIndex;
    rule.LockType = lockType;
    // Plain rules have type 0 and zone 0; a centralized rule gets the office hours.
    rule.TimeZoneID = lockType ? kOfficeHours : 0;
    for (const auto& doors : queues) {
        Nexa::AcsMultiDoorQueue_t queue;
        queue.MultiDoorLockID = static_cast<int32_t>(key);
        queue.vecDoorIndex = doors;
        rule.vecDoorQueue.push_back(queue);
    }
    if (m_rights->AddMultiDoor(rule) != 0)
        qWarning("the rule was not stored");
    return rule;
}

// Opens the picker as an operator would, looks up each site name in its tree and closes it again.
// The result is empty if the popup never shows.
QSet<QString> TestMultiDoorEditWidget::Offered(MultiDoorEditWidget* dialog)
{
    AcsComboBoxTreeCtrl* picker = dialog->Form().cmbDoorSelect;
    QTest::mousePress(picker->Combo()->lineEdit(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return picker->Popup()->isVisible(); }))
        return {};
    const QAbstractItemModel* model = picker->Popup()->GetTreeCtrl()->model();
    // Two Doors serves as the sign that the tree is filled. The tests that call this keep that
    // controller free, so its node is bound to come, and asking earlier could miss names still on
    // their way.
    WaitForShownNode(model, QString::fromLatin1(kNames[Two]));
    QSet<QString> offered;
    for (const char* name : kNames) {
        if (ShownNode(model, QString::fromLatin1(name)).isValid())
            offered.insert(QString::fromLatin1(name));
    }
    // An open popup would take the next mouse click away from the dialog.
    picker->ShowTreePopup(false);
    return offered;
}

// Asks isHidden(), which reports only a button's own hiding. A button inside a hidden frame would
// still be listed, so this tells which kinds were chosen for the controller, not whether the frame
// can be seen.
QStringList TestMultiDoorEditWidget::ShownKinds(MultiDoorEditWidget* dialog) const
{
    QStringList shown;
    const MultiDoorEditWidgetForm& form = dialog->Form();
    for (LXGUI::LXRadioButton* button :
         {form.rdb12Lock, form.rdb34Lock, form.rdb12And34Lock, form.rdb123Lock, form.rdb1234Lock}) {
        if (!button->isHidden())
            shown << button->objectName() + (button->isChecked() ? QStringLiteral("*") : QString());
    }
    return shown;
}

void TestMultiDoorEditWidget::theFormPlacesEachRow()
{
    const QSize any;
    const QVariant none;
    // Qt's own value for a size without limit: {80, kMax} caps the width at 80 and leaves the
    // height free.
    const int kMax = QWIDGETSIZE_MAX;
    // As the page adds: a new record without controller.
    const Nexa::AcsMultiDoorLock_t blank;
    MultiDoorEditWidget* dialog = Open(&blank, 1);
    // The dialog base's central widget has a name of its own, which the form keeps.
    const QByteArray form = dialog->GetCentralWidget()->objectName().toLatin1();
    // Captions stand in column 0 and their inputs in column 1. The five kinds belong to the frame
    // and the group selector to the door-group panel, so each names that parent instead of the
    // form. Caption texts are compared literally, including the pair button's spelling, which
    // differs from the remark saved for it.
    const std::vector<FormWidgetRow> rows = {
        {"lbDevice", "QLabel", form, {60, 0}, {80, kMax}, "", "Device:", none, {}, "0,0"},
        {"cmbDoorSelect", "AcsComboBoxTreeCtrl", form, {200, 23}, {205, 26}, "", none, none, {}, "0,1"},
        {"lblName", "QLabel", form, {60, 0}, {66, kMax}, "", "Name:", none, {}, "1,0"},
        {"EditName", "Facetta::LXLineEditEx", form, {120, 0}, {205, kMax}, "", none, none, {}, "1,1"},
        {"lblTimeZone", "QLabel", form, {60, 0}, {66, kMax}, "", "TimeZone:", none, {}, "2,0"},
        {"cmbTimeZone", "LXGUI::LXComboBox", form, {120, 20}, {205, 20}, "", none, none, {}, "2,1"},
        {"lblRemark", "QLabel", form, {60, 22}, {66, 22}, "", "Remark:", none, {}, "3,0"},
        {"lineRemark", "LXGUI::LXLineEdit", form, {120, 22}, any, "", none, none, {}, "3,1"},
        // Its fixed-size layout sets the frame's limits to the shown kinds, over the form's 160 high.
        {"frmOldMDModel", "QFrame", form, any, any, "", none, none, {}, "4,0+3"},
        {"rdb12Lock", "LXGUI::LXRadioButton", "frmOldMDModel", any, any, "", "1-2 Two Door Lock", none},
        {"rdb34Lock", "LXGUI::LXRadioButton", "frmOldMDModel", any, any, "", "3-4 Two Door Lock", none},
        {"rdb12And34Lock", "LXGUI::LXRadioButton", "frmOldMDModel", any, any, "", "1-2 two doorlock;3-4 two door lock",
         none},
        {"rdb123Lock", "LXGUI::LXRadioButton", "frmOldMDModel", any, any, "", "1-2-3 Three Door Lock", none},
        {"rdb1234Lock", "LXGUI::LXRadioButton", "frmOldMDModel", any, any, "", "1-2-3-4 Four Door Lock", none},
        {"CentralizeMDModel", "AccessControlUI::CentralizeMultiDoorWidget", form, {200, 100}, any, "", none, none},
        {"GroupSelectWidget", "AccessControlUI::CentralizeGroupSelectWidget", "CentralizeMDModel", {200, 100}, any,
         "Preferred/Expanding", none, none},
    };
    const MultiDoorEditWidgetForm& parts = dialog->Form();
    // The helper returns the differences as text, so a failing comparison prints them; an empty
    // string means that all rows match.
    QCOMPARE(FormWidgetMismatches(dialog->GetCentralWidget(), rows), QString());
    QCOMPARE(parts.gridLayout_2->contentsMargins(), QMargins(18, 10, 18, 18));
    QCOMPARE(parts.gridLayout_2->spacing(), 6);
    QCOMPARE(parts.gridLayout->spacing(), 10);
    QCOMPARE(parts.verticalLayout->contentsMargins(), QMargins(20, 10, 0, 0));
    QCOMPARE(parts.verticalLayout->spacing(), 12);
    QCOMPARE(parts.verticalLayout->sizeConstraint(), QLayout::SetFixedSize);
    QCOMPARE(parts.cmbDoorSelect->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // maxLength counts characters. nameAndRemarkInput() shows a further limit in bytes, which
    // accented text reaches first: ten two-byte characters in the name, far below 30.
    QCOMPARE(parts.EditName->maxLength(), 30);
    QCOMPARE(parts.lineRemark->maxLength(), 300);
    QVERIFY(!parts.cmbTimeZone->isEditable());
    for (QLabel* caption : {parts.lblName, parts.lblTimeZone, parts.lblRemark})
        QCOMPARE(caption->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    // The lock kinds are tabbed through in the table's order.
    QWidget* next = parts.rdb12Lock;
    QStringList order;
    // The name is noted before stepping on, so the walk starts with rdb12Lock itself. Any other
    // widget between two kinds in the focus chain would show up in the list.
    for (int i = 0; i < 5; ++i, next = next->nextInFocusChain())
        order << next->objectName();
    QCOMPARE(order, (QStringList{"rdb12Lock", "rdb34Lock", "rdb12And34Lock", "rdb123Lock", "rdb1234Lock"}));

    // The door-group panel as its own form builds it.
    AccessControlUI::CentralizeMultiDoorWidget panel;
    // Standing alone, the panel carries the name from its own form; inside the editor the same
    // class is named CentralizeMDModel.
    QCOMPARE(panel.objectName(), QString("CentralizeMultiDoorWidget"));
    QCOMPARE(panel.size(), QSize(415, 361));
    QCOMPARE(panel.windowTitle(), QString("CentralizeMultiDoorWidget"));
    QCOMPARE(panel.layout()->objectName(), QString("verticalLayout"));
    QCOMPARE(panel.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(panel.layout()->spacing(), 6);

    // A new rule: the no-controller layout, titled for adding.
    QCOMPARE(dialog->size(), QSize(427, 446));
    QCOMPARE(dialog->GetTitle(), QString("MultiDoor Add"));
    QVERIFY(parts.CentralizeMDModel->isHidden());
    QVERIFY(!parts.frmOldMDModel->isHidden());
    // With a four-door controller picked, all five kinds are shown in the saved picture.
    QVERIFY(Pick(dialog, Four));
    // QPixmap::save() does not create missing directories.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(dialog->grab().save(KorvaneTestEnv::ArtefactDir() + "/multidoor-form.png"));
    delete dialog;
}

void TestMultiDoorEditWidget::newRuleOffersControllersThatCanTakeOne()
{
    // Four Doors now holds its one plain interlock. Central Doors holds two, at indexes 0 and 1,
    // one below its limit.
    StoredRule(1, Four, {{1, 2}});
    StoredRule(2, Central, {{1}, {2}}, 0, 1);
    StoredRule(3, Central, {{3}, {4}}, 1, 1);

    Nexa::AcsMultiDoorLock_t blank;
    std::unique_ptr<MultiDoorEditWidget> dialog(Open(&blank, 1));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("MultiDoor Add"));
    QCOMPARE(dialog->size(), QSize(427, 446));
    // Without a controller there is nothing to lock, so no kind is shown and OK stays off until
    // one is picked.
    QVERIFY(ShownKinds(dialog.get()).isEmpty());
    QVERIFY(!dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
    // Taken plain controllers, the family that takes no interlock and single doors are not offered; a
    // centralized controller is until it holds three.
    QCOMPARE(Offered(dialog.get()), (QSet<QString>{"Two Doors", "Central Doors"}));

    // The third rule, at index 2, uses up the last place on Central Doors, so only Two Doors
    // remains.
    StoredRule(4, Central, {{1, 2}, {3}}, 2, 1);
    // Open() runs before reset() deletes the old dialog, so both exist for a moment, and the page
    // already points to the new one.
    dialog.reset(Open(&blank, 1));
    QCOMPARE(Offered(dialog.get()), QSet<QString>{"Two Doors"});
}

void TestMultiDoorEditWidget::storedKindIsCheckedAndWrittenBack_data()
{
    QTest::addColumn<Queues>("stored");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<Queues>("written");
    QTest::addColumn<QString>("remark");
    // Each row gives the stored queues, the kind the editor checks for them, and the queues and
    // remark that OK writes. Queues matching no kind fall back to 1-2, so a stored {2, 3} is saved
    // as {1, 2} even if the operator changes nothing.
    QTest::newRow("none") << Queues{} << "rdb12Lock" << Queues{{1, 2}} << "1-2 Two Door Lock";
    QTest::newRow("1-2") << Queues{{1, 2}} << "rdb12Lock" << Queues{{1, 2}} << "1-2 Two Door Lock";
    QTest::newRow("2-3 unknown") << Queues{{2, 3}} << "rdb12Lock" << Queues{{1, 2}} << "1-2 Two Door Lock";
    QTest::newRow("3-4") << Queues{{3, 4}} << "rdb34Lock" << Queues{{3, 4}} << "3-4 Two Door Lock";
    QTest::newRow("1-2-3") << Queues{{1, 2, 3}} << "rdb123Lock" << Queues{{1, 2, 3}} << "1-2-3 Three Door Lock";
    QTest::newRow("1-2-3-4") << Queues{{1, 2, 3, 4}} << "rdb1234Lock" << Queues{{1, 2, 3, 4}}
                             << "1-2-3-4 Four Door Lock";
    // The remark names both pairs, not the button's caption.
    QTest::newRow("two queues") << Queues{{1, 2}, {3, 4}} << "rdb12And34Lock" << Queues{{1, 2}, {3, 4}}
                                << "1-2 Two Door Lock;3-4 Two Door Lock";
    // More than two queues are not taken for the double pair, although the single doors are all
    // valid; the fallback applies here too.
    QTest::newRow("three queues") << Queues{{1}, {2}, {3}} << "rdb12Lock" << Queues{{1, 2}}
                                  << "1-2 Two Door Lock";
}

void TestMultiDoorEditWidget::storedKindIsCheckedAndWrittenBack()
{
    QFETCH(Queues, stored);
    QFETCH(QString, checked);
    QFETCH(Queues, written);
    QFETCH(QString, remark);
    Nexa::AcsMultiDoorLock_t rule = StoredRule(7, Four, stored);
    // Set on the copy only. OK has to replace it with the text of the checked kind.
    rule.Remark = QStringLiteral("old remark");
    std::unique_ptr<MultiDoorEditWidget> dialog(Open(&rule, 2));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("MultiDoor Edit"));
    QCOMPARE(dialog->size(), QSize(446, 427));
    QVERIFY(dialog->Form().CentralizeMDModel->isHidden());
    // A plain rule has no time zone to choose, and it is saved with zone 0.
    QVERIFY(dialog->Form().cmbTimeZone->isHidden());
    QCOMPARE(dialog->Form().EditName->text(), QStringLiteral("Lock 7"));
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
    QStringList kinds{"rdb12Lock", "rdb34Lock", "rdb12And34Lock", "rdb123Lock", "rdb1234Lock"};
    // The checked name has to be one of the five, since indexOf() gives -1 for any other and that
    // is no valid index.
    kinds[kinds.indexOf(checked)] += QLatin1Char('*');
    QCOMPARE(ShownKinds(dialog.get()), kinds);

    PressOk(dialog.get());
    QCOMPARE(int(m_page->saved.size()), 1);
    const Nexa::AcsMultiDoorLock_t& saved = m_page->saved.front();
    QCOMPARE(m_page->modes.front(), 2);
    // The editor hides itself before it calls the page, so whatever the page shows while saving
    // does not compete with it.
    QVERIFY(!m_page->editorShownWhileSaving);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(QueuesOf(saved), written);
    QCOMPARE(saved.Remark, remark);
    QCOMPARE(saved.KeyID, 7u);
    QCOMPARE(saved.DeviceID, Id(Four));
    // StoredRule() leaves this name empty, so the text must have been filled in by the editor.
    QCOMPARE(saved.strDeviceShowName, QStringLiteral("Four Doors"));
    QCOMPARE(saved.LockType, 0);
    QCOMPARE(saved.TimeZoneID, 0u);
    QCOMPARE(saved.MultiDoorLockIdx, 0);
    // The count has to be renewed with the queues: one for a single kind, two for the double pair.
    QCOMPARE(saved.DoorQueueCount, int32_t(written.size()));
    // Queues are built anew on OK, and each has to point back to the key of its rule.
    for (const Nexa::AcsMultiDoorQueue_t& queue : saved.vecDoorQueue)
        QCOMPARE(queue.MultiDoorLockID, 7);
}

void TestMultiDoorEditWidget::pickedControllerOffersItsKinds()
{
    Nexa::AcsMultiDoorLock_t blank;
    blank.KeyID = 12;
    std::unique_ptr<MultiDoorEditWidget> dialog(Open(&blank, 1));
    QVERIFY(Pick(dialog.get(), Two));
    // Two doors leave room for a single kind, which is checked at once, so OK can be enabled
    // without a further choice.
    QCOMPARE(ShownKinds(dialog.get()), QStringList{"rdb12Lock*"});
    QCOMPARE(dialog->size(), QSize(446, 427));
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());

    // A later pick keeps the operator's choice of kind.
    QVERIFY(Pick(dialog.get(), Four));
    QCOMPARE(ShownKinds(dialog.get()),
             (QStringList{"rdb12Lock*", "rdb34Lock", "rdb12And34Lock", "rdb123Lock", "rdb1234Lock"}));
    // Changes the kind after the pick, so the queues saved below must come from the button and not
    // from the default.
    QTest::mouseClick(dialog->Form().rdb34Lock, Qt::LeftButton);

    // A name of blanks is refused at the field; blanks around a name stay.
    QTest::keyClicks(dialog->Form().EditName, QStringLiteral("   "));
    PressOk(dialog.get());
    // The refusal appears as a tooltip at the field, not as a box, and is polled for because it
    // may show a little later.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("MultiDoorLock name can't be null"));
    QVERIFY(m_page->saved.empty());
    QVERIFY(dialog->isVisible());
    // Typed after the three blanks that are still in the field, which is why the saved name is "
    // Vault " with blanks on both sides.
    QTest::keyClicks(dialog->Form().EditName, QStringLiteral("Vault "));
    PressOk(dialog.get());
    QCOMPARE(int(m_page->saved.size()), 1);
    const Nexa::AcsMultiDoorLock_t& saved = m_page->saved.front();
    QCOMPARE(saved.MultiDoorLockName, QStringLiteral("   Vault "));
    QCOMPARE(saved.DeviceID, Id(Four));
    QCOMPARE(saved.strDeviceName, QStringLiteral("Four Doors"));
    QCOMPARE(QueuesOf(saved), (Queues{{3, 4}}));
    QCOMPARE(saved.Remark, QStringLiteral("3-4 Two Door Lock"));
    QCOMPARE(m_page->modes.front(), 1);
}

void TestMultiDoorEditWidget::controllerThatGotAnInterlockMeanwhileIsRefused()
{
    Nexa::AcsMultiDoorLock_t blank;
    std::unique_ptr<MultiDoorEditWidget> dialog(Open(&blank, 1));
    QVERIFY(Pick(dialog.get(), Two));
    QTest::keyClicks(dialog->Form().EditName, QStringLiteral("Pair"));
    // Another operator's rule arrived on the controller after the dialog opened.
    StoredRule(30, Two, {{1, 2}});
    PressOk(dialog.get());
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The device has MultiDoorLock!"));
    QCOMPARE(m_site.Env().Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QVERIFY(m_page->saved.empty());
    QVERIFY(dialog->isVisible());

    // Cancel reaches the page exactly once through its own call, and the dialog closes without a
    // save.
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QCOMPARE(m_page->cancels, 1);
    QVERIFY(!dialog->isVisible());
}

void TestMultiDoorEditWidget::offlineOrShortControllerOnEdit()
{
    // A controller that no longer has two doors: no kind is offered, and OK hands the rule over without
    // queues or remark.
    Nexa::AcsMultiDoorLock_t shortRule = StoredRule(40, One, {{1, 2}});
    shortRule.Remark = QStringLiteral("1-2 Two Door Lock");
    std::unique_ptr<MultiDoorEditWidget> dialog(Open(&shortRule, 2));
    QVERIFY(ShownKinds(dialog.get()).isEmpty());
    QCOMPARE(dialog->GetTitle(), QStringLiteral("MultiDoor Edit"));
    // Unlike a new rule without a controller, an edited rule can be confirmed although no kind is
    // shown.
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
    PressOk(dialog.get());
    QCOMPARE(int(m_page->saved.size()), 1);
    QVERIFY(m_page->saved.front().vecDoorQueue.empty());
    QVERIFY(m_page->saved.front().Remark.isEmpty());

    // An offline controller shows its rule but takes no OK.
    Sim::Site::Instance()->SetOnline("MDE-2", false);
    QTRY_VERIFY_WITH_TIMEOUT(!LogicSite::Logic()->IsDeviceOnline(Id(Two)), 10000);
    Nexa::AcsMultiDoorLock_t offline = StoredRule(41, Two, {{1, 2}});
    dialog.reset(Open(&offline, 2));
    // The kinds still follow the two doors of the controller, so the rule can be read while it
    // cannot be changed.
    QCOMPARE(ShownKinds(dialog.get()), QStringList{"rdb12Lock*"});
    QVERIFY(!dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());

    // A controller the device manager does not know: its kinds stay, OK stays off.
    Nexa::AcsMultiDoorLock_t gone = offline;
    // Far beyond the ids given to the five devices of the site, so no lookup can find it.
    gone.DeviceID = kFirstId + 1000;
    dialog.reset(Open(&gone, 2));
    // The double pair is missing here, unlike in the list for a controller with four doors.
    QCOMPARE(ShownKinds(dialog.get()), (QStringList{"rdb12Lock*", "rdb34Lock", "rdb123Lock", "rdb1234Lock"}));
    QVERIFY(!dialog->GetButton(LXGUI::LXCustomDialog::Ok)->isEnabled());
}

void TestMultiDoorEditWidget::centralRuleNeedsTwoGroupsAndASlot()
{
    // Two of the three places are taken, so one more rule fits and has to get index 2.
    StoredRule(50, Central, {{1}, {2}}, 0, 1);
    StoredRule(51, Central, {{3}, {4}}, 1, 1);
    Nexa::AcsMultiDoorLock_t blank;
    blank.KeyID = 52;
    std::unique_ptr<MultiDoorEditWidget> dialog(Open(&blank, 1));
    // A plain controller first: its pick offers the all-day zone and the week zones, which the
    // centralized controller keeps.
    QVERIFY(Pick(dialog.get(), Two));
    QVERIFY(Pick(dialog.get(), Central));
    const MultiDoorEditWidgetForm& form = dialog->Form();
    QCOMPARE(dialog->size(), QSize(580, 550));
    QVERIFY(!form.CentralizeMDModel->isHidden());
    QVERIFY(form.frmOldMDModel->isHidden());
    QVERIFY(!form.cmbTimeZone->isHidden() && !form.lineRemark->isHidden());
    // The all-day entry and the office hours; the holidays zone stays out because it is a
    // special-day zone.
    QCOMPARE(form.cmbTimeZone->count(), 2);
    QCOMPARE(form.cmbTimeZone->itemText(0), QStringLiteral("All Day Timezone"));
    QCOMPARE(form.cmbTimeZone->itemData(1).toUInt(), kOfficeHours);

    QTest::keyClicks(form.EditName, QStringLiteral("Tower lock"));
    QTest::keyClicks(form.lineRemark, QStringLiteral("north pair"));
    // A week zone needs a time zone slot on the controller, which the later refusal depends on.
    form.cmbTimeZone->setCurrentIndex(1);
    // Both ticks go into the first group. One group has nothing to lock against, so OK is refused
    // with a notice and the dialog stays open.
    QVERIFY(TickDoor(dialog.get(), 0));
    QVERIFY(TickDoor(dialog.get(), 1));
    PressOk(dialog.get());
    QCOMPARE(NoticeTexts().value(NoticeTexts().size() - 1), QStringLiteral("You must select two group at least!"));
    QVERIFY(m_page->saved.empty());

    // Door 2 goes into a second group, which meets the minimum and lets OK get as far as the time
    // zone check.
    MultiDoorEditDriving::SelectGroup(dialog.get(), 1);
    QVERIFY(TickDoor(dialog.get(), 2));

    // Every slot of the controller taken by other zones: the week zone cannot get one, the all-day
    // zone needs none.
    for (int slot = 1; slot <= 128; ++slot) {
        // The zone ids run from 101 to 228 and never equal 3, so the office hours have no slot of
        // their own to reuse. The rows are written by SQL and nothing is loaded afterwards, so the
        // refusal has to come from what the store holds.
        const QByteArray insert = QStringLiteral("INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceID, TimeZoneID, "
                                                 "DeviceTimeZoneSEQ, UseNumber, OperatorType) "
                                                 "VALUES (%1, %2, %3, 1, 1)")
                                      .arg(Id(Central))
                                      .arg(100 + slot)
                                      .arg(slot)
                                      .toUtf8();
        QVERIFY(SqliteExec(Store(), insert.constData()));
    }
    PressOk(dialog.get());
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The max timezone count of one device is 128!"));
    QVERIFY(m_page->saved.empty());
    // Entry 0 is the all-day zone, saved as zone id 0. Nothing else is changed, so the zone alone
    // decides that OK now passes.
    form.cmbTimeZone->setCurrentIndex(0);
    PressOk(dialog.get());
    QCOMPARE(int(m_page->saved.size()), 1);
    const Nexa::AcsMultiDoorLock_t& saved = m_page->saved.front();
    QCOMPARE(saved.DeviceID, Id(Central));
    QCOMPARE(saved.LockType, 1);
    QCOMPARE(saved.TimeZoneID, 0u);
    // Lock indexes 0 and 1 are taken.
    QCOMPARE(saved.MultiDoorLockIdx, 2);
    QCOMPARE(saved.Remark, QStringLiteral("north pair"));
    QCOMPARE(saved.MultiDoorLockName, QStringLiteral("Tower lock"));
    // Centralized rules keep the doors as ticked, counted from 0, while the plain kinds write door
    // numbers from 1.
    QCOMPARE(QueuesOf(saved), (Queues{{0, 1}, {2}}));
    QCOMPARE(saved.DoorQueueCount, 2);

    // A third rule stored while the dialog is open: no lock index is left.
    dialog.reset(Open(&blank, 1));
    // Central Doors can still be picked: the page only kept the last save, so the manager knows
    // just rules 50 and 51.
    QVERIFY(Pick(dialog.get(), Central));
    QTest::keyClicks(dialog->Form().EditName, QStringLiteral("Late lock"));
    // Takes index 2, the last free one, after the controller was picked. Only a new check on OK
    // can notice it.
    StoredRule(53, Central, {{1}, {3}}, 2, 1);
    PressOk(dialog.get());
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The device has much more MultiDoorLock!"));
    // Still the one save from before, so the refused rule never reached the page.
    QCOMPARE(int(m_page->saved.size()), 1);
    dialog.reset(Open(&blank, 1));
    QVERIFY(!Offered(dialog.get()).contains(QStringLiteral("Central Doors")));
}

void TestMultiDoorEditWidget::nameAndRemarkInput()
{
    // A centralized rule of type 1, so the remark and time zone fields are in use, unlike for a
    // plain rule.
    Nexa::AcsMultiDoorLock_t rule = StoredRule(60, Central, {{1}, {2}}, 0, 1);
    rule.Remark = QStringLiteral("kept remark");
    std::unique_ptr<MultiDoorEditWidget> dialog(Open(&rule, 2));
    const MultiDoorEditWidgetForm& form = dialog->Form();
    QCOMPARE(form.lineRemark->text(), QStringLiteral("kept remark"));
    // The edited rule's own zone is current among the stored zones.
    QCOMPARE(form.cmbTimeZone->currentData().toUInt(), kOfficeHours);

    form.EditName->clear();
    // The ten special characters are dropped one by one as they are typed, and the eleven letters
    // around them stay in order.
    QTest::keyClicks(form.EditName, QStringLiteral("a/b\\c:d;e*f?g\"h<i>j|k"));
    QCOMPARE(form.EditName->text(), QStringLiteral("abcdefghijk"));
    form.EditName->clear();
    // Twenty bytes: ten two-byte characters.
    TypeText(form.EditName, QString(15, QChar(0x00e9)));
    // Fifteen characters are typed and the last five are dropped; the input is cut at the limit,
    // not refused as a whole.
    QCOMPARE(form.EditName->text(), QString(10, QChar(0x00e9)));
    // Each field keeps its own text.
    QCOMPARE(form.lineRemark->text(), QStringLiteral("kept remark"));
    form.lineRemark->clear();
    TypeText(form.lineRemark, QString(160, QChar(0x00fc)));
    // The same rule with a larger limit: 160 characters would take 320 bytes, and 150 of them fill
    // the 300 allowed.
    QCOMPARE(form.lineRemark->text(), QString(150, QChar(0x00fc)));
    QCOMPARE(form.EditName->text(), QString(10, QChar(0x00e9)));

    // On edit the centralized rule keeps its index.
    PressOk(dialog.get());
    QCOMPARE(int(m_page->saved.size()), 1);
    // Index 0 belongs to this very rule. Searching for a free index on edit would move the rule to
    // another place on the controller.
    QCOMPARE(m_page->saved.front().MultiDoorLockIdx, 0);
    QCOMPARE(m_page->saved.front().TimeZoneID, kOfficeHours);
    // No door was ticked here, so the groups must have been read from the rule into the panel and
    // back again.
    QCOMPARE(QueuesOf(m_page->saved.front()), (Queues{{1}, {2}}));
}

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestMultiDoorEditWidget)
#include "tst_multidooreditwidget.moc"
