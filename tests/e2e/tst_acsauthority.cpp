// The client starts the local NVR program of its configuration folder.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <set>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "ACS/ACSUserManager/acsmasseditwidget.h"
#include "ACS/ACSUserManager/acsmasseditwidgetform.h"
#include "ACS/ACSUserManager/acstreewidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "lxgui/lxtreeview.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/taltableview.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acspersonspage.h"
#include "support/carddoorgroupstore.h"
#include "support/departmentclick.h"
#include "support/doorgrouprows.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/treenodemenu.h"
#include "support/treewidgetclick.h"

namespace {
struct Controller
{
    const char* name;
    const char* address;
    const char* serial;
    int doors;
};
const Controller kOffice = {"Office Doors", "192.168.1.120", "KVAC0006", 4};
const Controller kKiosk = {"Kiosk Doors", "192.168.1.128", "KVAC0032", 4};
const char kDepartment[] = "Staff Desk";
const char kCardPrefix[] = "7B";
constexpr int kPersons = 200;
constexpr int kFirstPersonId = 7001;
constexpr int kPerPage = 50;
const int kConfirm = 0x400;

// "card/person ID/valid until yyyy-MM-dd" of every card the controller holds, sorted.
QStringList HeldCards(const char* serial)
{
    Sim::DeviceRecord device;
    QStringList cards;
    if (!Sim::Site::Instance()->FindBySerial(serial, &device))
        return cards;
    for (const Sim::SimCard& card : device.cards) {
        const QDate until(card.validTo[0], card.validTo[1], card.validTo[2]);
        cards << QString::fromStdString(card.cardNo + "/" + card.personId + "/")
                     + until.toString(QStringLiteral("yyyy-MM-dd"));
    }
    cards.sort();
    return cards;
}

// The same for the fixture's persons as the controllers should hold them.
QStringList ExpectedCards(const QDate& until)
{
    QStringList cards;
    for (int i = 0; i < kPersons; ++i)
        cards << CardDoorGroupStore::CardNumber(QString::fromLatin1(kCardPrefix), i) + QLatin1Char('/')
                     + QString::number(kFirstPersonId + i) + QLatin1Char('/')
                     + until.toString(QStringLiteral("yyyy-MM-dd"));
    cards.sort();
    return cards;
}

// The check box the header draws in the first column, where the operator clicks it.
void ClickHeaderCheck(QHeaderView* header)
{
    const QPoint box(header->sectionViewportPosition(0) + 13, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
}

int CheckedRows(QAbstractItemModel* rows)
{
    int checked = 0;
    for (int row = 0; row < rows->rowCount(); ++row)
        checked += rows->index(row, ACSUserManagerWidget::ColCheck).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return checked;
}

// Whether a worker row of the window shows "name(done/total)" with some but not all done.
bool PartlyDone(const RightDownProcessWidget& progress)
{
    static const QRegularExpression counts(QStringLiteral("\\((\\d+)/(\\d+)\\)$"));
    for (int row = 0; row < RightDownProcessWidget::kRowCount; ++row) {
        const QRegularExpressionMatch match = counts.match(progress.RowText(row));
        if (progress.IsRowVisible(row) && match.hasMatch() && match.captured(1).toInt() > 0
            && match.captured(1).toInt() < match.captured(2).toInt())
            return true;
    }
    return false;
}

QSet<QString> ShownPersonIds(QAbstractItemModel* rows)
{
    QSet<QString> ids;
    for (int row = 0; row < rows->rowCount(); ++row)
        ids << rows->index(row, ACSUserManagerWidget::ColPersonId).data().toString();
    return ids;
}
} // namespace

// End to end: 200 persons with cards are members of a door group with the doors of two site controllers.
// The operator logs in, adds both controllers, pages through the 200 on the persons page and gives each
// page of them a new validity with "Edit"; both controllers then hold the 200 cards valid until the new end.
// "Issued Authorize" on the office controller clears it and leaves it exactly those cards.
class TestACSAuthority : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void validityReachesBothControllersAndResyncKeepsOnlyTheGroup();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestACSAuthority::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const qint64 office = E2EClient::AddSiteDevice(kOffice.name, kOffice.address);
    const qint64 kiosk = E2EClient::AddSiteDevice(kKiosk.name, kKiosk.address);
    QVERIFY(office >= 0 && kiosk >= 0);
    // Every door of both controllers, with the channel the device manager gives it.
    std::vector<DoorGroupDoor_t> doors;
    for (const auto& [id, count] : {std::make_pair(office, kOffice.doors), std::make_pair(kiosk, kKiosk.doors)}) {
        const std::vector<DoorGroupDoor_t> own =
            DoorGroupRows::Doors(TalClientApp().m_pRightManagerAnalyse, id, count);
        QCOMPARE(int(own.size()), count);
        doors.insert(doors.end(), own.begin(), own.end());
    }
    // Persons and door groups are other pages' work: they are written while the client is stopped.
    QList<unsigned long> codes;
    const QString restarted = m_client->Restart([&] {
        codes = CardDoorGroupStore::AddCardPersonsInDoorGroup(QString::fromLatin1(kDepartment), kPersons,
                                                              kFirstPersonId, QString::fromLatin1(kCardPrefix), doors);
    });
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    QCOMPARE(codes.size(), kPersons);
}

