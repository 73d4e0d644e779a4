// End to end: the operator adds the site's Gate Door Station through the device list and opens the
// intercom module's card list from the home page's Video Intercom tile. (1) An import of a CSV file brings
// 30 residents in two organisations. (2) "Send card" issues cards to two new residents of one of them, for
// the Gate Door Station: the station then holds both cards, and a swipe of each at the Gate Reader opens the
// Gate Lock. (3) One of them is frozen from his row: the station refuses his swipe, the other's still opens,
// and the page with the frozen row is kept as a picture.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <QtTest>

#include "VideoTalk/CardManager/videotalkdeptreewidget.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/ostablelistoperatebtn.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/taltableview.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/intercomcardissue.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/stationswipelog.h"
#include "support/treewidgetclick.h"

namespace {

using namespace GateDoorStation;

const char kHarbour[] = "Harbour Court";
const char kLinden[] = "Linden Yard";
const int kHarbourResidents = 22;
const int kLindenResidents = 8;

const IntercomCardHolder kMira = {"Mira Holt", "0315", "40000001"};
const IntercomCardHolder kTheo = {"Theo Lind", "0316", "40000002"};

// The import file as the operator keeps it: the page's header, then one resident a line.
QString WriteResidentsCsv(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("residents.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "Department,RoomCode,Name,Card No.,CardType\n";
    for (int i = 1; i <= kHarbourResidents + kLindenResidents; ++i) {
        const bool harbour = i <= kHarbourResidents;
        out << (harbour ? kHarbour : kLinden) << ',' << QStringLiteral("%1").arg(100 + i, 4, 10, QLatin1Char('0')) << ','
            << QStringLiteral("Tenant %1").arg(i, 2, 10, QLatin1Char('0')) << ','
            << QStringLiteral("3000%1").arg(i, 4, 10, QLatin1Char('0')) << ",Normal Card\n";
    }
    return file.error() == QFile::NoError ? path : QString();
}

// The cards the station holds, as "number:status", sorted.
QStringList StationCards()
{
    QStringList cards;
    for (const Sim::SimCard& card : Sim::Site::Instance()->IntercomCards(kStationSerial))
        cards << QStringLiteral("%1:%2").arg(QString::fromStdString(card.cardNo)).arg(card.status);
    cards.sort();
    return cards;
}

} // namespace

class TestIntercomCards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void csvImportBringsThirtyResidents();
    void issuedCardsOpenTheGateLock();
    void aFrozenCardIsRefused();

private:
    // The table's rows as "name|card" texts.
    QStringList ShownResidents() const;
    int RowOf(const QString& name) const;
    bool ClickOrganization(const char* name);
    QString Seen() const { return m_boxes.join(QLatin1String(" | ")); }

    std::unique_ptr<E2EClient> m_client;
    qint64 m_station = -1;
    VideoTalkPersonManager* m_page = nullptr;
    QStringList m_boxes;
    std::unique_ptr<StationSwipeLog> m_swipes;
};

void TestIntercomCards::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_station = E2EClient::AddThroughDeviceList(kStationName, kStationAddress);
    QVERIFY(m_station >= 0);
    m_swipes.reset(new StationSwipeLog(kStationSerial));

    // Questions are confirmed, notices acknowledged; every text is kept.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.text;
        return (request.buttons & 0x400) != 0 ? 0x400 : 0x4000;
    });

    auto* module = qobject_cast<VideoTalkMainWidget*>(E2EClient::OpenModule(VDP_MODULE));
    QVERIFY(module != nullptr);
    LXGUI::LXToolListView* tools = module->GetToolList();
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->ItemRect(VideoTalkMainWidget::ToolCardManager).center());
    m_page = qobject_cast<VideoTalkPersonManager*>(module->GetStack()->currentWidget());
    QVERIFY(m_page != nullptr);
    QCOMPARE(m_page->objectName(), QStringLiteral("m_pCardListWidget"));
}

void TestIntercomCards::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_swipes.reset();
    m_client.reset();
}

QStringList TestIntercomCards::ShownResidents() const
{
    QAbstractItemModel* rows = Named<MeridComponent::TalTableView>(m_page, "m_pPersonTablelist")->GetQtableview()->model();
    QStringList shown;
    for (int row = 0; row < rows->rowCount(); ++row)
        shown << rows->index(row, 3).data().toString() + QLatin1Char('|') + rows->index(row, 4).data().toString();
    return shown;
}

int TestIntercomCards::RowOf(const QString& name) const
{
    const QStringList shown = ShownResidents();
    for (int row = 0; row < shown.size(); ++row)
        if (shown[row].section(QLatin1Char('|'), 0, 0) == name)
            return row;
    return -1;
}

bool TestIntercomCards::ClickOrganization(const char* name)
{
    auto* tree = Named<QTreeWidget>(m_page, "treeDepartment");
    return tree != nullptr && TreeWidgetClick::Click(tree, TreeWidgetClick::Find(tree, QString::fromUtf8(name)));
}

