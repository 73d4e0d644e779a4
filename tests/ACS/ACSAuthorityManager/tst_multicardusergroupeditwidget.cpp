// The multi-card user-group editor over the person store and the authority database, driven as the
// operator drives it: the name rules, the card holders offered and taken in, the 50 persons of a group and
// the 200 persons of a rule, and what it hands to the window that opened it.
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/multicardusergroupedithost.h"
#include "ACS/ACSAuthorityManager/multicardusergroupeditwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/formwidgetrows.h"
#include "support/headerboxclick.h"
#include "support/korvanetestenv.h"
#include "support/itemcheckclick.h"
#include "support/namedchild.h"
#include "support/noticetexts.h"
#include "support/sqlitenumber.h"
#include "support/typetext.h"

namespace {

const char kOffice[] = "Office Doors";
constexpr int kConfirm = 0x400;
// Persons 1 to 60 hold the cards 20000001 to 20000060; 61 a card of seven digits, 62 none.
constexpr int kCardHolders = 60;
// One digit short of the eight the editor asks for, so this person must not be offered, and
// neither must the one without a card.
constexpr uint32_t kShortCard = 61;
constexpr uint32_t kCardless = 62;

// The window's side of the editor: what it was handed.
struct RecordingHost : MultiCardUserGroupEditHost
{
    // Holds copies, since the pointer passed to SaveMultiCardUserGroup belongs to the editor,
    // which may be gone when a test looks at them.
    QList<Nexa::AcsMultiCardOpenDoorUserGroup_t> saves;
    QList<int> modes;
    int cancels = 0;

    // Returning 0 reports success, after which the editor closes; the tests take a closed window
    // and one entry in saves as a completed save.
    int SaveMultiCardUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t* group, Nexa::OperatorRight_e mode) override
    {
        saves.append(*group);
        modes.append(mode);
        return 0;
    }
    // Counts calls instead of setting a flag, so a cancel that is reported twice is noticed.
    void OnUserGroupEditCancelled() override { ++cancels; }
};

// The person codes run on from firstCode: 1000 and 180 give the codes 1000 to 1179. A count of 0
// gives the empty group that the tests open for adding.
Nexa::AcsMultiCardOpenDoorUserGroup_t Group(uint32_t keyId, const QString& name, uint32_t firstCode, int count)
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t group;
    group.KeyID = keyId;
    group.UserGroupName = name;
    group.OpenType = 1;
    for (int i = 0; i < count; ++i) {
        Nexa::AcsMultiCardUserGroupUser_t user;
        user.UserGroupID = keyId;
        user.UserCodeID = firstCode + uint32_t(i);
        user.OperatorType = 1;
        group.vecUsers.push_back(user);
    }
    group.nUserCount = count;
    return group;
}

} // namespace

class TestMultiCardUserGroupEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void formIsLaidOutAsDesigned();
    void nameIsCutAndFiltered();
    void cardHoldersAreOfferedAndTakenIn();
    void selectedPersonsAreRemoved();
    void fiftyPersonsMakeAGroup();
    void headerBoxesChooseAndTickEveryPerson();
    void saveRefusesOrHandsOver_data();
    void saveRefusesOrHandsOver();
    void cancelTellsTheHostOnce();

private:
    MeridModel::ACSUserDataManager* Persons() const { return TalClientApp().m_pACSUserDataManager; }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    MessageBoxAnswerer& Boxes() { return m_site->Env().Boxes(); }
    // Usable only after Open, because m_editor is empty between tests; Candidates, Selected,
    // Search and Tick depend on it in the same way.
    ACSUserSelectWidget* Picker() const { return m_editor->UserSelect(); }
    // The views are looked up by object name at each call, since each Open replaces the editor and
    // its widgets.
    QTreeView* Candidates() const { return Child<QTreeView>(Picker(), "tbvUnSelectedUsers"); }
    QTreeView* Selected() const { return Child<QTreeView>(Picker(), "tbvSelectedUsers"); }
    void Open(const Nexa::AcsMultiCardOpenDoorUserGroup_t* group, Nexa::OperatorRight_e mode);
    void Search(const QString& text);
    // The row counts within the list of the last Search, not by person code, so a test has to
    // search before it ticks.
    void Tick(int candidateRow) { ClickItemCheck(Candidates(), Candidates()->model()->index(candidateRow, 0)); }
    // The person numbers of a view's rows, top first.
    static QStringList Numbers(const QTreeView* view);
    // Only clicks Ok. Whether the save went through shows in m_host.saves and in the editor's
    // visibility.
    void Save() { QTest::mouseClick(m_editor->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton); }

    std::unique_ptr<AcsReaderSite> m_site;
    RecordingHost m_host;
    // Declared last, so it is destroyed first: the editor holds a pointer to m_host and works with
    // services of m_site.
    std::unique_ptr<MultiCardUserGroupEditWidget> m_editor;
};

