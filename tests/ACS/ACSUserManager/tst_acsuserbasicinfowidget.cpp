// The basic information page of the person dialog: the save checks in their order with their messages, a new
// person's defaults, an edit that hands back what it read, the open-door password rules, the text rules of the
// fields, a card from the desk issuer, and the photo's size limit and names.

#include <functional>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "lxgui/lxdatetimeedit.h"
#include "meridmodel/acsuserdatamanager.h"
#include "misc/cardixcardissuer.h"
#include "support/korvanetestenv.h"
#include "support/labelpicture.h"

using MeridModel::_PERSON;

namespace {

// Builds a record in memory only; AddPersons puts it into the store. Card, passwords, use count,
// type and department stay at the defaults of _PERSON, so a test sets just what it is about. The
// validity is fixed, 2024-01-01 08:00 to 2030-06-30 18:00, which keeps results independent of the
// current date.
_PERSON StoredPerson(qint64 code, const QString& personId, const QString& name)
{
    _PERSON person;
    person.personCode = code;
    person.personId = personId;
    person.name = name;
    person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0));
    person.validTo = QDateTime(QDate(2030, 6, 30), QTime(18, 0, 0));
    return person;
}

} // namespace

// Drives the page through its child widgets and reads the result back with GetPersonInfo. QtTest
// calls init and cleanup around every test function and around every data row, so each row starts
// with its own store, issuer and page.
class TestACSUserBasicInfoWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksInOrder_data();
    void checksInOrder();
    void emptyIdPromptsAtTheFieldWhileShown();
    void newPersonDefaults();
    void editHandsBackWhatItRead();
    void cardTypeKeepsWhatItDoesNotWrite();
    void openDoorPassword_data();
    void openDoorPassword();
    void textRules_data();
    void textRules();
    void departmentDropDown();
    void validityRefusesEndNotAfterStart();
    void validityDayCount_data();
    void validityDayCount();
    void deskIssuerFillsTheCardField();
    void cpuCardIssuerIsPolledWithoutOrder();
    void personWithCardReadsNothing();
    void photoSizeLimit_data();
    void photoSizeLimit();
    void photoNamesDoNotCollide();
    void photoShownAtLoad();
    void tabOrder();

private:
    // The finders go by object name. findChild returns null for an unknown name and the tests use
    // the result directly, so renaming a widget on the page means changing the names here as well.
    QLineEdit* Edit(const char* name) const { return m_page->findChild<QLineEdit*>(QLatin1String(name)); }
    QComboBox* Combo(const char* name) const { return m_page->findChild<QComboBox*>(QLatin1String(name)); }
    QLabel* Label(const char* name) const { return m_page->findChild<QLabel*>(QLatin1String(name)); }
    LXGUI::LXDateTimeEdit* DateEdit(const char* name) const
    {
        return m_page->findChild<LXGUI::LXDateTimeEdit*>(QLatin1String(name));
    }
    // Lists the recorded message boxes in the order of Shown. Comparing the whole list with a
    // single text therefore also proves that no second box came up.
    QStringList BoxTexts() const
    {
        QStringList texts;
        for (const ShownMessageBox& box : m_env->Boxes().Shown())
            texts << box.text;
        return texts;
    }
    // A failing QCOMPARE returns from this helper, not from the calling test, which goes on with
    // the failure recorded.
    void AddPersons(const QVector<_PERSON>& persons) { QCOMPARE(m_store->AddPersonInfoToDB(persons), 0); }
    QString WritePicture(const QString& name, qint64 bytes) const;

    // The order of these four matters: members are destroyed in reverse, so the page goes before
    // the issuer and the store it was given as raw pointers.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<Cardix::CardIssuer> m_issuer;
    std::unique_ptr<ACSUserBasicInfoWidget> m_page;
};

void TestACSUserBasicInfoWidget::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_store = std::make_unique<MeridModel::ACSUserDataManager>();
    // If this fails, init returns early and m_page stays null; QtTest then does not run the test
    // function, so nothing uses the null page.
    QCOMPARE(m_store->InitDatabase(), 0);
    m_issuer = std::make_unique<Cardix::CardIssuer>();
    ACSServices services;
    // The services carry plain pointers. Ownership stays with the fixture, and both objects have
    // to outlive the page.
    services.personStore = m_store.get();
    services.cardIssuer = m_issuer.get();
    m_page = std::make_unique<ACSUserBasicInfoWidget>(services);
}

void TestACSUserBasicInfoWidget::cleanup()
{
    // The page goes first because it was built on pointers to the issuer and the store; the
    // environment, created first, goes last.
    m_page.reset();
    m_issuer.reset();
    m_store.reset();
    m_env.reset();
}

// Writes a file of exactly the given size into the environment's config folder and returns its
// path, or an empty string if the file can't be opened. The content is PNG data whatever extension
// the name has.
QString TestACSUserBasicInfoWidget::WritePicture(const QString& name, qint64 bytes) const
{
    const QString path = m_env->ConfigDir() + QStringLiteral("/") + name;
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    // Zero bytes skips the image, so the file is created but stays empty.
    if (bytes > 0) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Pads the small PNG with zero bytes up to the wanted size; the last argument would cut
        // longer data instead. A PNG marks its own end, so the padding after it does not spoil the
        // picture.
        data = data.leftJustified(static_cast<int>(bytes), '\0', true);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The QFile destructor closes the file on return, so the caller finds it at full size.
    file.write(data);
    return path;
}

