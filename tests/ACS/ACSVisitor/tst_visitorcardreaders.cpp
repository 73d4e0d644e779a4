// The visitor form's card read at a controller's reader, against the simulated site: the tree of online
// controllers under the route box, a swipe at the chosen reader filling the card (every swipe there, an
// unknown card too), swipes at other readers, at the same reader number of another controller or of a
// device whose id differs only above 32 bits left alone, and the listening ended with the editing.

#include <memory>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/acsreadersite.h"
#include "support/cardswiperecord.h"
#include "support/noticetexts.h"
#include "support/readertree.h"

using MeridModel::_PERSON;

namespace {

const char kOffice[] = "Office Doors";
const char kLab[] = "Lab Doors";

// Keeps the cards of the access-control events the hub hands out; registered after the form, it has seen
// an event only once the form has.
class EventCounter : public IACSAlarmEventListener
{
public:
    int OnACSEventOccur(const AlarmEvent_t& event) override
    {
        ++occurred;
        if (event.baExtraData.size() >= 64)
            cards << QString::fromLatin1(event.baExtraData.constData() + 32);
        return 0;
    }
    int OnACSEventDisappear(const AlarmEvent_t&) override { return 0; }
    int occurred = 0;
    QStringList cards;
};

} // namespace

class TestVisitorCardReaders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void treeListsTheOnlineControllersUnderTheBox();
    void treeHeightFollowsTheForm_data();
    void treeHeightFollowsTheForm();
    void swipeAtTheChosenReaderFillsTheCard();
    void deviceIdIsComparedWhole();
    void listeningEndsWithTheEditing();

private:
    QLineEdit* CardField() const { return m_form->findChild<QLineEdit*>(QStringLiteral("EditPersonCardNO")); }
    Facetta::VoComboBox* Route() const
    {
        return m_form->findChild<Facetta::VoComboBox*>(QStringLiteral("SelectCardIDType"));
    }
    QString Shown(const char* card) const { return m_store->GetShowCardNumber(QLatin1String(card)); }
    void ChooseRoute(int index);
    void ListenAt(const QString& controller, const QString& door, const QString& reader);
    void Swipe(const char* device, int door, int reader, const char* card);

    std::unique_ptr<AcsReaderSite> m_site;
    MeridModel::ACSUserDataManager* m_store = nullptr;
    std::unique_ptr<VisitorDetailInfoWidget> m_form;
    EventCounter m_counter;
};

void TestVisitorCardReaders::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice, kLab}));
    QVERIFY(m_site->Ready());
    m_site->StartHub();
    m_store = TalClientApp().m_pACSUserDataManager;
}

void TestVisitorCardReaders::cleanupTestCase()
{
    m_site.reset();
}