void TestMultiCardUserGroupEditWidget::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Persons()->GetSqliteHandle());
    // The two persons without a usable card open the VALUES list, so each row the loop adds can
    // start with a comma.
    QByteArray persons = "DELETE FROM ACM_owner; INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER) "
                         "VALUES (61, 'E61', 'Short Card', '1234567'), (62, 'E62', 'No Card', '')";
    // Code 7 gives (7, 'E7', 'Person 7', '20000007'). The tests only read the persons, so they are
    // stored once for the whole run.
    for (int code = 1; code <= kCardHolders; ++code)
        persons += QStringLiteral(", (%1, 'E%1', 'Person %1', '%2')").arg(code).arg(20000000 + code).toUtf8();
    QVERIFY(SqliteExec(Persons()->GetSqliteHandle(), persons));
}

void TestMultiCardUserGroupEditWidget::cleanupTestCase()
{
    // The editor works with the site's services and has to go before the site.
    m_editor.reset();
    m_site.reset();
}

void TestMultiCardUserGroupEditWidget::init()
{
    // Empties the rule and group tables only; the persons from initTestCase stay.
    QVERIFY(SqliteExec(Persons()->GetSqliteHandle(), "DELETE FROM ACS_MULTICARD; DELETE FROM ACS_MULTICARD_USERGROUP; "
                                                     "DELETE FROM ACS_MULTICARD_USER"));
    // The rows were deleted by plain SQL, so the manager has to read the tables again before a
    // test adds its groups.
    Rights()->LoadMultiCards();
    Rights()->LoadMultiCardUserGroups();
    // Resets the records in place; the host's address, which the editors are given, does not
    // change.
    m_host = RecordingHost();
    Boxes().Clear();
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kConfirm; });
    // The notices belong to a singleton that outlives the editor, so one from an earlier test
    // would otherwise be counted in this one.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestMultiCardUserGroupEditWidget::cleanup()
{
    // A tool tip is global to the application; its text must not be there when the next test waits
    // for one.
    QToolTip::hideText();
    m_editor.reset();
    Boxes().SetPolicy(nullptr);
}

