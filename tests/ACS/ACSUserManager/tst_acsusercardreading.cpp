// The basic information page's card sources and face data against the simulated site: the tree of online
// controllers with their sub-controllers, doors and readers; a swipe at the chosen reader filling the card
// (first swipe kept, other readers and controllers ignored, a cut record ignored); the switch between the
// desk issuer and a controller reader; face data fetched from a controller and kept with the person, and
// answers that were not asked for left alone.

#include <memory>

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "facetta/vocombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/acstreemodelexpand.h"
#include "misc/cardixcardissuer.h"
#include "orbsdk/orbsdkfacedatamsg.h"
#include "sim/simcard.h"
#include "support/acsreadersite.h"
#include "support/cardswiperecord.h"
#include "support/readertree.h"
#include "support/shownnode.h"

using MeridModel::_PERSON;

namespace {

const char kOffice[] = "Office Doors";
const char kLab[] = "Lab Doors";

// Counts the access-control events the hub hands out and keeps the cards they name; registered after the
// page, it has seen an event only once the page has.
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

class TestACSUserCardReading : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void controllerTreeListsOnlineControllersDoorsAndReaders();
    void swipeAtChosenReaderFillsTheCardOnce();
    void swipeAtSubControllerReader();
    void cutSwipeRecordIsIgnored();
    void switchingBetweenDeskIssuerAndController();
    void clickWithoutIssuerUsesUpTheProbe();
    void faceDataFromDeviceIsKeptWithThePerson();
    void faceDataAnswersNotAskedForAreIgnored();
    void faceDataArrivingWhileHiddenIsDropped();
    void faceDataRefusals_data();
    void faceDataRefusals();

private:
    QLineEdit* CardField() const { return m_page->findChild<QLineEdit*>(QStringLiteral("EditPersonCardNO")); }
    QLineEdit* PersonIdField() const { return m_page->findChild<QLineEdit*>(QStringLiteral("EditPersonID")); }
    Facetta::VoComboBox* Source() const
    {
        return m_page->findChild<Facetta::VoComboBox*>(QStringLiteral("SelectCardIDType"));
    }
    QLabel* FaceCount() const { return m_page->findChild<QLabel*>(QStringLiteral("lblFaceDataCount")); }
    QPushButton* ExtractButton() const { return m_page->findChild<QPushButton*>(QStringLiteral("btnExtract")); }
    AcsComboBoxTreeCtrl* DevicePicker() const
    {
        return m_page->findChild<AcsComboBoxTreeCtrl*>(QStringLiteral("cmbDeviceSelect"));
    }
    // The operator picks an entry of the read-card source box.
    void ChooseSource(int index);
    // The operator clicks the row with that text under the named controller.
    bool ClickTreeRow(const QString& controller, const QString& door, const QString& row);
    // The page in controller mode listening to the reader with that text of the door.
    void ListenAt(const QString& controller, const QString& door, const QString& reader);
    // Swipes at the site and waits until the hub has handed the event out.
    void Swipe(const char* device, int door, int reader, const char* card);
    // The operator picks the device in the face-data picker.
    void PickFaceDevice(const QString& name);
    QStringList BoxTexts() const;

    std::unique_ptr<AcsReaderSite> m_site;
    MeridModel::ACSTreeModelExpand* m_expand = nullptr;
    std::unique_ptr<Cardix::CardIssuer> m_issuer;
    std::unique_ptr<ACSUserBasicInfoWidget> m_page;
    EventCounter m_counter;
};

void TestACSUserCardReading::initTestCase()
{
    m_site.reset(new AcsReaderSite({"Office Doors", "Lab Doors"}));
    QVERIFY(m_site->Ready());
    m_site->StartHub();
    m_expand = m_site->Expand();
    // The office controller holds person 1001 with a face, as a download of the client's left it (the
    // controller's own cards carry IDs no person of the client has).
    Sim::SimCard downloaded;
    downloaded.cardNo = "80000001";
    downloaded.personId = "1001";
    downloaded.personName = "Alice Moreau";
    downloaded.face = true;
    QVERIFY(m_site->Site()->InsertCard(AlarmSite::Serial(kOffice), downloaded) > 0);
}