void TestVisitorCardReaders::init()
{
    ACSServices services = m_site->Services();
    services.personStore = m_store;
    m_form.reset(new VisitorDetailInfoWidget(services));
    m_form->resize(504, 599);
    m_form->SetPersonInfo(_PERSON(), true, true);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_site->Hub()->AddACSListener(&m_counter);
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestVisitorCardReaders::cleanup()
{
    m_site->Hub()->RemoveACSListener(&m_counter);
    m_form.reset();
}

void TestVisitorCardReaders::ChooseRoute(int index)
{
    Facetta::VoComboBox* box = Route();
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QRect place = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QTRY_VERIFY(!list->isVisible());
}

void TestVisitorCardReaders::ListenAt(const QString& controller, const QString& door, const QString& reader)
{
    ChooseRoute(1);
    QVERIFY(m_form->ControllerTree()->isVisible());
    QVERIFY(ReaderTree::ClickItem(m_form->ControllerTree(), controller, door, reader));
    QVERIFY(!m_form->ControllerTree()->isVisible());
    QCOMPARE(Route()->currentText(), reader);
    QVERIFY(m_form->IsListeningToCards());
}

void TestVisitorCardReaders::Swipe(const char* device, int door, int reader, const char* card)
{
    const int before = m_counter.cards.count(QLatin1String(card));
    QVERIFY(m_site->Site()->SwipeCard(AlarmSite::Serial(device), door, reader, card, 10));
    QTRY_VERIFY(m_counter.cards.count(QLatin1String(card)) > before);
}

void TestVisitorCardReaders::treeListsTheOnlineControllersUnderTheBox()
{
    QCOMPARE(ReaderTree::Lines(m_form->ControllerTree(), ControllerReaderItems::kRoleReader),
             ReaderTree::OfficeDoorsLines() + ReaderTree::LabDoorsLines());
    ChooseRoute(1);
    QTreeWidget* tree = m_form->ControllerTree();
    QVERIFY(tree->isVisible());
    QVERIFY(!CardField()->isEnabled());
    const QRect box(Route()->mapTo(m_form.get(), QPoint(0, 0)), Route()->size());
    QCOMPARE(tree->geometry().left(), box.left());
    QCOMPARE(tree->width(), box.width());
    QCOMPARE(tree->geometry().top(), box.bottom() + 2);

    // Controller and door rows choose nothing and leave the tree open.
    QVERIFY(ReaderTree::ClickItem(tree, kOffice, QString(), QStringLiteral("Office Door")));
    QVERIFY(tree->isVisible());
    QVERIFY(!m_form->IsListeningToCards());

    // An offline controller is left out at the next loading.
    QVERIFY(m_site->SetOnline(kOffice, false));
    m_form->SetPersonInfo(_PERSON(), true, true);
    QCOMPARE(ReaderTree::Lines(tree, ControllerReaderItems::kRoleReader).value(0), QStringLiteral("Lab Doors 0"));
    QVERIFY(m_site->SetOnline(kOffice, true));
}

void TestVisitorCardReaders::treeHeightFollowsTheForm_data()
{
    QTest::addColumn<int>("formHeight");
    QTest::addColumn<int>("treeHeight");
    QTest::newRow("900") << 900 << 200;
    // The form's layout keeps it at least 594 high.
    QTest::newRow("597") << 597 << 199;
}

void TestVisitorCardReaders::treeHeightFollowsTheForm()
{
    QFETCH(int, formHeight);
    QFETCH(int, treeHeight);
    m_form->resize(504, formHeight);
    QTRY_COMPARE(m_form->height(), formHeight);
    ChooseRoute(1);
    QCOMPARE(m_form->ControllerTree()->height(), treeHeight);
}

void TestVisitorCardReaders::swipeAtTheChosenReaderFillsTheCard()
{
    // The office door's exit reader: number 4 of the office controller.
    ListenAt(kOffice, QStringLiteral("Office Door"), QStringLiteral("Reader4"));
    Swipe(kOffice, 1, 0, "11111111");   // the entry reader of the same door
    Swipe(kOffice, 0, 0, "22222222");   // another door
    Swipe(kLab, 1, 1, "33333333");      // reader 4 of another controller
    QCOMPARE(CardField()->text(), QString());

    // A card no person holds is refused by the controller ("Unregister") and still read.
    Swipe(kOffice, 1, 1, "1A2B3C4D");
    QCOMPARE(CardField()->text(), Shown("1A2B3C4D"));
    Swipe(kOffice, 1, 1, "7E7E0001");
    QCOMPARE(CardField()->text(), Shown("7E7E0001"));

    // The visitor is saved with the card read.
    m_form->findChild<QLineEdit*>(QStringLiteral("EditPersonName"))->setText(QStringLiteral("Ann"));
    _PERSON out;
    QVERIFY(m_form->GetPersonInfo(out));
    QCOMPARE(out.cardNo, QStringLiteral("7E7E0001"));
}

void TestVisitorCardReaders::deviceIdIsComparedWhole()
{
    ListenAt(kOffice, QStringLiteral("Office Door"), QStringLiteral("Reader4"));
    const qint64 office = m_site->Device(kOffice);
    const qint64 door = m_site->Channel(kOffice, MeridLogic::ChannelDoor, 1);
    // The same low 32 bits as the chosen controller, another device.
    const qint64 other = office + (qint64(1) << 32);
    int before = m_counter.occurred;
    m_site->Hub()->QueueACSEvent(CardSwipeRecord(other, door, "ABCD0001", "4", 256));
    QTRY_VERIFY(m_counter.occurred > before);
    QCOMPARE(CardField()->text(), QString());
    before = m_counter.occurred;
    m_site->Hub()->QueueACSEvent(CardSwipeRecord(office, door, "ABCD0002", "4", 256));
    QTRY_VERIFY(m_counter.occurred > before);
    QCOMPARE(CardField()->text(), Shown("ABCD0002"));
}

void TestVisitorCardReaders::listeningEndsWithTheEditing()
{
    ListenAt(kOffice, QStringLiteral("Main Door"), QStringLiteral("Reader1"));
    m_form->SetEditable(false);
    QVERIFY(!m_form->IsListeningToCards());
    Swipe(kOffice, 0, 0, "44444444");
    QCOMPARE(CardField()->text(), QString());

    // Editing again listens to the reader chosen before.
    m_form->SetEditable(true);
    QVERIFY(m_form->IsListeningToCards());
    Swipe(kOffice, 0, 0, "44444445");
    QCOMPARE(CardField()->text(), Shown("44444445"));

    // Back to the desk issuer: the reader is no longer listened to.
    ChooseRoute(0);
    QVERIFY(!m_form->IsListeningToCards());
    QVERIFY(CardField()->isEnabled());
}

QTEST_MAIN(TestVisitorCardReaders)
#include "tst_visitorcardreaders.moc"