void TestIntercomCards::csvImportBringsThirtyResidents()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString csv = WriteResidentsCsv(folder.path());
    QVERIFY(!csv.isEmpty());

    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        files->selectFile(csv);
        return int(QDialog::Accepted);
    });
    m_boxes.clear();
    QTest::mouseClick(Named<QAbstractButton>(m_page, "m_btnImport"), Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(!m_boxes.filter(QStringLiteral("It's successful to import.")).isEmpty(), qPrintable(Seen()), 20000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(int(VideoTalkPersonDataManage::Instance()->GetAllPersonCount()), kHarbourResidents + kLindenResidents);

    // Both organisations are in the tree; each shows its own residents, ten a page.
    auto* table = Named<MeridComponent::TalTableView>(m_page, "m_pPersonTablelist");
    QVERIFY(ClickOrganization(kHarbour));
    QCOMPARE(table->GetNumOfOnePage(), 10);
    QTRY_COMPARE(ShownResidents().size(), 10);
    QCOMPARE(table->GetTotalPage(), 3);
    // Leafing through its three pages shows every resident of the file once, with his card.
    QStringList leafed = ShownResidents();
    for (int page = 2; page <= 3; ++page) {
        QTest::mouseClick(table->NextButton(), Qt::LeftButton);
        QTRY_COMPARE(table->GetCurPage(), page);
        leafed << ShownResidents();
    }
    QStringList expected;
    for (int i = 1; i <= kHarbourResidents; ++i)
        expected << QStringLiteral("Tenant %1|3000%2").arg(i, 2, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0'));
    leafed.sort();
    QCOMPARE(leafed, expected);
    QVERIFY(ClickOrganization(kLinden));
    QTRY_COMPARE(ShownResidents().size(), kLindenResidents);
    QVERIFY2(ShownResidents().contains(QStringLiteral("Tenant 30|30000030")), qPrintable(ShownResidents().join(',')));
}

void TestIntercomCards::issuedCardsOpenTheGateLock()
{
    QVERIFY(ClickOrganization(kLinden));
    m_boxes.clear();
    const QString failure = IssueIntercomCards(m_page, m_station, {kMira, kTheo}, [this] { return Seen(); });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY2(!m_boxes.contains(QStringLiteral("Save User Card Failure")), qPrintable(Seen()));

    // The page shows the organisation's residents with the two new ones; the station holds their cards.
    QTRY_COMPARE(ShownResidents().size(), kLindenResidents + 2);
    for (const IntercomCardHolder& resident : {kMira, kTheo})
        QVERIFY2(ShownResidents().contains(QString::fromUtf8(resident.name) + QLatin1Char('|') + QLatin1String(resident.card)),
                 qPrintable(ShownResidents().join(',')));
    // Beside the card the site gave it, the station holds exactly the two new ones: the import sent none.
    QTRY_COMPARE_WITH_TIMEOUT(StationCards(), (QStringList{"20000001:0", "40000001:0", "40000002:0"}), 10000);

    for (const IntercomCardHolder& resident : {kMira, kTheo}) {
        QTRY_VERIFY_WITH_TIMEOUT(!GateLockOpen(), 5000);
        QCOMPARE(m_swipes->Swipe(kGateLock, kGateReader, resident.card), 1);
        QTRY_VERIFY_WITH_TIMEOUT(GateLockOpen(), 5000);
    }
    // A card nobody was given stays outside.
    QTRY_VERIFY_WITH_TIMEOUT(!GateLockOpen(), 5000);
    QCOMPARE(m_swipes->Swipe(kGateLock, kGateReader, "4000FFFF"), 0);
}

void TestIntercomCards::aFrozenCardIsRefused()
{
    const int row = RowOf(QString::fromUtf8(kMira.name));
    QVERIFY2(row >= 0, qPrintable(ShownResidents().join(',')));
    LXGUI::LXTableView* view = Named<MeridComponent::TalTableView>(m_page, "m_pPersonTablelist")->GetQtableview();
    auto* buttons = qobject_cast<OstTableListOperateBtn*>(view->indexWidget(view->model()->index(row, 6)));
    QVERIFY(buttons != nullptr);
    QCOMPARE(buttons->pBtnFreeze->toolTip(), QStringLiteral("Freeze"));

    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        if (qobject_cast<WaitingWidget*>(dialog) == nullptr)
            return int(QDialog::Rejected);
        (void)QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, KorvaneTest::WaitMs(30000));
        return dialog->result();
    });
    m_boxes.clear();
    QTest::mouseClick(buttons->pBtnFreeze, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(m_boxes.contains(QStringLiteral("Freeze user card ok.")), qPrintable(Seen()), 20000);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(m_boxes.first(), QStringLiteral("Are you sure to freeze?"));
    // The row now offers Unfreeze.
    QTRY_COMPARE(buttons->pBtnFreeze->toolTip(), QStringLiteral("Unfreeze"));
    QTRY_COMPARE_WITH_TIMEOUT(StationCards(), (QStringList{"20000001:0", "40000001:4", "40000002:0"}), 10000);

    QTRY_VERIFY_WITH_TIMEOUT(!GateLockOpen(), 5000);
    QCOMPARE(m_swipes->Swipe(kGateLock, kGateReader, kMira.card), 0);
    QVERIFY(!GateLockOpen());
    QCOMPARE(m_swipes->Swipe(kGateLock, kGateReader, kTheo.card), 1);
    QTRY_VERIFY_WITH_TIMEOUT(GateLockOpen(), 5000);

    QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_intercomcards.png")));
}

QTEST_MAIN(TestIntercomCards)
#include "tst_intercomcards.moc"
