// The heat-map page in the running client against the site's heat-map cameras.
#include <QFileInfo>
#include <QtTest>

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>

#include "FormView/IOTReport/qformhotimage.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/meridlogicevents.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/noticetexts.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"
#include "System/qsystem.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "lxgui/lxcalendarex.h"

namespace {
// Longer than the 10 seconds the waiting dialog reports as its time-out, so a query that runs into
// that time-out is still seen to end.
const int kWaitMs = 15000;

QString Artefacts()
{
    return QDir::cleanPath(KorvaneTestEnv::ArtefactDir());
}

// Without any notice the index is -1, for which value() returns an empty string instead of
// failing.
QString LastNotice()
{
    return NoticeTexts().value(NoticeTexts().size() - 1);
}

// The whole notification, because exports put the outcome in the title and the path in the text.
// An empty history gives a default one.
LXGUI::LXMessageNotify::Notification LastFileNotice()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? LXGUI::LXMessageNotify::Notification() : history.last();
}
} // namespace

// The tests share one client and one page, and Qt Test runs the slots in the order of their
// declaration. That order matters: exportBeforeAnyPictureDoesNothing needs a page that has shown
// no picture yet, and the export tests need the one left by the tests before them. Moving a slot
// or running one alone can change its starting state.
class TestQFormHotImage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void exportBeforeAnyPictureDoesNothing();
    void onlyCamerasAndRecorderChannelsAreSelected_data();
    void onlyCamerasAndRecorderChannelsAreSelected();
    void aRightClickKeepsTheSelectionAndOffersTheSession();
    void timeRangeControls();
    void theLayoutRecordOnlyWhenResumingTheLastPage();
    void rangesAreCheckedBeforeAnyRequest_data();
    void rangesAreCheckedBeforeAnyRequest();
    void selectionGivesTheChannelAsked();
    void aPictureOfAnotherDeviceIsIgnored();
    void failuresEndTheWaitWithTheirMessage_data();
    void failuresEndTheWaitWithTheirMessage();
    void successShowsTheHeatMapAndKeepsHotImage();
    void aScenePictureOfAnotherSizeIsRescaled();
    void exportWritesTheFormatOfTheSuffix_data();
    void exportWritesTheFormatOfTheSuffix();
    void aFailedExportSaysSoAndKeepsTheFile();
    void aLateAnswerAfterTheTimeOutStillShows_data();
    void aLateAnswerAfterTheTimeOutStillShows();

private:
    void Select(const QString& node);
    void Click(const QModelIndex& index);
    void SetRange(const QDate& begin, const QDate& end, int fromHour = 0, int toHour = 23);
    // Presses Query; the waiting dialog runs until the query ends (or, late, is closed at once as its
    // time-out would). The wait's time-out in seconds, -1 when no wait began.
    int Query(bool giveUpAtOnce = false);
    // Answers the save dialog with the path (empty: cancelled); what the dialog proposed.
    QString Export(const QString& path);
    QWidget* Widget(const char* name) { return Child<QWidget>(m_page, name); }

    std::unique_ptr<E2EClient> m_client;
    // Found inside the client's window by initTestCase() and not deleted here; it is not to be
    // used once m_client is reset.
    QFormHotImage* m_page = nullptr;
    qint64 m_corridor = -1;
    qint64 m_recorder = -1;
};

void TestQFormHotImage::initTestCase()
{
    // Start() reports failure as text, and an empty string means the client runs. The text goes
    // into the test's failure message.
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The size the tests start from. Those that resize the window come back to it, because picture
    // sizes follow the window.
    E2EClient::MainWindow()->resize(1440, 900);
    m_corridor = E2EClient::AddSiteDevice("Corridor Dome", "192.168.1.65");
    m_recorder = E2EClient::AddSiteDevice("Lobby Recorder", "192.168.1.108");
    QVERIFY(m_corridor > 0 && m_recorder > 0);
    // The cast gives null when the module opened is not the heat-map page, and the check below
    // then ends the run before a test uses m_page.
    m_page = qobject_cast<QFormHotImage*>(E2EClient::OpenModule(HOT_IMAGE_MODULE));
    QVERIFY(m_page != nullptr);
    QTRY_VERIFY(m_page->isVisible());
    // A recorder channel in the tree shows that the channels have been listed, not just the
    // devices.
    QVERIFY(WaitForShownNode(m_page->GroupTree()->model(), QStringLiteral("Camera 3")).isValid());
}

