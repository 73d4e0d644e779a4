// The visitor registration form: the save checks with their messages, what typing does to the card and name
// fields, the validity period with its day count and reset, the number of use, the showing and editing
// modes, the door groups a visitor starts with and changes, and the person visited.

#include <memory>

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/userauthorityeditdoorgroupdlg.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "support/clearbuttonsatrest.h"
#include "ACS/ACSVisitor/usersingleselectdlg.h"
#include "ACS/ACSVisitor/usersingleselectdlgform.h"
#include "ACS/ACSVisitor/visitordetailinfowidget.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/sqlitenumber.h"

using MeridModel::_PERSON;
using Groups = std::vector<Nexa::AcsDoorGroupTimeZone_t>;

namespace {

// Door groups 1 "Front" and 2 "Back"; person 7 holds "Back".
const char kDoorGroups[] =
    "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) VALUES "
    "(1, 'Front', 0, -1), (2, 'Back', 255, -1);"
    "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorTime, OperatorType, PreDeviceNumber, "
    "SyncDeviceOK) VALUES (40, 2, 7, '2025-03-01 10:00:00', 0, '-1', 1);";

// Builds a person row with the given keys and a fixed period, 2024-01-01 08:00 to 2030-06-30
// 18:00. Tests rely on these dates: the day count of a stored visitor is worked out from them, and
// a start in 2031 has to fall after this end.
_PERSON Person(qint64 code, const QString& id, const QString& name, const QString& card, const QString& certificate)
{
    _PERSON person;
    person.personCode = code;
    person.personId = id;
    person.name = name;
    person.cardNo = card;
    person.certificateNo = certificate;
    person.cardType = 2;
    person.validFrom = QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0));
    person.validTo = QDateTime(QDate(2030, 6, 30), QTime(18, 0, 0));
    person.visitTime = QDateTime(QDate(2024, 1, 1), QTime(8, 0, 0));
    return person;
}

} // namespace

// Each test function runs between init() and cleanup(), so it gets its own database, managers and
// form. The tests drive the form through its child widgets and read results from GetPersonInfo,
// the notices and the tool tip.
class TestVisitorDetailInfoWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyBoxSaysWhatItIs_data();
    void everyBoxSaysWhatItIs();
    void saveChecks_data();
    void saveChecks();
    void emptyNameOfHiddenFormIsNotified();
    void cardTyping_data();
    void cardTyping();
    void nameCutTo36BytesOrRefusedIsTold();
    void numberOfUseStopsAt200();
    void dayCount_data();
    void dayCount();
    void validityEndBeforeStartIsReset();
    void storedVisitorKeepsItsCardAndPeriod();
    void showingModeHidesWhatCannotChange();
    void doorGroupsOfNewAndStoredVisitors();
    void doorGroupDialogChangesTheGroups();
    void intervieweeIsPickedByPress();

private:
    // Widgets are found by object name, so the strings used in the tests must follow the names set
    // in the form; a name that matches nothing gives a null pointer.
    QLineEdit* Edit(const char* name) const { return m_form->findChild<QLineEdit*>(QLatin1String(name)); }
    QLabel* Label(const char* name) const { return m_form->findChild<QLabel*>(QLatin1String(name)); }
    LXGUI::LXDateTimeEdit* DateEdit(const char* name) const
    {
        return m_form->findChild<LXGUI::LXDateTimeEdit*>(QLatin1String(name));
    }
    // A failing QCOMPARE returns from this helper alone: the test is marked as failed, but the
    // calling function runs on. The same holds for the checks in ShowNew().
    void AddPersons(const QVector<_PERSON>& persons) { QCOMPARE(m_store->AddPersonInfoToDB(persons), 0); }
    void ShowNew();

    // Declared in order of dependence: members are destroyed in reverse, so the form goes before
    // the managers it points to, and the environment goes last. cleanup() resets them in the same
    // order.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<VisitorDetailInfoWidget> m_form;
};