// Each row fills a new person's page so that several checks would fail; the first in order speaks, and the
// record is left alone.
void TestACSUserBasicInfoWidget::checksInOrder_data()
{
    QTest::addColumn<QString>("personId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("card");
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QString>("useCount");
    QTest::addColumn<QString>("openDoor");
    QTest::addColumn<QString>("message");
    // Person 5 holds ID 5, card 0000AB12 and open-door password 4242 (see the test).
    QTest::newRow("no id before no name") << "" << "  " << "" << 0 << "" << "" << "Input ID";
    // ID 5 belongs to Bob, yet the name message is expected: three spaces count as no name, and
    // the name is looked at before the store is searched for the ID.
    QTest::newRow("blank name before taken id") << "5" << "   " << "" << 0 << "" << "" << "Input name of person please.";
    QTest::newRow("taken id before taken card") << "5" << "Ann" << "AB12" << 0 << "" << "" << "The ID has existted.";
    // The typed "ab12" has to match the stored 0000AB12, so neither letter case nor missing
    // leading zeros may hide a duplicate. Type 2 with 201 uses would fail as well, but comes
    // later.
    QTest::newRow("taken card before use count") << "6" << "Ann" << "ab12" << 2 << "201" << ""
                                                 << "The number of card has existted.";
    // An empty card number passes the card check, so the use count is the first thing to fail. 200
    // itself is still accepted, see cardTypeKeepsWhatItDoesNotWrite.
    QTest::newRow("use count above 200") << "6" << "Ann" << "" << 2 << "201" << "" << "The time is less than 200.";
    QTest::newRow("taken open-door password") << "6" << "Ann" << "" << 0 << "" << "4242"
                                              << "The password is existted.";
}

void TestACSUserBasicInfoWidget::checksInOrder()
{
    QFETCH(QString, personId);
    QFETCH(QString, name);
    QFETCH(QString, card);
    QFETCH(int, cardType);
    QFETCH(QString, useCount);
    QFETCH(QString, openDoor);
    QFETCH(QString, message);

    _PERSON holder = StoredPerson(5, QStringLiteral("5"), QStringLiteral("Bob"));
    holder.cardNo = QStringLiteral("0000AB12");
    holder.openDoorPassword = QStringLiteral("4242");
    AddPersons({holder});

    // A default _PERSON is how the page is told to start a new person. It fills in defaults, so
    // the fields are set after this call.
    m_page->InitPersonInfo(_PERSON());
    Edit("EditPersonID")->setText(personId);
    Edit("EditPersonName")->setText(name);
    Edit("EditPersonCardNO")->setText(card);
    // The type is chosen before the use count and the password are entered, so whatever the change
    // of type does to those fields can't touch the row's values.
    Combo("cboPersonCardType")->setCurrentIndex(cardType);
    Edit("lineEditTime")->setText(useCount);
    Edit("EditOpenDoorPwd")->setText(openDoor);

    _PERSON out;
    // A marker in the output record: if a refused save wrote the record, the remark would no
    // longer read "untouched".
    out.remark = QStringLiteral("untouched");
    QVERIFY(!m_page->GetPersonInfo(out));
    QCOMPARE(BoxTexts(), QStringList{message});
    QCOMPARE(out.remark, QStringLiteral("untouched"));
}

// The same missing ID as in the first row of checksInOrder, but with the page on screen: the
// message then appears as a tooltip and no box is shown.
void TestACSUserBasicInfoWidget::emptyIdPromptsAtTheFieldWhileShown()
{
    m_page->InitPersonInfo(_PERSON());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // InitPersonInfo has already proposed an ID for the new person, so the field must be emptied
    // to reach the check.
    Edit("EditPersonID")->clear();
    _PERSON out;
    QVERIFY(!m_page->GetPersonInfo(out));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Input ID"));
    QVERIFY(BoxTexts().isEmpty());
}

void TestACSUserBasicInfoWidget::newPersonDefaults()
{
    // With ID 41 in the store, the proposed ID has to take existing persons into account. The save
    // further down succeeds without changing it, which shows that the proposal is free.
    AddPersons({StoredPerson(1, QStringLiteral("41"), QStringLiteral("Bob"))});
    _PERSON fresh;
    // The department is set before InitPersonInfo and has to survive it: the saved record is
    // expected to carry 7, although the store has no such department.
    m_page->SetDepartmentID(7);
    m_page->InitPersonInfo(fresh);

    const QDate today = QDate::currentDate();
    QCOMPARE(DateEdit("dateTimeStartTm")->dateTime(), QDateTime(today, QTime(0, 0, 0)));
    QCOMPARE(DateEdit("dateTimeEndTm")->dateTime(), QDateTime(today.addYears(10), QTime(23, 59, 59)));
    const int days = Label("lblInterval")->text().toInt();
    // Ten years hold two or three leap days, so 3652 or 3653 days. The end lies at 23:59:59 of the
    // last day and a started day counts in full, which gives 3653 or 3654.
    QVERIFY2(days == 3653 || days == 3654, qPrintable(Label("lblInterval")->text()));
    QCOMPARE(Label("label_13")->text(), QStringLiteral("Days"));
    QCOMPARE(Edit("EditPersonID")->text(), QString::number(m_store->GetMaxPersonIDFromDB()));
    QCOMPARE(Label("lblFaceDataCount")->text(), QStringLiteral("0"));
    QVERIFY(Edit("EditPersonCardNO")->isEnabled());
    // The issuer exists but is not attached at this point, so the field reports the failed
    // connection.
    QCOMPARE(Edit("EditPersonCardNO")->placeholderText(), QStringLiteral("It's failure to connect card readding."));

    // The spaces around the name are cut when the record is written, so "  Carol  " is saved as
    // "Carol".
    Edit("EditPersonName")->setText(QStringLiteral("  Carol  "));
    _PERSON out;
    QVERIFY(m_page->GetPersonInfo(out));
    QCOMPARE(out.name, QStringLiteral("Carol"));
    QCOMPARE(out.departmentId, qint64(7));
    // The page itself gives a new person a code; nothing in this test sets one.
    QVERIFY(out.personCode != 0);
    QVERIFY(out.photoFile.isEmpty());
}

// A stored person loaded and saved without a change comes back field for field, the fields the page never
// shows included.
void TestACSUserBasicInfoWidget::editHandsBackWhatItRead()
{
    // The fields get values unlike the defaults, so one that the page forgets to hand back shows
    // up as a difference and not as a lucky match.
    _PERSON person = StoredPerson(9, QStringLiteral("90"), QStringLiteral("Dora"));
    person.cardNo = QStringLiteral("00C0FFEE");
    person.cardType = 1;
    person.cardPassword = QStringLiteral("1234");
    person.openDoorPassword = QStringLiteral("5678");
    person.useCount = 17;
    person.departmentId = 3;
    person.remark = QStringLiteral("night shift");
    person.certificateNo = QStringLiteral("X-1");
    person.birthday = QDate(1970, 2, 3);
    // Index 1 is used rather than 0, so an entry that slipped to another index would fail the
    // comparison too.
    person.fingerprints[1] = {QStringLiteral("ABCD"), QStringLiteral("thumb")};
    person.cardState = 1;
    person.handicapped = true;
    AddPersons({person});
    // The face data goes into the store under person code 9 and is not set in the record passed to
    // the page. Finding "face!" in the result means the page fetched it from the store.
    QVERIFY(m_store->InsertFaceDataToDB(9, QStringLiteral("face!")));

    m_page->InitPersonInfo(person);
    // A person who already has a card can't get another number typed in here; the field is both
    // disabled and read-only.
    QVERIFY(!Edit("EditPersonCardNO")->isEnabled());
    QVERIFY(Edit("EditPersonCardNO")->isReadOnly());
    QCOMPARE(Label("lblFaceDataCount")->text(), QStringLiteral("1"));

    _PERSON out;
    // The person's own ID 90, card and open-door password are all in the store by now. The save
    // still passes, so the duplicate checks must leave out the person being edited.
    QVERIFY(m_page->GetPersonInfo(out));
    QVERIFY(BoxTexts().isEmpty());
    QCOMPARE(out.personCode, person.personCode);
    QCOMPARE(out.personId, person.personId);
    QCOMPARE(out.name, person.name);
    QCOMPARE(out.cardNo, person.cardNo);
    QCOMPARE(out.cardType, person.cardType);
    QCOMPARE(out.cardPassword, person.cardPassword);
    QCOMPARE(out.openDoorPassword, person.openDoorPassword);
    QCOMPARE(out.useCount, person.useCount);
    QCOMPARE(out.departmentId, person.departmentId);
    QCOMPARE(out.validFrom, person.validFrom);
    QCOMPARE(out.validTo, person.validTo);
    QCOMPARE(out.remark, person.remark);
    QCOMPARE(out.certificateNo, person.certificateNo);
    QCOMPARE(out.birthday, person.birthday);
    QVERIFY(out.fingerprints == person.fingerprints);
    QCOMPARE(out.cardState, person.cardState);
    QCOMPARE(out.handicapped, person.handicapped);
    QCOMPARE(out.faceData, QStringLiteral("face!"));
    // Loading the face data must not count as a change of it.
    QVERIFY(!out.faceDataChanged);

    // A changed ID is checked against the others' IDs.
    AddPersons({StoredPerson(10, QStringLiteral("91"), QStringLiteral("Eve"))});
    // ID 91 belongs to Eve, who has code 10. It was stored after the page was loaded, so the check
    // has to ask the store at save time.
    Edit("EditPersonID")->setText(QStringLiteral("91"));
    QVERIFY(!m_page->GetPersonInfo(out));
    QCOMPARE(BoxTexts(), QStringList{QStringLiteral("The ID has existted.")});
}

// Patrol, blacklist and intimidate cards write neither the open-door password nor the use count: the
// record keeps what it had. A visitor card writes the use count, empty as 0.
void TestACSUserBasicInfoWidget::cardTypeKeepsWhatItDoesNotWrite()
{
    _PERSON person = StoredPerson(4, QStringLiteral("40"), QStringLiteral("Finn"));
    person.openDoorPassword = QStringLiteral("777");
    person.useCount = 12;
    AddPersons({person});
    m_page->InitPersonInfo(person);

    // The index in the box is the card type that gets saved, 3 here. Both fields go disabled, and
    // the values 777 and 12 must come from the loaded record.
    Combo("cboPersonCardType")->setCurrentIndex(3);
    QVERIFY(!Edit("EditOpenDoorPwd")->isEnabled());
    QVERIFY(!Edit("lineEditTime")->isEnabled());
    _PERSON out;
    QVERIFY(m_page->GetPersonInfo(out));
    QCOMPARE(out.cardType, 3);
    QCOMPARE(out.openDoorPassword, QStringLiteral("777"));
    QCOMPARE(out.useCount, 12);

    Combo("cboPersonCardType")->setCurrentIndex(2);
    QVERIFY(Edit("lineEditTime")->isEnabled());
    // 200 is the highest use count accepted; checksInOrder has the refusal at 201.
    Edit("lineEditTime")->setText(QStringLiteral("200"));
    QVERIFY(m_page->GetPersonInfo(out));
    QCOMPARE(out.useCount, 200);
    Edit("lineEditTime")->clear();
    QVERIFY(m_page->GetPersonInfo(out));
    QCOMPARE(out.useCount, 0);

    // A mother card is not among the box's items: its type survives the edit.
    person.cardType = 6;
    // The type comes from the record passed in: the store still holds this person as saved
    // earlier, without type 6.
    m_page->InitPersonInfo(person);
    QVERIFY(m_page->GetPersonInfo(out));
    QCOMPARE(out.cardType, 6);
}

void TestACSUserBasicInfoWidget::openDoorPassword_data()
{
    QTest::addColumn<bool>("existing");       // edit person 1 (stored password "1111") or add a new person
    QTest::addColumn<int>("cardType");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("storeFull");      // 500 persons hold a password
    QTest::addColumn<QString>("message");     // empty: saved
    QTest::addColumn<QString>("saved");

    QTest::newRow("new, free") << false << 0 << "3333" << false << "" << "3333";
    // Type 1 writes the open-door password like type 0 and is held to the same duplicate check.
    QTest::newRow("new vip, taken") << false << 1 << "2222" << false << "The password is existted." << "";
    // 3333 is free, but 500 persons already hold a password, so a new holder would be number 501.
    QTest::newRow("new, free, store full") << false << 0 << "3333" << true
                                           << "The max count of openning door password is 500." << "";
    // The person's own stored password is not a duplicate, and keeping it adds no holder, so a
    // full store does not matter.
    QTest::newRow("kept, store full") << true << 0 << "1111" << true << "" << "1111";
    QTest::newRow("cleared") << true << 0 << "" << true << "" << "";
    QTest::newRow("changed to taken") << true << 0 << "2222" << false << "The password is existted." << "";
    // Person 1 is already one of the 500 holders. Replacing 1111 by 4444 leaves the number at 500,
    // so the limit does not apply.
    QTest::newRow("changed to free, store full") << true << 0 << "4444" << true << "" << "4444";
    QTest::newRow("visitor ignores the field") << false << 2 << "2222" << false << "" << "";
}

void TestACSUserBasicInfoWidget::openDoorPassword()
{
    QFETCH(bool, existing);
    QFETCH(int, cardType);
    QFETCH(QString, password);
    QFETCH(bool, storeFull);
    QFETCH(QString, message);
    QFETCH(QString, saved);

    _PERSON first = StoredPerson(1, QStringLiteral("1"), QStringLiteral("Gus"));
    first.openDoorPassword = QStringLiteral("1111");
    _PERSON second = StoredPerson(2, QStringLiteral("2"), QStringLiteral("Hal"));
    second.openDoorPassword = QStringLiteral("2222");
    QVector<_PERSON> persons{first, second};
    // Two persons with passwords plus 498 fillers make exactly 500 holders.
    if (storeFull)
        for (int index = 0; index < 498; ++index) {
            _PERSON filler = StoredPerson(100 + index, QString::number(100 + index), QStringLiteral("P"));
            // The fillers use 500000 to 500497, clear of the short passwords in the rows, so a
            // refusal in a full store can't be a mere duplicate.
            filler.openDoorPassword = QString::number(500000 + index);
            persons.append(filler);
        }
    AddPersons(persons);

    m_page->InitPersonInfo(existing ? first : _PERSON());
    // An existing person keeps the loaded name; a new one needs a name, or the save would stop at
    // that check before reaching the password.
    if (!existing)
        Edit("EditPersonName")->setText(QStringLiteral("Ida"));
    Combo("cboPersonCardType")->setCurrentIndex(cardType);
    // For types above 1 the field is left alone. The visitor row thus saves what the new record
    // had, an empty password.
    if (cardType <= 1)
        Edit("EditOpenDoorPwd")->setText(password);

    _PERSON out;
    // The message column decides both outcomes: an empty one means the save succeeds without a
    // box, any other means it fails with exactly that text.
    QCOMPARE(m_page->GetPersonInfo(out), message.isEmpty());
    QCOMPARE(BoxTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (message.isEmpty())
        QCOMPARE(out.openDoorPassword, saved);
}

void TestACSUserBasicInfoWidget::textRules_data()
{
    QTest::addColumn<int>("cardShowType");    // 1: decimal card numbers
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("id leading zeros") << 0 << "EditPersonID" << "007" << "7";
    // Removing leading zeros from "0" leaves nothing, so zero can't be an ID.
    QTest::newRow("id zero") << 0 << "EditPersonID" << "0" << "";
    // Numbers that are too large are cut to 4294967294, one below the 32-bit maximum. This is the
    // same value as FFFFFFFE in the card row below.
    QTest::newRow("id too large") << 0 << "EditPersonID" << "9999999999" << "4294967294";
    QTest::newRow("name 37 bytes") << 0 << "EditPersonName" << QString(37, QLatin1Char('a'))
                                   << QString(36, QLatin1Char('a'));
    // Three bytes each in the local 8-bit encoding here: twelve fit into 36 bytes.
    QTest::newRow("name wide characters") << 0 << "EditPersonName" << QString(20, QChar(0x4E2D))
                                          << QString(12, QChar(0x4E2D));
    QTest::newRow("card ffffffff") << 0 << "EditPersonCardNO" << "ffffffff" << "FFFFFFFE";
    // In hexadecimal form an all-zero number becomes 1, while a decimal zero, further down,
    // becomes an empty field.
    QTest::newRow("card zeros") << 0 << "EditPersonCardNO" << "00000000" << "00000001";
    // Letters go to upper case, but the number is not filled up to eight digits while it is being
    // entered.
    QTest::newRow("card lower case") << 0 << "EditPersonCardNO" << "1a2b" << "1A2B";
    QTest::newRow("decimal card leading zeros") << 1 << "EditPersonCardNO" << "00012" << "12";
    QTest::newRow("decimal card zero") << 1 << "EditPersonCardNO" << "0" << "";
    // This number does not even fit into 64 bits, so the limit has to hold where a plain integer
    // conversion would already fail.
    QTest::newRow("decimal card too large") << 1 << "EditPersonCardNO" << "99999999999999999999999" << "4294967294";
}

void TestACSUserBasicInfoWidget::textRules()
{
    QFETCH(int, cardShowType);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // The number format is set in the store before the page is loaded, so the page starts out with
    // it.
    m_store->SetCardShowType(cardShowType);
    m_page->InitPersonInfo(_PERSON());
    QLineEdit* edit = Edit(qPrintable(field));
    // The proposed ID is removed first, so the text set next is a real change; QLineEdit reports
    // nothing when the text stays the same. As setText does not emit textEdited, the rules have to
    // work on text set by code too.
    edit->clear();
    edit->setText(typed);
    QCOMPARE(edit->text(), shown);
}

// Five levels of departments open under the department box; a click picks one for the saved record, and a
// press on the page closes the tree. A department the store does not know shows no name but stays.
void TestACSUserBasicInfoWidget::departmentDropDown()
{
    QStringList path;
    for (const char* name : {"HQ", "Eng", "Web", "Front", "Forms"}) {
        // The path grows by one name per round, so each department is stored with its full chain:
        // HQ, then HQ and Eng, down to the five names ending in Forms.
        path << QLatin1String(name);
        MeridModel::_DepartmentnodeInfo department;
        department.levelNames = path;
        department.level = path.size();
        QCOMPARE(m_store->AddDepartmentInfoToDepDB(path.size(), department), 0);
    }
    // The page was built in init, before these departments existed, so the tree must get its
    // content from here on and not in the constructor.
    m_page->InitPersonInfo(_PERSON());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QComboBox* box = Combo("cboPersonDeps");
    QTreeWidget* tree = nullptr;
    // The tree is recognised by its content, a single top item named HQ.
    for (QTreeWidget* candidate : m_page->findChildren<QTreeWidget*>())
        if (candidate->topLevelItemCount() == 1 && candidate->topLevelItem(0)->text(0) == QLatin1String("HQ"))
            tree = candidate;
    QVERIFY(tree);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    // The tree is a window of its own, so its position is in screen coordinates. It must sit
    // directly under the box, left edges aligned.
    QCOMPARE(tree->geometry().topLeft(), box->mapToGlobal(QPoint(0, box->height())));

    tree->expandAll();
    QTreeWidgetItem* deepest = tree->topLevelItem(0);
    for (int level = 2; level <= 5; ++level) {
        QCOMPARE(deepest->childCount(), 1);
        deepest = deepest->child(0);
    }
    QCOMPARE(deepest->text(0), QStringLiteral("Forms"));
    // The item has to lie inside the viewport, or the click on its rectangle would miss it.
    tree->scrollToItem(deepest);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(deepest).center());
    QTRY_VERIFY(!tree->isVisible());
    QCOMPARE(box->currentText(), QStringLiteral("Forms"));
    Edit("EditPersonName")->setText(QStringLiteral("Pia"));
    _PERSON out;
    QVERIFY(m_page->GetPersonInfo(out));
    // The store numbers the departments in the order they were added, so Forms, the fifth, has ID
    // 5.
    QCOMPARE(out.departmentId, qint64(5));

    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    // A point five pixels in from the bottom left corner, away from the box and its tree.
    QTest::mouseClick(m_page.get(), Qt::LeftButton, {}, QPoint(5, m_page->height() - 5));
    QTRY_VERIFY(!tree->isVisible());

    _PERSON lost = StoredPerson(8, QStringLiteral("80"), QStringLiteral("Quin"));
    // No department has ID 99. The box shows an empty text, but saving must hand back 99 and not
    // clear the assignment.
    lost.departmentId = 99;
    m_page->InitPersonInfo(lost);
    QVERIFY(box->currentText().isEmpty());
    QVERIFY(m_page->GetPersonInfo(out));
    QCOMPARE(out.departmentId, qint64(99));
}

void TestACSUserBasicInfoWidget::validityRefusesEndNotAfterStart()
{
    m_page->InitPersonInfo(_PERSON());
    const QDateTime start = DateEdit("dateTimeStartTm")->dateTime();
    // An end equal to the start is refused too; the period must have a length. The single box in
    // the list also shows that putting the old end back does not set off a second message.
    DateEdit("dateTimeEndTm")->setDateTime(start);
    QCOMPARE(BoxTexts(), QStringList{QStringLiteral("Begin time can't exceed end time!")});
    QCOMPARE(DateEdit("dateTimeEndTm")->dateTime(), QDateTime(QDate::currentDate().addYears(10), QTime(23, 59, 59)));
    QCOMPARE(DateEdit("dateTimeStartTm")->dateTime(), start);

    // An existing person's edit goes back to what is stored.
    _PERSON person = StoredPerson(3, QStringLiteral("30"), QStringLiteral("Jo"));
    AddPersons({person});
    m_page->InitPersonInfo(person);
    // The start would lie one day after the end. Both fields return to the person's stored times,
    // not to the defaults of a new person.
    DateEdit("dateTimeStartTm")->setDateTime(person.validTo.addDays(1));
    QCOMPARE(DateEdit("dateTimeStartTm")->dateTime(), person.validFrom);
    QCOMPARE(DateEdit("dateTimeEndTm")->dateTime(), person.validTo);
}

void TestACSUserBasicInfoWidget::validityDayCount_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("unit");
    const QDate day(2024, 1, 1);
    // 23:59:59 is a started day and counts as 1, which also takes the singular unit.
    QTest::newRow("one day") << QDateTime(day, QTime(0, 0)) << QDateTime(day, QTime(23, 59, 59)) << "1" << "Day";
    QTest::newRow("same time") << QDateTime(day, QTime(8, 0)) << QDateTime(day.addDays(2), QTime(8, 0)) << "2" << "Days";
    // 49 hours are two full days and one started, so 3; the row before has exactly 48 hours and
    // gives 2.
    QTest::newRow("later time") << QDateTime(day, QTime(8, 0)) << QDateTime(day.addDays(2), QTime(9, 0)) << "3" << "Days";
}