void TestQFormHotImage::cleanup()
{
    // An answerer holds references to locals of the helper that set it, so none may stay installed
    // from one test to the next.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestQFormHotImage::cleanupTestCase()
{
    m_client.reset();
}

void TestQFormHotImage::Select(const QString& node)
{
    MeridComponent::GroupTreeCtrl* tree = m_page->GroupTree();
    const QModelIndex index = WaitForShownNode(tree->model(), node);
    // A failed check leaves only this helper. The calling test runs on, already marked as failed,
    // with the selection it had before.
    QVERIFY2(index.isValid(), qPrintable(node));
    Click(index);
}

void TestQFormHotImage::Click(const QModelIndex& index)
{
    MeridComponent::GroupTreeCtrl* tree = m_page->GroupTree();
    // visualRect() is relative to the visible part of the tree. A node scrolled out of view would
    // give a point outside the viewport, and the click would miss it.
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(index).center());
}

void TestQFormHotImage::SetRange(const QDate& begin, const QDate& end, int fromHour, int toHour)
{
    // The range lives in the date box's two properties; the hour boxes are the operator's.
    auto* dates = Child<QComboBox>(m_page, "cmbDateTime");
    // Setting the properties goes round the box's activated signal, so neither the calendar opens
    // nor the hour boxes are set by the choice. Any range can be given this way, also one the page
    // has to refuse.
    dates->setProperty("dateBegin", begin);
    dates->setProperty("dateEnd", end);
    // The index is the hour: 10 in the first box means 10:00, and 10 in the second means the end
    // of that hour, 10:59:59.999.
    Child<QComboBox>(m_page, "cmbTimeFrom")->setCurrentIndex(fromHour);
    Child<QComboBox>(m_page, "cmbTimeTo")->setCurrentIndex(toHour);
}

int TestQFormHotImage::Query(bool giveUpAtOnce)
{
    int timeout = -1;
    // Runs from within the click on Query further down, which returns only after the dialog is
    // answered. That is why it can write to the local timeout by reference.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* waiting = qobject_cast<WaitingWidget*>(dialog);
        // Another dialog is rejected and leaves timeout at -1, so it can't be taken for a wait.
        if (waiting == nullptr)
            return int(QDialog::Rejected);
        timeout = waiting->Timeout();
        if (giveUpAtOnce) {
            // Ends the wait but not the query: the page goes on querying, and its answer comes
            // with no dialog open.
            waiting->StopWaiting(false);
        } else {
            // wait() runs the event loop, in which the answer can arrive and close the dialog. A
            // dialog closed already would not signal again, and waiting for it would cost the full
            // 15 seconds; hence the check for visibility.
            QSignalSpy finished(dialog, &QDialog::finished);
            if (dialog->isVisible())
                finished.wait(kWaitMs);
        }
        return dialog->result();
    });
    QTest::mouseClick(Child<QPushButton>(m_page, "btnQuery"), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return timeout;
}