void TestVisitorDetailInfoWidget::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_store = std::make_unique<MeridModel::ACSUserDataManager>();
    QCOMPARE(m_store->InitDatabase(), 0);
    m_rights = std::make_unique<RightManagerAnalyse>(nullptr, nullptr, m_store.get());
    // The rights manager works on the store's own SQLite handle, so rows written through that
    // handle are the ones it loads.
    m_rights->InitDatabase(m_store->GetSqliteHandle());
    // The groups have to be in the table before LoadDoorGroups() reads it. A later change to the
    // table needs another load, as doorGroupsOfNewAndStoredVisitors() does after its DELETE.
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(), kDoorGroups));
    m_rights->LoadTimeZones();
    m_rights->LoadDoorGroups();
    // The services carry plain pointers and own nothing; m_store and m_rights must outlive the
    // form made from them.
    ACSServices services;
    services.personStore = m_store.get();
    services.rightManager = m_rights.get();
    m_form = std::make_unique<VisitorDetailInfoWidget>(services);
    // The notifier is one object for the whole process, so notices of an earlier test would
    // otherwise be counted in this one.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestVisitorDetailInfoWidget::cleanup()
{
    // The person picker's search box fades its clear button.
    const bool rested = !m_form || WaitForClearButtonsAtRest(m_form.get());
    // The form is dropped first because it was given pointers to the two managers, and the rights
    // manager goes before the store whose handle it uses.
    m_form.reset();
    m_rights.reset();
    m_store.reset();
    m_env.reset();
    // Checked last, since a failing QVERIFY2 returns at once and would skip the resets above.
    QVERIFY2(rested, "a clear button of the form was still fading");
}

void TestVisitorDetailInfoWidget::ShowNew()
{
    // A default-constructed person makes the form start a new visitor. The second argument makes
    // it editable; the showing-mode test passes false there.
    m_form->SetPersonInfo(_PERSON(), true, true);
    m_form->show();
    // The checks with isVisible() need a window that is really shown, and an empty name is told by
    // a tool tip here but by a notice while the form is hidden.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// The operator tells the boxes apart by their captions alone: each stands in its box's row, to its left,
// shown whole and readable against the form.
void TestVisitorDetailInfoWidget::everyBoxSaysWhatItIs_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("interviewee") << "EditInterviewee" << "Interviewee:";
    QTest::newRow("name") << "EditPersonName" << "Name:";
    // The trailing space belongs to the label's text and is compared exactly; it is trimmed just
    // for the width check.
    QTest::newRow("sex") << "wgtSex" << "Sex: ";
    QTest::newRow("birthday") << "dateEditBirthday" << "Birthday:";
    QTest::newRow("certificate") << "lineEditCetificateNO" << "Certificate NO: ";
    QTest::newRow("phone") << "lineEditPhone" << "Phone: ";
    QTest::newRow("card") << "EditPersonCardNO" << "Card No.:";
    QTest::newRow("visit time") << "dateTimeVisitor" << "Visit time:";
    QTest::newRow("validity") << "dateTimeStartTm" << "Invaild time:";
    QTest::newRow("door groups") << "lineEditDoorGroup" << "DoorGroupName:";
}

void TestVisitorDetailInfoWidget::everyBoxSaysWhatItIs()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);
    ShowNew();
    auto* field = m_form->findChild<QWidget*>(box);
    auto* grid = m_form->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    QVERIFY(field && grid);
    int row = -1, column = -1, rows = 0, columns = 0;
    // getItemPosition() leaves its outputs untouched for an index of -1, which indexOf() gives for
    // a widget outside the grid. The starting value of -1 therefore makes the next check catch it.
    grid->getItemPosition(grid->indexOf(field), &row, &column, &rows, &columns);
    QVERIFY(row >= 0);
    // Captions are expected in column 0 of the row that holds the box.
    QLayoutItem* beside = grid->itemAtPosition(row, 0);
    auto* label = beside ? qobject_cast<QLabel*>(beside->widget()) : nullptr;
    QVERIFY2(label, "no caption in the box's row");
    QCOMPARE(label->text(), caption);
    QVERIFY(label->isVisible());
    QVERIFY(field->isVisible());
    // Both areas are mapped to the form's coordinates, so they can be compared with each other and
    // used on the grabbed image whatever the direct parents are.
    const QRect labelArea(label->mapTo(m_form.get(), QPoint(0, 0)), label->size());
    const QRect fieldArea(field->mapTo(m_form.get(), QPoint(0, 0)), field->size());
    // QRect::right() is the last column inside the rectangle, so a strict "less than" means that
    // the two share no pixel column.
    QVERIFY2(labelArea.right() < fieldArea.left(), "the caption is not left of its box");
    // A label narrower than its text would cut the caption off even though text() still returns it
    // whole.
    QVERIFY(labelArea.width() >= label->fontMetrics().horizontalAdvance(caption.trimmed()));
    QVERIFY(m_form->rect().contains(labelArea));
    // Readable: the caption's own pixels differ from the form's behind it.
    const QImage shown = m_form->grab().toImage();
    // The corner pixel of the label serves as the background colour; pixels of another colour are
    // counted as text.
    const QColor ground = shown.pixelColor(labelArea.topLeft());
    int differing = 0;
    for (int y = labelArea.top(); y <= labelArea.bottom(); ++y) {
        for (int x = labelArea.left(); x <= labelArea.right(); ++x)
            differing += shown.pixelColor(x, y) != ground;
    }
    // A margin of ten keeps a few stray pixels from passing as a caption.
    QVERIFY2(differing > 10, "the caption's text does not show");
    // One row saves the picture, as the rows all show the same empty form.
    if (box == QLatin1String("lineEditPhone")) {
        QDir().mkpath(KorvaneTestEnv::ArtefactDir());
        QVERIFY(shown.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/visitor-form-captions.png")));
    }
}