void TestACSUserCardReading::cleanupTestCase()
{
    m_site.reset();
}

void TestACSUserCardReading::init()
{
    m_issuer.reset(new Cardix::CardIssuer);
    ACSServices services;
    services.deviceManager = AlarmSite::Logic();
    services.personStore = TalClientApp().m_pACSUserDataManager;
    services.cardIssuer = m_issuer.get();
    services.sdkEntity = m_site->Entity();
    services.treeExpand = m_expand;
    services.rightManager = m_site->Rights();
    m_page.reset(new ACSUserBasicInfoWidget(services));
    m_page->resize(760, 600);
    m_page->InitPersonInfo(_PERSON());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_site->Hub()->AddACSListener(&m_counter);
}

void TestACSUserCardReading::cleanup()
{
    m_site->Hub()->RemoveACSListener(&m_counter);
    m_page.reset();
    m_issuer.reset();
}

QStringList TestACSUserCardReading::BoxTexts() const
{
    QStringList texts;
    for (const ShownMessageBox& box : m_site->Env().Boxes().Shown())
        texts << box.text;
    return texts;
}

void TestACSUserCardReading::ChooseSource(int index)
{
    Facetta::VoComboBox* box = Source();
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QRect place = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    QTRY_VERIFY(!list->isVisible());
}

bool TestACSUserCardReading::ClickTreeRow(const QString& controller, const QString& door, const QString& row)
{
    return ReaderTree::ClickItem(m_page->ControllerTree(), controller, door, row);
}

void TestACSUserCardReading::ListenAt(const QString& controller, const QString& door, const QString& reader)
{
    ChooseSource(1);
    QVERIFY(m_page->ControllerTree()->isVisible());
    QVERIFY(ClickTreeRow(controller, door, reader));
    QVERIFY(!m_page->ControllerTree()->isVisible());
    QCOMPARE(Source()->currentText(), reader);
}

void TestACSUserCardReading::Swipe(const char* device, int door, int reader, const char* card)
{
    // A granted card also opens the door, whose event may come first: wait for the swipe's own.
    const int before = m_counter.cards.count(QLatin1String(card));
    QVERIFY(m_site->Site()->SwipeCard(AlarmSite::Serial(device), door, reader, card, 10));
    QTRY_VERIFY(m_counter.cards.count(QLatin1String(card)) > before);
}

