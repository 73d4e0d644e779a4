// The record query form: which conditions it hands out and which it refuses with which text, the record-type
// list's mask and summary, and the busy and type buttons.

#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMovie>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "PlayBackCtrl/Query/qcolorlabel.h"
#include "PlayBackCtrl/Query/qstreamcombobox.h"
#include "PlayBackCtrl/Query/querycondition.h"
#include "PlayBackCtrl/Query/querytypebutton.h"
#include "PlayBackCtrl/Query/searchingbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

namespace {

const QString kRecordTypeMessage = QStringLiteral("Please check one record type at least!");
const QString kEndMessage = QStringLiteral("Query End Time Must Lager Than Query begin time!");
const QString kOneDayMessage = QStringLiteral("The Max Query Length Can Not More Than One Day!");
const QString kFourTypes =
    QStringLiteral("General Record;Alarm Record;Motion Detect Record;Intelligent Record");

LXGUI::LXMessageNotify* Notify()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

// Clicks the rows of the given mask values in the open drop-down, on the check box or on the row's text.
void ClickRows(QStreamComboBox* combo, const QList<int>& masks, bool onText = false)
{
    combo->showPopup();
    for (int mask : masks) {
        QColorLabel* row = combo->RowLabel(mask);
        QVERIFY2(row, qPrintable(QStringLiteral("no row %1").arg(mask)));
        if (onText)
            QTest::mouseClick(Child<QLabel>(row, "lblText"), Qt::LeftButton);
        else
            QTest::mouseClick(row->CheckBox(), Qt::LeftButton);
    }
    combo->hidePopup();
}

QDateTime Midnight(int daysFromToday)
{
    return QDateTime(QDate::currentDate().addDays(daysFromToday), QTime(0, 0));
}

} // namespace

class TestQueryCondition : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void conditionCheck_data();
    void conditionCheck();
    void cardNumberOnlyForCardRecordsAlone_data();
    void cardNumberOnlyForCardRecordsAlone();
    void cardEditTakesDigitsOnly();
    void queryAndStreamTypeFollowTheForm();
    void pictureSideHidesTheRecordWidgets();
    void searchingStateAndCancel();

    void recordTypeList_data();
    void recordTypeList();
    void setAllRecordTypeShowsCardOnly();

    void busyButtonAnimatesOnlyWhileShown();
    void busyButtonWithoutAnimationStillClicks();
    void typeButtonNeverTakesFocus();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QueryCondition> m_form;
    std::unique_ptr<QSignalSpy> m_spy;
};

void TestQueryCondition::initTestCase()
{
    qRegisterMetaType<QueryCondtion_t>();
}

void TestQueryCondition::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    Notify()->ClearHistory();
    m_form.reset(new QueryCondition);
    m_form->show();
    m_spy.reset(new QSignalSpy(m_form.get(), &QueryCondition::SignalQueryRecord));
}

void TestQueryCondition::cleanup()
{
    m_spy.reset();
    m_form.reset();
    m_env.reset();
}

void TestQueryCondition::conditionCheck_data()
{
    QTest::addColumn<bool>("setSpan");
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<bool>("noRecordType");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("refusal");

    const QDateTime day = Midnight(-2);
    QTest::newRow("preselected today") << false << QDateTime() << QDateTime() << false << false << QString();
    QTest::newRow("exactly one day") << true << day << day.addDays(1) << false << false << QString();
    QTest::newRow("one second more") << true << day << day.addDays(1).addSecs(1) << false << false << kOneDayMessage;
    QTest::newRow("end equal to begin") << true << day << day << false << false << kEndMessage;
    QTest::newRow("end before begin") << true << day.addSecs(60) << day << false << false << kEndMessage;
    QTest::newRow("no record type") << false << QDateTime() << QDateTime() << true << false << kRecordTypeMessage;
    // The type list is hidden on the picture side, yet its empty choice still refuses the search.
    QTest::newRow("no record type, picture") << false << QDateTime() << QDateTime() << true << true
                                             << kRecordTypeMessage;
    QTest::newRow("record type checked before the span")
        << true << day << day << true << false << kRecordTypeMessage;
}