// Each row registers a new visitor beside the stored persons; the first failing check speaks and nothing is
// handed out, or the save goes through with the card it names.
void TestVisitorDetailInfoWidget::saveChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("phone");
    // The three message columns differ in where and when they appear: "notice" goes to the
    // notifier on saving, "tip" is the tool tip after saving, "typingTip" is the tool tip raised
    // while typing. An empty "savedCard" means that the save must be refused.
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("typingTip");
    QTest::addColumn<QString>("savedCard");
    QTest::addColumn<QString>("savedCertificate");
    QTest::addColumn<QString>("savedPhone");

    const QString phoneReason = QStringLiteral("A phone number holds digits, \"-\", \"_\" and \"+\" only, at most 31.");
    const QString certificateReason = QStringLiteral("A certificate number holds letters and digits only, at most 31.");
    // Two spaces count as an empty name. The certificate is filled in, so nothing but the name can
    // stop this save.
    QTest::newRow("empty name") << "  " << "C1" << "" << "" << "" << "Input name of person please." << "" << ""
                                << "" << "";
    // One of the two numbers is enough: "C1" alone passes further down with a generated card, and
    // "5566" alone passes as a card.
    QTest::newRow("no card, no certificate") << "Ann" << "" << "" << ""
                                             << "User card and CertificateNumber cannot be empty!" << "" << "" << ""
                                             << "" << "";
    // "C100" belongs to Bob, whom saveChecks() stores beforehand.
    QTest::newRow("certificate of another person") << "Ann" << "C100" << "" << ""
                                                   << "The number of CertificateNumber has existted." << "" << ""
                                                   << "" << "" << "";
    QTest::newRow("taken card") << "Ann" << "" << "1A2B3C4D" << "" << "The number of card has existted." << ""
                                << "" << "" << "" << "";
    // With no card typed, the form picks a number itself. 00000001 and 00000002 are held by Cy and
    // Di, so the next one is 00000003.
    QTest::newRow("first free generated card") << "Ann" << "C1" << "" << "" << "" << "" << "" << "00000003" << "C1"
                                               << "";
    // A short hexadecimal number is padded with zeros on the left to eight digits, so 5566 is
    // handed out as 00005566.
    QTest::newRow("card typed") << "Ann" << "" << "5566" << "" << "" << "" << "" << "00005566" << "" << "";
    // Each box keeps what it takes as typed; a character it does not take is refused there, with the reason.
    QTest::newRow("phone as typed") << "Ann" << "C1" << "" << "+86-138_0013" << "" << "" << "" << "00000003" << "C1"
                                    << "+86-138_0013";
    QTest::newRow("letter in the phone") << "Ann" << "C1" << "" << "X123" << "" << "" << phoneReason << "00000003"
                                         << "C1" << "123";
    // The dash is dropped as it is typed and the keys after it still count, so "C-1" ends up as
    // "C1" and the save goes through.
    QTest::newRow("dash in the certificate") << "Ann" << "C-1" << "" << "" << "" << "" << certificateReason
                                             << "00000003" << "C1" << "";
}

