// The persons page over a real person store: the department list and its pages, the block a page lies
// in, header sorts, searches with and without the cut-off time, check boxes, the 20000 cap, refreshes,
// and the access-control frame showing the page in its second slot.

#include <memory>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/acsexceptionalpromptwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "ACS/ACSUserManager/tablelistoperatebtn.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/taltableview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"
#include "support/korvanetestenv.h"

using MeridModel::_DepartmentnodeInfo;
using MeridModel::_PERSON;

namespace {

constexpr qint64 kOffice = 1;   // 45 persons
constexpr qint64 kEmpty = 2;    // none
constexpr qint64 kLab = 3;      // three persons
const QDateTime kCutOff(QDate(2030, 6, 1), QTime(12, 0));

_DepartmentnodeInfo Department(qint64 id, const QStringList& path)
{
    _DepartmentnodeInfo department;
    department.id = id;
    department.levelNames = path;
    department.level = path.size();
    return department;
}

_PERSON Person(int number, qint64 department)
{
    _PERSON person;
    person.personId = QString::number(1000 + number);
    person.name = QStringLiteral("Person %1").arg(number, 2, 10, QLatin1Char('0'));
    person.departmentId = department;
    person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    // Every third person's validity ends before the cut-off.
    person.validTo = QDateTime(QDate(number % 3 == 0 ? 2029 : 2035, 1, 1), QTime(0, 0));
    return person;
}

QStringList Column(const ACSUserManagerWidget& page, int column)
{
    QStringList texts;
    const QStandardItemModel* model = page.ItemModel();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->item(row, column)->text();
    return texts;
}

void ClickHeader(LXGUI::LXTableView* view, int column)
{
    QHeaderView* header = view->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void ClickRowCheck(LXGUI::LXTableView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// Clicks the department whose label starts with name in the page's tree, as the operator picks it.
bool ClickDepartment(ACSUserManagerWidget& page, const QString& name)
{
    QTreeView* tree = page.Form()->m_pAcsDepTreeWidget->TreeView();
    tree->expandAll();
    QList<QModelIndex> pending{QModelIndex()};
    while (!pending.isEmpty()) {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
            const QModelIndex index = tree->model()->index(row, 0, parent);
            if (index.data().toString().startsWith(name)) {
                tree->scrollTo(index);
                const QPoint at = tree->visualRect(index).center();
                QTest::mouseMove(tree->viewport(), at);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                return true;
            }
            pending << index;
        }
    }
    return false;
}

} // namespace

class TestACSUserManagerWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void blockOfPage_data();
    void blockOfPage();
    void departmentListPagesAndCells();
    void headerClicksChooseSortTypes();
    void searchesWithAndWithoutCutOff();
    void checkBoxesAndSelectAll();
    void massSendCardOpensForTheCheckedPersons();
    void manualAddRefusals();
    void refreshesAndRenames();
    void cardTypeButtonAndIssuer_data();
    void cardTypeButtonAndIssuer();
    void exceptionPromptCounts();
    void frameShowsPageInSlotOne();
    void storeHeldElsewhereFillsThePageWhenFree();

private:
    void FillStore(MeridModel::ACSUserDataManager& store);
    std::unique_ptr<ACSUserManagerWidget> NewPage();
    LXGUI::LXTableView* View(const ACSUserManagerWidget& page) const
    {
        return page.Form()->m_pPersonTablelist->GetQtableview();
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    Cardix::CardIssuer m_issuer;
    std::unique_ptr<ACSUserManagerWidget> m_page;
};

void TestACSUserManagerWidget::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestACSUserManagerWidget::FillStore(MeridModel::ACSUserDataManager& store)
{
    QCOMPARE(store.InitDatabase(), 0);
    QCOMPARE(store.AddDepartmentInfoToDepDB(kOffice, Department(kOffice, {"Office"})), 0);
    QCOMPARE(store.AddDepartmentInfoToDepDB(kEmpty, Department(kEmpty, {"Empty"})), 0);
    QCOMPARE(store.AddDepartmentInfoToDepDB(kLab, Department(kLab, {"Lab"})), 0);
    store.InitDepFromDepTable();
    QVector<_PERSON> persons;
    for (int number = 1; number <= 45; ++number) {
        _PERSON person = Person(number, kOffice);
        if (number % 2 == 1)
            person.cardNo = QStringLiteral("%1").arg(0x10000000 + number, 8, 16).toUpper();
        person.cardType = number % 6;
        persons << person;
    }
    // The lab: three fingerprint slots with the middle one empty, an unknown card type, a frozen card.
    _PERSON fingers = Person(46, kLab);
    fingers.name = QStringLiteral("Alpha Smith");
    fingers.fingerprints[0].data = QStringLiteral("AAAA");
    fingers.fingerprints[2].data = QStringLiteral("CCCC");
    _PERSON mother = Person(47, kLab);
    mother.cardNo = QStringLiteral("2000002F");
    mother.cardType = 6;
    _PERSON frozen = Person(48, kLab);
    frozen.cardNo = QStringLiteral("20000030");
    frozen.cardState = 1;
    frozen.name = QStringLiteral("\u00C5sa \u00D6berg");
    persons << fingers << mother << frozen;
    QCOMPARE(store.AddPersonInfoToDB(persons), 0);
}

void TestACSUserManagerWidget::init()
{
    m_store.reset(new MeridModel::ACSUserDataManager);
    QFile::remove(QDir(m_env->ConfigDir()).filePath(MeridModel::ACSUserDataManager::DatabaseFileName()));
    FillStore(*m_store);
    m_env->Boxes().Clear();
}

void TestACSUserManagerWidget::cleanup()
{
    m_page.reset();
    m_store.reset();
}

std::unique_ptr<ACSUserManagerWidget> TestACSUserManagerWidget::NewPage()
{
    ACSServices services;
    services.personStore = m_store.get();
    services.cardIssuer = &m_issuer;
    std::unique_ptr<ACSUserManagerWidget> page(new ACSUserManagerWidget(services));
    page->resize(1320, 771);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    page->Init();
    page->Init();  // a second visit wires nothing twice
    page->Form()->m_pPersonTablelist->SetNumOfOnePage({20, 50});
    if (!ClickDepartment(*page, QStringLiteral("Office")) || page->GetCurrentDepartmentId() != ulong(kOffice))
        return nullptr;
    return page;
}

void TestACSUserManagerWidget::blockOfPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("block");
    QTest::newRow("first page") << 1 << 20 << 0;
    QTest::newRow("last of block 0") << 50 << 20 << 0;
    QTest::newRow("first of block 1") << 51 << 20 << 1;
    QTest::newRow("last of block 1") << 100 << 20 << 1;
    QTest::newRow("first of block 2") << 101 << 20 << 2;
    QTest::newRow("size not dividing 1000") << 4 << 300 << 1;
    QTest::newRow("size of a block") << 3 << 1000 << 2;
    QTest::newRow("no page current") << 0 << 20 << 0;
}