void TestQueryCondition::conditionCheck()
{
    QFETCH(bool, setSpan);
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QFETCH(bool, noRecordType);
    QFETCH(bool, picture);
    QFETCH(QString, refusal);

    if (setSpan)
        m_form->GetQueryTimeCtrl()->SetSelDate(begin, end);
    if (noRecordType)
        ClickRows(Child<QStreamComboBox>(m_form.get(), "cbxRecordType"), {QueryCondtion_t::AllRecords});
    if (picture)
        QTest::mouseClick(Child<QAbstractButton>(m_form.get(), "btnPicture"), Qt::LeftButton);

    QTest::mouseClick(Child<QAbstractButton>(m_form.get(), "btnSearch"), Qt::LeftButton);

    if (!refusal.isEmpty()) {
        QCOMPARE(m_spy->count(), 0);
        QCOMPARE(Notify()->History().size(), 1);
        QCOMPARE(Notify()->History().last().text, refusal);
        // A refused search leaves the form as it was: still idle.
        QVERIFY(Child<QWidget>(m_form.get(), "btnSearch")->isVisible());
        return;
    }
    QCOMPARE(Notify()->History().size(), 0);
    QCOMPARE(m_spy->count(), 1);
    const auto condition = m_spy->takeFirst().at(0).value<QueryCondtion_t>();
    if (!setSpan) {
        begin = Midnight(0);
        end = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
    }
    QCOMPARE(condition.uBeginTime, quint64(begin.toSecsSinceEpoch()));
    QCOMPARE(condition.uEndTime, quint64(end.toSecsSinceEpoch()));
    QCOMPARE(condition.iRecordType, int(QueryCondtion_t::AllRecords));
    // The form waits for the receiver to accept the query before it shows itself busy.
    QVERIFY(Child<QWidget>(m_form.get(), "btnSearch")->isVisible());
}

void TestQueryCondition::cardNumberOnlyForCardRecordsAlone_data()
{
    QTest::addColumn<QList<int>>("uncheck");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("cardNo");
    QTest::addColumn<bool>("editEnabled");

    const QList<int> allButCard = {QueryCondtion_t::General, QueryCondtion_t::Alarm, QueryCondtion_t::MotionDetect,
                                   QueryCondtion_t::Intelligent};
    QTest::newRow("card only, number") << allButCard << "0012345" << 128 << "0012345" << true;
    QTest::newRow("card only, empty") << allButCard << "" << 128 << "" << true;
    QTest::newRow("all records, number") << QList<int>() << "777" << 143 << "" << true;
    QTest::newRow("card and general, number")
        << QList<int>{QueryCondtion_t::Alarm, QueryCondtion_t::MotionDetect, QueryCondtion_t::Intelligent} << "777"
        << 129 << "" << true;
    QTest::newRow("no card") << QList<int>{QueryCondtion_t::Card} << "777" << 15 << "" << false;
}

void TestQueryCondition::cardNumberOnlyForCardRecordsAlone()
{
    QFETCH(QList<int>, uncheck);
    QFETCH(QString, typed);
    QFETCH(int, mask);
    QFETCH(QString, cardNo);
    QFETCH(bool, editEnabled);

    auto* card = Child<QLineEdit>(m_form.get(), "cardID");
    QTest::keyClicks(card, typed);
    ClickRows(Child<QStreamComboBox>(m_form.get(), "cbxRecordType"), uncheck);
    QCOMPARE(card->isEnabled(), editEnabled);
    QCOMPARE(Child<QToolButton>(m_form.get(), "cardToolButton")->isEnabled(), editEnabled);
    QCOMPARE(m_form->GetRecordType(), mask);

    m_form->StartQuery();
    QCOMPARE(m_spy->count(), 1);
    const auto condition = m_spy->takeFirst().at(0).value<QueryCondtion_t>();
    QCOMPARE(condition.iRecordType, mask);
    QCOMPARE(QString::fromStdString(condition.strCardNo), cardNo);
}

void TestQueryCondition::cardEditTakesDigitsOnly()
{
    auto* card = Child<QLineEdit>(m_form.get(), "cardID");
    QTest::keyClicks(card, QStringLiteral("12a-3 4"));
    QCOMPARE(card->text(), QStringLiteral("1234"));
    card->clear();
    QTest::keyClicks(card, QString(70, QLatin1Char('9')));
    QCOMPARE(card->text(), QString(63, QLatin1Char('9')));
}

