// The door-group editor of one person: every stored door group listed with its time zone, the person's
// own ticked; OK reports the ticked rows by signal, Cancel and the close button report nothing.
#include <sqlite3.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>
#include <vector>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxtreeviewdata.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/headerboxclick.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"
#include "support/viewcheckclick.h"

namespace {
using Groups = std::vector<Nexa::AcsDoorGroupTimeZone_t>;

// Groups 1 to 3 with the all-day zones 0 and 255 and a named zone; person 2 holds groups 1 and 3.
const char kFixture[] =
    "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) VALUES "
    "(1, 'Front', 0, -1), (2, 'Back', 255, -1), (3, 'Lab', 5, -1);"
    "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorTime, OperatorType, PreDeviceNumber, "
    "SyncDeviceOK) VALUES (40, 1, 2, '2025-03-01 10:00:00', 0, '-1', 1), (41, 3, 2, '2025-03-01 10:00:00', 0, '-1', 1);"
    "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType) VALUES (5, 'Office Hours', 0);";

// The rows as "name/zone/ticked".
QStringList Rows(const UserAuthorityEditDoorGroupDlg& dialog)
{
    QStringList rows;
    const QAbstractItemModel* shown = dialog.Table()->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const bool ticked = shown->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        rows << shown->index(row, 1).data().toString() + "/" + shown->index(row, 2).data().toString() + "/"
                    + (ticked ? "1" : "0");
    }
    return rows;
}

// The emitted list as "group id/name/zone id/zone name/flag".
QStringList Emitted(const QSignalSpy& spy)
{
    QStringList out;
    for (const Nexa::AcsDoorGroupTimeZone_t& group : spy.last().at(0).value<Groups>())
        out << QString("%1/%2/%3/%4/%5")
                   .arg(group.DoorGroupID)
                   .arg(group.DoorGroupName)
                   .arg(group.TimeZoneID)
                   .arg(group.TimeZoneName)
                   .arg(group.bOtherGroup);
    return out;
}

void ClickTick(QTreeView* view, int row)
{
    ViewCheckClick::ClickCheck(view, view->model()->index(row, 0));
}
} // namespace

Q_DECLARE_METATYPE(Groups)

class TestUserAuthorityEditDoorGroupDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsEveryGroupTickedWhereHeld_data();
    void listsEveryGroupTickedWhereHeld();
    void okReportsTheTickedRowsInOrder();
    void okWithNothingTickedReportsAnEmptyList();
    void cancelAndCloseReportNothing();
    void setCheckedTicksExactlyTheNamedRows();
    void headerBoxTicksAndUnticksEveryRow();

private:
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    std::unique_ptr<UserAuthorityEditDoorGroupDlg> ShownFor(uint32_t person);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestUserAuthorityEditDoorGroupDlg::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(nullptr, nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    QVERIFY(SqliteExec(Db(), kFixture));
    m_rights->LoadTimeZones();
    m_rights->LoadDoorGroups();
    m_rights->LoadUsersDoorGroups(1, 3);
}

void TestUserAuthorityEditDoorGroupDlg::cleanup()
{
    m_rights.reset();
    m_persons.reset();
    m_env.reset();
}

std::unique_ptr<UserAuthorityEditDoorGroupDlg> TestUserAuthorityEditDoorGroupDlg::ShownFor(uint32_t person)
{
    std::unique_ptr<UserAuthorityEditDoorGroupDlg> dialog(new UserAuthorityEditDoorGroupDlg(m_rights.get(), nullptr));
    dialog->LoadDoorGroups(person);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog;
}

void TestUserAuthorityEditDoorGroupDlg::listsEveryGroupTickedWhereHeld_data()
{
    QTest::addColumn<uint>("person");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("member") << 2u
                            << QStringList{"Front/All Day Timezone/1", "Back/All Day Timezone/0", "Lab/Office Hours/1"};
    QTest::newRow("no one") << 0u
                            << QStringList{"Front/All Day Timezone/0", "Back/All Day Timezone/0", "Lab/Office Hours/0"};
    QTest::newRow("in no group") << 3u
                                 << QStringList{"Front/All Day Timezone/0", "Back/All Day Timezone/0",
                                                "Lab/Office Hours/0"};
}