void TestACSUserBasicInfoWidget::validityDayCount()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, count);
    QFETCH(QString, unit);
    _PERSON person = StoredPerson(3, QStringLiteral("30"), QStringLiteral("Jo"));
    person.validFrom = start;
    person.validTo = end;
    m_page->InitPersonInfo(person);
    QCOMPARE(Label("lblInterval")->text(), count);
    QCOMPARE(Label("label_13")->text(), unit);
}

void TestACSUserBasicInfoWidget::deskIssuerFillsTheCardField()
{
    m_page->InitPersonInfo(_PERSON());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QLineEdit* card = Edit("EditPersonCardNO");
    QCOMPARE(card->placeholderText(), QStringLiteral("It's failure to connect card readding."));

    // Nothing tells the page about the attached issuer; it has to notice by itself, hence the
    // longer timeout.
    m_issuer->SimAttach(true);
    QTRY_COMPARE_WITH_TIMEOUT(card->placeholderText(), QStringLiteral("It's successful to connect card readding."), 3000);

    // The click on the card field gives the read order and one prompt. Both are checked without
    // waiting, so they must happen while the click is handled.
    QTest::mouseClick(card, Qt::LeftButton);
    QVERIFY(m_issuer->SimIsReading());
    QCOMPARE(m_issuer->SimPromptCount(), 1);
    m_issuer->SimPresentCard(QStringLiteral("10000001"));
    // The field shows the number in the store's display form, so the expected text goes through
    // the same conversion and does not depend on the format set.
    QTRY_COMPARE(card->text(), m_store->GetShowCardNumber(QStringLiteral("10000001")));
    // A second card replaces the first.
    m_issuer->SimPresentCard(QStringLiteral("2000ABCD"));
    QTRY_COMPARE(card->text(), m_store->GetShowCardNumber(QStringLiteral("2000ABCD")));

    _PERSON out;
    Edit("EditPersonName")->setText(QStringLiteral("Kim"));
    QVERIFY(m_page->GetPersonInfo(out));
    // The saved record holds the actual number and not the display form, and it is the last card
    // presented that counts.
    QCOMPARE(out.cardNo, m_store->GetActualCardNumber(QStringLiteral("2000ABCD")));

    m_page->StopCardReading();
    QVERIFY(!m_issuer->SimIsReading());
}

