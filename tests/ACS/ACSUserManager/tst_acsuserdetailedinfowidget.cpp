// The detailed information tab of the person dialog: the layout of each language, the limits of its
// fields as the operator types and pastes, the time order check and a record passed through it.

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include "ACS/ACSUserManager/acsuserdetailedinfoform.h"
#include "ACS/ACSUserManager/acsuserdetailedinfowidget.h"
#include "System/qsystem.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdateedit.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"

namespace {

const char kOrderMessage[] = "Over time is larger than startting time.";

MeridModel::_PERSON FullPerson()
{
    MeridModel::_PERSON person;
    person.personCode = 0;
    person.sex = 1;
    person.certificateType = 4;
    person.certificateNo = QStringLiteral("P1234567");
    person.nation = QStringLiteral("Han");
    person.nativePlace = QStringLiteral("Lakeside");
    person.birthday = QDate(1990, 6, 7);
    person.marriage = 1;
    person.education = 6;
    person.personTitle = 3;
    person.phone = QStringLiteral("+86-1234_5");
    person.email = QStringLiteral("a.b@example.org");
    person.organization = QStringLiteral("Works");
    person.academicTitle = QStringLiteral("Engineer");
    person.technologyLevel = QStringLiteral("Senior");
    person.performanceTime = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    person.resigningTime = QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6));
    person.mailingAddress = QStringLiteral("1 Road, Town");
    person.handicapped = true;
    person.remark = QStringLiteral("likes tea");
    return person;
}

} // namespace

class TestACSUserDetailedInfoWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void layoutShowsItsOwnFields_data();
    void layoutShowsItsOwnFields();
    void roundTripPassesOtherLayoutThrough_data();
    void roundTripPassesOtherLayoutThrough();
    void remarkKeepsMarkupAsText_data();
    void remarkKeepsMarkupAsText();
    void codesBeyondListsAndOddSex();
    void tabRunsRowByRow();
    void byteLimitsCutWholeCharacters();
    void validatorsAndLengths();
    void remarkLimit();
    void timeOrder();
    void refusedTimeGoesBack();

private:
    std::unique_ptr<ACSUserDetailedInfoWidget> NewPage(const char* language,
                                                       MeridModel::ACSUserDataManager* store = nullptr);

    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestACSUserDetailedInfoWidget::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
}

void TestACSUserDetailedInfoWidget::init()
{
    m_env->Boxes().Clear();
}

std::unique_ptr<ACSUserDetailedInfoWidget> TestACSUserDetailedInfoWidget::NewPage(const char* language,
                                                                                   MeridModel::ACSUserDataManager* store)
{
    QSystem::GetInstance()->m_SettingsInfo.LanguageCode = QLatin1String(language);
    std::unique_ptr<ACSUserDetailedInfoWidget> page(new ACSUserDetailedInfoWidget(store));
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

void TestACSUserDetailedInfoWidget::layoutShowsItsOwnFields_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QStringList both = {"lineEditCetificateNO", "lineEditPhone", "lineEditEmail", "lineEditOrganization",
                              "lineEditAcademictitle", "lineEditMailAddress", "lineEditRemark", "dateEditIn",
                              "dateEditOut", "dateEditBirthday", "cboCetificatetype"};
    const QStringList chineseOnly = {"lineEditnation", "lineEditNativeplace", "cboMarrige", "cboEduBk",
                                     "lineEditTechnologyLevel"};
    QStringList bothEn;
    for (const QString& name : both)
        bothEn << name + "En";
    QTest::newRow("zh_cn") << "zh_cn" << both + chineseOnly + QStringList{"cboHandicapped"}
                           << bothEn + QStringList{"cboTitleEn", "cboHandicapped_en"};
    QTest::newRow("en") << "en" << bothEn + QStringList{"cboTitleEn", "cboHandicapped_en"}
                        << both + chineseOnly + QStringList{"cboHandicapped"};
    // Case matters: only the exact code chooses the Chinese layout.
    QTest::newRow("ZH_CN") << "ZH_CN" << bothEn << both;
}