QString TestQFormHotImage::Export(const QString& path)
{
    // Stays empty when the save dialog never appears, so a caller can tell that from a cancelled
    // one.
    QString proposed;
    LXGUI::LXModalHook::SetDialogAnswerer([path, &proposed](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // Matched by its title as well as its type, so that another file dialog isn't given the
        // path.
        if (files == nullptr || files->windowTitle() != QLatin1String("Save Hot Image"))
            return int(QDialog::Rejected);
        // Read before selectFile() replaces it, and before a cancel returns.
        proposed = files->selectedFiles().value(0);
        if (path.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Child<QPushButton>(m_page, "btnExport"), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    return proposed;
}

void TestQFormHotImage::exportBeforeAnyPictureDoesNothing()
{
    // The state before the first query: the placeholder "Pic" is shown and the export part hidden.
    QVERIFY(!Widget("wgtExport")->isVisible());
    QVERIFY(Widget("Pic")->isVisible());
    const QString target = Artefacts() + QStringLiteral("/heatmap_page_nothing.png");
    // A file left by an earlier run would make the check for its absence fail.
    QFile::remove(target);
    const int notices = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History().size();
    // The dialog is asked and proposes HotImage.bmp in the pictures folder; nothing is written.
    QVERIFY(Export(target).endsWith(QLatin1String("/HotImage.bmp")));
    QVERIFY(!QFile::exists(target));
    // Neither a success nor a failure is announced, although the dialog was accepted with a path.
    QCOMPARE(LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History().size(), notices);
}

void TestQFormHotImage::onlyCamerasAndRecorderChannelsAreSelected_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("device"); // what is selected: the camera itself, or a recorder channel
    QTest::addColumn<bool>("selected");
    QTest::newRow("camera") << "Corridor Dome" << true << true;
    QTest::newRow("recorder channel") << "Camera 3" << false << true;
    // Where nothing is to be selected, the device column is not compared.
    QTest::newRow("recorder") << "Lobby Recorder" << false << false;
    QTest::newRow("camera's channel") << "Corridor 1" << false << false;
    QTest::newRow("recorder's alarm input") << "Alarm In 1" << false << false;
}

void TestQFormHotImage::onlyCamerasAndRecorderChannelsAreSelected()
{
    QFETCH(QString, node);
    QFETCH(bool, device);
    QFETCH(bool, selected);
    // Starts from a selected channel. Without it, a node that selects nothing would pass just
    // because nothing was selected before; so it also has to clear the old selection.
    Select(QStringLiteral("Camera 7"));
    QVERIFY(m_page->SelectedId() != 0);
    Select(node);
    QCOMPARE(m_page->SelectedId() != 0, selected);
    if (selected)
        QCOMPARE(m_page->IsDeviceSelected(), device);
}

void TestQFormHotImage::aRightClickKeepsTheSelectionAndOffersTheSession()
{
    // A node other than the one right-clicked, so a selection that moved with the right click
    // would show as a changed id.
    Select(QStringLiteral("Camera 3"));
    const qint64 selected = m_page->SelectedId();
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(m_page->GroupTree(), QStringLiteral("Corridor Dome"), entries));
    QStringList texts;
    for (const MenuEntry& entry : entries)
        texts << entry.text;
    QCOMPARE(texts, (QStringList{"Logout", "Update Channels"}));
    QCOMPARE(m_page->SelectedId(), selected);
    // Channels have no menu.
    QVERIFY(!RightClickNode(m_page->GroupTree(), QStringLiteral("Camera 5"), entries));
    QCOMPARE(m_page->SelectedId(), selected);
}

void TestQFormHotImage::timeRangeControls()
{
    auto* dates = Child<QComboBox>(m_page, "cmbDateTime");
    auto* from = Child<QComboBox>(m_page, "cmbTimeFrom");
    auto* to = Child<QComboBox>(m_page, "cmbTimeTo");
    const QDate today = QDate::currentDate();
    const QString format = QStringLiteral("yyyy.MM.dd");
    // The signal is emitted as a pick from the list would. Entry 1 is the last seven days with
    // today included: on 10 March 2024 it reads "2024.03.04 - 2024.03.10". Whole days are meant,
    // so the hour boxes are locked to 00:00 and 23:59.
    emit dates->activated(1);
    QCOMPARE(dates->lineEdit()->text(), today.addDays(-6).toString(format) + " - " + today.toString(format));
    QVERIFY(!from->isEnabled() && !to->isEnabled());
    QCOMPARE(from->currentText(), QStringLiteral("00:00"));
    QCOMPARE(to->currentText(), QStringLiteral("23:59"));
    // The ends run to the hour's last millisecond, so the current hour stays picked through its last second.
    QCOMPARE(to->itemData(10).toTime(), QTime(10, 59, 59, 999));

    // Noted before the page reads the clock and compared again afterwards. If the hour changes in
    // between, the check of the end hour is left out, as either value could be right.
    const int hour = QTime::currentTime().hour();
    emit dates->activated(0);
    QCOMPARE(dates->lineEdit()->text(), today.toString(format));
    QVERIFY(from->isEnabled() && to->isEnabled());
    if (QTime::currentTime().hour() == hour)
        QCOMPARE(to->currentIndex(), hour);

    // "Optional" opens the calendar under the box and leaves the range until a range is picked there.
    LXGUI::LXCalendarEx* calendar = m_page->Calendar();
    emit dates->activated(2);
    QTRY_VERIFY(calendar->isVisible());
    QCOMPARE(calendar->pos(), dates->mapToGlobal(QPoint(0, dates->height())));
    // Still the range of the entry chosen before; opening the calendar alone changes nothing.
    QCOMPARE(dates->property("dateBegin").toDate(), today);
    // A range picked there becomes the range; the calendar stays until it hides itself.
    calendar->SetSelDate(QDateTime(today.addDays(-4), QTime(0, 0)), QDateTime(today.addDays(-2), QTime(0, 0)));
    // The selection was set in code, so the signal that makes the page read it is emitted by hand.
    emit calendar->SgnDateTimeChanged();
    QCOMPARE(dates->property("dateBegin").toDate(), today.addDays(-4));
    QCOMPARE(dates->property("dateEnd").toDate(), today.addDays(-2));
    QCOMPARE(dates->lineEdit()->text(), today.addDays(-4).toString(format) + " - " + today.addDays(-2).toString(format));
    QVERIFY(calendar->isVisible());
    emit calendar->SgnCalendarHide();
    QVERIFY(!calendar->isVisible());
    // A date set as text is shown and closes the calendar; the range stays the picked one.
    emit dates->activated(2);
    QTRY_VERIFY(calendar->isVisible());
    QString shown = QStringLiteral("2024.03.01");
    // The slot is called by name, and the call returns false if no slot takes a QString&. The
    // direct connection makes it run before the next line reads the box.
    QVERIFY(QMetaObject::invokeMethod(m_page, "OnSetSelectDate", Qt::DirectConnection, Q_ARG(QString&, shown)));
    QCOMPARE(dates->lineEdit()->text(), shown);
    QVERIFY(!calendar->isVisible());
    QCOMPARE(dates->property("dateBegin").toDate(), today.addDays(-4));
    QCOMPARE(dates->property("dateEnd").toDate(), today.addDays(-2));
    // Releasing the mouse on the date text opens the list.
    QTest::mouseRelease(dates->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(dates->view()->isVisible());
    // An open list would take the mouse clicks of the tests that follow.
    dates->hidePopup();
}

void TestQFormHotImage::theLayoutRecordOnlyWhenResumingTheLastPage()
{
    // A reference into the running client's configuration: writing to it changes what the page
    // sees at once, so the old value has to be put back.
    int& initialPage = QSystem::GetInstance()->m_SystemConfig.InitialPage;
    const int kept = initialPage;
    QRecoverSubWndBase* record = nullptr;
    // With 1 the page leaves the pointer alone; with 4 it fills in a record.
    initialPage = 1;
    SendUIEvent<UIEVENT_RECOVER_RECORD>(m_page, 3, &record);
    QVERIFY(record == nullptr);
    initialPage = 4;
    SendUIEvent<UIEVENT_RECOVER_RECORD>(m_page, 3, &record);
    // Put back before the record is checked, because a failing check returns from the test at
    // once.
    initialPage = kept;
    QVERIFY(record != nullptr);
    QCOMPARE(record->tabPos, 3);
    QCOMPARE(record->moduleIndex, int(HOT_IMAGE_MODULE));
    // The record was created for the one who asked, who has to delete it.
    delete record;
    // The tree lies over its place at every size.
    E2EClient::MainWindow()->resize(1300, 820);
    // The tree is laid out when the resize has been processed, not when resize() returns, so the
    // comparison is retried.
    QTRY_COMPARE(m_page->GroupTree()->geometry(), Widget("wgtDevTreeCtrl")->geometry());
    E2EClient::MainWindow()->resize(1440, 900);
    QTRY_COMPARE(m_page->GroupTree()->geometry(), Widget("wgtDevTreeCtrl")->geometry());
}

void TestQFormHotImage::rangesAreCheckedBeforeAnyRequest_data()
{
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("fromHour");
    QTest::addColumn<int>("toHour");
    QTest::addColumn<QString>("notice");
    // An invalid time stands for a refused range: the page's last query time must then stay as it
    // was.
    QTest::addColumn<QDateTime>("queryBegin");
    QTest::addColumn<QDateTime>("queryEnd");
    const QDate first(2024, 3, 1);
    const QDate seventh(2024, 3, 7);
    // 1 to 7 March is seven days with both ends counted. Hours 10 and 9 would be refused on a
    // single day but are not looked at here: the query runs from 00:00 on the first day to the
    // last millisecond of the last.
    QTest::newRow("seven days pass, the hours ignored")
        << first << seventh << 10 << 9 << "Please select channel first." << QDateTime(first, QTime(0, 0))
        << QDateTime(seventh, QTime(23, 59, 59, 999));
    QTest::newRow("eight days refused") << first << QDate(2024, 3, 8) << 0 << 23 << "Query time is max seven days"
                                        << QDateTime() << QDateTime();
    // On a single day the hours count: index 10 begins at 10:00 and index 9 ends at 09:59, before
    // it.
    QTest::newRow("10:00 to 09:59 refused") << first << first << 10 << 9 << "Begin time can not exceed end time."
                                            << QDateTime() << QDateTime();
    // The same index in both boxes is a valid range of one hour, since the end runs to 10:59:59.
    QTest::newRow("one day's hours") << first << first << 10 << 10 << "Please select channel first."
                                     << QDateTime(first, QTime(10, 0)) << QDateTime(first, QTime(10, 59, 59));
}

void TestQFormHotImage::rangesAreCheckedBeforeAnyRequest()
{
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(int, fromHour);
    QFETCH(int, toHour);
    QFETCH(QString, notice);
    QFETCH(QDateTime, queryBegin);
    QFETCH(QDateTime, queryEnd);
    // A click on the group node leaves nothing selected.
    Select(QStringLiteral("Corridor Dome"));
    // With nothing selected, a range that passes is stopped by the missing channel. That notice
    // therefore shows the range was accepted, without sending a request.
    Click(m_page->GroupTree()->model()->index(0, 0));
    QCOMPARE(m_page->SelectedId(), qint64(0));
    SetRange(begin, end, fromHour, toHour);
    // Kept to show that a refused range does not touch the query's times.
    const QDateTime beginBefore = m_page->QueryBegin();
    QCOMPARE(Query(), -1);
    QCOMPARE(LastNotice(), notice);
    if (queryBegin.isValid()) {
        QCOMPARE(m_page->QueryBegin(), queryBegin);
        // Compared in whole seconds, because the page's end may carry milliseconds: 10:59:59.999
        // has to match the row's 10:59:59.
        QCOMPARE(m_page->QueryEnd().toMSecsSinceEpoch() / 1000, queryEnd.toMSecsSinceEpoch() / 1000);
    } else {
        QCOMPARE(m_page->QueryBegin(), beginBefore);
    }
}

void TestQFormHotImage::selectionGivesTheChannelAsked()
{
    const QDate today = QDate::currentDate();
    SetRange(today.addDays(-1), today.addDays(-1));
    Select(QStringLiteral("Corridor Dome"));
    QVERIFY(m_page->IsDeviceSelected());
    // A wait of 10 seconds began, so range and selection were both accepted.
    QCOMPARE(Query(), 10);
    // Device id, then "$1$0$", then the channel counted from 0. A camera selected as a device is
    // asked for channel 0: with id 12 that is "12$1$0$0".
    QCOMPARE(QString::fromStdString(m_page->ChannelId()), QStringLiteral("%1$1$0$0").arg(m_corridor));
    // The scene picture was asked of the camera's channel 0.
    QVERIFY(QFile::exists(m_client->Env().ConfigDir() + QStringLiteral("/Capture/%1_0.jpg").arg(m_corridor)));

    Select(QStringLiteral("Camera 3"));
    QVERIFY(!m_page->IsDeviceSelected());
    QCOMPARE(Query(), 10);
    // The names count from 1 and the channels from 0, so "Camera 3" is number 2, both in the
    // identifier and in the name of the captured picture.
    QCOMPARE(QString::fromStdString(m_page->ChannelId()), QStringLiteral("%1$1$0$2").arg(m_recorder));
    QVERIFY(QFile::exists(m_client->Env().ConfigDir() + QStringLiteral("/Capture/%1_2.jpg").arg(m_recorder)));
}

void TestQFormHotImage::aPictureOfAnotherDeviceIsIgnored()
{
    Select(QStringLiteral("Corridor Dome"));
    QSignalSpy pictures(m_page, &QFormHotImage::SignalQueryHeatMap);
    // If the heat map were composed again, the file would be written anew; an unchanged time shows
    // it was not.
    const QDateTime keptAt = QFileInfo(QFormHotImage::HotImagePath()).lastModified();
    MeridLogic::SnapshotEvent event;
    event.m_eventId = MeridLogic::EventSnapshotTaken;
    event.m_deviceId = m_recorder;
    // No such file exists. The test follows only whether the path is handed on.
    event.m_picturePath = "/nonexistent/other.jpg";
    m_page->NotifyEvent(&event);
    QCOMPARE(pictures.count(), 0);
    // The selected camera's own picture, but no query pending: handed on, and nothing is asked or shown.
    event.m_deviceId = m_corridor;
    m_page->NotifyEvent(&event);
    QCOMPARE(pictures.count(), 1);
    QCOMPARE(pictures.at(0).at(0).toString(), QStringLiteral("/nonexistent/other.jpg"));
    // Gives anything queued by the signal time to run before the page is found idle.
    QTest::qWait(200);
    QVERIFY(!m_page->IsQuerying());
    QCOMPARE(QFileInfo(QFormHotImage::HotImagePath()).lastModified(), keptAt);
}

void TestQFormHotImage::failuresEndTheWaitWithTheirMessage_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<int>("toHour");
    QTest::addColumn<QString>("notice");
    // Days back are subtracted from today, so 1 is yesterday and -1 is tomorrow. An end hour of 4
    // limits the query to 00:00 to 04:59.
    QTest::newRow("1: a channel without heat map") << "Camera 5" << 1 << 23 << "Query data failed!";
    QTest::newRow("2: a night holds no heat") << "Corridor Dome" << 1 << 4 << "No hot image data!";
    QTest::newRow("3: tomorrow holds no record") << "Corridor Dome" << -1 << 23 << "No matching records!";
    QTest::newRow("4: the refusing channel") << "Camera 4" << 1 << 23 << "Unauthorized!";
}

void TestQFormHotImage::failuresEndTheWaitWithTheirMessage()
{
    QFETCH(QString, node);
    QFETCH(int, daysBack);
    QFETCH(int, toHour);
    QFETCH(QString, notice);
    const QDate day = QDate::currentDate().addDays(-daysBack);
    SetRange(day, day, 0, toHour);
    Select(node);
    QVERIFY(m_page->SelectedId() != 0);
    // The wait began, so the notice comes from the answer and not from the checks made before a
    // request.
    QCOMPARE(Query(), 10);
    QCOMPARE(LastNotice(), notice);
    QVERIFY(!m_page->IsQuerying());
    // The placeholder stays.
    QVERIFY(!Widget("wgtExport")->isVisible());
    QVERIFY(Widget("Pic")->isVisible());
}

void TestQFormHotImage::successShowsTheHeatMapAndKeepsHotImage()
{
    const QDate today = QDate::currentDate();
    // Seven days with today included, the longest range the page accepts.
    SetRange(today.addDays(-6), today);
    Select(QStringLiteral("Corridor Dome"));
    // Success is silent: the number of notices must be the same afterwards.
    const int notices = NoticeTexts().size();
    QWidget* area = Child<QRealPlayCtrl>(m_page, "pRealPlayCtrl");
    // The picture is composed on the GUI thread, then announced, then the query ends.
    QStringList heard;
    // Builds a slot that notes its name and, when run elsewhere, the wrong thread. It works only
    // with the direct connections below, which run the slot in the thread that emits; a queued one
    // would hide where the signal came from.
    const auto listen = [&](const char* what) {
        return [&heard, what] {
            heard << QString::fromLatin1(what) + (QThread::currentThread() == qApp->thread() ? "" : " off the GUI thread");
        };
    };
    const auto announced = connect(m_page, &QFormHotImage::SignalShowBackgroundPic, this, listen("picture"),
                               Qt::DirectConnection);
    const auto finished = connect(m_page, &QFormHotImage::SignalQueryFinish, this, listen("finish"),
                                  Qt::DirectConnection);
    QCOMPARE(Query(), 10);
    // The slots write to the local list, so they must be gone before this function returns.
    disconnect(announced);
    disconnect(finished);
    // An exact comparison: each signal once, the picture before the finish, and neither with the
    // note about the thread.
    QCOMPARE(heard, (QStringList{"picture", "finish"}));
    QCOMPARE(NoticeTexts().size(), notices);
    QVERIFY(!m_page->IsQuerying());
    QVERIFY(Widget("wgtExport")->isVisible());
    QVERIFY(!Widget("Pic")->isVisible());

    const QImage kept(QFormHotImage::HotImagePath());
    QCOMPARE(QImageReader(QFormHotImage::HotImagePath()).format(), QByteArray("bmp"));
    // Composed at the area's size of the moment, before the legend took its room.
    Widget("wgtExport")->hide();
    QTRY_COMPARE(area->size(), kept.size());
    Widget("wgtExport")->show();
    // The legend has to have taken its room again before the area is grabbed, so that what is
    // compared is the page as the operator sees it.
    QTRY_VERIFY(area->size() != kept.size());
    // The area shows that picture: warm colours over the scene, where it showed none before.
    const QImage shown = area->grab().toImage();
    // Samples every fourth pixel both ways and counts strong red with little blue: (255, 120, 0)
    // counts, while a light grey (200, 200, 200) does not because of its blue.
    const auto warm = [](const QImage& picture) {
        int count = 0;
        for (int y = 0; y < picture.height(); y += 4) {
            for (int x = 0; x < picture.width(); x += 4) {
                const QColor c = picture.pixelColor(x, y);
                count += c.red() > 170 && c.blue() < 90;
            }
        }
        return count;
    };
    const int warmShown = warm(shown);
    const int warmKept = warm(kept);
    // The kept picture needs some warm samples of its own, or the comparison that follows would
    // say little.
    QVERIFY(warmKept > 20);
    // Half is enough because the area is now smaller than the kept picture and gives fewer
    // samples: with 400 in the file, more than 200 must be shown.
    QVERIFY2(warmShown > warmKept / 2, qPrintable(QStringLiteral("%1 %2").arg(warmShown).arg(warmKept)));
}

void TestQFormHotImage::aScenePictureOfAnotherSizeIsRescaled()
{
    // A scene picture whose lower right quarter is blue arrives at the area's size of the moment...
    QWidget* area = Child<QRealPlayCtrl>(m_page, "pRealPlayCtrl");
    // Grey everywhere except x from 160 and y from 90, so the checks can tell by colour which part
    // of the scene ended up where.
    QImage scene(320, 180, QImage::Format_RGB32);
    scene.fill(QColor(200, 200, 200));
    for (int y = 90; y < 180; ++y) {
        for (int x = 160; x < 320; ++x)
            scene.setPixelColor(x, y, QColor(0, 0, 255));
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(scene.save(&buffer, "JPEG", 95));
    Nexa::PicCaptureResult_t capture;
    // The result only points into jpeg, which must stay alive and unchanged during the call.
    capture.nSize = jpeg.size();
    capture.pData = jpeg.constData();
    m_page->OnCaptureResult(1, &capture);
    // ... the area shrinks before the grid comes: heat in the upper left corner only.
    const QSize before = area->size();
    E2EClient::MainWindow()->resize(1200, 760);
    // The area gets its new size through events. Sending the grid earlier would compose the
    // picture at the old size and test nothing.
    QTRY_VERIFY(area->size() != before);
    // Eight columns by six rows, stored row by row: indexes 0 and 1 lie in the first row, 8 and 9
    // below them, which makes a block of two by two in the upper left corner.
    QByteArray grid(8 * 6, '\0');
    grid[0] = grid[1] = grid[8] = grid[9] = char(200);
    // The size at the moment of composing. The window grows again below, before the comparison.
    const QSize composed = area->size();
    emit m_page->SignalHeatMapGrid(grid, 8, 6);
    // Read straight after the signal, so the file has to be written by the time emit returns.
    const QImage kept(QFormHotImage::HotImagePath());
    // Restored before the checks, so that a failing one does not leave the small window to the
    // tests that follow.
    E2EClient::MainWindow()->resize(1440, 900);
    QCOMPARE(kept.size(), composed);
    // The scene fills the whole picture at its new size: its blue corner stays in the corner.
    const QColor corner = kept.pixelColor(kept.width() - 5, kept.height() - 5);
    QVERIFY2(corner.blue() > 200 && corner.red() < 60, qPrintable(corner.name()));
    // A quarter across and three quarters down, at (200, 450) of 800 by 600, lies in the lower
    // left, away from both the heat and the blue quarter. It must still be grey; blue here would
    // mean the scene had been shifted.
    const QColor middle = kept.pixelColor(kept.width() / 4, kept.height() * 3 / 4);
    QVERIFY2(middle.red() > 160 && middle.blue() > 160, qPrintable(middle.name()));
}

void TestQFormHotImage::exportWritesTheFormatOfTheSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "heatmap_page_export.png" << QByteArray("png");
    // The suffix is "jpg", but Qt's reader calls the format "jpeg".
    QTest::newRow("jpg") << "heatmap_page_export.jpg" << QByteArray("jpeg");
    QTest::newRow("bmp") << "heatmap_page_export.bmp" << QByteArray("bmp");
}

void TestQFormHotImage::exportWritesTheFormatOfTheSuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    // Relies on the heat map shown by an earlier test; no query is made here.
    QVERIFY(Widget("wgtExport")->isVisible());
    const QString target = Artefacts() + QLatin1Char('/') + name;
    // Without this, a file from an earlier run could pass for the new export.
    QFile::remove(target);
    Export(target);
    QCOMPARE(QImageReader(target).format(), format);
    QCOMPARE(QImage(target).size(), QImage(QFormHotImage::HotImagePath()).size());
    QCOMPARE(LastFileNotice().title, QStringLiteral("Export successfully!"));
    QCOMPARE(LastFileNotice().text, target);
}