// A CPU-card issuer gets neither the prompt nor the read order, and its cards are polled all the same.
void TestACSUserBasicInfoWidget::cpuCardIssuerIsPolledWithoutOrder()
{
    // The type is set in the store and in the issuer alike, before the page is loaded, so that
    // both agree on mode 2.
    QVERIFY(m_store->SetCardIssuerType(2, QString(), 0));
    m_issuer->SetSendCardMode(2, QString(), 0);
    m_issuer->SimAttach(true);
    m_page->InitPersonInfo(_PERSON());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::mouseClick(Edit("EditPersonCardNO"), Qt::LeftButton);
    m_issuer->SimPresentCard(QStringLiteral("00ABCDEF"));
    QTRY_COMPARE(Edit("EditPersonCardNO")->text(), m_store->GetShowCardNumber(QStringLiteral("00ABCDEF")));
    // The counts are read after the card has arrived, so they cover the whole run from click to
    // filled field.
    QCOMPARE(m_issuer->SimPromptCount(), 0);
    QCOMPARE(m_issuer->SimReadOrderCount(), 0);
}

void TestACSUserBasicInfoWidget::personWithCardReadsNothing()
{
    // The issuer is attached, so if no reading starts, the reason is the person's card and not a
    // missing device.
    m_issuer->SimAttach(true);
    _PERSON person = StoredPerson(6, QStringLiteral("60"), QStringLiteral("Lee"));
    person.cardNo = QStringLiteral("0000BEEF");
    m_page->InitPersonInfo(person);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QVERIFY(Combo("SelectCardIDType")->isHidden());
    // The card field is disabled for a person with a card and would not react to a mouse click, so
    // the signal is sent directly to test the reaction behind it.
    emit m_page->sgnclickEdit(QString());
    QVERIFY(!m_issuer->SimIsReading());
    QCOMPARE(m_issuer->SimPromptCount(), 0);
}