void TestACSAuthority::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestACSAuthority::validityReachesBothControllersAndResyncKeepsOnlyTheGroup()
{
    QStringList boxes;
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        boxes << request.text;
        return kConfirm;
    });
    ACSUserManagerWidget* page = OpenPersonsPage();
    QVERIFY(page != nullptr);

    auto* departments = page->findChild<AccessControlUI::DepTreeWidget*>();
    QVERIFY(departments != nullptr);
    LXGUI::LXTreeView* tree = departments->TreeView();
    QVERIFY(ClickDepartment(tree, QString::fromLatin1(kDepartment)));

    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("m_pPersonTablelist"));
    QVERIFY(table != nullptr);
    LXGUI::LXTableView* view = table->GetQtableview();
    QAbstractItemModel* rows = view->model();
    QTRY_VERIFY(rows->rowCount() > 0);
    LXGUI::LXComboBox* perPage = table->PerPageBox();
    const int fifty = perPage->findData(kPerPage);
    QVERIFY(fifty >= 0);
    perPage->setCurrentIndex(fifty);
    QTRY_COMPARE(rows->rowCount(), kPerPage);
    QCOMPARE(table->GetTotalPage(), kPersons / kPerPage);

    // The operator's new validity, the same for every page.
    const QDateTime from(QDate::currentDate(), QTime(0, 0));
    const QDateTime until(QDate::currentDate().addYears(3), QTime(18, 0));
    bool picked = true;
    int edits = 0;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* edit = qobject_cast<ACSMassEditWidget*>(dialog);
        if (!edit)
            return int(QDialog::Rejected);
        ACSMassEditWidgetForm* ui = edit->Form();
        QTest::mouseClick(ui->cboPersonDep->lineEdit(), Qt::LeftButton);
        picked = picked
                 && TreeWidgetClick::Click(ui->treeDepartment,
                                           TreeWidgetClick::Find(ui->treeDepartment, QString::fromLatin1(kDepartment)));
        if (!ui->chkInvalidTm->isChecked())
            QTest::mouseClick(ui->chkInvalidTm, Qt::LeftButton);
        ui->dtTimeStartTm->setDateTime(from);
        ui->dtTimeEndTm->setDateTime(until);
        ++edits;
        QTest::mouseClick(edit->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return int(QDialog::Accepted);
    });

    // The progress window over the page while a controller's row shows part of its persons done. The
    // controllers answer a little slower than the simulation's default, so that there is such a moment.
    RightManagerAnalyse* rights = TalClientApp().m_pRightManagerAnalyse;
    QVERIFY(rights != nullptr);
    Sim::Site::Instance()->SetSdkLatencyMs(5);
    QPixmap midDownload;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        RightDownProcessWidget* progress = rights->GetDownloadProgress(page);
        if (!midDownload.isNull() || !progress || !progress->isVisible() || !PartlyDone(*progress))
            return;
        QWidget* window = E2EClient::MainWindow();
        midDownload = window->grab();
        QPainter painter(&midDownload);
        painter.drawPixmap(progress->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), progress->grab());
    });
    watch.start(50);

    QSet<QString> seen;
    for (int shown = 1; shown <= kPersons / kPerPage; ++shown) {
        if (shown > 1)
            QTest::mouseClick(table->NextButton(), Qt::LeftButton);
        QTRY_COMPARE(table->GetCurPage(), shown);
        QTRY_COMPARE(rows->rowCount(), kPerPage);
        const QSet<QString> ids = ShownPersonIds(rows);
        QVERIFY(!ids.intersects(seen));
        seen += ids;
        ClickHeaderCheck(view->header());
        QTRY_COMPARE(CheckedRows(rows), kPerPage);
        QTest::mouseClick(page->Form()->m_btnEdit, Qt::LeftButton);
        QCOMPARE(edits, shown);
    }
    watch.stop();
    Sim::Site::Instance()->SetSdkLatencyMs(0);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(picked);
    QCOMPARE(seen.size(), kPersons);
    QVERIFY2(!midDownload.isNull(), "the download's progress window never showed");
    QVERIFY(midDownload.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_acsauthority.png")));

    // Both controllers hold the 200 cards with the new validity; the office keeps its own cards besides.
    const QStringList expected = ExpectedCards(until.date());
    QTRY_VERIFY_WITH_TIMEOUT(HeldCards(kKiosk.serial) == expected, 30000);
    QStringList office = HeldCards(kOffice.serial);
    QStringList group;
    for (const QString& card : office)
        if (card.startsWith(QLatin1String(kCardPrefix)))
            group << card;
    QCOMPARE(group, expected);
    QVERIFY(office.size() > expected.size());

    // The console's "Issued Authorize" on the office controller.
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    QVERIFY(frame != nullptr);
    LXGUI::LXToolListView* list = frame->GetToolList();
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->ItemRect(ACSMainWidget::PageConsole).center());
    ACSMainControl* console = frame->GetConsole();
    QVERIFY(console != nullptr);
    QTRY_VERIFY(console->isVisible() && console->IsInitialised());
    boxes.clear();
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(console->GetGroupTree(), QString::fromLatin1(kOffice.name), entries,
                           QStringLiteral("Issued Authorize")));
    QVERIFY2(boxes.join(QLatin1Char('|')).contains(QStringLiteral("sync all data with device?")),
             qPrintable(boxes.join(QLatin1Char('|'))));
    QTRY_COMPARE_WITH_TIMEOUT(HeldCards(kOffice.serial), expected, 30000);
    QCOMPARE(HeldCards(kKiosk.serial), expected);
}

QTEST_MAIN(TestACSAuthority)
#include "tst_acsauthority.moc"