void TestACSUserDetailedInfoWidget::layoutShowsItsOwnFields()
{
    QFETCH(QString, language);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    auto page = NewPage(language.toLatin1().constData());
    QVERIFY(page);
    QCOMPARE(page->IsChineseLayout(), language == QLatin1String("zh_cn"));
    for (const QString& name : shown) {
        QWidget* field = page->findChild<QWidget*>(name);
        QVERIFY2(field && field->isVisible(), qPrintable(name));
    }
    for (const QString& name : hidden) {
        QWidget* field = page->findChild<QWidget*>(name);
        QVERIFY2(field && !field->isVisible(), qPrintable(name));
    }
    auto* education = page->findChild<QComboBox*>("cboEduBk");
    QCOMPARE(education->count(), 8);
    QCOMPARE(education->itemText(7), QStringLiteral("Unknown"));
    QCOMPARE(page->findChild<QComboBox*>("cboTitleEn")->itemText(4), QStringLiteral("Dr."));
    QCOMPARE(page->findChild<QDateTimeEdit*>("dateEditIn")->displayFormat(), QStringLiteral("yyyy/M/d H:mm:ss"));
    QCOMPARE(page->findChild<QDateTimeEdit*>("dateEditBirthday")->displayFormat(), QStringLiteral("yyyy/M/d"));
    // The page takes its look from its own style sheet in the skin folder beside the program.
    QVERIFY(page->styleSheet().contains(QLatin1String("QTextEdit")));
    page->SetPersonDetail(FullPerson());
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() +
                              QStringLiteral("/acsuserdetailedinfowidget_%1.png").arg(language)));
}

void TestACSUserDetailedInfoWidget::roundTripPassesOtherLayoutThrough_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("zh_cn") << "zh_cn";
    QTest::newRow("en") << "en";
}

void TestACSUserDetailedInfoWidget::roundTripPassesOtherLayoutThrough()
{
    QFETCH(QString, language);
    const bool chinese = language == QLatin1String("zh_cn");
    auto page = NewPage(language.toLatin1().constData());
    QVERIFY(page);
    const MeridModel::_PERSON stored = FullPerson();
    page->SetPersonDetail(stored);
    QVERIFY(m_env->Boxes().Shown().isEmpty());

    // The record handed in carries other values for the fields the layout lacks, and for the fields the page
    // never owns: those must come back untouched.
    MeridModel::_PERSON out;
    out.name = QStringLiteral("kept name");
    out.cardNo = QStringLiteral("10000001");
    out.nation = QStringLiteral("other nation");
    out.nativePlace = QStringLiteral("other place");
    out.marriage = 0;
    out.education = 2;
    out.technologyLevel = QStringLiteral("other level");
    out.personTitle = 5;
    QVERIFY(page->GetPersonDetail(out));

    QCOMPARE(out.name, QStringLiteral("kept name"));
    QCOMPARE(out.cardNo, QStringLiteral("10000001"));
    QCOMPARE(out.sex, stored.sex);
    QCOMPARE(out.certificateType, stored.certificateType);
    QCOMPARE(out.certificateNo, stored.certificateNo);
    QCOMPARE(out.birthday, stored.birthday);
    QCOMPARE(out.phone, stored.phone);
    QCOMPARE(out.email, stored.email);
    QCOMPARE(out.organization, stored.organization);
    QCOMPARE(out.academicTitle, stored.academicTitle);
    QCOMPARE(out.performanceTime, stored.performanceTime);
    QCOMPARE(out.resigningTime, stored.resigningTime);
    QCOMPARE(out.mailingAddress, stored.mailingAddress);
    QCOMPARE(out.handicapped, true);
    QCOMPARE(out.remark, stored.remark);
    if (chinese) {
        QCOMPARE(out.nation, stored.nation);
        QCOMPARE(out.nativePlace, stored.nativePlace);
        QCOMPARE(out.marriage, stored.marriage);
        QCOMPARE(out.education, stored.education);
        QCOMPARE(out.technologyLevel, stored.technologyLevel);
        QCOMPARE(out.personTitle, 5);
    } else {
        QCOMPARE(out.personTitle, stored.personTitle);
        QCOMPARE(out.nation, QStringLiteral("other nation"));
        QCOMPARE(out.nativePlace, QStringLiteral("other place"));
        QCOMPARE(out.marriage, 0);
        QCOMPARE(out.education, 2);
        QCOMPARE(out.technologyLevel, QStringLiteral("other level"));
    }
}

void TestACSUserDetailedInfoWidget::remarkKeepsMarkupAsText_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("zh_cn") << "zh_cn";
    QTest::newRow("en") << "en";
}