void TestACSUserManagerWidget::blockOfPage()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(int, block);
    QCOMPARE(ACSUserManagerWidget::QueryBlockOfPage(page, size), block);
}

void TestACSUserManagerWidget::departmentListPagesAndCells()
{
    m_page = NewPage();
    QVERIFY(m_page);
    ACSUserManagerWidget& page = *m_page;
    MeridComponent::TalTableView* table = page.Form()->m_pPersonTablelist;
    QCOMPARE(page.ItemModel()->rowCount(), 20);
    QCOMPARE(table->GetTotalPage(), 3);
    QCOMPARE(table->GetCurPage(), 1);
    QCOMPARE(Column(page, ACSUserManagerWidget::ColPersonId).first(), QStringLiteral("1001"));
    // The operator goes to the last page with the table's own button.
    QTest::mouseClick(table->NextButton(), Qt::LeftButton);
    QTest::mouseClick(table->NextButton(), Qt::LeftButton);
    QCOMPARE(table->GetCurPage(), 3);
    QCOMPARE(Column(page, ACSUserManagerWidget::ColPersonId),
             (QStringList{"1041", "1042", "1043", "1044", "1045"}));
    // A page size of 50 shows everything on page 1.
    table->PerPageBox()->setCurrentIndex(1);
    QCOMPARE(page.ItemModel()->rowCount(), 45);
    QCOMPARE(table->GetTotalPage(), 1);
    QCOMPARE(table->GetCurPage(), 1);

    // Cells of one row: shown card number, card type name, department, fingerprints; row data.
    QStandardItemModel* model = page.ItemModel();
    QCOMPARE(model->item(0, 3)->text(), m_store->GetShowCardNumber(QStringLiteral("10000001")));
    QCOMPARE(model->item(0, 4)->text(), QStringLiteral("VIP Card"));
    QCOMPARE(model->item(0, 5)->text(), QStringLiteral("Office"));
    QCOMPARE(model->item(0, 5)->data(Qt::UserRole).toLongLong(), kOffice);
    QCOMPARE(model->item(0, 1)->data(Qt::UserRole).toLongLong(), m_store->GetPersonCode(QStringLiteral("1001")));
    QVERIFY(model->item(1, 3)->text().isEmpty());  // 1002 has no card
    QCOMPARE(model->item(5, 4)->text(), QStringLiteral("Normal Card"));
    QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(model->headerData(7, Qt::Horizontal, ACSUserManagerWidget::kHeaderFlagRole).toBool(), true);

    QVERIFY(ClickDepartment(page, QStringLiteral("Lab")));
    QCOMPARE(Column(page, ACSUserManagerWidget::ColFingerprints), (QStringList{"2", "0", "0"}));
    QCOMPARE(Column(page, ACSUserManagerWidget::ColCardType), (QStringList{"Normal Card", "", "Normal Card"}));
    // The operation cell: no card, no loss or freeze; a frozen card offers "Unfreeze".
    const auto cell = [&](int row) {
        return qobject_cast<TableListOperateBtn*>(View(page)->indexWidget(View(page)->model()->index(row, 7)));
    };
    QVERIFY(cell(0) && cell(1) && cell(2));
    QVERIFY(!cell(0)->m_pLostReportBtn->isEnabled() && !cell(0)->m_pFreezeBtn->isEnabled());
    QVERIFY(cell(1)->m_pFreezeBtn->isEnabled());
    QCOMPARE(cell(1)->m_pFreezeBtn->toolTip(), QStringLiteral("Freeze"));
    QCOMPARE(cell(2)->m_pFreezeBtn->toolTip(), QStringLiteral("Unfreeze"));

    // An empty department: no rows, no pages, no current page.
    QVERIFY(ClickDepartment(page, QStringLiteral("Empty")));
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(table->GetTotalPage(), 0);
    QCOMPARE(table->GetCurPage(), 0);
    // No department at all: the store's result is dropped, page 1 of none.
    page.OnClickDepTreeItem(0);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(table->GetTotalPage(), 0);
    QCOMPARE(m_store->GetPersonCount(), 0);
}