// Replaces any earlier editor. The group is set before the window is shown, and the wait for
// exposure makes sure that clicks, keys and tool tips meet a visible window. A failed wait returns
// only from here, not from the test.
void TestMultiCardUserGroupEditWidget::Open(const Nexa::AcsMultiCardOpenDoorUserGroup_t* group,
                                            Nexa::OperatorRight_e mode)
{
    ACSServices services = m_site->Services();
    // The picker gets the same person store that initTestCase filled.
    services.personStore = Persons();
    m_editor.reset(new MultiCardUserGroupEditWidget(services, &m_host));
    m_editor->SetUserGroupData(group, mode);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

// Return starts the search, as it does for the operator. An empty or blank text lists every person
// who may be offered.
void TestMultiCardUserGroupEditWidget::Search(const QString& text)
{
    auto* box = Child<LXGUI::LXSearchEdit>(Picker(), "m_pSearchListBar");
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Column 0 holds the check box and column 1 the person number, such as E7. This order holds in
// both views.
QStringList TestMultiCardUserGroupEditWidget::Numbers(const QTreeView* view)
{
    QStringList numbers;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        numbers << view->model()->index(row, 1).data().toString();
    return numbers;
}

void TestMultiCardUserGroupEditWidget::formIsLaidOutAsDesigned()
{
    const Nexa::AcsMultiCardOpenDoorUserGroup_t fresh = Group(5, QStringLiteral("Night shift"), 0, 0);
    Open(&fresh, Nexa::OperatorAdd);
    // The form is a widget of its own inside the dialog's central widget.
    auto* central = m_editor->GetCentralWidget()->findChild<QWidget*>("MultiCardUserGroupEditWidget");
    QVERIFY(central);
    const QByteArray form = central->objectName().toLatin1();
    const QVariant none;
    const QSize any;
    const std::vector<FormWidgetRow> rows = {
        {"lbMultiCardUserGroupName", "QLabel", form, {60, 22}, {100, 22}, "", "MultiCardUserGroupName:", none},
        {"lineMultiCardUserGroupName", "Facetta::LXLineEditEx", form, {220, 22}, {220, 22}, "", none, none},
        {"wdtSelectUser", "ACSUserSelectWidget", form, any, any, "", none, none},
    };
    // The mismatches come back as text, so a failure names what differs; an empty text means that
    // the form fits.
    QCOMPARE(FormWidgetMismatches(central, rows), QString());
    QCOMPARE(m_editor->size(), QSize(530, 610));
    auto* outer = qobject_cast<QVBoxLayout*>(central->layout());
    QVERIFY(outer);
    QCOMPARE(outer->objectName(), QString("verticalLayout_5"));
    QCOMPARE(outer->spacing(), 10);
    QCOMPARE(outer->contentsMargins(), QMargins(18, 18, 18, 18));
    auto* nameRow = central->findChild<QHBoxLayout*>("horizontalLayout_3");
    QVERIFY(nameRow);
    QCOMPARE(nameRow->spacing(), 6);
    // The picker takes the room the name row leaves, by its own stretch in both directions.
    const QSizePolicy picker = Picker()->sizePolicy();
    QCOMPARE(picker.horizontalStretch(), 1);
    QCOMPARE(picker.verticalStretch(), 1);
    // A box layout falls back on the widget's own size policy when the stretch of its entry is 0,
    // so the two stretches checked above take effect.
    QCOMPARE(outer->stretch(outer->indexOf(Picker())), 0);
    // Saving a pixmap does not create missing directories, so the path has to exist first.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(m_editor->grab().save(KorvaneTestEnv::ArtefactDir() + "/forms-multicardusergroupedit.png"));
}

void TestMultiCardUserGroupEditWidget::nameIsCutAndFiltered()
{
    const Nexa::AcsMultiCardOpenDoorUserGroup_t fresh = Group(5, QStringLiteral("MultiCardUserGroup1"), 0, 0);
    Open(&fresh, Nexa::OperatorAdd);
    QCOMPARE(m_editor->GetTitle(), QStringLiteral("UserGroup Add"));
    Facetta::LXLineEditEx* name = m_editor->NameEdit();
    QVERIFY(name->isEnabled());
    QCOMPARE(name->text(), QStringLiteral("MultiCardUserGroup1"));

    name->clear();
    // 25 letters are typed and the first 20 stay, a to t.
    QTest::keyClicks(name, QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    QCOMPARE(name->text(), QStringLiteral("abcdefghijklmnopqrst"));

    // Two-byte characters typed in the middle: the text loses characters from its end, the cursor stays.
    name->setText(QStringLiteral("Guards-of-the-gate"));   // 18 bytes
    // Position 6 lies right behind "Guards", so the text is typed in the middle and not at its
    // end.
    name->setCursorPosition(6);
    TypeText(name, QStringLiteral("\u00e9"));
    QCOMPARE(name->text(), QStringLiteral("Guards\u00e9-of-the-gate"));   // 20 bytes
    TypeText(name, QStringLiteral("\u00e9"));
    // The limit counts bytes, not characters: 20 bytes plus a second two-byte character make 22,
    // so the last two letters "te" are dropped and the new character stays.
    QCOMPARE(name->text(), QStringLiteral("Guards\u00e9\u00e9-of-the-ga"));
    // 6 plus two typed characters; cutting the text must not send the cursor to its end, or the
    // operator's next key would land in the wrong place.
    QCOMPARE(name->cursorPosition(), 8);

    name->clear();
    // Nine characters that file names may not contain stand between ten letters; the letters are
    // what remains.
    QTest::keyClicks(name, QStringLiteral("a\\b/c:d*e?f\"g<h>i|j"));
    QCOMPARE(name->text(), QStringLiteral("abcdefghij"));
}

void TestMultiCardUserGroupEditWidget::cardHoldersAreOfferedAndTakenIn()
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t guards = Group(1, QStringLiteral("Guards"), 1, 2);
    QCOMPARE(Rights()->AddMultiCardUserGroup(guards), 0);
    Open(&guards, Nexa::OperatorModify);
    QCOMPARE(m_editor->GetTitle(), QStringLiteral("UserGroup Edit"));
    QCOMPARE(Numbers(Selected()), (QStringList{"E1", "E2"}));
    // Nobody is offered until a search is made, not even when the group is opened for editing.
    QCOMPARE(Candidates()->model()->rowCount(), 0);

    // Every card holder with a card of eight characters or more, but not the group's own persons.
    Search(QStringLiteral("  "));
    // The blanks are trimmed away, so the search counts as empty and lists everybody who may be
    // offered.
    QCOMPARE(m_editor->SearchText(), QString());
    QStringList offered = Numbers(Candidates());
    // 60 card holders less E1 and E2 make 58; persons 61 and 62 fail on their cards.
    QCOMPARE(offered.size(), kCardHolders - 2);
    QCOMPARE(offered.first(), QStringLiteral("E3"));
    QVERIFY(!offered.contains(QStringLiteral("E%1").arg(kShortCard)));
    QVERIFY(!offered.contains(QStringLiteral("E%1").arg(kCardless)));

    // Any part of the person number, the name or the card number, in any case, as the persons page finds.
    const struct {
        // "000006" lies in the cards 20000006 and 20000060, hence E6 and E60; "2000000" ends its
        // matches at 20000009, because 20000010 has a 1 in that place. "person 6" and "e1" show
        // that case does not matter.
        const char* text;
        QStringList numbers;
    } searches[] = {
        {"20000007", {"E7"}},
        {"E9", {"E9"}},
        {"person 6", {"E6", "E60"}},
        {"000006", {"E6", "E60"}},
        // The group's own E1 and E2 are not offered.
        {"2000000", {"E3", "E4", "E5", "E6", "E7", "E8", "E9"}},
        {"e1", {"E10", "E11", "E12", "E13", "E14", "E15", "E16", "E17", "E18", "E19"}},
    };
    for (const auto& search : searches) {
        Search(QString::fromLatin1(search.text));
        QCOMPARE(Numbers(Candidates()), search.numbers);
    }

    // A candidate taken in stays listed, checked and greyed, and the header follows the last one free.
    Search(QStringLiteral("E9"));
    // The search left E9 as the only row, so taking it in also uses up the last free candidate and
    // the header goes grey with it.
    Tick(0);
    QCOMPARE(Numbers(Selected()), (QStringList{"E1", "E2", "E9"}));
    // The index is used again after Clear, so Clear has to change the state of the listed rows and
    // must not build the list anew.
    const QModelIndex taken = Candidates()->model()->index(0, 0);
    QCOMPARE(taken.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(!(taken.flags() & Qt::ItemIsEnabled));
    QVERIFY(!Candidates()->header()->isEnabled());
    // A second click on a taken row does nothing: the person is neither added twice nor removed
    // again.
    Tick(0);
    QCOMPARE(Selected()->model()->rowCount(), 3);

    // Clear frees every listed candidate again, and their header with them.
    QTest::mouseClick(Child<QPushButton>(Picker(), "btnClear"), Qt::LeftButton);
    QVERIFY(Candidates()->header()->isEnabled());
    QCOMPARE(taken.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(taken.flags() & Qt::ItemIsEnabled);
}

void TestMultiCardUserGroupEditWidget::selectedPersonsAreRemoved()
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t guards = Group(1, QStringLiteral("Guards"), 1, 4);
    QCOMPARE(Rights()->AddMultiCardUserGroup(guards), 0);
    Open(&guards, Nexa::OperatorModify);
    Search(QStringLiteral("20000002"));
    QCOMPARE(Candidates()->model()->rowCount(), 0);

    // The row's Delete, after the question: the person is offered again.
    auto* cell = qobject_cast<ACSTableOperateItemWidget*>(m_editor->SelectedDeleteCell(1));
    // Row 1 of E1 to E4 is E2, the person searched for before and after the deletion.
    QVERIFY(cell);
    QTest::mouseClick(cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete the person?"));
    QCOMPARE(Numbers(Selected()), (QStringList{"E1", "E3", "E4"}));
    // A search keeps a selected person out of its list, so it has to be run again to find E2 after
    // the removal.
    Search(QStringLiteral("20000002"));
    QCOMPARE(Numbers(Candidates()), QStringList{"E2"});
    QVERIFY(Candidates()->model()->index(0, 0).flags() & Qt::ItemIsEnabled);

    // Delete of the ticked rows: none ticked is a notice; a declined question keeps them.
    QTest::mouseClick(Child<QPushButton>(Picker(), "btnDelUser"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Select a person to delete."));
    // Rows 0 and 2 of E1, E3, E4 are ticked, so only E3 is left at the end.
    ClickItemCheck(Selected(), Selected()->model()->index(0, 0));
    ClickItemCheck(Selected(), Selected()->model()->index(2, 0));
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return 0x2000; });
    QTest::mouseClick(Child<QPushButton>(Picker(), "btnDelUser"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to delete selected users?"));
    QCOMPARE(Selected()->model()->rowCount(), 3);
    Boxes().SetPolicy([](const LXGUI::MessageBoxRequest&) { return kConfirm; });
    // Nothing is ticked anew here, so the declined question must have left the ticks as well as
    // the rows.
    QTest::mouseClick(Child<QPushButton>(Picker(), "btnDelUser"), Qt::LeftButton);
    QCOMPARE(Numbers(Selected()), QStringList{"E3"});

    // Clear empties the table, and every person is offered again.
    QTest::mouseClick(Child<QPushButton>(Picker(), "btnClear"), Qt::LeftButton);
    QCOMPARE(Boxes().LastText(), QStringLiteral("Are you sure to clear user?"));
    QCOMPARE(Selected()->model()->rowCount(), 0);
    // The candidates' model keeps its own record of who is selected. E3 is not in the listed
    // search result, so the record has to be cleared beyond the visible rows.
    QVERIFY(!m_editor->CandidateModel()->IsSelected(3));
    Save();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Please add user!"));
    QVERIFY(m_editor->isVisible());
    // The refusal comes from the editor itself; an empty group does not get as far as the host.
    QVERIFY(m_host.saves.isEmpty());
}

void TestMultiCardUserGroupEditWidget::fiftyPersonsMakeAGroup()
{
    const Nexa::AcsMultiCardOpenDoorUserGroup_t fresh = Group(5, QStringLiteral("Crowd"), 0, 0);
    Open(&fresh, Nexa::OperatorAdd);
    Search(QString());
    // Taken rows stay listed, so the row numbers do not shift while ticking: row 0 is E1 and row
    // 49 is E50.
    for (int row = 0; row < 50; ++row)
        Tick(row);
    QCOMPARE(Selected()->model()->rowCount(), 50);
    // Exactly 50 is still allowed and passes without a notice.
    QVERIFY(NoticeTexts().isEmpty());

    // The 51st is refused and its box unticked again.
    Tick(50);
    QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("The count of user cannot be more than 50!")});
    // An unticked box has to match the table; left checked, it would show E51 as a member although
    // the group does not hold that person.
    QCOMPARE(Candidates()->model()->index(50, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(Selected()->model()->rowCount(), 50);

    Save();
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(m_host.saves.size(), 1);
    QCOMPARE(m_host.modes, QList<int>{Nexa::OperatorAdd});
    const Nexa::AcsMultiCardOpenDoorUserGroup_t& saved = m_host.saves.first();
    // The key comes from the group the editor was opened with; the editor does not make up one of
    // its own.
    QCOMPARE(saved.KeyID, 5u);
    QCOMPARE(saved.nUserCount, 50);
    QCOMPARE(int(saved.vecUsers.size()), 50);
    QCOMPARE(saved.vecUsers.front().UserCodeID, 1u);
    // Number and name are filled in by the editor as well, not just the person code, so the host
    // can show the members without a lookup.
    QCOMPARE(saved.vecUsers.front().strOwnerID, QStringLiteral("E1"));
    QCOMPARE(saved.vecUsers.front().strOwnerName, QStringLiteral("Person 1"));
    QCOMPARE(saved.vecUsers.back().UserCodeID, 50u);
    QCOMPARE(saved.vecUsers.back().UserGroupID, 5u);
    QCOMPARE(saved.vecUsers.back().OperatorType, 1);
}

// The select-all boxes of both person lists, clicked as the operator does: the candidates' box takes the
// card holders in up to the group's limit, the persons' box ticks and unticks the group's rows.
void TestMultiCardUserGroupEditWidget::headerBoxesChooseAndTickEveryPerson()
{
    const Nexa::AcsMultiCardOpenDoorUserGroup_t fresh = Group(6, QStringLiteral("Everyone"), 0, 0);
    Open(&fresh, Nexa::OperatorAdd);
    // Reads the box in the view's header, which is separate from the boxes of the rows.
    const auto box = [](QTreeView* view) { return qobject_cast<LXGUI::LXHeaderView*>(view->header())->CheckBoxState(); };
    const auto ticked = [this] {
        int rows = 0;
        for (int row = 0; row < m_editor->SelectedModel()->rowCount(); ++row)
            rows += m_editor->SelectedModel()->item(row, 0)->checkState() == Qt::Checked;
        return rows;
    };
    Search(QString());
    QCOMPARE(Candidates()->model()->rowCount(), kCardHolders);
    // All 60 are free, so the walk takes rows 0 to 49 and meets the limit at row 50.
    QVERIFY(ClickHeaderBox(Candidates()));
    // The 51st is refused once, and the walk stops there.
    QCOMPARE(Selected()->model()->rowCount(), 50);
    // One notice for the whole walk, although ten persons were left over; going on would show one
    // for each of them.
    QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("The count of user cannot be more than 50!")});
    QCOMPARE(Numbers(Selected()).first(), QStringLiteral("E1"));
    QCOMPARE(Numbers(Selected()).last(), QStringLiteral("E50"));
    // Not everybody was taken in, so the box must not stay checked.
    QCOMPARE(box(Candidates()), Qt::Unchecked);

    QVERIFY(ClickHeaderBox(Selected()));
    QCOMPARE(ticked(), 50);
    QCOMPARE(box(Selected()), Qt::Checked);
    // Unticking one row takes the header's tick away too, since that tick stands for every row
    // being ticked.
    ClickItemCheck(Selected(), Selected()->model()->index(3, 0));
    QCOMPARE(ticked(), 49);
    QCOMPARE(box(Selected()), Qt::Unchecked);
    // From this mixed state a click ticks every row; only the next click, from a full state,
    // unticks them.
    QVERIFY(ClickHeaderBox(Selected()));
    QCOMPARE(ticked(), 50);
    QVERIFY(ClickHeaderBox(Selected()));
    QCOMPARE(ticked(), 0);

    // With room again the candidates' box takes the rest in.
    ClickItemCheck(Selected(), Selected()->model()->index(0, 0));
    // The ticked row 0 is E1, so one place becomes free and E1 can be offered again.
    QTest::mouseClick(Child<QPushButton>(Picker(), "btnDelUser"), Qt::LeftButton);
    QCOMPARE(Selected()->model()->rowCount(), 49);
    QVERIFY(ClickHeaderBox(Candidates()));
    QCOMPARE(Selected()->model()->rowCount(), 50);
    // E1 is the first free candidate from the top and fills the only place. It is added at the end
    // of the table, not back in its old row.
    QCOMPARE(Numbers(Selected()).last(), QStringLiteral("E1"));
}

// An empty refusal means that the save goes through. The refusals reach the operator in different
// ways, which the test tells apart by their wording.
void TestMultiCardUserGroupEditWidget::saveRefusesOrHandsOver_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("members");     // stored persons of the edited group 2
    QTest::addColumn<bool>("inRule");     // a rule uses group 2 beside group 1, which has 180 persons
    QTest::addColumn<QString>("refusal"); // tool tip, notice or notification
    QTest::newRow("blank") << "   " << 3 << false << "UserGroup name can't be null";
    // Guards is the name of the stored group 1. "guards" below passes, because names are compared
    // with regard to case, and a group's own name does not count as a repeat.
    QTest::newRow("another group's") << "Guards" << 3 << false << "UserGroup name can't be repeat";
    QTest::newRow("own, trimmed") << "  Clerks " << 3 << false << "";
    QTest::newRow("other case") << "guards" << 3 << false << "";
    // The 51 persons come from the stored group and not through the picker, so the save has to
    // check the limit itself.
    QTest::newRow("51 persons") << "Clerks" << 51 << false << "The count of user cannot be more than 50!";
    // 180 of Guards and 20 of Clerks make exactly 200, which is allowed; the 21 of the next row
    // make 201.
    QTest::newRow("rule at 200") << "Clerks" << 20 << true << "";
    QTest::newRow("rule over 200") << "Clerks" << 21 << true
                                   << "The number of  user who user this usergroup will be more than 200!";
}

void TestMultiCardUserGroupEditWidget::saveRefusesOrHandsOver()
{
    QFETCH(QString, name);
    QFETCH(int, members);
    QFETCH(bool, inRule);
    QFETCH(QString, refusal);
    // Group 1's persons need not exist: the rule's limit counts what the database keeps for a group.
    Nexa::AcsMultiCardOpenDoorUserGroup_t guards = Group(1, QStringLiteral("Guards"), 1000, 180);
    // Codes 1 to at most 51 belong to stored card holders, so the editor can show each of them.
    Nexa::AcsMultiCardOpenDoorUserGroup_t clerks = Group(2, QStringLiteral("Clerks"), 1, members);
    QCOMPARE(Rights()->AddMultiCardUserGroup(guards), 0);
    QCOMPARE(Rights()->AddMultiCardUserGroup(clerks), 0);
    if (inRule) {
        Nexa::AcsMultiCard_t rule;
        // The key has to repeat the two fields below it: device id, '|', door number.
        rule.KeyID = QStringLiteral("4294967299|1");
        rule.DeviceID = 4294967299LL;
        rule.DoorID = 1;
        rule.GroupID[0] = 1;
        rule.GroupID[1] = 2;
        // The groups go along with the rule in the order of its GroupID slots.
        rule.vecUserGroups = {guards, clerks};
        QCOMPARE(Rights()->AddMultiCard(rule), 0);
    }
    Open(&clerks, Nexa::OperatorModify);
    m_editor->NameEdit()->setText(name);
    Save();

    // Name refusals appear as a tool tip, the limit of 50 as a notice and the limit of 200 as a
    // box. An empty refusal ends in the last branch too, where it checks that no box was shown.
    const bool tip = refusal.endsWith(QLatin1String("null")) || refusal.endsWith(QLatin1String("repeat"));
    if (tip)
        QTRY_COMPARE(QToolTip::text(), refusal);
    else if (refusal.contains(QLatin1String("50")))
        QCOMPARE(NoticeTexts(), QStringList{refusal});
    else
        QCOMPARE(Boxes().LastText(), refusal);
    if (!refusal.isEmpty()) {
        // After a refusal the window stays open with the operator's input, and the host is told
        // nothing.
        QVERIFY(m_editor->isVisible());
        QVERIFY(m_host.saves.isEmpty());
        return;
    }
    QVERIFY(!m_editor->isVisible());
    QCOMPARE(m_host.saves.size(), 1);
    QCOMPARE(m_host.modes, QList<int>{Nexa::OperatorModify});
    // The host gets the trimmed name: "  Clerks " arrives as "Clerks".
    QCOMPARE(m_host.saves.first().UserGroupName, name.trimmed());
    QCOMPARE(m_host.saves.first().nUserCount, members);
    // Closing after a save must not be reported as a cancel as well.
    QCOMPARE(m_host.cancels, 0);
}

void TestMultiCardUserGroupEditWidget::cancelTellsTheHostOnce()
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t guards = Group(1, QStringLiteral("Guards"), 1, 2);
    QCOMPARE(Rights()->AddMultiCardUserGroup(guards), 0);
    Open(&guards, Nexa::OperatorModify);
    QTest::mouseClick(m_editor->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!m_editor->isVisible());
    // The button both closes the window and tells the host, and this has to add up to one call.
    QCOMPARE(m_host.cancels, 1);

    // A new editor on the same host, so the count goes on from 1 and Escape has to bring it to 2.
    Open(&guards, Nexa::OperatorModify);
    QTest::keyClick(m_editor.get(), Qt::Key_Escape);
    QTRY_VERIFY(!m_editor->isVisible());
    QCOMPARE(m_host.cancels, 2);
    QVERIFY(m_host.saves.isEmpty());
    // Cancelling writes nothing: the two members stored at the start are still there.
    QCOMPARE(SqliteNumber(Persons()->GetSqliteHandle(), "SELECT COUNT(*) FROM ACS_MULTICARD_USER"), 2);
}

QTEST_MAIN(TestMultiCardUserGroupEditWidget)
#include "tst_multicardusergroupeditwidget.moc"
