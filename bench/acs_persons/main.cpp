// The access-control persons page over a large store: 100,000 persons (a card each, one fingerprint
// each) in 50 departments, a top department and 49 below it, filled through the store's batch insert in
// a fresh configuration folder (fill_ms). Then the page's own paths on the top department, the whole
// store: the department list's first page (RefreshPersonList), a name search that about 1 % of the
// persons match (OnClickQueryBtn), a card number search, a header sort on "Card No." and the last page
// (OnPage). One person in a hundred has no card yet, as the card-issuing dialog finds them.
// Then the authority database on the same store, with two controllers of the simulated site: 200 door
// groups on their doors, every person in one of 199 of them and the first 10,000 persons also in the
// 200th (door_groups_fill_ms). Measured: a person edit's pending items and device jobs, the card-issuing
// dialog's search of persons without a card, the big group's persons, its pending items of a full
// download, and the door groups of 20 persons as the per-person authority dialog loads them.
// Last, every fifth person moves to a department of their own (20,000 of the 100,000), and the door-group
// person selection and the person authority page run on it: the selection's list of that department, a
// name search in it, choosing all its card holders, and OK storing them in a door group without doors (so
// the download that follows finds no controller: the store's part, then the progress window's finished
// moment; select_ok_store_ms: up to the dialog closing on the stored members); a page turn of the authority page.
// Then the visitor page over a store of its own in a fresh folder: 20,000 visitors (the most the store
// takes of all kinds), filled in batches (visitors_fill_ms); page 1 of all visitors (ReloadVisitors), a
// name search that about 1 % match (OnClickQueryBtn) and a page turn into the middle of the first block.
// Medians in milliseconds, one key=value line each:
//   fill_ms=<n>  first_page_ms=<n>  search_name_first_page_ms=<n>  search_card_ms=<n>
//   sorted_first_page_ms=<n>  last_page_ms=<n>  door_groups_fill_ms=<n>  person_rights_ms=<n>
//   nocard_search_ms=<n>  group_users_ms=<n>  group_rights_ms=<n>  user_groups_ms=<n>
//   select_department_ms=<n>  select_search_ms=<n>  select_check_all_ms=<n>  select_ok_ms=<n>  select_ok_store_ms=<n>
//   person_right_page_ms=<n>  visitors_fill_ms=<n>  visitors_reload_ms=<n>  visitors_search_ms=<n>
//   visitors_page_turn_ms=<n>  peak_rss_mb=<MB>
//   import_csv_100k_ms=<n>  import_csv_gui_max_stall_ms=<n>  import_xlsx_100k_ms=<n>  import_xlsx_gui_max_stall_ms=<n>
// peak_rss_mb: the process's peak resident set after all the cases above, before the import's lists are written.
// Last, the persons page's import of a list of 100,000 rows, the operator's way (support/personlistimport.h):
// the first 20,000 rows are new persons, the store's most, the rest name them again; once as a text file and
// once as a workbook, each into a fresh store, with the GUI thread's longest stall during it.
//
// bench_acs_persons [--persons N] [--seconds N]   (N seconds: the time each case may take, default 10)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "ACS/ACSAuthorityManager/acsdeptreedlg.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/doorgroupusersselectdlg.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/selpersonmuchmodel.h"
#include "ACS/ACSAuthorityManager/unselpersonmuchmodel.h"
#include "ACS/ACSAuthorityManager/userauthoritymanagerdlg.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSVisitor/visitormanagerwidget.h"
#include "ACS/ACSVisitor/visitormanagerwidgetform.h"
#include "facetta/zrexcelfunction.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/usermodel.h"
#include "misc/cardixcardissuer.h"
#include "sim/simschedule.h"
#include "sim/simsite.h"
#include "support/benchsupport.h"
#include "support/personlistimport.h"