void TestACSUserManagerWidget::headerClicksChooseSortTypes()
{
    m_page = NewPage();
    QVERIFY(m_page);
    ACSUserManagerWidget& page = *m_page;
    LXGUI::LXTableView* view = View(page);
    QHeaderView* header = view->header();
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // Columns that do not sort leave the indicator and the rows as they were.
    for (int column : {0, 2, 6, 7}) {
        ClickHeader(view, column);
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(page.ItemModel()->item(0, 1)->text(), QStringLiteral("1001"));
    }
    // One order for all columns: the first click on "Num" descends, "Card No." then ascends.
    ClickHeader(view, 1);
    QCOMPARE(page.GetSortOrder(), int(Qt::DescendingOrder));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(page.ItemModel()->item(0, 1)->text(), QStringLiteral("1045"));
    QCOMPARE(page.Form()->m_pPersonTablelist->GetCurPage(), 1);
    ClickHeader(view, 3);
    QCOMPARE(header->sortIndicatorSection(), 3);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // Ascending card numbers, the persons without a card on one side: all on one page of 50.
    page.Form()->m_pPersonTablelist->PerPageBox()->setCurrentIndex(1);
    QStringList cards = Column(page, 3);
    cards.removeAll(QString());
    QStringList sorted = cards;
    sorted.sort();
    QCOMPARE(cards, sorted);
    QVERIFY(!cards.isEmpty());

    // A sort during a search searches again with the same text.
    page.Form()->lineEditCardNo->setText(QStringLiteral("1010"));
    QTest::mouseClick(page.Form()->m_btnQuery, Qt::LeftButton);
    QCOMPARE(Column(page, 1), QStringList{"1010"});
    ClickHeader(view, 5);
    QCOMPARE(Column(page, 1), QStringList{"1010"});
    // A department click returns to "Num" ascending.
    QVERIFY(ClickDepartment(page, QStringLiteral("Office")));
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestACSUserManagerWidget::searchesWithAndWithoutCutOff()
{
    m_page = NewPage();
    QVERIFY(m_page);
    ACSUserManagerWidget& page = *m_page;
    ACSUserManagerWidgetForm& ui = *page.Form();
    MeridComponent::TalTableView* table = ui.m_pPersonTablelist;
    const auto query = [&](const QString& text) {
        ui.lineEditCardNo->setText(text);
        QTest::mouseClick(ui.m_btnQuery, Qt::LeftButton);
    };

    QVERIFY(!ui.endDateTime->isVisible());
    QVERIFY(!ui.btnRestore->isVisible());
    QCOMPARE(ui.lineEditCardNo->placeholderText(), QStringLiteral("Num/Name/Card/Cert"));
    // By person ID, by a name, by the card number as shown; spaces around are dropped.
    query(QStringLiteral("  1007 "));
    QCOMPARE(Column(page, 1), QStringList{"1007"});
    QCOMPARE(page.GetSearchText(), QStringLiteral("1007"));
    QCOMPARE(table->GetTotalPage(), 1);
    query(QStringLiteral("Person 1"));
    QCOMPARE(Column(page, 1).size(), 10);
    query(m_store->GetShowCardNumber(QStringLiteral("10000009")));
    QCOMPARE(Column(page, 1), QStringList{"1009"});
    // Any part of a name or number, in any case; "%" and "_" are the characters typed.
    query(QStringLiteral("PERSON 1"));
    QCOMPARE(Column(page, 1).size(), 10);
    query(QStringLiteral("son 4"));
    QCOMPARE(Column(page, 1), (QStringList{"1040", "1041", "1042", "1043", "1044", "1045"}));
    query(QStringLiteral("0009"));
    QCOMPARE(Column(page, 1), QStringList{"1009"});
    query(QStringLiteral("02d"));
    QCOMPARE(Column(page, 1), QStringList{"1045"});
    query(QStringLiteral("04"));
    QCOMPARE(Column(page, 1), (QStringList{"1004", "1040", "1041", "1042", "1043", "1044", "1045"}));
    query(QStringLiteral("n_0"));
    QCOMPARE(page.ItemModel()->rowCount(), 0);
    query(QStringLiteral("%"));
    QCOMPARE(page.ItemModel()->rowCount(), 0);
    // Within the chosen department: the lab's person is not found from the office, but from the lab.
    query(QStringLiteral("smith"));
    QCOMPARE(page.ItemModel()->rowCount(), 0);
    QVERIFY(ClickDepartment(page, QStringLiteral("Lab")));
    query(QStringLiteral("smith"));
    QCOMPARE(Column(page, 2), QStringList{"Alpha Smith"});
    // Letters beyond ASCII in any case as well.
    query(QStringLiteral("\u00F6BERG"));
    QCOMPARE(Column(page, 2), QStringList{QStringLiteral("\u00C5sa \u00D6berg")});
    QVERIFY(ClickDepartment(page, QStringLiteral("Office")));
    query(QStringLiteral("no such person"));
    QCOMPARE(page.ItemModel()->rowCount(), 0);
    QCOMPARE(table->GetTotalPage(), 0);

    // Only spaces with the cut-off search closed: back to the department list.
    query(QStringLiteral("   "));
    QVERIFY(page.GetSearchText().isEmpty());
    QCOMPARE(page.ItemModel()->rowCount(), 20);
    QCOMPARE(table->GetTotalPage(), 3);

    // Open, the cut-off time takes part: with no text the cut-off alone (every third person ended before).
    QTest::mouseClick(ui.btnHighSearch, Qt::LeftButton);
    QVERIFY(page.IsHighSearchOpen());
    QVERIFY(ui.endDateTime->isVisible() && ui.timelabel->isVisible());
    ui.endDateTime->setDateTime(kCutOff);
    query(QString());
    QCOMPARE(m_store->GetPersonCount(), 15);
    for (const QString& id : Column(page, 1))
        QCOMPARE((id.toInt() - 1000) % 3, 0);
    // Text and cut-off together.
    query(QStringLiteral("Person 0"));
    QCOMPARE(Column(page, 1), (QStringList{"1003", "1006", "1009"}));
    // Closed again: the same text ignores the cut-off.
    QTest::mouseClick(ui.btnHighSearch, Qt::LeftButton);
    QVERIFY(!page.IsHighSearchOpen());
    QVERIFY(!ui.endDateTime->isVisible());
    query(QStringLiteral("Person 0"));
    QCOMPARE(Column(page, 1).size(), 9);
}

void TestACSUserManagerWidget::checkBoxesAndSelectAll()
{
    m_page = NewPage();
    QVERIFY(m_page);
    ACSUserManagerWidget& page = *m_page;
    LXGUI::LXTableView* view = View(page);
    std::vector<unsigned long> codes;
    QVERIFY(!page.GetCheckedPersonCodes(codes));
    QVERIFY(codes.empty());

    ClickRowCheck(view, 0);
    ClickRowCheck(view, 2);
    QVERIFY(page.GetCheckedPersonCodes(codes));
    QCOMPARE(codes, (std::vector<unsigned long>{static_cast<unsigned long>(m_store->GetPersonCode("1001")),
                                                static_cast<unsigned long>(m_store->GetPersonCode("1003"))}));
    ClickRowCheck(view, 0);
    codes.clear();
    page.GetCheckedPersonCodes(codes);
    QCOMPARE(codes.size(), size_t(1));

    // The header's check box in column 0 is drawn by the library's header view and can be used (the
    // page's sections carry role 367); a click on it checks every row of the page through the page, and
    // unchecks them.
    auto* header = qobject_cast<LXGUI::LXHeaderView*>(view->header());
    QVERIFY(header);
    QVERIFY(header->HasCheckBox());
    QVERIFY(header->IsCheckBoxEnabled());
    const QPoint box = header->CheckBoxRect().center();
    QVERIFY(header->CheckBoxRect().width() > 0 && header->CheckBoxRect().right() < header->sectionSize(0));
    auto headerState = [view] { return view->model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); };
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    codes.clear();
    page.GetCheckedPersonCodes(codes);
    QCOMPARE(codes.size(), size_t(20));
    QCOMPARE(headerState(), int(Qt::Checked));
    QCOMPARE(header->CheckBoxState(), Qt::Checked);
    for (int row = 0; row < page.ItemModel()->rowCount(); ++row)
        QCOMPARE(page.ItemModel()->item(row, ACSUserManagerWidget::ColCheck)->checkState(), Qt::Checked);
    QVERIFY(page.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/persons_header_select_all.png")));
    // One row unchecked by hand unchecks the header's box.
    ClickRowCheck(view, 4);
    QCOMPARE(headerState(), int(Qt::Unchecked));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(headerState(), int(Qt::Checked));
    // A click on the checked box unchecks every row.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    codes.clear();
    QVERIFY(!page.GetCheckedPersonCodes(codes));
    QCOMPARE(headerState(), int(Qt::Unchecked));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    // Another page is a rebuild: nothing checked, the header's box neither.
    QTest::mouseClick(page.Form()->m_pPersonTablelist->NextButton(), Qt::LeftButton);
    codes.clear();
    QVERIFY(!page.GetCheckedPersonCodes(codes));
    QCOMPARE(headerState(), int(Qt::Unchecked));
    page.OnSelectAllRows(0, true);
    page.OnSelectAllRows(0, false);
    QVERIFY(!page.GetCheckedPersonCodes(codes));
}

void TestACSUserManagerWidget::massSendCardOpensForTheCheckedPersons()
{
    m_page = NewPage();
    QVERIFY(m_page);
    ACSUserManagerWidget& page = *m_page;
    LXGUI::LXTableView* view = View(page);
    QList<QStringList> listed;
    QList<ACSMassSendCardDlg*> opened;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (auto* cards = qobject_cast<ACSMassSendCardDlg*>(dialog)) {
            opened << cards;
            listed << cards->PersonList().keys();
        }
        return int(QDialog::Rejected);
    });
    // Of the checked persons, those without a card are listed (odd numbers have one).
    for (int row : {0, 1, 3})
        ClickRowCheck(view, row);
    QTest::mouseClick(page.Form()->m_btnAutoSendCard, Qt::LeftButton);
    // Nobody checked: the dialog opens all the same, empty; it is made once, with the page as parent.
    for (int row : {0, 1, 3})
        ClickRowCheck(view, row);
    QTest::mouseClick(page.Form()->m_btnAutoSendCard, Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(listed, (QList<QStringList>{{"1002", "1004"}, {}}));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0), opened.at(1));
    QCOMPARE(opened.at(0)->parentWidget(), &page);
    QCOMPARE(m_env->Boxes().Shown().size(), 0);
}

