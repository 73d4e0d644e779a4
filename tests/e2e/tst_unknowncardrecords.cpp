// End to end: after a refused swipe the operator looks the card up on "Report Form". A card no person of
// the client holds (a stranger's, refused at the reader) and one of the controller's own cards that no
// person of the client holds are each found by their number in "ID/Card", and only their records are listed;
// both are swipes of a card ("By Card"), and that verification finds them.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxtoollistview.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/storedswipes.h"

namespace {
using AcsConsoleClicks::ClickEntry;
using StoredSwipes::Stored;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
constexpr int kMainDoor = 0;
constexpr int kEntryReader = 0;
// A card the controller does not know and no person holds, and one of the controller's own cards.
const char kStranger[] = "E1000002";
const char kControllerCard[] = "10000001";

QStringList Column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

} // namespace

class TestUnknownCardRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cardsNoPersonHoldsAreFound();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestUnknownCardRecords::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
}

void TestUnknownCardRecords::cleanupTestCase()
{
    m_client.reset();
}

void TestUnknownCardRecords::cardsNoPersonHoldsAreFound()
{
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::ClickHomeTile(ACS_MODULE));
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->GetToolList()->isVisible());
    // The stranger is refused at the main door, then a card of the controller's own opens it.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kMainDoor, kEntryReader, kStranger));
    QVERIFY(Sim::Site::Instance()->SwipeCard(kControllerSerial, kMainDoor, kEntryReader, kControllerCard));
    QTRY_VERIFY_WITH_TIMEOUT(Stored(kStranger) && Stored(kControllerCard), 10000);

    QVERIFY(ClickEntry(frame, QStringLiteral("Report Form")));
    ACSLogManagerWidget* records = frame->GetLogPage();
    QTRY_VERIFY(records->isVisible() && records->IsInitialised());
    auto* query = records->findChild<QPushButton*>(QStringLiteral("m_btnQuery"));
    auto* idOrCard = records->findChild<QLineEdit*>(QStringLiteral("lineEditCardNo"));
    auto* size = records->findChild<QLabel*>(QStringLiteral("LabQuerySize"));
    QVERIFY(query != nullptr && idOrCard != nullptr && size != nullptr);
    QVERIFY(idOrCard->isVisible());

    // Without a card both swipes are listed.
    QTest::mouseClick(query, Qt::LeftButton);
    QTRY_VERIFY(Column(records->GetModel(), ACSLogManagerWidget::ColCardNo).contains(QLatin1String(kStranger)));
    QVERIFY(Column(records->GetModel(), ACSLogManagerWidget::ColCardNo).contains(QLatin1String(kControllerCard)));

    // Each card, typed as the operator reads it (the stranger's in lower case), finds its own record alone.
    const struct
    {
        const char* typed;
        const char* card;
    } searches[] = {{kControllerCard, kControllerCard}, {"e1000002", kStranger}};
    for (const auto& search : searches) {
        idOrCard->clear();
        QTest::keyClicks(idOrCard, QLatin1String(search.typed));
        QTest::mouseClick(query, Qt::LeftButton);
        const QStringList cards = Column(records->GetModel(), ACSLogManagerWidget::ColCardNo);
        QVERIFY2(size->text() == QLatin1String("1"), qPrintable(search.typed + QStringLiteral(": ") + size->text()));
        QCOMPARE(cards, QStringList{QLatin1String(search.card)});
        QCOMPARE(Column(records->GetModel(), ACSLogManagerWidget::ColDoor), QStringList{QStringLiteral("Main Door")});
        // Held to the reader: the controller's code for a card.
        QCOMPARE(Column(records->GetModel(), ACSLogManagerWidget::ColVerifyStyle), QStringList{QStringLiteral("By Card")});
    }
    // "By Card" finds both swipes, as it finds the drawn ones.
    idOrCard->clear();
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("btnHigSearch")), Qt::LeftButton);
    auto* verification = records->findChild<QComboBox*>(QStringLiteral("cmbVerityType"));
    QVERIFY(verification != nullptr);
    QTRY_VERIFY(verification->isVisible());
    verification->setCurrentIndex(verification->findData(3));
    QCOMPARE(verification->currentText(), QStringLiteral("By Card"));
    QTest::mouseClick(query, Qt::LeftButton);
    QStringList cards = Column(records->GetModel(), ACSLogManagerWidget::ColCardNo);
    cards.sort();
    QCOMPARE(cards, (QStringList{QLatin1String(kControllerCard), QLatin1String(kStranger)}));
    verification->setCurrentIndex(0);
    QTest::keyClicks(idOrCard, QLatin1String(kStranger));
    QTest::mouseClick(query, Qt::LeftButton);
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_unknowncardrecords.png")));
}

QTEST_MAIN(TestUnknownCardRecords)
#include "tst_unknowncardrecords.moc"
