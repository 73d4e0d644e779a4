// The operator plays back a saved view from the live view's view list.
#include <QtTest>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/clickandtakefirstmenuentry.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";

QString ChannelId(qint64 device, int number)
{
    return QStringLiteral("%1$1$0$%2").arg(device).arg(number);
}
} // namespace

// End to end: a view saved in a group of its own shows two of the recorder's channels in windows 2 and 4 of
// a four-window grid. In the live view's view tab the operator right-clicks the view and takes "Playback":
// the playback tab comes up with those channels in those windows. The live view hands the view's group and
// item to the playback page through the page's 64-bit answer cell; under the sanitizers a narrower cell is a
// stack overflow.
class TestSavedViewPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playbackEntryOpensTheViewsChannels();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestSavedViewPlayback::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSavedViewPlayback::cleanupTestCase()
{
    m_client.reset();
}

void TestSavedViewPlayback::playbackEntryOpensTheViewsChannels()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    const qint64 recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(recorder >= 0);

    // A group after the first (group 0, the one the tree shows as its default group), so that the group id
    // that travels is not 0.
    ViewDataManager* views = ViewDataManager::GetInstance();
    if (views->GetViewGroupNames().isEmpty())
        QVERIFY(views->AddViewGroup(QStringLiteral("Reception")));
    QVERIFY(views->AddViewGroup(QStringLiteral("Quay")));
    QVERIFY(views->GetViewGroupIdByName(QStringLiteral("Quay")) > 0);
    ViewItemData view;
    view.strName = QStringLiteral("Quay gates");
    view.stSplitInfo.row = 2;
    view.stSplitInfo.col = 2;
    view.stSplitInfo.count = 4;
    for (int i = 0; i < 4; ++i)
        view.stSplitInfo.wnds[i] = SplitWndInfo_t{true, 0, i % 2, i / 2, i % 2 + 1, i / 2 + 1};
    view.lstChnls.append({1, 1, 1, ChannelId(recorder, 2)});
    view.lstChnls.append({3, 1, 1, ChannelId(recorder, 3)});
    QVERIFY(views->AddView(view, QStringLiteral("Quay")) >= 0);

    auto* live = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(live != nullptr);
    QRealRightBar* bar = live->GetRightBar();
    QPushButton* viewTab = bar->findChildren<QPushButton*>(QStringLiteral("TabCondition")).value(1);
    QVERIFY(viewTab != nullptr);
    QTest::mouseClick(viewTab, Qt::LeftButton);
    QViewListCtrl* list = bar->GetViewList();
    QTRY_VERIFY(list != nullptr && list->isVisible());

    const QList<QTreeWidgetItem*> found = list->findItems(QStringLiteral("Quay gates"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    QTreeWidgetItem* item = found.first();
    list->expandItem(item->parent());
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // The right button as the window system delivers it: the press, then the context-menu request.
    const MenuAnswer answer = AnswerMenuOpenedBy(
        [&] {
            QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, at);
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list->viewport(), &request);
        },
        [](QMenu* menu) { return FindMenuEntry(menu, QStringLiteral("Playback")); });
    QVERIFY(answer.opened);
    QVERIFY(answer.texts.contains(QStringLiteral("Playback")));
    QVERIFY(answer.taken);

    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QPlayBackDlg*>(E2EClient::CurrentPage()) != nullptr, 10000);
    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::CurrentPage());
    DeviceRecordMainWgt* page = tab->GetPlayBackCtrl()->GetDeviceRecordWgt();
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->WndInfo(1)->strCameraID, ChannelId(recorder, 2).toStdString(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->WndInfo(3)->strCameraID, ChannelId(recorder, 3).toStdString(), 10000);
    QVERIFY(page->WndInfo(0)->strCameraID.empty());
    QVERIFY(page->WndInfo(2)->strCameraID.empty());
    QCOMPARE(page->GetVideoPlayDlg()->GetWndCount(), 4);
    // The playback page's own view list shows the view it searches.
    QViewListCtrl* searched = tab->findChild<QViewListCtrl*>();
    QVERIFY(searched != nullptr);
    QTRY_VERIFY(searched->isVisible() && searched->currentItem() != nullptr);
    QCOMPARE(searched->currentItem()->text(0), QStringLiteral("Quay gates"));
    // Laid out under its group, as the screenshot shows it.
    QTRY_VERIFY(searched->visualItemRect(searched->currentItem()).isValid());

    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_savedviewplayback.png")));
}

QTEST_MAIN(TestSavedViewPlayback)
#include "tst_savedviewplayback.moc"