void TestUserAuthorityEditDoorGroupDlg::listsEveryGroupTickedWhereHeld()
{
    QFETCH(uint, person);
    QFETCH(QStringList, rows);
    auto dialog = ShownFor(person);
    QVERIFY(dialog);
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Select Time Range"));
    QCOMPARE(dialog->size(), QSize(420, 510));
    QCOMPARE(Rows(*dialog), rows);
    const QAbstractItemModel* shown = dialog->Table()->model();
    QCOMPARE(shown->headerData(0, Qt::Horizontal, LXGUI::struTreeViewData::HeaderCheckRole).toBool(), true);
    QCOMPARE(shown->headerData(1, Qt::Horizontal).toString(), QStringLiteral("DoorGroup"));
    QCOMPARE(shown->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Authority Range"));
    QCOMPARE(dialog->Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestUserAuthorityEditDoorGroupDlg::okReportsTheTickedRowsInOrder()
{
    auto dialog = ShownFor(2);
    QVERIFY(dialog);
    QSignalSpy reported(dialog.get(), &UserAuthorityEditDoorGroupDlg::SignalAddOrDeleteDoorGroupUser);
    // The operator takes Front away and gives Back, whose all-day zone is 255.
    ClickTick(dialog->Table(), 0);
    ClickTick(dialog->Table(), 1);
    QCOMPARE(Rows(*dialog), (QStringList{"Front/All Day Timezone/0", "Back/All Day Timezone/1", "Lab/Office Hours/1"}));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(reported.count(), 1);
    QCOMPARE(Emitted(reported), (QStringList{"2/Back/255/All Day Timezone/0", "3/Lab/5/Office Hours/0"}));
    QVERIFY(dialog->isHidden());
    // Nothing was stored: loading again shows the membership as it was.
    dialog->LoadDoorGroups(2);
    QCOMPARE(Rows(*dialog), (QStringList{"Front/All Day Timezone/1", "Back/All Day Timezone/0", "Lab/Office Hours/1"}));
}

void TestUserAuthorityEditDoorGroupDlg::okWithNothingTickedReportsAnEmptyList()
{
    auto dialog = ShownFor(3);
    QVERIFY(dialog);
    QSignalSpy reported(dialog.get(), &UserAuthorityEditDoorGroupDlg::SignalAddOrDeleteDoorGroupUser);
    dialog->OnClickOKBtn();
    QCOMPARE(reported.count(), 1);
    QVERIFY(Emitted(reported).isEmpty());

    // With no door group stored the table is empty and OK still reports.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP"));
    m_rights->LoadDoorGroups();
    dialog->LoadDoorGroups(2);
    QCOMPARE(dialog->Model()->rowCount(), 0);
    dialog->OnClickOKBtn();
    QCOMPARE(reported.count(), 2);
    QVERIFY(Emitted(reported).isEmpty());
}

void TestUserAuthorityEditDoorGroupDlg::cancelAndCloseReportNothing()
{
    auto dialog = ShownFor(2);
    QVERIFY(dialog);
    QSignalSpy reported(dialog.get(), &UserAuthorityEditDoorGroupDlg::SignalAddOrDeleteDoorGroupUser);
    ClickTick(dialog->Table(), 1);
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    // The marks stay until the next load.
    QCOMPARE(Rows(*dialog).at(1), QStringLiteral("Back/All Day Timezone/1"));

    dialog->show();
    dialog->OnCloseBtmClicked();
    QVERIFY(dialog->isHidden());
    QCOMPARE(reported.count(), 0);
    dialog->LoadDoorGroups(2);
    QCOMPARE(Rows(*dialog).at(1), QStringLiteral("Back/All Day Timezone/0"));
}

void TestUserAuthorityEditDoorGroupDlg::setCheckedTicksExactlyTheNamedRows()
{
    auto dialog = ShownFor(2);
    QVERIFY(dialog);
    // 7 names no row; Front and Lab, held, are not named.
    dialog->SetCheckedDoorGroups({2, 7});
    QCOMPARE(Rows(*dialog), (QStringList{"Front/All Day Timezone/0", "Back/All Day Timezone/1", "Lab/Office Hours/0"}));
    dialog->SetCheckedDoorGroups({});
    QCOMPARE(Rows(*dialog), (QStringList{"Front/All Day Timezone/0", "Back/All Day Timezone/0", "Lab/Office Hours/0"}));
}

void TestUserAuthorityEditDoorGroupDlg::headerBoxTicksAndUnticksEveryRow()
{
    auto dialog = ShownFor(2);
    QVERIFY(dialog);
    auto* header = qobject_cast<LXGUI::LXHeaderView*>(dialog->Table()->header());
    QVERIFY(header);
    QVERIFY(header->IsCheckBoxEnabled());
    const auto clickBox = [&dialog] { QVERIFY(ClickHeaderBox(dialog->Table())); };
    QCOMPARE(header->CheckBoxState(), Qt::Unchecked);

    clickBox();
    QCOMPARE(Rows(*dialog), (QStringList{"Front/All Day Timezone/1", "Back/All Day Timezone/1", "Lab/Office Hours/1"}));
    QCOMPARE(header->CheckBoxState(), Qt::Checked);
    dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/select-all-door-groups.png"));
    clickBox();
    QCOMPARE(Rows(*dialog), (QStringList{"Front/All Day Timezone/0", "Back/All Day Timezone/0", "Lab/Office Hours/0"}));
    QCOMPARE(header->CheckBoxState(), Qt::Unchecked);

    // A row unticked after all were ticked unticks the box, whose next click ticks every row again.
    clickBox();
    ClickTick(dialog->Table(), 1);
    QCOMPARE(header->CheckBoxState(), Qt::Unchecked);
    clickBox();
    QCOMPARE(Rows(*dialog), (QStringList{"Front/All Day Timezone/1", "Back/All Day Timezone/1", "Lab/Office Hours/1"}));

    // OK hands over what the box ticked; the next load shows the stored membership and the box follows it.
    QSignalSpy reported(dialog.get(), &UserAuthorityEditDoorGroupDlg::SignalAddOrDeleteDoorGroupUser);
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(reported.count(), 1);
    QCOMPARE(Emitted(reported), (QStringList{"1/Front/0/All Day Timezone/0", "2/Back/255/All Day Timezone/0",
                                             "3/Lab/5/Office Hours/0"}));
    dialog->LoadDoorGroups(2);
    QCOMPARE(header->CheckBoxState(), Qt::Unchecked);
    dialog->SetCheckedDoorGroups({1, 2, 3});
    QCOMPARE(header->CheckBoxState(), Qt::Checked);
}

QTEST_MAIN(TestUserAuthorityEditDoorGroupDlg)
#include "tst_userauthorityeditdoorgroupdlg.moc"