void TestACSUserManagerWidget::manualAddRefusals()
{
    m_page = NewPage();
    QVERIFY(m_page);
    ACSUserManagerWidget& page = *m_page;
    page.OnClickDepTreeItem(0);
    QTest::mouseClick(page.Form()->m_btnManaualSendCard, Qt::LeftButton);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().last().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Select a department first."));
    QCOMPARE(m_env->Boxes().Shown().last().buttons, 0x4000);
    QTest::mouseClick(page.Form()->m_btnEdit, Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Select a department first."));
    QVERIFY(ClickDepartment(page, QStringLiteral("Office")));
    QTest::mouseClick(page.Form()->m_btnEdit, Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Select a person first."));

    // With a department, "Manual Add" opens the person dialog for a new person; a double-click on a row
    // opens the same dialog for that person.
    QStringList opened;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        if (auto* person = qobject_cast<ACSUserDlg*>(dialog))
            opened << person->GetTitle();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(page.Form()->m_btnManaualSendCard, Qt::LeftButton);
    LXGUI::LXTableView* view = View(page);
    const QRect second = view->visualRect(view->model()->index(1, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(opened, (QStringList{"Add User", "Edit User"}));
    QCOMPARE(page.findChildren<ACSUserDlg*>().size(), 1);

    // The store full: 20000 persons refuse another whatever the department.
    QVector<_PERSON> many;
    for (int number = 49; number <= 20000; ++number)
        many << Person(number, kEmpty);
    QCOMPARE(m_store->AddPersonInfoToDB(many), 0);
    QCOMPARE(m_store->GetAllPersonCount(), 20000);
    m_env->Boxes().Clear();
    QTest::mouseClick(page.Form()->m_btnManaualSendCard, Qt::LeftButton);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("The max count of persons is 20000."));
}

void TestACSUserManagerWidget::refreshesAndRenames()
{
    m_page = NewPage();
    QVERIFY(m_page);
    ACSUserManagerWidget& page = *m_page;
    // Rows of the lab and the office side by side: a search across both.
    page.OnClickDepTreeItem(0);
    page.Form()->lineEditCardNo->setText(QStringLiteral("Person 4"));
    QTest::mouseClick(page.Form()->m_btnQuery, Qt::LeftButton);
    QStringList before = Column(page, 5);
    QVERIFY(before.contains("Office") && before.contains("Lab"));
    page.OnSlotUpdateDep(Department(kLab, {"Lab"}), Department(kLab, {"Bench Lab"}));
    QStringList after = Column(page, 5);
    QCOMPARE(after.count("Bench Lab"), before.count("Lab"));
    QCOMPARE(after.count("Office"), before.count("Office"));

    // The page's own echo changes nothing; another sender's change reloads the list.
    QVERIFY(ClickDepartment(page, QStringLiteral("Lab")));
    _PERSON added = Person(60, kLab);
    QCOMPARE(m_store->AddPersonInfoToDB(added), 0);
    m_store->SendSignalRefreshPerson(&page);
    QCOMPARE(page.ItemModel()->rowCount(), 3);
    // Another sender's change reloads the tree, whose first department becomes current, and the list.
    QObject other;
    m_store->SendSignalRefreshPerson(&other);
    QCOMPARE(page.GetCurrentDepartmentId(), ulong(kOffice));
    QCOMPARE(page.ItemModel()->rowCount(), 20);
    QVERIFY(ClickDepartment(page, QStringLiteral("Lab")));
    QCOMPARE(page.ItemModel()->rowCount(), 4);

    page.OnUpdatePersonSize(37);
    QCOMPARE(page.Form()->label->text(), QStringLiteral("Department List(37)"));
}

void TestACSUserManagerWidget::cardTypeButtonAndIssuer_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("buttonType");
    QTest::newRow("IC") << 1 << "IC card" << 1;
    QTest::newRow("CPU") << 2 << "CPU card" << 2;
    QTest::newRow("China ID") << 3 << "China ID card" << 3;
    QTest::newRow("unknown") << 7 << "ID card" << 0;
}

void TestACSUserManagerWidget::cardTypeButtonAndIssuer()
{
    QFETCH(int, stored);
    QFETCH(QString, tip);
    QFETCH(int, buttonType);
    QVERIFY(m_store->SetCardIssuerType(stored, QStringLiteral("COM3"), 5));
    m_page = NewPage();
    QVERIFY(m_page);
    QPushButton* button = m_page->Form()->btnCardType;
    QCOMPARE(button->toolTip(), tip);
    QCOMPARE(button->property("ButtonType").toInt(), buttonType);
    // The issuer works in the stored mode.
    int type = -1;
    QString text;
    int flag = -1;
    m_issuer.GetSendCardMode(type, text, flag);
    QCOMPARE(type, stored);
    QCOMPARE(text, QStringLiteral("COM3"));
    QCOMPARE(flag, 5);
}

void TestACSUserManagerWidget::exceptionPromptCounts()
{
    QWidget holder;
    auto* prompt = new AcsExceptionalPromptWidget(&holder);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QVERIFY(!prompt->isVisible());
    prompt->ShowFailureCount(3);
    QVERIFY(prompt->isVisible());
    QCOMPARE(prompt->CountLabel()->text(), QStringLiteral("3"));
    prompt->ShowFailureCount(99);
    QCOMPARE(prompt->CountLabel()->text(), QStringLiteral("99"));
    prompt->ShowFailureCount(100);
    QCOMPARE(prompt->CountLabel()->text(), QStringLiteral("99+"));
    QCOMPARE(prompt->Button()->size(), QSize(30, 30));
    prompt->ShowFailureCount(0);
    QVERIFY(!prompt->isVisible());
}

void TestACSUserManagerWidget::frameShowsPageInSlotOne()
{
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QStringLiteral("en");
    ACSServices services;
    services.personStore = m_store.get();
    services.cardIssuer = &m_issuer;
    ACSMainWidget frame(services);
    frame.resize(1400, 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* page = qobject_cast<ACSUserManagerWidget*>(frame.GetStack()->widget(ACSMainWidget::PagePersons));
    QVERIFY(page);
    QCOMPARE(page, frame.GetPersonsPage());
    QVERIFY(!page->ItemModel());  // nothing is loaded before the first visit

    LXGUI::LXToolListView* list = frame.GetToolList();
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(1).center());
    QCOMPARE(frame.GetStack()->currentWidget(), page);
    QVERIFY(page->ItemModel());
    // A person added elsewhere shows on the next visit.
    QVERIFY(ClickDepartment(*page, QStringLiteral("Lab")));
    QCOMPARE(page->ItemModel()->rowCount(), 3);
    QCOMPARE(m_store->AddPersonInfoToDB(Person(61, kLab)), 0);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(0).center());
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(1).center());
    QCOMPARE(frame.GetStack()->currentWidget(), page);
    QCOMPARE(page->ItemModel()->rowCount(), 4);
}