void TestVisitorDetailInfoWidget::saveChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, certificate);
    QFETCH(QString, card);
    QFETCH(QString, phone);
    QFETCH(QString, notice);
    QFETCH(QString, tip);
    QFETCH(QString, typingTip);
    QFETCH(QString, savedCard);
    QFETCH(QString, savedCertificate);
    QFETCH(QString, savedPhone);
    // The generated numbers "00000001" and "00000002" are held already.
    AddPersons({Person(1, "1", "Bob", "1A2B3C4D", "C100"), Person(2, "2", "Cy", "00000001", ""),
                Person(3, "3", "Di", "00000002", "")});
    ShowNew();
    QTest::keyClicks(Edit("EditPersonName"), name);
    // Each tip is read right after the key that raised it; one stays up over the keys after it.
    QToolTip::hideText();
    // hideText() may take a moment to close the tip, so the test waits; a leftover tip would be
    // recorded as one raised by the first key.
    QTRY_VERIFY(!QToolTip::isVisible());
    QStringList typingTips;
    // Sends one character at a time and notes the tip showing after each. Typing the whole text at
    // once would leave just the last state to look at.
    const auto type = [&](const char* box, const QString& text) {
        for (const QChar character : text) {
            QTest::keyClicks(Edit(box), QString(character));
            if (QToolTip::isVisible())
                typingTips << QToolTip::text();
        }
    };
    type("lineEditCetificateNO", certificate);
    QTest::keyClicks(Edit("EditPersonCardNO"), card);
    type("lineEditPhone", phone);
    // A tip that stays up is noted again at every following key. For "X123" the tip from "X" can
    // be recorded up to four times, and this leaves one entry.
    typingTips.removeDuplicates();
    QCOMPARE(typingTips, typingTip.isEmpty() ? QStringList() : QStringList{typingTip});

    _PERSON out;
    // A marker value: if a refused save wrote to its output, the name would no longer read
    // "untouched".
    out.name = QStringLiteral("untouched");
    const bool saved = m_form->GetPersonInfo(out);
    // Refused and accepted rows share this check; "savedCard" decides which result is expected.
    QCOMPARE(saved, !savedCard.isEmpty());
    if (!notice.isEmpty())
        QCOMPARE(NoticeTexts(), QStringList{notice});
    if (!tip.isEmpty())
        QTRY_COMPARE(QToolTip::text(), tip);
    if (!saved) {
        QCOMPARE(out.name, QStringLiteral("untouched"));
        return;
    }
    QVERIFY(NoticeTexts().isEmpty());
    QCOMPARE(out.cardNo, savedCard);
    QCOMPARE(out.name, name);
    QCOMPARE(out.certificateNo, savedCertificate);
    QCOMPARE(out.phone, savedPhone);
    // A visitor: card type 2, identity card, the next ID and code of the store, no card password.
    QCOMPARE(out.cardType, 2);
    QCOMPARE(out.certificateType, 0);
    // Persons 1 to 3 are stored, so the new visitor gets ID "4" and code 4.
    QCOMPARE(out.personId, QStringLiteral("4"));
    QCOMPARE(out.personCode, qint64(4));
    QVERIFY(out.cardPassword.isEmpty());
    // Nothing was entered for the number of use, so the form's starting value of 200 is handed
    // out.
    QCOMPARE(out.useCount, 200);
}

void TestVisitorDetailInfoWidget::emptyNameOfHiddenFormIsNotified()
{
    // The form is filled but never shown. The message that saveChecks() finds as a tool tip must
    // then come through the notifier.
    m_form->SetPersonInfo(_PERSON(), true, true);
    _PERSON out;
    QVERIFY(!m_form->GetPersonInfo(out));
    QCOMPARE(NoticeTexts(), QStringList{"Input name of person please."});
}

void TestVisitorDetailInfoWidget::cardTyping_data()
{
    // The show type decides how card numbers are typed and shown: 0 for hexadecimal, 1 for
    // decimal. GetPersonInfo hands out eight hexadecimal digits in both cases.
    QTest::addColumn<int>("showType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");

    // The two ends of the 32-bit range are not kept as card numbers: FFFFFFFF becomes FFFFFFFE,
    // and in the next row 00000000 becomes 00000001.
    QTest::newRow("hex ffffffff") << 0 << "ffffffff" << "FFFFFFFE" << "FFFFFFFE";
    QTest::newRow("hex 00000000") << 0 << "00000000" << "00000001" << "00000001";
    QTest::newRow("hex lower case") << 0 << "ab12cd34" << "AB12CD34" << "AB12CD34";
    // "x" and "y" are no hexadecimal digits and are refused, which leaves "12" in the box; the
    // padding to 00000012 happens on saving, not in the box.
    QTest::newRow("hex refuses other letters") << 0 << "12xy" << "12" << "00000012";
    // 4294967295 is FFFFFFFF in hexadecimal, so the decimal box steps down by one as well, to
    // 4294967294, handed out as FFFFFFFE.
    QTest::newRow("decimal 4294967295") << 1 << "4294967295" << "4294967294" << "FFFFFFFE";
    // A decimal 0 leaves the box empty. With "stored" empty the test ends after checking the text,
    // without trying to save.
    QTest::newRow("decimal 0") << 1 << "0" << "" << "";
}