void TestQFormHotImage::aFailedExportSaysSoAndKeepsTheFile()
{
    // No writer knows the format: the file that was there stays as it was.
    const QString target = Artefacts() + QStringLiteral("/heatmap_page_kept.xyz");
    const QByteArray before("what was there");
    {
        // The block closes the file, so its bytes are written before the export meets it.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(before);
    }
    // The proposed name lies in a folder that is there (this home has no pictures folder).
    const QString proposed = Export(target);
    QVERIFY2(QFileInfo(QFileInfo(proposed).absolutePath()).isDir(), qPrintable(proposed));
    QCOMPARE(LastFileNotice().title, QStringLiteral("Export failed!\nUnsupported image format"));
    QCOMPARE(LastFileNotice().text, target);
    // The content and not just the presence is compared: an export that emptied the file before
    // finding the format unknown would show here.
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestQFormHotImage::aLateAnswerAfterTheTimeOutStillShows_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("notice"); // empty: the picture
    QTest::newRow("picture") << "Corridor Dome" << QString();
    QTest::newRow("refusal") << "Camera 4" << "Unauthorized!";
}

void TestQFormHotImage::aLateAnswerAfterTheTimeOutStillShows()
{
    QFETCH(QString, node);
    QFETCH(QString, notice);
    const QDate today = QDate::currentDate();
    SetRange(today.addDays(-6), today);
    Select(node);
    const int notices = NoticeTexts().size();
    // The dialog is closed at once, but it did open with its 10 seconds, and the query goes on
    // behind it.
    QCOMPARE(Query(true), 10);
    // Starting a query takes away the picture of the one before, so what is visible later can only
    // come from the late answer.
    QVERIFY(!Widget("wgtExport")->isVisible());
    // Without the dialog, the page's own state is the sign that the answer has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->IsQuerying(), kWaitMs);
    if (notice.isEmpty()) {
        QVERIFY(Widget("wgtExport")->isVisible());
        QCOMPARE(NoticeTexts().size(), notices);
    } else {
        // A late refusal is still announced, and no picture takes its place.
        QCOMPARE(LastNotice(), notice);
        QVERIFY(!Widget("wgtExport")->isVisible());
    }
}

// The include after this line brings in the meta-object code of the class, which is needed because
// a class with Q_OBJECT is declared in a .cpp file here.
QTEST_MAIN(TestQFormHotImage)
#include "tst_qformhotimage.moc"