void TestACSUserDetailedInfoWidget::remarkKeepsMarkupAsText()
{
    QFETCH(QString, language);
    auto page = NewPage(language.toLatin1().constData());
    QVERIFY(page);
    QTextEdit* remark = language == QLatin1String("zh_cn") ? page->Form()->lineEditRemark : page->Form()->lineEditRemarkEn;
    // A remark that reads like markup (typed so, or from an imported list) is the person's text: shown with its
    // tags and saved back unchanged, not drawn bold and saved without them.
    MeridModel::_PERSON stored;
    stored.remark = QStringLiteral("<b>VIP</b> gate & <i>lift</i>");
    page->SetPersonDetail(stored);
    QCOMPARE(remark->toPlainText(), stored.remark);
    MeridModel::_PERSON out;
    QVERIFY(page->GetPersonDetail(out));
    QCOMPARE(out.remark, stored.remark);

    // Over the limit, the cut remark stays text too.
    stored.remark = QStringLiteral("<b>") + QString(110, QLatin1Char('v')) + QStringLiteral("</b>");
    page->SetPersonDetail(stored);
    QCOMPARE(remark->toPlainText(), stored.remark.left(100));
}

void TestACSUserDetailedInfoWidget::codesBeyondListsAndOddSex()
{
    auto page = NewPage("zh_cn");
    QVERIFY(page);
    Ui::ACSUserDetailedInfoWidget* ui = page->Form();
    MeridModel::_PERSON person = FullPerson();
    person.sex = 1;
    page->SetPersonDetail(person);
    QVERIFY(ui->radioBtnFemale->isChecked());

    // A stored code the list has no item for leaves no current item, and saving writes -1; a sex other than
    // 0 and 1 leaves the radios as they were.
    person.certificateType = 7;
    person.sex = 5;
    person.remark = QStringLiteral("  padded remark  ");
    page->SetPersonDetail(person);
    QCOMPARE(ui->cboCetificatetype->currentIndex(), -1);
    QVERIFY(ui->radioBtnFemale->isChecked());
    MeridModel::_PERSON out;
    QVERIFY(page->GetPersonDetail(out));
    QCOMPARE(out.certificateType, -1);
    QCOMPARE(out.sex, 1);
    QCOMPARE(out.remark, QStringLiteral("padded remark"));

    // A new person's record starts the combos at their first items and the times around the moment of
    // loading.
    page->SetPersonDetail(MeridModel::_PERSON());
    QVERIFY(ui->radioBtnRale->isChecked());
    QCOMPARE(ui->cboCetificatetype->currentIndex(), 0);
    QCOMPARE(ui->cboHandicapped->currentIndex(), 0);
    QCOMPARE(ui->dateEditBirthday->date(), QDate(1985, 3, 15));
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(qAbs(ui->dateEditIn->dateTime().secsTo(now.addDays(-1))) < 60);
    QVERIFY(qAbs(ui->dateEditOut->dateTime().secsTo(now.addYears(10))) < 60);
    QVERIFY(m_env->Boxes().Shown().isEmpty());
}

void TestACSUserDetailedInfoWidget::tabRunsRowByRow()
{
    auto page = NewPage("zh_cn");
    QVERIFY(page);
    const QStringList expected = {"cboCetificatetype", "lineEditnation", "lineEditCetificateNO", "lineEditNativeplace",
                                  "lineEditOrganization", "dateEditBirthday", "lineEditAcademictitle", "cboMarrige",
                                  "lineEditTechnologyLevel", "cboEduBk", "dateEditIn", "lineEditPhone", "dateEditOut",
                                  "lineEditEmail", "lineEditMailAddress", "lineEditRemark"};
    // The chain as Tab walks it over the widgets that take focus (the date edits' own line edits are theirs).
    // The radios never take focus, so the chain of focusable fields starts at the certificate type.
    QVERIFY(page->findChild<QWidget*>("radioBtnRale")->focusPolicy() == Qt::NoFocus);
    QWidget* start = page->findChild<QWidget*>("cboCetificatetype");
    QStringList walked = {start->objectName()};
    for (QWidget* w = start->nextInFocusChain(); w != start && walked.size() < expected.size();
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().startsWith(QLatin1String("qt_")))
            walked << w->objectName();
    }
    QCOMPARE(walked, expected);
}