namespace {

using Bench::Fail;

constexpr int kDepartments = 50;
constexpr qint64 kTopDepartment = 1;
constexpr int kRowsPerPage = 20;
constexpr int kBatch = 5000;
constexpr int kMinRuns = 5;
constexpr int kMaxRuns = 50;
const char kRareName[] = "Zeta";
// The persons numbered so modulo 100 have no card.
constexpr int kCardlessRest = 51;
constexpr int kDoorGroups = 200;
constexpr int kBigGroup = kDoorGroups;
constexpr int kBigGroupMembers = 10000;
constexpr int kDialogPersons = 20;
// The department of every fifth person, for the selection and the authority page; a door group without doors.
constexpr qint64 kShiftDepartment = 1000;
constexpr int kShiftEvery = 5;
constexpr uint32_t kEmptyGroup = kDoorGroups + 1;
const char kSiteKey[] = "Admin@1234";
struct SiteController
{
    const char* name;
    const char* address;
};
const SiteController kControllers[] = {{"Office Doors", "192.168.1.120"}, {"Tower Doors", "192.168.1.127"}};

double MsSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

QString CardOf(int number)
{
    return QStringLiteral("%1").arg(0x10000000 + number, 8, 16, QLatin1Char('0')).toUpper();
}

// A fingerprint template as the readers deliver it: 512 bytes in Base64.
QString FingerprintOf(int number)
{
    QByteArray bytes(512, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((number * 131 + i * 7) & 0xff);
    return QString::fromLatin1(bytes.toBase64());
}

MeridModel::_PERSON PersonOf(int number)
{
    MeridModel::_PERSON person;
    person.personId = QString::number(100000 + number);
    // One person in a hundred has the rare name, so a search by it matches about 1 %.
    person.name = QStringLiteral("%1 %2")
                      .arg(QLatin1String(number % 100 == 37 ? kRareName : "Person"))
                      .arg(number, 6, 10, QLatin1Char('0'));
    person.departmentId = kTopDepartment + number % kDepartments;
    if (number % 100 != kCardlessRest)
        person.cardNo = CardOf(number);
    person.cardType = number % 6;
    person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    person.validTo = QDateTime(QDate(2034, 1, 1), QTime(0, 0));
    person.fingerprints[0].data = FingerprintOf(number);
    person.fingerprints[0].name = QStringLiteral("Right index");
    return person;
}

bool FillStore(MeridModel::ACSUserDataManager& store, int persons)
{
    MeridModel::_DepartmentnodeInfo top;
    top.id = kTopDepartment;
    top.levelNames = QStringList{QStringLiteral("Company")};
    top.level = 1;
    if (store.AddDepartmentInfoToDepDB(top.id, top) != 0)
        return false;
    for (int i = 1; i < kDepartments; ++i) {
        MeridModel::_DepartmentnodeInfo department;
        department.id = kTopDepartment + i;
        department.levelNames = QStringList{QStringLiteral("Company"), QStringLiteral("Department %1").arg(i)};
        department.level = 2;
        if (store.AddDepartmentInfoToDepDB(department.id, department) != 0)
            return false;
    }
    store.InitDepFromDepTable();
    for (int first = 0; first < persons; first += kBatch) {
        QVector<MeridModel::_PERSON> batch;
        batch.reserve(kBatch);
        for (int number = first; number < qMin(persons, first + kBatch); ++number)
            batch << PersonOf(number);
        if (store.AddPersonInfoToDB(batch) != 0)
            return false;
    }
    return store.GetAllPersonCount() == persons;
}

// Median time of the step, run at least kMinRuns times and for at most the seconds given; prepare runs
// before each step, unmeasured. False when a run's check failed.
bool Measure(const char* name, int seconds, const std::function<void()>& prepare,
             const std::function<void()>& step, const std::function<bool()>& check)
{
    std::vector<double> times;
    QElapsedTimer spent;
    spent.start();
    while (int(times.size()) < kMaxRuns && (int(times.size()) < kMinRuns || spent.elapsed() < qint64(seconds) * 1000)) {
        if (prepare)
            prepare();
        QCoreApplication::processEvents();
        // The client's event loop deletes what the pages gave up (the rows' cell widgets) between two
        // clicks; this loop runs from main, where processEvents alone leaves them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(MsSince(timer));
        if (!check()) {
            Fail(qPrintable(QStringLiteral("%1: the result is wrong").arg(QLatin1String(name))));
            return false;
        }
    }
    std::printf("%s=%.1f\n", name, Bench::Percentile(times, 0.5));
    std::fflush(stdout);
    return true;
}

// Runs the statement with the integers bound in order; false when it failed.
bool Exec(sqlite3* db, const char* sql, const std::vector<long long>& values = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_int64(statement, int(i) + 1, values[i]);
    const int result = sqlite3_step(statement);
    sqlite3_finalize(statement);
    return result == SQLITE_DONE || result == SQLITE_ROW;
}

long long PersonCodeAt(sqlite3* db, int offset)
{
    sqlite3_stmt* statement = nullptr;
    long long code = -1;
    if (sqlite3_prepare_v2(db, "SELECT OWNER_CODE FROM ACM_owner ORDER BY OWNER_CODE LIMIT 1 OFFSET ?", -1,
                           &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_int(statement, 1, offset);
        if (sqlite3_step(statement) == SQLITE_ROW)
            code = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return code;
}

MeridLogic::IDeviceManager* DeviceManager()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// The controllers of the default site, added and online; their ids, empty when they did not come.
std::vector<int64_t> StartControllers(const QString& configDir)
{
    Sim::SiteSchedule::SetEnabled(false);
    if (!Sim::Site::Instance()->LoadDefault() || MeridLogic::MeridLogic::Instance()->Init(nullptr, "key") != 0)
        return {};
    MeridLogic::IDeviceManager* devices = DeviceManager();
    if (!devices)
        return {};
    devices->LoadOrganization((configDir + QStringLiteral("/Organization/Organization.xml")).toStdString());
    if (devices->LoadDevices() != 0)
        return {};
    for (const SiteController& controller : kControllers) {
        if (devices->AddDevice(1, controller.name, controller.address, 37777, "admin", kSiteKey, 1, 0) != 0)
            return {};
    }
    std::vector<int64_t> ids;
    const bool online = Bench::WaitFor(
        [&] {
            return devices->GetAllDevices(ids) == 0 && ids.size() == std::size(kControllers)
                   && std::all_of(ids.begin(), ids.end(), [&](int64_t id) { return devices->IsDeviceOnline(id); });
        },
        30000);
    return online ? ids : std::vector<int64_t>{};
}

// Door groups 1 to 200, each with a door on both controllers, all in step; every person in group
// 1 + code % 199, and the first 10,000 persons also in the big group 200.
bool FillDoorGroups(sqlite3* db, const std::vector<int64_t>& controllers)
{
    const char* const statements[] = {
        "WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n WHERE g < ?1) "
        "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, DoorGroupType, OperatorTime, "
        "OperatorType) SELECT g, 'Door group ' || g, 0, 0, '2025-01-01 00:00:00', -1 FROM n",
        "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, OperatorTime, "
        "OperatorType) SELECT DoorGroupID * 2 - 1, DoorGroupID, ?2, ?2 * 8 + (DoorGroupID - 1) % 4, "
        "(DoorGroupID - 1) % 4, OperatorTime, 0 FROM ACS_DOOR_GROUP",
        "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, OperatorTime, "
        "OperatorType) SELECT DoorGroupID * 2, DoorGroupID, ?3, ?3 * 8 + (DoorGroupID - 1) % 4, "
        "(DoorGroupID - 1) % 4, OperatorTime, 0 FROM ACS_DOOR_GROUP",
        "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, FirstEnter, OperatorTime, OperatorType, "
        "PreDeviceNumber, SyncDeviceOK) SELECT OWNER_CODE, 1 + OWNER_CODE % (?1 - 1), OWNER_CODE, 0, "
        "'2025-01-01 00:00:00', 0, '-1', 1 FROM ACM_owner ORDER BY OWNER_CODE",
        "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, FirstEnter, OperatorTime, OperatorType, "
        "PreDeviceNumber, SyncDeviceOK) SELECT 10000000 + OWNER_CODE, ?1, OWNER_CODE, 0, '2025-01-01 00:00:00', "
        "0, '-1', 1 FROM ACM_owner ORDER BY OWNER_CODE LIMIT ?4",
    };
    if (!Exec(db, "BEGIN"))
        return false;
    for (const char* sql : statements) {
        if (!Exec(db, sql, {kDoorGroups, controllers.at(0), controllers.at(1), kBigGroupMembers})) {
            Exec(db, "ROLLBACK");
            return false;
        }
    }
    return Exec(db, "COMMIT");
}

// Every fifth person into a top department of their own, and an empty door group without doors; the
// number of card holders moved, -1 when the store refused.
int MoveShiftPersons(MeridModel::ACSUserDataManager& store)
{
    MeridModel::_DepartmentnodeInfo shift;
    shift.id = kShiftDepartment;
    shift.levelNames = QStringList{QStringLiteral("Night Shift")};
    shift.level = 1;
    sqlite3* db = store.GetSqliteHandle();
    if (store.AddDepartmentInfoToDepDB(shift.id, shift) != 0
        || !Exec(db, "UPDATE ACM_owner SET DEPT_ID = ?1 WHERE OWNER_CODE % ?2 = 0", {kShiftDepartment, kShiftEvery})
        || !Exec(db,
                 "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, DoorGroupType, OperatorTime, "
                 "OperatorType) VALUES (?1, 'Night doors', 0, 0, '2025-01-01 00:00:00', -1)",
                 {kEmptyGroup}))
        return -1;
    store.InitDepFromDepTable();
    sqlite3_stmt* count = nullptr;
    int holders = -1;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ACM_owner WHERE DEPT_ID = ? AND IFNULL(CARD_NUMBER, '') <> ''", -1,
                           &count, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(count, 1, kShiftDepartment);
        if (sqlite3_step(count) == SQLITE_ROW)
            holders = sqlite3_column_int(count, 0);
    }
    sqlite3_finalize(count);
    return holders;
}

// The selection's department picker set to the department of that name, as a click in its tree does.
bool ChooseDepartment(DoorGroupUsersSelectDlg& dialog, const QString& name)
{
    auto* picker = dialog.Picker()->findChild<AcsDeptComboBox*>();
    if (!picker)
        return false;
    picker->ShowTreePopup(true);
    QTreeView* view = picker->Popup()->GetDepTreeWidget()->TreeView();
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchStartsWith | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    view->setCurrentIndex(found.first());
    picker->OnClickDepartTreeItem(static_cast<ulong>(kShiftDepartment));
    return dialog.Picker()->GetDepartment().startsWith(name);
}

int MeasurePersonPages(MeridModel::ACSUserDataManager& store, RightManagerAnalyse& rights, int seconds)
{
    const int holders = MoveShiftPersons(store);
    if (holders <= 0)
        return Fail("the department of the selection was not made");
    rights.LoadDoorGroups();
    ACSServices services;
    services.personStore = &store;
    services.rightManager = &rights;
    const DoorGroup_t group = [&rights] {
        for (const DoorGroup_t& stored : rights.GetDoorGroups())
            if (stored.DoorGroupID == kEmptyGroup)
                return stored;
        return DoorGroup_t();
    }();
    if (group.DoorGroupID != kEmptyGroup)
        return Fail("the empty door group is not stored");

    std::unique_ptr<DoorGroupUsersSelectDlg> dialog;
    const auto freshDialog = [&] {
        dialog.reset(new DoorGroupUsersSelectDlg(services, nullptr, nullptr));
        dialog->SetDoorGroup(&group, 2);
        dialog->show();
        return ChooseDepartment(*dialog, QStringLiteral("Night Shift"));
    };
    if (!freshDialog())
        return Fail("the selection's department picker did not take the department");
    const auto candidates = [&] { return dialog->UnSelectedModel()->rowCount(); };
    if (!Measure("select_department_ms", seconds, nullptr, [&] { dialog->OnDepartChange(QString()); },
                 [&] { return candidates() == holders; }))
        return 1;
    // Persons 000100 to 000199 by name, a fifth of them in the department.
    QString prefix = QStringLiteral("Person 0001");
    QString none;
    if (!Measure("select_search_ms", seconds, nullptr, [&] { dialog->OnBtnSearchClicked(prefix); },
                 [&] { return candidates() > 0 && candidates() < holders / 50; }))
        return 1;
    dialog->OnBtnSearchClicked(none);
    const auto chosenAll = [&] { return dialog->SelectedModel()->rowCount() == holders; };
    if (!Measure("select_check_all_ms", seconds, [&] { dialog->SetDoorGroup(&group, 2); dialog->OnDepartChange(QString()); },
                 [&] { dialog->OnUnSelectCheckAllRows(Qt::Checked); }, chosenAll))
        return 1;
    sqlite3* db = store.GetSqliteHandle();
    // The store's part of OK ends when the dialog closes on the stored members; the download that follows
    // finds nothing to write and shows its finished window for its fixed moment.
    QElapsedTimer okClock;
    std::vector<double> storeTimes;
    if (!Measure(
            "select_ok_ms", seconds,
            [&] {
                Exec(db, "DELETE FROM ACS_DOOR_GROUP_USER WHERE DoorGroupID = ?", {kEmptyGroup});
                freshDialog();
                dialog->OnDepartChange(QString());
                dialog->OnUnSelectCheckAllRows(Qt::Checked);
                QObject::connect(dialog.get(), &QDialog::accepted, [&] { storeTimes.push_back(MsSince(okClock)); });
            },
            [&] {
                okClock.start();
                dialog->OnOKBtnClicked();
            },
            [&] {
                std::vector<DoorGroupUser_t> members;
                rights.QueryDoorGroupUsers(kEmptyGroup, members);
                return dialog->isHidden() && int(members.size()) == holders;
            }))
        return 1;
    std::printf("select_ok_store_ms=%.1f\n", Bench::Percentile(storeTimes, 0.5));
    std::fflush(stdout);
    dialog.reset();
    rights.ReleaseProgressWindows();

    UserAuthorityManagerDlg page(services);
    page.resize(1320, 771);
    page.show();
    page.InitDepartmentTree();
    page.PersonTable()->SetNumOfOnePage({kRowsPerPage});
    page.OnClickDepTreeItem(static_cast<ulong>(kShiftDepartment));
    int turn = 0;
    return Measure("person_right_page_ms", seconds, nullptr, [&] { page.OnPage(2 + (turn++ % 50)); },
                   [&] { return page.PersonModel()->rowCount() == kRowsPerPage; })
               ? 0
               : 1;
}

int MeasureAuthority(MeridModel::ACSUserDataManager& store, int persons, int seconds)
{
    const std::vector<int64_t> controllers = StartControllers(qEnvironmentVariable("KORVANE_CONFIG_DIR"));
    if (controllers.size() != std::size(kControllers))
        return Fail("the site's controllers did not come online");
    int result = 0;
    {
        RightManagerAnalyse rights(DeviceManager(), nullptr, &store);
        rights.InitDatabase(store.GetSqliteHandle());
        sqlite3* db = store.GetSqliteHandle();
        QElapsedTimer fill;
        fill.start();
        if (!FillDoorGroups(db, controllers))
            return Fail("the door groups were not filled");
        std::printf("door_groups_fill_ms=%.1f\n", MsSince(fill));
        std::fflush(stdout);
        const int bigMembers = qMin(persons, kBigGroupMembers);

        // A member of the big group: its two memberships, one job per controller.
        const long long member = PersonCodeAt(db, bigMembers / 2);
        if (!Measure(
                "person_rights_ms", seconds, nullptr,
                [&] {
                    rights.QueryUserRights(static_cast<uint32_t>(member), MeridModel::RightUserChanged);
                    rights.BuildAllDeviceJobs(0);
                },
                [&] { return rights.UserRightItems().size() == 2 && rights.GetDeviceJobs().size() == controllers.size(); }))
            return 1;

        QMap<QString, MeridModel::_PERSON> cardless;
        const int cardlessCount = (persons + 100 - kCardlessRest - 1) / 100;
        if (!Measure("nocard_search_ms", seconds, nullptr,
                     [&] { store.GetNoCardPersonByKeyValue(QString(), cardless); },
                     [&] { return cardless.size() == cardlessCount; }))
            return 1;

        // The group's persons with a card: the cardless ones among them are not listed.
        std::vector<DoorGroupUser_t> users;
        const int cardlessMembers = (bigMembers + 100 - kCardlessRest - 1) / 100;
        if (!Measure("group_users_ms", seconds, [&] { users.clear(); },
                     [&] { rights.QueryDoorGroupUsers(kBigGroup, users); },
                     [&] { return int(users.size()) == bigMembers - cardlessMembers; }))
            return 1;

        // Every member of the big group with both memberships: all their groups have doors on its controllers.
        if (!Measure("group_rights_ms", seconds, nullptr, [&] { rights.QueryDoorGroupRights(kBigGroup, false); },
                     [&] { return int(rights.UserRightItems().size()) == 2 * bigMembers; }))
            return 1;

        const long long first = PersonCodeAt(db, 0);
        const long long last = PersonCodeAt(db, kDialogPersons - 1);
        if (!Measure("user_groups_ms", seconds, nullptr,
                     [&] { rights.LoadUsersDoorGroups(static_cast<uint32_t>(first), static_cast<uint32_t>(last)); },
                     [&] {
                         std::vector<uint32_t> groups;
                         return rights.FindUserDoorGroupsCache(static_cast<uint32_t>(last), groups)
                                && groups.size() == 2;
                     }))
            result = 1;
        if (result == 0)
            result = MeasurePersonPages(store, rights, seconds);
    }
    MeridLogic::MeridLogic::UnInstance();
    return result;
}

constexpr int kVisitors = 20000;

MeridModel::_PERSON VisitorOf(int number)
{
    MeridModel::_PERSON person;
    person.personId = QString::number(500000 + number);
    person.name = QStringLiteral("%1 %2")
                      .arg(QLatin1String(number % 100 == 37 ? kRareName : "Visitor"))
                      .arg(number, 6, 10, QLatin1Char('0'));
    person.phone = QStringLiteral("139%1").arg(number, 8, 10, QLatin1Char('0'));
    person.certificateNo = QStringLiteral("1101%1").arg(number, 14, 10, QLatin1Char('0'));
    person.cardNo = CardOf(number);
    person.cardType = 2;
    // A visit a minute, the latest last.
    person.visitTime = QDateTime(QDate(2025, 1, 1), QTime(8, 0)).addSecs(60LL * number);
    person.validFrom = QDateTime(person.visitTime.date(), QTime(0, 0));
    person.validTo = QDateTime(person.visitTime.date(), QTime(23, 59, 59));
    return person;
}

// The visitor page's cases, in a configuration folder of their own.
int MeasureVisitorPage(int seconds)
{
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder for the visitors");
    const QByteArray previous = qgetenv("KORVANE_CONFIG_DIR");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(root.path()));
    int result = 1;
    {
        MeridModel::ACSUserDataManager store;
        if (store.InitDatabase() != 0)
            return Fail("the visitor store does not open");
        QElapsedTimer fill;
        fill.start();
        for (int first = 0; first < kVisitors; first += kBatch) {
            QVector<MeridModel::_PERSON> batch;
            for (int number = first; number < qMin(kVisitors, first + kBatch); ++number)
                batch << VisitorOf(number);
            if (store.AddPersonInfoToDB(batch) != 0)
                return Fail("the visitors were not stored");
        }
        store.InitPersonIDAndCardNoFromDB();
        std::printf("visitors_fill_ms=%.1f\n", MsSince(fill));
        std::fflush(stdout);

        ACSServices services;
        services.personStore = &store;
        VisitorManagerWidget page(services);
        page.resize(1400, 800);
        page.show();
        page.ActivatePage();
        VisitorManagerWidgetForm& ui = *page.Form();
        ui.m_pPersonTablelist->SetNumOfOnePage({kRowsPerPage});
        const MeridModel::UserModel* rows = page.VisitorModel();
        const auto fullPage = [rows] { return rows->rowCount() == kRowsPerPage; };
        const auto allVisitors = [&] {
            ui.lineEditCardNo->clear();
            page.ReloadVisitors();
        };
        if (Measure("visitors_reload_ms", seconds, nullptr, [&] { page.ReloadVisitors(); },
                    [&] { return fullPage() && store.GetPersonCount() == kVisitors; })
            && Measure("visitors_search_ms", seconds, allVisitors,
                       [&] {
                           ui.lineEditCardNo->setText(QLatin1String(kRareName));
                           page.OnClickQueryBtn();
                       },
                       [&] { return fullPage() && store.GetPersonCount() == kVisitors / 100; })
            && Measure("visitors_page_turn_ms", seconds, allVisitors, [&] { page.OnPage(25); }, fullPage))
            result = 0;
    }
    qputenv("KORVANE_CONFIG_DIR", previous);
    return result;
}

// The persons page's import of a list of 100,000 rows, as a text file and as a workbook, each into a fresh
// store: the first 20,000 rows are new persons (the most the store takes), the rest name them again.
int MeasureImport()
{
    constexpr int kListRows = 100000;
    const int persons = ACSUserManagerWidget::kMaxPersons;
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder for the import");
    QDir().mkpath(root.filePath("lists"));
    const QString csv = root.filePath("lists/persons.csv");
    const QString xlsx = root.filePath("lists/persons.xlsx");
    Facetta::ZrExcelFunction::SetExcelVersion(Facetta::AxExcelNew);
    if (!Bench::WritePersonListCsv(csv, kListRows, persons) || !Bench::WritePersonListWorkbook(xlsx, kListRows, persons))
        return Fail("the import's lists were not written");
    const struct
    {
        const char* name;
        const QString& list;
    } lists[] = {{"csv", csv}, {"xlsx", xlsx}};
    for (const auto& list : lists) {
        Bench::PageImportFigures figures;
        if (!Bench::ImportThroughPersonsPage(root.filePath(QLatin1String(list.name)), list.list, figures))
            return Fail("the import's store does not open");
        if (figures.taken != persons)
            return Fail(qPrintable(QStringLiteral("the %1 import took %2 persons: %3")
                                       .arg(QLatin1String(list.name))
                                       .arg(figures.taken)
                                       .arg(figures.outcome)));
        std::printf("import_%s_100k_ms=%.1f\n", list.name, figures.seconds * 1000);
        std::printf("import_%s_gui_max_stall_ms=%.1f\n", list.name, qMax(0.0, figures.maxStallMs));
        std::fflush(stdout);
    }
    return 0;
}

int Run(int argc, char** argv, int persons, int seconds)
{
    Bench::QuietHeadless();
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(root.path()));
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    MeridModel::ACSUserDataManager store;
    if (store.InitDatabase() != 0)
        return Fail("the person store does not open");
    QElapsedTimer fill;
    fill.start();
    if (!FillStore(store, persons))
        return Fail("the store was not filled");
    std::printf("fill_ms=%.1f\n", MsSince(fill));
    std::fflush(stdout);

    Cardix::CardIssuer issuer;
    ACSServices services;
    services.personStore = &store;
    services.cardIssuer = &issuer;
    ACSUserManagerWidget page(services);
    page.resize(1320, 771);
    page.show();
    page.Init();
    ACSUserManagerWidgetForm& ui = *page.Form();
    ui.m_pPersonTablelist->SetNumOfOnePage({kRowsPerPage});
    page.OnClickDepTreeItem(static_cast<ulong>(kTopDepartment));
    const QStandardItemModel* rows = page.ItemModel();
    const auto fullPage = [rows] { return rows->rowCount() == kRowsPerPage; };
    const auto backToDepartment = [&] {
        ui.lineEditCardNo->clear();
        page.OnClickClearListSeartchBtn();
    };

    if (!Measure("first_page_ms", seconds, nullptr, [&] { page.RefreshPersonList(); }, fullPage))
        return 1;
    const auto search = [&](const QString& text) {
        ui.lineEditCardNo->setText(text);
        page.OnClickQueryBtn();
    };
    if (!Measure("search_name_first_page_ms", seconds, backToDepartment, [&] { search(QLatin1String(kRareName)); },
                 [&] { return fullPage() && store.GetPersonCount() == (persons + 62) / 100; }))
        return 1;
    const QString card = store.GetShowCardNumber(CardOf(persons / 2));
    if (!Measure("search_card_ms", seconds, backToDepartment, [&] { search(card); },
                 [&] { return rows->rowCount() == 1; }))
        return 1;
    if (!Measure("sorted_first_page_ms", seconds, backToDepartment,
                 [&] { page.OnTableViewHeaderClicked(ACSUserManagerWidget::ColCardNo); }, fullPage))
        return 1;
    const int lastPage = (persons + kRowsPerPage - 1) / kRowsPerPage;
    const int lastRows = persons - (lastPage - 1) * kRowsPerPage;
    if (!Measure("last_page_ms", seconds, [&] { backToDepartment(); }, [&] { page.OnPage(lastPage); },
                 [&] { return rows->rowCount() == lastRows; }))
        return 1;
    if (MeasureAuthority(store, persons, seconds) != 0)
        return 1;
    if (MeasureVisitorPage(seconds) != 0)
        return 1;
    // The client's own peak, before the benchmark writes the import's lists.
    std::printf("peak_rss_mb=%.1f\n", Bench::PeakRssMb());
    std::fflush(stdout);
    return MeasureImport();
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_acs_persons [--persons N] [--seconds N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int persons = 100000;
    int seconds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--persons") == 0 && i + 1 < argc)
            persons = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else
            return Usage();
    }
    if (persons < kRowsPerPage || seconds < 1)
        return Usage();
    return Run(argc, argv, persons, seconds);
}