void TestACSUserBasicInfoWidget::photoSizeLimit_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");
    // An empty file is refused without a message.
    QTest::newRow("empty") << qint64(0) << false << "";
    // 120 × 1024 = 122880 bytes is the largest size accepted; one byte more is refused.
    QTest::newRow("120 KB") << qint64(122880) << true << "";
    QTest::newRow("one byte more") << qint64(122881) << false << "The size of file is smaller than 120KB.";
}

void TestACSUserBasicInfoWidget::photoSizeLimit()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    m_page->InitPersonInfo(_PERSON());
    Edit("EditPersonName")->setText(QStringLiteral("Nia"));
    const QString path = WritePicture(QStringLiteral("Face.JPG"), bytes);
    QCOMPARE(m_page->TakePictureFile(path), taken);
    QCOMPARE(BoxTexts(), message.isEmpty() ? QStringList() : QStringList{message});

    _PERSON out;
    // A refused picture does not stop the save; the record just carries no photo name.
    QVERIFY(m_page->GetPersonInfo(out));
    if (!taken) {
        QVERIFY(out.photoFile.isEmpty());
        return;
    }
    // The copy gets a new name, but the extension is kept as it was, upper case included.
    QVERIFY2(out.photoFile.startsWith(QLatin1String("pic_")) && out.photoFile.endsWith(QLatin1String(".JPG")),
             qPrintable(out.photoFile));
    QFile copy(ACSPersonPicFolder() + out.photoFile);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The size matches to the byte, padding included, so the file was copied and not encoded
    // again.
    QCOMPARE(copy.size(), bytes);
}