void TestACSUserManagerWidget::storeHeldElsewhereFillsThePageWhenFree()
{
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QStringLiteral("en");
    // A person's download failed earlier: the page's failure badge counts it.
    RightManagerAnalyse rights(nullptr, nullptr, m_store.get());
    rights.InitDatabase(m_store->GetSqliteHandle());
    RightDownTask_t failed;
    failed.TaskID = 40;
    failed.TaskType = RightDownTask_t::TypePerson;
    failed.TaskObjectType = RightDownTask_t::ObjectPerson;
    failed.TaskObjectID = int32_t(m_store->GetPersonCode(QStringLiteral("1046")));
    failed.TaskObjectOperType = 2;
    failed.FailType = RightDownTask_t::FailFailed;
    QCOMPARE(rights.SaveDownTaskResult(failed), 0);
    ACSServices services;
    services.personStore = m_store.get();
    services.cardIssuer = &m_issuer;
    services.rightManager = &rights;
    ACSMainWidget frame(services);
    frame.resize(1400, 800);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto* page = frame.GetPersonsPage();
    QVERIFY(page);

    // Another program writes the store while the operator opens the page.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(m_store->DatabasePath().toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LXGUI::LXToolListView* list = frame.GetToolList();
    // How long the GUI goes without answering while the page opens: one wait of about a second for the
    // store, not one more for each count of the failure badge.
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticks;
    ticks.setInterval(10);
    connect(&ticks, &QTimer::timeout, [&] {
        longestStall = qMax(longestStall, sinceTick.restart());
    });
    sinceTick.start();
    ticks.start();
    QTest::qWait(50);
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(1).center());
    QTest::qWait(50);
    ticks.stop();
    QVERIFY2(longestStall < 1800, qPrintable(QString::number(longestStall)));
    QCOMPARE(frame.GetStack()->currentWidget(), page);
    QVERIFY(!page->Form()->btnException->isVisible());
    QLabel* busy = page->Form()->lblStoreBusy;
    QVERIFY(busy->isVisible());
    QVERIFY(busy->text().contains(QStringLiteral("cannot be read now")));
    QCOMPARE(page->ItemModel()->rowCount(), 0);
    QVERIFY(frame.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acspersons_storebusy.png")));
    // While it waits the GUI keeps answering: a look at the store costs no wait.
    QElapsedTimer waiting;
    waiting.start();
    QTest::qWait(700);
    QVERIFY2(waiting.elapsed() < 1200, qPrintable(QString::number(waiting.elapsed())));
    QVERIFY(busy->isVisible());

    QCOMPARE(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    QTRY_VERIFY_WITH_TIMEOUT(!busy->isVisible(), 5000);
    QVERIFY(page->ItemModel()->rowCount() > 0);
    // The badge is filled as soon as the store can be read.
    QVERIFY(page->Form()->btnException->isVisible());
    QCOMPARE(page->Form()->btnException->CountLabel()->text(), QStringLiteral("1"));
    QVERIFY(ClickDepartment(*page, QStringLiteral("Lab")));
    QCOMPARE(page->ItemModel()->rowCount(), 3);
    QVERIFY(frame.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acspersons_storefree.png")));
}

QTEST_MAIN(TestACSUserManagerWidget)
#include "tst_acsusermanagerwidget.moc"