void TestACSUserDetailedInfoWidget::byteLimitsCutWholeCharacters()
{
    auto page = NewPage("zh_cn");
    QVERIFY(page);
    Ui::ACSUserDetailedInfoWidget* ui = page->Form();
    page->SetPersonDetail(MeridModel::_PERSON());

    // Twenty single-byte characters stay; a 21st typed in the middle goes at once and the cursor stays.
    QLineEdit* nation = ui->lineEditnation;
    nation->setFocus();
    QTest::keyClicks(nation, QString(20, QLatin1Char('a')));
    QCOMPARE(nation->text(), QString(20, QLatin1Char('a')));
    nation->setCursorPosition(5);
    QTest::keyClicks(nation, QStringLiteral("b"));
    QCOMPARE(nation->text().toLocal8Bit().size(), 20);
    QCOMPARE(nation->text().left(5), QString(5, QLatin1Char('a')));
    QCOMPARE(nation->cursorPosition(), 6);

    // A multi-byte character that would go over the limit is dropped whole.
    nation->clear();
    QTest::keyClicks(nation, QString(19, QLatin1Char('c')));
    nation->insert(QString::fromUtf8("\xe4\xb8\xad"));
    QCOMPARE(nation->text(), QString(19, QLatin1Char('c')));

    // A paste into the mailing address keeps the leading characters that fit into 100 bytes.
    QLineEdit* address = ui->lineEditMailAddress;
    address->insert(QString(40, QChar(0x4e2d)));
    QCOMPARE(address->text(), QString(33, QChar(0x4e2d)));

    // A stored text over its limit is shown and saved cut.
    MeridModel::_PERSON person;
    person.organization = QString(25, QLatin1Char('o'));
    person.certificateNo = QString(25, QLatin1Char('9'));
    page->SetPersonDetail(person);
    MeridModel::_PERSON out;
    QVERIFY(page->GetPersonDetail(out));
    QCOMPARE(out.organization, QString(20, QLatin1Char('o')));
    QCOMPARE(out.certificateNo, QString(20, QLatin1Char('9')));
}

void TestACSUserDetailedInfoWidget::validatorsAndLengths()
{
    auto page = NewPage("en");
    QVERIFY(page);
    Ui::ACSUserDetailedInfoWidget* ui = page->Form();
    page->SetPersonDetail(MeridModel::_PERSON());

    struct Case
    {
        QLineEdit* edit;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {ui->lineEditPhoneEn, QStringLiteral("12a+3-4_5 6"), QStringLiteral("12+3-4_56")},
        {ui->lineEditEmailEn, QStringLiteral("me!@x.org"), QStringLiteral("me@x.org")},
        {ui->lineEditCetificateNOEn, QStringLiteral("AB-12 cd"), QStringLiteral("AB12cd")},
        {ui->lineEditOrganizationEn, QStringLiteral("a\\b/c:d;e*f?g\"h<i>j|k"), QStringLiteral("abcdefghijk")},
        {ui->lineEditEmailEn, QString(40, QLatin1Char('e')), QString(31, QLatin1Char('e'))},
    };
    for (const Case& c : cases) {
        c.edit->clear();
        c.edit->setFocus();
        QTest::keyClicks(c.edit, c.typed);
        QCOMPARE(c.edit->text(), c.kept);
    }

    // Empty phone, e-mail and certificate number are accepted; a stored text with refused characters is
    // shown and saved as stored, since the validators act on typing only.
    MeridModel::_PERSON person;
    person.phone = QStringLiteral("call me");
    page->SetPersonDetail(person);
    QCOMPARE(ui->lineEditPhoneEn->text(), QStringLiteral("call me"));
    MeridModel::_PERSON out;
    QVERIFY(page->GetPersonDetail(out));
    QCOMPARE(out.phone, QStringLiteral("call me"));
    QVERIFY(out.email.isEmpty());
    QVERIFY(out.certificateNo.isEmpty());
}

void TestACSUserDetailedInfoWidget::remarkLimit()
{
    auto page = NewPage("zh_cn");
    QVERIFY(page);
    QTextEdit* remark = page->Form()->lineEditRemark;
    page->SetPersonDetail(MeridModel::_PERSON());
    remark->setFocus();

    // Exactly 100 bytes is accepted.
    QTest::keyClicks(remark, QString(100, QLatin1Char('r')));
    QCOMPARE(remark->toPlainText(), QString(100, QLatin1Char('r')));
    // One more character brings back the accepted remark and the cursor where it was.
    QTextCursor cursor = remark->textCursor();
    cursor.setPosition(40);
    remark->setTextCursor(cursor);
    QTest::keyClicks(remark, QStringLiteral("x"));
    QCOMPARE(remark->toPlainText(), QString(100, QLatin1Char('r')));
    QCOMPARE(remark->textCursor().position(), 100);

    // A paste over the limit while the accepted remark is shorter is cut to 100 bytes, whole characters.
    page->SetPersonDetail(MeridModel::_PERSON());
    QTest::keyClicks(remark, QStringLiteral("ab"));
    remark->insertPlainText(QString(50, QChar(0x4e2d)));
    QCOMPARE(remark->toPlainText(), QStringLiteral("ab") + QString(32, QChar(0x4e2d)));
    QCOMPARE(remark->toPlainText().toLocal8Bit().size(), 98);

    // A loaded remark of 100 bytes: a character typed at its end is refused and the cursor stays at the end.
    MeridModel::_PERSON full;
    full.remark = QString(100, QLatin1Char('f'));
    page->SetPersonDetail(full);
    remark->moveCursor(QTextCursor::End);
    QTest::keyClicks(remark, QStringLiteral("x"));
    QCOMPARE(remark->toPlainText(), full.remark);
    QCOMPARE(remark->textCursor().position(), 100);

    // A stored remark over the limit is shown cut; clearing the box saves an empty remark.
    MeridModel::_PERSON person;
    person.remark = QString(120, QLatin1Char('s'));
    page->SetPersonDetail(person);
    QCOMPARE(remark->toPlainText(), QString(100, QLatin1Char('s')));
    remark->clear();
    MeridModel::_PERSON out;
    out.remark = QStringLiteral("old");
    QVERIFY(page->GetPersonDetail(out));
    QVERIFY(out.remark.isEmpty());
}