void TestACSUserCardReading::PickFaceDevice(const QString& name)
{
    AcsComboBoxTreeCtrl* picker = DevicePicker();
    QTest::mousePress(picker->Combo()->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(picker->Popup()->isVisible());
    MeridComponent::GroupTreeCtrl* tree = picker->Popup()->GetTreeCtrl();
    const QModelIndex index = WaitForShownNode(tree->model(), name);
    QVERIFY(index.isValid());
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
    QTRY_VERIFY(!picker->Popup()->isVisible());
}

void TestACSUserCardReading::controllerTreeListsOnlineControllersDoorsAndReaders()
{
    auto rows = [this] {
        return ReaderTree::Lines(m_page->ControllerTree(), ACSUserBasicInfoWidget::kRoleControllerReader);
    };
    const QStringList office = ReaderTree::OfficeDoorsLines();
    const QStringList lab = ReaderTree::LabDoorsLines();
    QCOMPARE(rows(), office + lab);

    // A sub-controller that does not answer, and a controller offline, leave the tree at the next filling.
    QVERIFY(m_site->Site()->SetSubControlOnline(AlarmSite::Serial(kLab), 2, false));
    m_expand->Refresh();
    m_page->InitPersonInfo(_PERSON());
    QCOMPARE(rows(), office + lab.mid(0, 8));
    QVERIFY(m_site->Site()->SetSubControlOnline(AlarmSite::Serial(kLab), 2, true));
    m_expand->Refresh();
    QVERIFY(m_site->Site()->SetOnline(AlarmSite::Serial(kOffice), false));
    QTRY_VERIFY(!AlarmSite::Logic()->IsDeviceOnline(m_site->Device(kOffice)));
    m_page->InitPersonInfo(_PERSON());
    QCOMPARE(rows().value(0), QStringLiteral("Lab Doors 0"));
    QVERIFY(m_site->Site()->SetOnline(AlarmSite::Serial(kOffice), true));
    QTRY_VERIFY(AlarmSite::Logic()->IsDeviceOnline(m_site->Device(kOffice)));

    // Controller, sub-controller and door rows pick nothing and leave the tree open.
    m_page->InitPersonInfo(_PERSON());
    ChooseSource(1);
    for (const char* row : {"Lab Doors", "East Wing", "Lab Entrance"}) {
        QVERIFY(ClickTreeRow(kLab, QString(), QLatin1String(row)));
        QVERIFY(m_page->ControllerTree()->isVisible());
        QCOMPARE(Source()->currentText(), QStringLiteral("Controller"));
    }
}

void TestACSUserCardReading::swipeAtChosenReaderFillsTheCardOnce()
{
    // The exit reader of the office door: reader 4 on the office controller.
    ListenAt(kOffice, QStringLiteral("Office Door"), QStringLiteral("Reader4"));
    QVERIFY(!CardField()->isEnabled());

    Swipe(kOffice, 1, 0, "11111111");   // the entry reader of the same door
    Swipe(kOffice, 0, 0, "22222222");   // another door
    Swipe(kLab, 1, 1, "33333333");      // reader 4 of another controller
    QCOMPARE(CardField()->text(), QString());

    Swipe(kOffice, 1, 1, "1A2B3C4D");
    QCOMPARE(CardField()->text(), TalClientApp().m_pACSUserDataManager->GetShowCardNumber(QStringLiteral("1A2B3C4D")));
    // A second swipe at the chosen reader keeps the first card.
    Swipe(kOffice, 1, 1, "10000001");
    QCOMPARE(CardField()->text(), TalClientApp().m_pACSUserDataManager->GetShowCardNumber(QStringLiteral("1A2B3C4D")));

    // The page keeps listening across fillings (a finished dialog, a new person).
    m_page->StopCardReading();
    m_page->InitPersonInfo(_PERSON());
    QCOMPARE(CardField()->text(), QString());
    Swipe(kOffice, 1, 1, "10000002");
    QCOMPARE(CardField()->text(), TalClientApp().m_pACSUserDataManager->GetShowCardNumber(QStringLiteral("10000002")));
}

// The one-way west wing numbers its readers after the two-way east wing's four.
void TestACSUserCardReading::swipeAtSubControllerReader()
{
    ListenAt(kLab, QStringLiteral("Archive"), QStringLiteral("Reader5"));
    Swipe(kLab, 1, 0, "55550003");   // the clean room's entry reader, number 3
    Swipe(kLab, 3, 0, "55550006");   // the loading bay's
    QCOMPARE(CardField()->text(), QString());
    Swipe(kLab, 2, 0, "55550005");
    QCOMPARE(CardField()->text(), TalClientApp().m_pACSUserDataManager->GetShowCardNumber(QStringLiteral("55550005")));
}

void TestACSUserCardReading::cutSwipeRecordIsIgnored()
{
    ListenAt(kOffice, QStringLiteral("Office Door"), QStringLiteral("Reader4"));
    const qint64 office = m_site->Device(kOffice);
    const qint64 door = m_site->Channel(kOffice, MeridLogic::ChannelDoor, 1);
    // Cut inside the reader text, inside the card text, then whole; and a type that is no swipe.
    for (int length : {130, 40, 0}) {
        const int before = m_counter.occurred;
        m_site->Hub()->QueueACSEvent(CardSwipeRecord(office, door, "ABCD0001", "4", length));
        QTRY_VERIFY(m_counter.occurred > before);
        QCOMPARE(CardField()->text(), QString());
    }
    AlarmEvent_t other = CardSwipeRecord(office, door, "ABCD0001", "4", 256);
    other.key.AlarmType = 144;
    int before = m_counter.occurred;
    m_site->Hub()->QueueACSEvent(other);
    QTRY_VERIFY(m_counter.occurred > before);
    QCOMPARE(CardField()->text(), QString());

    before = m_counter.occurred;
    m_site->Hub()->QueueACSEvent(CardSwipeRecord(office, door, "ABCD0001", "4", 256));
    QTRY_VERIFY(m_counter.occurred > before);
    QCOMPARE(CardField()->text(), TalClientApp().m_pACSUserDataManager->GetShowCardNumber(QStringLiteral("ABCD0001")));
}

void TestACSUserCardReading::switchingBetweenDeskIssuerAndController()
{
    m_issuer->SimAttach(true);
    QTRY_COMPARE_WITH_TIMEOUT(CardField()->placeholderText(),
                              QStringLiteral("It's successful to connect card readding."), 3000);
    QTest::mouseClick(CardField(), Qt::LeftButton);
    QVERIFY(m_issuer->SimIsReading());

    // Controller: the desk stops reading, and its cards no longer reach the field.
    ListenAt(kOffice, QStringLiteral("Main Door"), QStringLiteral("Reader1"));
    QVERIFY(!m_issuer->SimIsReading());
    QVERIFY(!CardField()->isEnabled());
    m_issuer->SimPresentCard(QStringLiteral("0000BEEF"));
    QTest::mouseClick(CardField(), Qt::LeftButton);
    QVERIFY(!m_issuer->SimIsReading());

    // Back to the desk: the controller is no longer listened to; the first click reads again.
    ChooseSource(0);
    QVERIFY(CardField()->isEnabled());
    QVERIFY(!m_page->ControllerTree()->isVisible());
    Swipe(kOffice, 0, 0, "10000001");
    QCOMPARE(CardField()->text(), QString());
    QTest::mouseClick(CardField(), Qt::LeftButton);
    QVERIFY(m_issuer->SimIsReading());
    m_issuer->SimPresentCard(QStringLiteral("0000CAFE"));
    QTRY_COMPARE(CardField()->text(), TalClientApp().m_pACSUserDataManager->GetShowCardNumber(QStringLiteral("0000CAFE")));
}

void TestACSUserCardReading::clickWithoutIssuerUsesUpTheProbe()
{
    QTest::mouseClick(CardField(), Qt::LeftButton);
    QVERIFY(!m_issuer->SimIsReading());
    m_issuer->SimAttach(true);
    QTRY_COMPARE_WITH_TIMEOUT(CardField()->placeholderText(),
                              QStringLiteral("It's successful to connect card readding."), 3000);
    QTest::mouseClick(CardField(), Qt::LeftButton);
    QVERIFY(!m_issuer->SimIsReading());
    // Choosing the desk again (as often as the operator likes) starts reader mode anew.
    ChooseSource(0);
    ChooseSource(0);
    QTest::mouseClick(CardField(), Qt::LeftButton);
    QVERIFY(m_issuer->SimIsReading());
    QCOMPARE(m_issuer->SimReadOrderCount(), 1);
}

void TestACSUserCardReading::faceDataFromDeviceIsKeptWithThePerson()
{
    QCOMPARE(FaceCount()->text(), QStringLiteral("0"));
    PickFaceDevice(QLatin1String(kOffice));
    PersonIdField()->setText(QStringLiteral("1001"));
    m_page->findChild<QLineEdit*>(QStringLiteral("EditPersonName"))->setText(QStringLiteral("Alice Moreau"));
    QTest::mouseClick(ExtractButton(), Qt::LeftButton);
    QTRY_COMPARE(FaceCount()->text(), QStringLiteral("1"));
    QVERIFY(ExtractButton()->isEnabled());

    std::vector<char> expected;
    QVERIFY(m_site->Site()->FaceData(AlarmSite::Serial(kOffice), "1001", &expected));
    _PERSON person;
    QVERIFY(m_page->GetPersonInfo(person));
    QCOMPARE(person.faceData, QString::fromLatin1(expected.data(), int(expected.size())));
    QVERIFY(person.faceDataChanged);

    // A new filling forgets it.
    m_page->InitPersonInfo(_PERSON());
    QCOMPARE(FaceCount()->text(), QStringLiteral("0"));
}

void TestACSUserCardReading::faceDataAnswersNotAskedForAreIgnored()
{
    const qint64 office = m_site->Device(kOffice);
    const qint64 lab = m_site->Device(kLab);
    auto answer = [](qint64 device, const char* personId, const QByteArray& data) {
        auto message = std::make_unique<OrbSdk::ORBSDKFaceDataMsg>();
        message->nMsgType = OrbSdk::ORBSDK_MSG_FACE_DATA;
        message->nOwnerDeviceID = device;
        message->strPersonID = personId;
        message->SetFaceData(std::vector<char>(data.begin(), data.end()));
        return message;
    };
    // Nothing asked yet.
    auto stray = answer(office, "1001", "stray");
    ACSUserBasicInfoWidget::OnSdkMessage(0, stray.get(), m_page.get());

    PickFaceDevice(QLatin1String(kOffice));
    PersonIdField()->setText(QStringLiteral("1001"));
    m_page->findChild<QLineEdit*>(QStringLiteral("EditPersonName"))->setText(QStringLiteral("Alice Moreau"));
    QTest::mouseClick(ExtractButton(), Qt::LeftButton);
    // Answers for another person and from another device, while the asked one is under way.
    auto otherPerson = answer(office, "1002", "other person");
    auto otherDevice = answer(lab, "1001", "other device");
    ACSUserBasicInfoWidget::OnSdkMessage(0, otherPerson.get(), m_page.get());
    ACSUserBasicInfoWidget::OnSdkMessage(0, otherDevice.get(), m_page.get());
    QTRY_COMPARE(FaceCount()->text(), QStringLiteral("1"));
    // A late second answer to the same request.
    auto late = answer(office, "1001", "late");
    ACSUserBasicInfoWidget::OnSdkMessage(0, late.get(), m_page.get());
    QTest::qWait(50);

    std::vector<char> expected;
    QVERIFY(m_site->Site()->FaceData(AlarmSite::Serial(kOffice), "1001", &expected));
    _PERSON person;
    QVERIFY(m_page->GetPersonInfo(person));
    QCOMPARE(person.faceData, QString::fromLatin1(expected.data(), int(expected.size())));
}

void TestACSUserCardReading::faceDataArrivingWhileHiddenIsDropped()
{
    PickFaceDevice(QLatin1String(kOffice));
    PersonIdField()->setText(QStringLiteral("1001"));
    QTest::mouseClick(ExtractButton(), Qt::LeftButton);
    QVERIFY(!ExtractButton()->isEnabled());
    // Another tab comes up before the answer.
    m_page->hide();
    QTRY_VERIFY(ExtractButton()->isEnabled());
    m_page->show();
    QTest::qWait(50);
    QCOMPARE(FaceCount()->text(), QStringLiteral("0"));
    m_page->findChild<QLineEdit*>(QStringLiteral("EditPersonName"))->setText(QStringLiteral("Alice Moreau"));
    _PERSON person;
    QVERIFY(m_page->GetPersonInfo(person));
    QVERIFY(person.faceData.isEmpty());
    QVERIFY(!person.faceDataChanged);
}

void TestACSUserCardReading::faceDataRefusals_data()
{
    QTest::addColumn<bool>("pickDevice");
    QTest::addColumn<QString>("personId");
    QTest::addColumn<QString>("message");
    QTest::newRow("no device, no ID") << false << "" << "Please Select Device";
    QTest::newRow("no ID") << true << "" << "Input ID";
    QTest::newRow("unknown to the device") << true << "4242" << "Failed to get data!";
}

void TestACSUserCardReading::faceDataRefusals()
{
    QFETCH(bool, pickDevice);
    QFETCH(QString, personId);
    QFETCH(QString, message);
    if (pickDevice)
        PickFaceDevice(QLatin1String(kOffice));
    PersonIdField()->setText(personId);
    m_site->Env().Boxes().Clear();
    QTest::mouseClick(ExtractButton(), Qt::LeftButton);
    QTRY_COMPARE(BoxTexts(), QStringList{message});
    QTRY_VERIFY(ExtractButton()->isEnabled());
    QCOMPARE(FaceCount()->text(), QStringLiteral("0"));
}

QTEST_MAIN(TestACSUserCardReading)
#include "tst_acsusercardreading.moc"