// Photo names repeat within a second; a name already in PersonPic gets a number, and a picture saved onto a
// name taken in the meantime lands beside the other person's, which stays as it was.
void TestACSUserBasicInfoWidget::photoNamesDoNotCollide()
{
    const QDateTime moment(QDate(2025, 11, 1), QTime(10, 15, 30));
    // Month and day carry no leading zero: 2025, 11, 1, 10, 15, 30 join to 2025111101530.
    QCOMPARE(ACSUserBasicInfoWidget::NewPhotoName(QStringLiteral("jpg"), moment), QStringLiteral("pic_2025111101530.jpg"));
    QVERIFY(QDir().mkpath(ACSPersonPicFolder()));
    QFile taken(ACSPersonPicFolder() + QStringLiteral("pic_2025111101530.jpg"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("other person");
    taken.close();
    QCOMPARE(ACSUserBasicInfoWidget::NewPhotoName(QStringLiteral("jpg"), moment),
             QStringLiteral("pic_2025111101530_1.jpg"));
    // 1 November and 11 January of a year share the stamp.
    QCOMPARE(ACSUserBasicInfoWidget::NewPhotoName(QStringLiteral("jpg"), QDateTime(QDate(2025, 1, 11), QTime(10, 15, 30))),
             QStringLiteral("pic_2025111101530_1.jpg"));

    m_page->InitPersonInfo(_PERSON());
    Edit("EditPersonName")->setText(QStringLiteral("Max"));
    const QString path = WritePicture(QStringLiteral("mine.jpg"), 500);
    // The page takes its own time inside TakePictureFile. The moments before and after enclose it,
    // so one of the two names fits even if the second changes in between.
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(m_page->TakePictureFile(path));
    const QDateTime after = QDateTime::currentDateTime();
    // Another person saves under the name this page chose (of either second) before this one saves.
    QStringList meanwhileNames;
    for (const QDateTime& moment : {before, after}) {
        const QString name = ACSUserBasicInfoWidget::NewPhotoName(QStringLiteral("jpg"), moment);
        // Existing files are skipped, so nothing is overwritten here. If both moments lie in the
        // same second, the second round gets the name with _1, because the first file now exists,
        // and that name is taken as well.
        if (meanwhileNames.contains(name) || QFileInfo::exists(ACSPersonPicFolder() + name))
            continue;
        QFile meanwhile(ACSPersonPicFolder() + name);
        QVERIFY(meanwhile.open(QIODevice::WriteOnly));
        meanwhile.write("saved meanwhile");
        meanwhileNames << name;
    }

    _PERSON out;
    QVERIFY(m_page->GetPersonInfo(out));
    QVERIFY2(!meanwhileNames.contains(out.photoFile) && !out.photoFile.isEmpty(), qPrintable(out.photoFile));
    // 500 bytes identify this page's picture; the files written meanwhile are far shorter.
    QCOMPARE(QFileInfo(ACSPersonPicFolder() + out.photoFile).size(), qint64(500));
    for (const QString& name : meanwhileNames) {
        QFile meanwhile(ACSPersonPicFolder() + name);
        QVERIFY(meanwhile.open(QIODevice::ReadOnly));
        QCOMPARE(meanwhile.readAll(), QByteArray("saved meanwhile"));
    }
}

// The stored photo shows when its file is in PersonPic; a missing file shows the skin's placeholder.
void TestACSUserBasicInfoWidget::photoShownAtLoad()
{
    // The program folder has to be set up before the new page is built, as the page from init was
    // created without it.
    m_env->UseAsProgramFolder();
    ACSServices services;
    services.personStore = m_store.get();
    services.cardIssuer = m_issuer.get();
    m_page = std::make_unique<ACSUserBasicInfoWidget>(services);   // with the skin's style sheet
    QVERIFY(QDir().mkpath(ACSPersonPicFolder()));
    QImage green(120, 160, QImage::Format_RGB32);
    green.fill(Qt::green);
    // PNG keeps colours exactly, so the centre can be compared with pure green.
    QVERIFY(green.save(ACSPersonPicFolder() + QStringLiteral("pic_1.png")));

    _PERSON person = StoredPerson(12, QStringLiteral("120"), QStringLiteral("Rae"));
    person.photoFile = QStringLiteral("pic_1.png");
    m_page->InitPersonInfo(person);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    auto* photo = m_page->findChild<QLabel*>(QStringLiteral("lblPersonPic"));
    QCOMPARE(LabelPictureCentre(photo), QColor(Qt::green));
    QVERIFY(QDir().mkpath(KorvaneTestEnv::ArtefactDir()));
    m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/acsuserbasicinfowidget.png"));

    person.photoFile = QStringLiteral("gone.jpg");
    // The same page is loaded a second time, so the green picture must be replaced and not just
    // left standing.
    m_page->InitPersonInfo(person);
    const QColor placeholder = LabelPictureCentre(photo);
    // A valid colour means the label still has a picture; together with the next check it rules
    // out both an empty label and the old photo.
    QVERIFY(placeholder.isValid());
    QVERIFY(placeholder != QColor(Qt::green));
    QCOMPARE(Label("lblPersonPicTip")->text(), QStringLiteral("Image size:0 ~ 120KB"));
}

// Tab runs through the eleven input fields in order; the extract button never takes the focus.
void TestACSUserBasicInfoWidget::tabOrder()
{
    const QStringList expected{QStringLiteral("EditPersonID"),      QStringLiteral("EditPersonName"),
                               QStringLiteral("cboPersonDeps"),     QStringLiteral("EditPersonCardNO"),
                               QStringLiteral("SelectCardIDType"),  QStringLiteral("cboPersonCardType"),
                               QStringLiteral("EditPersonCardPwd"), QStringLiteral("EditOpenDoorPwd"),
                               QStringLiteral("lineEditTime"),      QStringLiteral("dateTimeStartTm"),
                               QStringLiteral("dateTimeEndTm")};
    _PERSON visitor = StoredPerson(2, QStringLiteral("20"), QStringLiteral("Ola"));
    m_page->InitPersonInfo(visitor);
    // Every field enabled, as on a page whose card type enables both groups.
    for (QWidget* child : m_page->findChildren<QWidget*>())
        child->setEnabled(true);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    Edit("EditPersonID")->setFocus();
    QTRY_VERIFY(Edit("EditPersonID")->hasFocus());
    // Maps the focused widget to the field it belongs to by walking up its parents. btnExtract
    // ends the walk too, so a focus on the button would show in the chain. No match gives an empty
    // name.
    const auto named = [&](QWidget* widget) {
        // Combos and date edits give the focus to an inner edit; the field is its named ancestor.
        while (widget && !expected.contains(widget->objectName()) && widget->objectName() != QLatin1String("btnExtract"))
            widget = widget->parentWidget();
        return widget ? widget->objectName() : QString();
    };
    // A date-time edit takes Tab from section to section before it lets the focus go.
    QStringList chain{named(QApplication::focusWidget())};
    // A name is added when it differs from the last one, so several presses within one date edit
    // count once. The loop ends one entry past the eleven fields; the limit of 60 presses stops it
    // if the focus gets stuck.
    for (int press = 0; press < 60 && chain.size() <= expected.size(); ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString now = named(QApplication::focusWidget());
        if (now != chain.last())
            chain << now;
    }
    // Leaves out the twelfth entry, which lies beyond the last field. The joined strings show the
    // whole order when the comparison fails.
    QCOMPARE(QStringList(chain.mid(0, expected.size())).join(QLatin1Char(',')), expected.join(QLatin1Char(',')));
    QVERIFY(!chain.contains(QStringLiteral("btnExtract")));
}

// Creates the QApplication the widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestACSUserBasicInfoWidget)
#include "tst_acsuserbasicinfowidget.moc"