void TestQueryCondition::queryAndStreamTypeFollowTheForm()
{
    auto* stream = Child<LXGUI::LXComboBox>(m_form.get(), "cbxStreamType");
    QCOMPARE(stream->count(), 2);
    QCOMPARE(stream->itemText(0), QStringLiteral("Main Stream"));
    QCOMPARE(stream->itemText(1), QStringLiteral("Assist Stream"));

    m_form->StartQuery();
    stream->setCurrentIndex(1);
    QTest::mouseClick(Child<QAbstractButton>(m_form.get(), "btnPicture"), Qt::LeftButton);
    m_form->StartQuery();
    QTest::mouseClick(Child<QAbstractButton>(m_form.get(), "btnRecord"), Qt::LeftButton);
    m_form->StartQuery();

    QCOMPARE(m_spy->count(), 3);
    const auto first = m_spy->at(0).at(0).value<QueryCondtion_t>();
    const auto picture = m_spy->at(1).at(0).value<QueryCondtion_t>();
    const auto assist = m_spy->at(2).at(0).value<QueryCondtion_t>();
    QCOMPARE(first.iQueryType, 0);
    QCOMPARE(first.iStreamType, 1);
    // The stream choice travels with a picture search as well.
    QCOMPARE(picture.iQueryType, 1);
    QCOMPARE(picture.iStreamType, 2);
    QCOMPARE(assist.iQueryType, 0);
    QCOMPARE(assist.iStreamType, 2);
}

void TestQueryCondition::pictureSideHidesTheRecordWidgets()
{
    QSignalSpy types(m_form.get(), &QueryCondition::SignalQueryType);
    const char* recordOnly[] = {"lblRecordType", "cbxRecordType", "lblStreamType", "cbxStreamType",
                                "cardToolButton", "cardID"};

    QTest::mouseClick(Child<QAbstractButton>(m_form.get(), "btnPicture"), Qt::LeftButton);
    for (const char* name : recordOnly)
        QVERIFY2(!Child<QWidget>(m_form.get(), name)->isVisible(), name);
    QVERIFY(Child<QWidget>(m_form.get(), "queryTime")->isVisible());

    m_form->OnShowRecordQueryCondition();
    for (const char* name : recordOnly)
        QVERIFY2(Child<QWidget>(m_form.get(), name)->isVisible(), name);
    QVERIFY(Child<QAbstractButton>(m_form.get(), "btnRecord")->isChecked());
    QVERIFY(!Child<QAbstractButton>(m_form.get(), "btnPicture")->isChecked());
    QCOMPARE(types.count(), 2);
    QCOMPARE(types.at(0).at(0).toInt(), 1);
    QCOMPARE(types.at(1).at(0).toInt(), 0);
}

void TestQueryCondition::searchingStateAndCancel()
{
    auto* search = Child<QWidget>(m_form.get(), "btnSearch");
    auto* searching = Child<SearchingButton>(m_form.get(), "btnSearching");
    auto* cancel = Child<QAbstractButton>(m_form.get(), "btnCancleSearch");
    auto* record = Child<QWidget>(m_form.get(), "btnRecord");
    auto* picture = Child<QWidget>(m_form.get(), "btnPicture");
    QVERIFY(search->isVisible() && !searching->isVisible() && !cancel->isVisible());

    m_form->SetPictureQueryDisabled(true);
    QVERIFY(!picture->isEnabled());
    m_form->ShowSearchingState();
    QVERIFY(!search->isVisible() && searching->isVisible() && cancel->isVisible());
    QVERIFY(!record->isEnabled() && !picture->isEnabled());
    QCOMPARE(searching->findChild<QMovie*>()->state(), QMovie::Running);

    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(search->isVisible() && !searching->isVisible() && !cancel->isVisible());
    // Back to idle unlocks both sides; whoever disabled the picture search applies it again.
    QVERIFY(record->isEnabled() && picture->isEnabled());
    QCOMPARE(searching->findChild<QMovie*>()->state(), QMovie::NotRunning);
}