void TestACSUserDetailedInfoWidget::timeOrder()
{
    auto page = NewPage("en");
    QVERIFY(page);
    Ui::ACSUserDetailedInfoWidget* ui = page->Form();
    MeridModel::_PERSON person = FullPerson();
    page->SetPersonDetail(person);

    // Start equal to end (set quietly, as a load of odd data might leave it) is refused on save, and the
    // record is not touched.
    const QDateTime end = ui->dateEditOutEn->dateTime();
    {
        QSignalBlocker blocker(ui->dateEditInEn);
        ui->dateEditInEn->setDateTime(end);
    }
    MeridModel::_PERSON out;
    out.phone = QStringLiteral("untouched");
    QVERIFY(!page->GetPersonDetail(out));
    QCOMPARE(out.phone, QStringLiteral("untouched"));
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_env->Boxes().LastText(), QLatin1String(kOrderMessage));

    // One second earlier is accepted.
    m_env->Boxes().Clear();
    {
        QSignalBlocker blocker(ui->dateEditInEn);
        ui->dateEditInEn->setDateTime(end.addSecs(-1));
    }
    QVERIFY(page->GetPersonDetail(out));
    QCOMPARE(out.performanceTime, end.addSecs(-1));
    QVERIFY(m_env->Boxes().Shown().isEmpty());
}

void TestACSUserDetailedInfoWidget::refusedTimeGoesBack()
{
    MeridModel::ACSUserDataManager store;
    QCOMPARE(store.InitDatabase(), 0);
    auto page = NewPage("zh_cn", &store);
    QVERIFY(page);
    Ui::ACSUserDetailedInfoWidget* ui = page->Form();

    // A new person: a start moved past the end goes back to today at midnight, with the message.
    page->SetPersonDetail(MeridModel::_PERSON());
    ui->dateEditIn->setDateTime(ui->dateEditOut->dateTime().addDays(1));
    QCOMPARE(m_env->Boxes().LastText(), QLatin1String(kOrderMessage));
    QCOMPARE(ui->dateEditIn->dateTime(), QDateTime(QDate::currentDate(), QTime(0, 0, 0)));
    // An end moved before the start goes back to ten years from today at 23:59:59.
    ui->dateEditOut->setDateTime(ui->dateEditIn->dateTime().addSecs(-1));
    QCOMPARE(ui->dateEditOut->dateTime(), QDateTime(QDate::currentDate().addYears(10), QTime(23, 59, 59)));

    // A stored person: the refused edit goes back to the stored time.
    MeridModel::_PERSON stored = FullPerson();
    stored.personId = QStringLiteral("1");
    stored.name = QStringLiteral("Ann");
    QCOMPARE(store.AddPersonInfoToDB(stored), 0);
    stored.personCode = store.GetPersonCode(QStringLiteral("1"));
    QVERIFY(stored.personCode != 0);
    page->SetPersonDetail(stored);
    m_env->Boxes().Clear();
    ui->dateEditOut->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)));
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(ui->dateEditOut->dateTime(), stored.resigningTime);

    // A code the store does not know leaves the refused value in place.
    MeridModel::_PERSON unknown = FullPerson();
    unknown.personCode = 987654;
    page->SetPersonDetail(unknown);
    const QDateTime refused(QDate(2000, 1, 1), QTime(0, 0, 0));
    ui->dateEditOut->setDateTime(refused);
    QCOMPARE(ui->dateEditOut->dateTime(), refused);
}

QTEST_MAIN(TestACSUserDetailedInfoWidget)
#include "tst_acsuserdetailedinfowidget.moc"