void TestVisitorDetailInfoWidget::cardTyping()
{
    QFETCH(int, showType);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    m_store->SetCardShowType(showType);
    ShowNew();
    QLineEdit* card = Edit("EditPersonCardNO");
    QTest::keyClicks(card, typed);
    QCOMPARE(card->text(), shown);
    if (stored.isEmpty())
        return;
    // No certificate is entered, so the save depends on the typed card and the name.
    QTest::keyClicks(Edit("EditPersonName"), "Ann");
    _PERSON out;
    QVERIFY(m_form->GetPersonInfo(out));
    QCOMPARE(out.cardNo, stored);
}

void TestVisitorDetailInfoWidget::nameCutTo36BytesOrRefusedIsTold()
{
    ShowNew();
    QLineEdit* name = Edit("EditPersonName");
    const QString cut = VisitorDetailInfoWidget::NameTooLongTip();
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // Exactly 36 one-byte characters fit, so no tip may appear yet; the four typed next are cut
    // and raise it.
    QTest::keyClicks(name, QString(36, QLatin1Char('a')));
    QVERIFY(!QToolTip::isVisible());
    QTest::keyClicks(name, QStringLiteral("aaaa"));
    QCOMPARE(name->text(), QString(36, QLatin1Char('a')));
    QTRY_COMPARE(QToolTip::text(), cut);
    // Starts the next case from an empty box and takes the old tip away, so that the same text
    // found again has been raised by the new input.
    name->clear();
    QToolTip::hideText();
    // Three bytes a character in the local (UTF-8) encoding: twelve fit.
    name->setText(QString(20, QChar(0x4E2D)));
    // 20 characters of three bytes are 60 bytes; the cut keeps whole characters, 12 times 3 being
    // 36.
    QCOMPARE(name->text(), QString(12, QChar(0x4E2D)));
    QTRY_COMPARE(QToolTip::text(), cut);
    name->clear();
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    // A refused character is a different case from a cut: "<" alone is left out, and the tip gives
    // the forbidden characters instead of the length.
    QTest::keyClicks(name, QStringLiteral("Ann<"));
    QCOMPARE(name->text(), QStringLiteral("Ann"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("A name holds none of \\ / : ; * ? \" < > |."));
}

void TestVisitorDetailInfoWidget::numberOfUseStopsAt200()
{
    ShowNew();
    QLineEdit* uses = Edit("lineEditTime");
    // The box is hidden from the operator but still holds the value that GetPersonInfo hands out,
    // so the test sets its text directly.
    QVERIFY(!uses->isVisible());
    QCOMPARE(uses->text(), QStringLiteral("200"));
    // A value above the limit is put back to 200 as soon as the text changes, without waiting for
    // a save.
    uses->setText(QStringLiteral("201"));
    QCOMPARE(uses->text(), QStringLiteral("200"));
    uses->setText(QStringLiteral("35"));
    QTest::keyClicks(Edit("EditPersonName"), "Ann");
    QTest::keyClicks(Edit("lineEditCetificateNO"), "C1");
    _PERSON out;
    QVERIFY(m_form->GetPersonInfo(out));
    QCOMPARE(out.useCount, 35);
}

void TestVisitorDetailInfoWidget::dayCount_data()
{
    // The end of validity as days after the first day of validity and a time of day, so that the rows do
    // not depend on the day the test runs.
    QTest::addColumn<int>("endDay");
    QTest::addColumn<QTime>("endTime");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("unit");
    // The period starts at 00:00:00, and the expected counts fit its length rounded up to whole
    // days: 86399 seconds and exactly 86400 both give 1, 86401 gives 2, and seven and a half days
    // give 8. The unit turns plural from 2 on.
    QTest::newRow("same day to 23:59:59") << 0 << QTime(23, 59, 59) << "1" << "Day";
    QTest::newRow("next day 00:00:00") << 1 << QTime(0, 0, 0) << "1" << "Day";
    QTest::newRow("next day 00:00:01") << 1 << QTime(0, 0, 1) << "2" << "Days";
    QTest::newRow("a week on at 12:00") << 7 << QTime(12, 0, 0) << "8" << "Days";
}

void TestVisitorDetailInfoWidget::dayCount()
{
    QFETCH(int, endDay);
    QFETCH(QTime, endTime);
    QFETCH(QString, count);
    QFETCH(QString, unit);
    // The day is read before and after the form is filled, so that a midnight between the two
    // readings does not fail the test.
    const QDate dayBefore = QDate::currentDate();
    ShowNew();
    const QDate dayAfter = QDate::currentDate();
    // A new visitor is valid on the day the form was filled (either side of a midnight), all day, and
    // visits now.
    const QDateTime start = DateEdit("dateTimeStartTm")->dateTime();
    const QDate firstDay = start.date();
    QVERIFY(firstDay == dayBefore || firstDay == dayAfter);
    QCOMPARE(start.time(), QTime(0, 0, 0));
    QCOMPARE(DateEdit("dateTimeEndTm")->dateTime(), QDateTime(firstDay, QTime(23, 59, 59)));
    // The visiting time is taken from the clock, so it is compared with a tolerance of a minute.
    QVERIFY(qAbs(DateEdit("dateTimeVisitor")->dateTime().secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(Label("lblInterval")->text(), QStringLiteral("1"));
    // Changing the end is enough to bring count and unit up to date. All rows end after the start,
    // so no notice may follow.
    DateEdit("dateTimeEndTm")->setDateTime(QDateTime(firstDay.addDays(endDay), endTime));
    QCOMPARE(Label("lblInterval")->text(), count);
    QCOMPARE(Label("label_13")->text(), unit);
    QVERIFY(NoticeTexts().isEmpty());
}

void TestVisitorDetailInfoWidget::validityEndBeforeStartIsReset()
{
    ShowNew();
    const QDateTime start = DateEdit("dateTimeStartTm")->dateTime();
    // The reset reads the clock as the end is changed: the day is taken right before.
    const QDate today = QDate::currentDate();
    // Noon of the day before lies twelve hours ahead of the start at 00:00:00, which makes the
    // period invalid.
    DateEdit("dateTimeEndTm")->setDateTime(QDateTime(start.date().addDays(-1), QTime(12, 0, 0)));
    QCOMPARE(NoticeTexts(), QStringList{"Begin time can't exceed end time!"});
    // Only the changed end goes back, to ten years on.
    QCOMPARE(DateEdit("dateTimeStartTm")->dateTime(), start);
    QCOMPARE(DateEdit("dateTimeEndTm")->dateTime(), QDateTime(today.addYears(10), QTime(23, 59, 59)));
    // The first and the last day both count, hence the added one.
    QCOMPARE(Label("lblInterval")->text(), QString::number(start.date().daysTo(today.addYears(10)) + 1));

    // A stored visitor's changed editor goes back to what the store holds.
    AddPersons({Person(5, "5", "Eve", "00AA00AA", "C5")});
    _PERSON stored;
    QVERIFY(m_store->GetPersonByID(5, stored));
    m_form->SetPersonInfo(stored, true, true);
    // The start of 2031 lies after the stored end of 2030-06-30, so this time the start is the
    // changed editor and has to go back, while the end stays.
    DateEdit("dateTimeStartTm")->setDateTime(QDateTime(QDate(2031, 1, 1), QTime(0, 0, 0)));
    QCOMPARE(DateEdit("dateTimeStartTm")->dateTime(), stored.validFrom);
    QCOMPARE(DateEdit("dateTimeEndTm")->dateTime(), stored.validTo);
}

void TestVisitorDetailInfoWidget::storedVisitorKeepsItsCardAndPeriod()
{
    AddPersons({Person(5, "5", "Eve", "00AA00AA", "C5")});
    _PERSON stored;
    // The person is read back from the store, so the form gets the record as stored and later
    // comparisons use those same values.
    QVERIFY(m_store->GetPersonByID(5, stored));
    m_form->SetPersonInfo(stored, true, true);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QLineEdit* card = Edit("EditPersonCardNO");
    QCOMPARE(card->text(), m_store->GetShowCardNumber("00AA00AA"));
    QVERIFY(!card->isEnabled());
    QVERIFY(!m_form->findChild<Facetta::VoComboBox*>(QStringLiteral("SelectCardIDType"))->isVisible());
    // 2372 days lie between the two dates; with the first day counted the label must read 2373.
    QCOMPARE(Label("lblInterval")->text(), QString::number(QDate(2024, 1, 1).daysTo(QDate(2030, 6, 30)) + 1));

    // Its own certificate number is no clash; its ID and code stay.
    Edit("lineEditPhone")->setText(QStringLiteral("+86-555"));
    _PERSON out;
    QVERIFY(m_form->GetPersonInfo(out));
    QCOMPARE(out.cardNo, QStringLiteral("00AA00AA"));
    QCOMPARE(out.personCode, qint64(5));
    QCOMPARE(out.personId, QStringLiteral("5"));
    QCOMPARE(out.phone, QStringLiteral("+86-555"));
    QCOMPARE(out.validFrom, stored.validFrom);
    QCOMPARE(out.visitTime, stored.visitTime);

    // Once another person holds the card, the save is refused.
    AddPersons({Person(6, "6", "Fay", "", "")});
    // Fay is added without a card and given Eve's number by SQL after the form was loaded. The
    // refusal below shows that a save looks at the store as it is then, and not as it was when the
    // form was filled.
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(), "UPDATE ACM_owner SET CARD_NUMBER = '00AA00AA' WHERE OWNER_CODE = 6"));
    QVERIFY(!m_form->GetPersonInfo(out));
    QCOMPARE(NoticeTexts(), QStringList{"The number of card has existted."});
}

void TestVisitorDetailInfoWidget::showingModeHidesWhatCannotChange()
{
    _PERSON female = Person(7, "7", "Gil", "00BB00BB", "C7");
    // Sex 1 selects the female button. In showing mode the other button is hidden, leaving just
    // the visitor's own sex in view.
    female.sex = 1;
    AddPersons({female});
    _PERSON stored;
    QVERIFY(m_store->GetPersonByID(7, stored));
    m_form->SetPersonInfo(stored, false, true);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto* rale = m_form->findChild<QRadioButton*>(QStringLiteral("radioBtnRale"));
    auto* femaleButton = m_form->findChild<QRadioButton*>(QStringLiteral("radioBtnFemale"));
    QVERIFY(!rale->isVisible());
    QVERIFY(femaleButton->isVisible() && femaleButton->isChecked());
    for (const char* name : {"EditPersonName", "lineEditCetificateNO", "lineEditPhone"})
        QVERIFY2(Edit(name)->isReadOnly(), name);
    QVERIFY(DateEdit("dateTimeStartTm")->isReadOnly());

    // Presses in the door-group and interviewee fields open nothing.
    QTest::mousePress(Edit("lineEditDoorGroup"), Qt::LeftButton);
    QTest::mousePress(Edit("EditInterviewee"), Qt::LeftButton);
    // Both getters give null as long as nothing was opened, so this proves that the presses had no
    // effect rather than that a window closed again.
    QVERIFY(!m_form->DoorGroupDialog());
    QVERIFY(!m_form->IntervieweePicker());

    // Switches the loaded visitor to editing without filling the form again. The card box stays
    // disabled all the same, since a stored visitor keeps its card.
    m_form->SetEditable(true);
    QVERIFY(rale->isVisible() && femaleButton->isVisible());
    QVERIFY(!Edit("EditPersonName")->isReadOnly());
    QVERIFY(!Edit("EditPersonCardNO")->isEnabled());
    QVERIFY(m_form->IsEditable());
}

void TestVisitorDetailInfoWidget::doorGroupsOfNewAndStoredVisitors()
{
    ShowNew();
    // The field lists the group names with a semicolon after each. A new visitor starts with the
    // first group, "Front".
    QCOMPARE(Edit("lineEditDoorGroup")->text(), QStringLiteral("Front;"));
    QCOMPARE(m_form->GetDoorGroups().size(), size_t(1));
    QCOMPARE(m_form->GetDoorGroups().front().DoorGroupID, 1u);

    // The code has to be 7, because the assignment to "Back" in kDoorGroups is made for that user.
    AddPersons({Person(7, "7", "Gil", "00BB00BB", "C7")});
    _PERSON stored;
    QVERIFY(m_store->GetPersonByID(7, stored));
    m_form->SetPersonInfo(stored, false, true);
    QCOMPARE(Edit("lineEditDoorGroup")->text(), QStringLiteral("Back;"));

    // Without any door group a new visitor starts in none.
    QVERIFY(SqliteExec(m_store->GetSqliteHandle(), "DELETE FROM ACS_DOOR_GROUP"));
    // The form gets its groups from the rights manager, which needs this reload to notice that the
    // table is empty.
    m_rights->LoadDoorGroups();
    m_form->SetPersonInfo(_PERSON(), true, true);
    QCOMPARE(Edit("lineEditDoorGroup")->text(), QString());
    QVERIFY(m_form->GetDoorGroups().empty());
}

void TestVisitorDetailInfoWidget::doorGroupDialogChangesTheGroups()
{
    ShowNew();
    QTest::mousePress(Edit("lineEditDoorGroup"), Qt::LeftButton);
    UserAuthorityEditDoorGroupDlg* dialog = m_form->DoorGroupDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // The current choice is ticked: the first group alone.
    QStandardItemModel* rows = dialog->Model();
    QCOMPARE(rows->rowCount(), 2);
    QCOMPARE(rows->item(0, 0)->checkState(), Qt::Checked);
    QCOMPARE(rows->item(1, 0)->checkState(), Qt::Unchecked);
    rows->item(0, 0)->setCheckState(Qt::Unchecked);
    rows->item(1, 0)->setCheckState(Qt::Checked);
    // The slot is called directly and the form's field is read right after it, so the new choice
    // must be taken over before the call returns.
    dialog->OnClickOKBtn();
    QCOMPARE(Edit("lineEditDoorGroup")->text(), QStringLiteral("Back;"));
    QCOMPARE(m_form->GetDoorGroups().size(), size_t(1));
    QCOMPARE(m_form->GetDoorGroups().front().DoorGroupName, QStringLiteral("Back"));
    // 255 comes from the row of "Back" in kDoorGroups: the form holds the whole group record, not
    // merely its name.
    QCOMPARE(m_form->GetDoorGroups().front().TimeZoneID, 255u);

    // Loading another visitor discards the dialog.
    m_form->SetPersonInfo(_PERSON(), true, true);
    QVERIFY(!m_form->DoorGroupDialog());
    QCOMPARE(Edit("lineEditDoorGroup")->text(), QStringLiteral("Front;"));
}

void TestVisitorDetailInfoWidget::intervieweeIsPickedByPress()
{
    // ID "88" differs from code 8 on purpose, so the save check below can tell which of the two is
    // handed out.
    _PERSON host = Person(8, "88", "Hal", "", "");
    host.cardType = 0;
    AddPersons({host});
    ShowNew();
    QLineEdit* field = Edit("EditInterviewee");
    // The pickers open on the press itself; no release is sent.
    QTest::mousePress(field, Qt::LeftButton);
    UserSingleSelectDlg* picker = m_form->IntervieweePicker();
    QVERIFY(picker);
    QTRY_VERIFY(picker->isVisible());
    // A drop-down right under the field, 330 high (its own layout keeps it wider than the field).
    QCOMPARE(picker->geometry().topLeft(), field->mapToGlobal(QPoint(0, field->height())));
    QCOMPARE(picker->height(), 330);

    QTest::keyClicks(picker->Form()->m_pSearchListBar, QStringLiteral("Hal"));
    QTest::keyClick(picker->Form()->m_pSearchListBar, Qt::Key_Return);
    QTreeView* table = picker->Form()->tbvUnSelectedUsers;
    // The search result is awaited, since the row has to exist before its position can be taken
    // for the press.
    QTRY_COMPARE(table->model()->rowCount(), 1);
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 1)).center());
    // A press on the row both chooses the person and closes the drop-down; there is no button to
    // confirm.
    QTRY_VERIFY(!picker->isVisible());
    QCOMPARE(field->text(), QStringLiteral("Hal"));

    QTest::keyClicks(Edit("EditPersonName"), "Ann");
    QTest::keyClicks(Edit("lineEditCetificateNO"), "C1");
    _PERSON out;
    QVERIFY(m_form->GetPersonInfo(out));
    // The box shows the name "Hal", while the record carries the ID of the person visited.
    QCOMPARE(out.interviewee, QStringLiteral("88"));

    // A stored visitor shows the name of the person visited; showing the form again resets the picker.
    out.personCode = 9;
    AddPersons({out});
    _PERSON stored;
    QVERIFY(m_store->GetPersonByID(9, stored));
    // Hidden first so that the show() below really shows the form anew, which is what empties the
    // picker.
    m_form->hide();
    m_form->SetPersonInfo(stored, false, true);
    m_form->show();
    QCOMPARE(field->text(), QStringLiteral("Hal"));
    // Unlike the door group dialog, the picker survives the loading of another visitor, so its
    // pointer is still used here; the one row found by the search has to be gone.
    QCOMPARE(picker->PersonModel()->rowCount(), 0);
}

// Supplies main() with an application object and runs the private slots. The generated moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestVisitorDetailInfoWidget)
#include "tst_visitordetailinfowidget.moc"