void TestQueryCondition::recordTypeList_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("onText");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("card");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QList<int>>("checkedRows");

    const QList<int> types = {1, 2, 4, 8, 128};
    QTest::newRow("uncheck all") << QList<int>{143} << false << 0 << false << "None" << QList<int>();
    QTest::newRow("uncheck card") << QList<int>{128} << false << 15 << false << kFourTypes
                                  << QList<int>{1, 2, 4, 8};
    QTest::newRow("card only") << QList<int>{1, 2, 4, 8} << false << 128 << true << "Card  Record"
                               << QList<int>{128};
    QTest::newRow("five types one by one")
        << (QList<int>{143} + types) << false << 143 << true << "All Records" << (QList<int>{143} + types);
    QTest::newRow("alarm and intelligent") << QList<int>{143, 2, 8} << false << 10 << false
                                           << "Alarm Record;Intelligent Record" << QList<int>{2, 8};
    QTest::newRow("all again") << QList<int>{143, 4, 143} << false << 143 << true << "All Records"
                               << (QList<int>{143} + types);
    QTest::newRow("pressing the text") << QList<int>{128, 1} << true << 14 << false
                                       << "Alarm Record;Motion Detect Record;Intelligent Record"
                                       << QList<int>{2, 4, 8};
}

void TestQueryCondition::recordTypeList()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, onText);
    QFETCH(int, mask);
    QFETCH(bool, card);
    QFETCH(QString, summary);
    QFETCH(QList<int>, checkedRows);

    QStreamComboBox combo;
    combo.resize(200, 24);
    combo.show();
    QCOMPARE(combo.GetRecordType(), 143);
    QCOMPARE(combo.currentText(), QStringLiteral("All Records"));
    QSignalSpy spy(&combo, &QStreamComboBox::sgnCheckClicked);

    ClickRows(&combo, clicks, onText);
    QCOMPARE(spy.count(), clicks.size());
    QCOMPARE(spy.last().at(0).toBool(), card);
    QCOMPARE(combo.GetRecordType(), mask);
    // Closed, the combo holds the summary alone.
    QCOMPARE(combo.count(), 1);
    QCOMPARE(combo.currentText(), summary);

    // Opened again, the rows show the choice.
    combo.showPopup();
    for (int row : {143, 1, 2, 4, 8, 128})
        QVERIFY2(combo.RowLabel(row)->IsChecked() == checkedRows.contains(row), qPrintable(QString::number(row)));
    QCOMPARE(combo.findChild<QListWidget*>()->count(), 6);
    combo.hidePopup();
}

void TestQueryCondition::setAllRecordTypeShowsCardOnly()
{
    QStreamComboBox combo;
    QSignalSpy spy(&combo, &QStreamComboBox::sgnCheckClicked);
    combo.SetAllRecordType(false);
    QCOMPARE(combo.GetRecordType(), 128);
    QCOMPARE(combo.currentText(), QStringLiteral("Card  Record"));
    combo.SetAllRecordType(true);
    QCOMPARE(combo.currentText(), QStringLiteral("All Records"));
    QCOMPARE(spy.count(), 0);
}

void TestQueryCondition::busyButtonAnimatesOnlyWhileShown()
{
    QWidget host;
    SearchingButton button(&host);
    button.SetMovieFileName(QStringLiteral("./Skin/theme1/vudeve/load_smarll.gif"));
    button.resize(120, 30);
    host.show();
    QMovie* movie = button.findChild<QMovie*>();
    auto* label = Child<QLabel>(&button, "lblSearchingMovie");
    QVERIFY(movie->isValid());
    QCOMPARE(movie->state(), QMovie::Running);
    const QSize frame = QPixmap(QStringLiteral("./Skin/theme1/vudeve/load_smarll.gif")).size();
    QCOMPARE(label->geometry(), QRect(QPoint(5, (30 - frame.height()) / 2), frame));

    button.hide();
    QCOMPARE(movie->state(), QMovie::NotRunning);
    button.show();
    QCOMPARE(movie->state(), QMovie::Running);
    button.resize(120, 41);
    QCOMPARE(label->y(), (41 - frame.height()) / 2);
}

void TestQueryCondition::busyButtonWithoutAnimationStillClicks()
{
    SearchingButton button;
    button.SetMovieFileName(QStringLiteral("./Skin/theme1/vudeve/no-such-animation.gif"));
    button.resize(120, 30);
    button.show();
    auto* label = Child<QLabel>(&button, "lblSearchingMovie");
    QVERIFY(label->movie() == nullptr);
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestQueryCondition::typeButtonNeverTakesFocus()
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* first = new QLineEdit(&host);
    auto* button = new QueryTypeButton(&host);
    auto* last = new QLineEdit(&host);
    layout->addWidget(first);
    layout->addWidget(button);
    layout->addWidget(last);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(last->hasFocus());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->hasFocus());
}

QTEST_MAIN(TestQueryCondition)
#include "tst_querycondition.moc"
