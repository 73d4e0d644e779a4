// The POS search page over a small simulated site: which devices its tree offers, the POS request that
// "Search" sends for the checked channels, and the page's columns; then the "POS Sign" dialog with its
// receipt rows and a receipt drawn from a transaction record.

#include <memory>
#include <vector>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "POS/posmainwidget.h"
#include "POS/posquerycondition.h"
#include "POS/posqueryresultwgt.h"
#include "POS/posrecordplaywgt.h"
#include "POS/qpossigndlg.h"
#include "POS/singleticket.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"
#include "support/treecheckbox.h"

namespace {

// A recorder of four tills of which three have a camera bound, and a camera the POS tree leaves out.
const char kPosSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Till Recorder" serial="POS-NVR-1" address="10.7.0.5" port="37777" typeCode="3"
          boundChannels="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="4" prefix="Till"/>
  </Device>
  <Device kind="ipcamera" name="Door Camera" serial="POS-IPC-1" address="10.7.0.6" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannel name="Door"/>
  </Device>
</SimSite>
)";

const int kNodeDevice = 2;
const int kNodeChannel = 3;

qint64 VideoChannel(qint64 deviceId, int index)
{
    return deviceId * 1000000 + 10000 + index;
}

const QDateTime kReceiptTime(QDate(2015, 6, 29), QTime(14, 35, 13), Qt::LocalTime);

Single_Ticket_Info Receipt(qint64 time, int lines)
{
    Single_Ticket_Info info;
    info.nTime = time;
    for (int i = 0; i < lines; ++i)
        info.vecItems.append({QStringLiteral("Item %1").arg(i + 1), QStringLiteral("1.50"),
                              QString::number(i + 2), QStringLiteral("%1.00").arg(3 * (i + 1))});
    info.strTotal = QStringLiteral("9.00");
    return info;
}

template <class T>
T* Named(QWidget* root, const char* name)
{
    return root->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestPosPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void treeOffersOnlyPosDevices();
    void searchGoesForTheFirstCheckedChannel();
    void channelOutsideTheDeviceMapIsNeverSearched();
    void requestCarriesRangeAndKeyword_data();
    void requestCarriesRangeAndKeyword();
    void pageColumnsAndPlaybackArea();

    void channelButtonsUnfoldAndFoldRows();
    void expandingARowReportsChannelAndTime();
    void receiptDrawnFromRecord_data();
    void receiptDrawnFromRecord();
    void recordReachesOnlyARowOfTheShownList();
    void shortContentFillsTheScrollArea();

private:
    MeridLogic::IDeviceManager* Devices() const
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }
    qint64 AddOnline(const char* name, const char* address);
    int Requests() const { return m_record->GetPosQueryCount(); }
    OrbSdk::PosQueryParam LastRequest() const
    {
        OrbSdk::PosQueryParam param;
        m_record->GetLastPosQuery(&param);
        return param;
    }
    qint64 LoginHandle(qint64 deviceId) const
    {
        MeridLogic::IDevice* device = Devices()->GetDevice(deviceId);
        const qint64 handle = device != nullptr ? device->GetLoginHandle() : 0;
        if (device != nullptr)
            device->Release();
        return handle;
    }
    // A shown condition column whose tree lists the recorder's channels.
    void ShowColumn(int channelsShown);
    void Search() { QTest::mouseClick(Named<QPushButton>(m_column.get(), "btnSearch"), Qt::LeftButton); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    QTemporaryDir m_siteDir;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKRecord* m_record = nullptr;
    std::unique_ptr<POSQueryCondition> m_column;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    qint64 m_recorder = -1;
};

void TestPosPage::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_site.reset(new SimSiteFixture);
    const QString path = m_siteDir.filePath(QStringLiteral("PosSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kPosSite));
    QVERIFY(m_site->Load(path));

    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    m_record = dynamic_cast<OrbSdk::IORBSDKRecord*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_RECORD));
    QVERIFY(m_record != nullptr);
    TalClientApp().m_pSdkRecord = m_record;

    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    Devices()->LoadOrganization((m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    QCOMPARE(Devices()->LoadDevices(), 0);
    TalClientApp().m_pDeviceManager = Devices();
}

void TestPosPage::cleanup()
{
    m_column.reset();
    m_tree = nullptr;
    TalClientApp().m_pDeviceManager = nullptr;
    TalClientApp().m_pSdkRecord = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_record = nullptr;
    m_site.reset();
    m_env.reset();
}

qint64 TestPosPage::AddOnline(const char* name, const char* address)
{
    std::vector<int64_t> before;
    Devices()->GetAllDevices(before);
    if (Devices()->AddDevice(1, name, address, 37777, "admin", "pw", 1, 0) != 0)
        return -1;
    qint64 id = -1;
    const bool online = QTest::qWaitFor([&] {
        std::vector<int64_t> ids;
        Devices()->GetAllDevices(ids);
        if (ids.size() > before.size())
            id = ids.back();
        return id > 0 && Devices()->IsDeviceOnline(id);
    }, KorvaneTest::WaitMs(5000));
    return online ? id : -1;
}

void TestPosPage::ShowColumn(int channelsShown)
{
    m_recorder = AddOnline("Till Recorder", "10.7.0.5");
    QVERIFY(m_recorder > 0);
    QVERIFY(AddOnline("Door Camera", "10.7.0.6") > 0);
    m_column.reset(new POSQueryCondition);
    m_column->resize(300, 600);
    m_column->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_column.get()));
    m_tree = m_column->GroupTree();
    QTRY_VERIFY(TreeCheckBox::Shown(m_tree, kNodeChannel, VideoChannel(m_recorder, channelsShown - 1)).isValid());
    m_tree->expandAll();
}

void TestPosPage::treeOffersOnlyPosDevices()
{
    ShowColumn(3);
    QCOMPARE(m_tree->objectName(), QStringLiteral("pGroupTreeCtrl"));
    // The recorder with its bound tills, each with a check box; the camera's type records no POS.
    QVERIFY(TreeCheckBox::Shown(m_tree, kNodeDevice, m_recorder).isValid());
    for (int till = 0; till < 3; ++till)
        QCOMPARE(TreeCheckBox::Mark(m_tree, kNodeChannel, VideoChannel(m_recorder, till)), int(Qt::Unchecked));
    std::vector<QStandardItem*> shown;
    m_tree->GetAllVisibleItem(shown);
    for (QStandardItem* item : shown)
        QVERIFY(!item->text().contains(QStringLiteral("Door")));
    // Nothing but "Search" among the buttons; the other two never appear.
    QVERIFY(Named<QWidget>(m_column.get(), "btnSearch")->isVisible());
    QVERIFY(!Named<QWidget>(m_column.get(), "btnSearching")->isVisible());
    QVERIFY(!Named<QWidget>(m_column.get(), "btnCancelSearch")->isVisible());
    QVERIFY(!Named<QWidget>(m_column.get(), "wgtRegionTree")->isVisible());
}

void TestPosPage::searchGoesForTheFirstCheckedChannel()
{
    ShowColumn(3);
    const qint64 handle = LoginHandle(m_recorder);
    QVERIFY(handle != 0);

    // Nothing checked: no request at all.
    Search();
    QCOMPARE(Requests(), 0);

    // Only the third till is checked: the request is for it, not for the first till the tree shows.
    QVERIFY(TreeCheckBox::Click(m_tree, kNodeChannel, VideoChannel(m_recorder, 2)));
    QCOMPARE(m_column->SelectedChannels().size(), 1);
    Search();
    QCOMPARE(Requests(), 1);
    QCOMPARE(LastRequest().lLoginHandle, handle);
    QCOMPARE(LastRequest().nChannelNo, 2);
    QCOMPARE(LastRequest().nMappedValue, 2);

    // With a second till checked, the first checked one in the tree's order goes out.
    QVERIFY(TreeCheckBox::Click(m_tree, kNodeChannel, VideoChannel(m_recorder, 1)));
    QCOMPARE(m_column->SelectedChannels().size(), 2);
    Search();
    QCOMPARE(Requests(), 2);
    QCOMPARE(LastRequest().nChannelNo, 1);

    // Unchecking rebuilds the selection the same way.
    QVERIFY(TreeCheckBox::Click(m_tree, kNodeChannel, VideoChannel(m_recorder, 1)));
    QCOMPARE(m_column->SelectedChannels().size(), 1);
    QCOMPARE(m_column->SelectedChannels().first().nChannelNo, 2);
    QVERIFY(TreeCheckBox::Click(m_tree, kNodeChannel, VideoChannel(m_recorder, 2)));
    QVERIFY(m_column->SelectedChannels().isEmpty());
    Search();
    QCOMPARE(Requests(), 2);
}

void TestPosPage::channelOutsideTheDeviceMapIsNeverSearched()
{
    ShowColumn(3);
    // The fourth till has no camera bound: listing it anyway puts it in the tree, not in the device's map.
    QCOMPARE(Devices()->SetChannelOption(m_recorder, false), 0);
    QTRY_VERIFY(TreeCheckBox::Shown(m_tree, kNodeChannel, VideoChannel(m_recorder, 3)).isValid());
    m_tree->expandAll();

    QVERIFY(TreeCheckBox::Click(m_tree, kNodeDevice, m_recorder));
    QCOMPARE(TreeCheckBox::Mark(m_tree, kNodeChannel, VideoChannel(m_recorder, 3)), int(Qt::Checked));
    QList<int> selected;
    for (const PosChannel_t& channel : m_column->SelectedChannels())
        selected << channel.nChannelNo;
    QCOMPARE(selected, (QList<int>{0, 1, 2}));
}

void TestPosPage::requestCarriesRangeAndKeyword_data()
{
    QTest::addColumn<QDateTime>("begin");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("keyword");
    const QDateTime morning(QDate(2026, 3, 4), QTime(8, 5, 9));
    QTest::newRow("empty keyword") << morning << morning.addSecs(3600 * 10) << QString();
    QTest::newRow("begin equal to end") << morning << morning << QStringLiteral("7UP");
    QTest::newRow("keyword beyond ASCII") << morning << QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59))
                                          << QStringLiteral("Caf\u00e9 \u6536\u94f6");
}

void TestPosPage::requestCarriesRangeAndKeyword()
{
    QFETCH(QDateTime, begin);
    QFETCH(QDateTime, end);
    QFETCH(QString, keyword);
    ShowColumn(3);
    QVERIFY(TreeCheckBox::Click(m_tree, kNodeChannel, VideoChannel(m_recorder, 0)));
    Named<LXGUI::LXDateTimeCalendar>(m_column.get(), "dataTimeQueryTime")->SetSelDate(begin, end);
    Named<LXGUI::LXLineEdit>(m_column.get(), "lineEditQueryKeyWord")->setText(keyword);

    Search();
    Search();
    QCOMPARE(Requests(), 2);
    const OrbSdk::PosQueryParam sent = LastRequest();
    const auto fields = [](const OrbSdk::PosQueryTime& t) {
        return QList<int>{t.nYear, t.nMonth, t.nDay, t.nHour, t.nMinute, t.nSecond};
    };
    QCOMPARE(fields(sent.stuStartTime), (QList<int>{begin.date().year(), begin.date().month(), begin.date().day(),
                                                    begin.time().hour(), begin.time().minute(), begin.time().second()}));
    QCOMPARE(fields(sent.stuEndTime), (QList<int>{end.date().year(), end.date().month(), end.date().day(),
                                                  end.time().hour(), end.time().minute(), end.time().second()}));
    QCOMPARE(QByteArray::fromStdString(sent.strKeyWord), keyword.toUtf8());
    // Searching changes nothing on the column.
    QVERIFY(Named<QWidget>(m_column.get(), "btnSearch")->isEnabled());
    QVERIFY(!Named<QWidget>(m_column.get(), "btnSearching")->isVisible());
    QVERIFY(!Named<QWidget>(m_column.get(), "btnCancelSearch")->isVisible());
}

void TestPosPage::pageColumnsAndPlaybackArea()
{
    POSMainWidget page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The skin's sheet styles the page; the columns sit side by side, the condition column 200 wide.
    QVERIFY(page.styleSheet().contains(QStringLiteral("POSMainWidget")));
    QVERIFY(page.QueryCondition()->geometry().right() < page.QueryResult()->geometry().left());
    QVERIFY(page.QueryResult()->geometry().right() < page.PlayWidget()->geometry().left());
    QCOMPARE(page.QueryCondition()->width(), 200);

    // The result list stays empty and dark, whatever the paging controls are pressed.
    auto* results = Named<QScrollArea>(page.QueryResult(), "scrollArea");
    const QImage before = results->grab().toImage();
    QCOMPARE(before.pixelColor(before.width() / 2, before.height() / 2), QColor(0x20, 0x23, 0x27));
    for (const char* name : {"btnPreviousPage", "btnNextPage", "btnGoToPage"})
        QTest::mouseClick(Named<QPushButton>(page.QueryResult(), name), Qt::LeftButton);
    QVERIFY(results->widget()->children().size() == 1);  // its layout only
    QCOMPARE(results->grab().toImage(), before);

    // The time bar covers the day the page was built and does not seek while dragged.
    TimeProgressBar* bar = page.PlayWidget()->TimeBar();
    QCOMPARE(bar->height(), 40);
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    QCOMPARE(qint64(bar->Scene()->ShowBegin()) - 3600 * int(midnight.isDaylightTime()), midnight.toSecsSinceEpoch());
    QCOMPARE(bar->Scene()->ShowEnd() - bar->Scene()->ShowBegin(), 86399u);
    QVERIFY(!bar->Scene()->IsDragSeek());

    // The toolbar keeps the play controls, not the search, export, open and split controls.
    PlayCtrlToolBar* tools = page.PlayWidget()->ToolBar();
    QVERIFY(tools->ui.btnPalyPause->isVisible());
    QVERIFY(tools->ui.btnFullScreen->isVisible());
    for (QWidget* hidden : {static_cast<QWidget*>(tools->ui.btnSmartSearch), static_cast<QWidget*>(tools->ui.btnSave),
                            static_cast<QWidget*>(tools->ui.btnOpenLocalRecord),
                            static_cast<QWidget*>(tools->ui.wgtSplitBar)})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    QVERIFY(page.PlayWidget()->VideoPlayDlg()->isVisible());
}

// --- the POS sign dialog ------------------------------------------------------------------------------------

void TestPosPage::channelButtonsUnfoldAndFoldRows()
{
    QPOSSignDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("POS Sign"));
    QCOMPARE(dialog.ChannelCount(), 36);
    QCOMPARE(dialog.ChannelButton(0)->text(), QStringLiteral("1 Channel"));
    QCOMPARE(dialog.ChannelButton(35)->text(), QStringLiteral("36 Channel"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(dialog.ChannelButton(2), Qt::LeftButton);
    QCOMPARE(dialog.Tickets().size(), 50);
    const int third = dialog.ChannelButton(2)->geometry().bottom();
    const int fourth = dialog.ChannelButton(3)->geometry().top();
    for (SingleTicket* row : dialog.Tickets()) {
        QVERIFY(row->isVisible());
        QVERIFY(row->geometry().top() > third && row->geometry().bottom() < fourth);
        QCOMPARE(row->TimeButton()->text(), QStringLiteral("Date:6/29/2015 Time:14:35:13"));
        QCOMPARE(row->height(), 24);
    }

    // A second channel adds its rows to the same list, all under the channel pressed last.
    QTest::mouseClick(dialog.ChannelButton(4), Qt::LeftButton);
    QCOMPARE(dialog.Tickets().size(), 100);
    for (SingleTicket* row : dialog.Tickets())
        QVERIFY(row->geometry().top() > dialog.ChannelButton(4)->geometry().bottom());
    QVERIFY(dialog.ChannelButton(2)->IsCheckedState());

    // Pressing the still-expanded third channel clears every row; the buttons close up again.
    QTest::mouseClick(dialog.ChannelButton(2), Qt::LeftButton);
    QVERIFY(dialog.Tickets().isEmpty());
    QCOMPARE(dialog.ChannelButton(3)->geometry().top(), dialog.ChannelButton(2)->geometry().bottom() + 1);
    QCOMPARE(dialog.ChannelButton(35)->geometry().top(), 10 + 35 * 30);
}

void TestPosPage::expandingARowReportsChannelAndTime()
{
    QPOSSignDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy reports(&dialog, &QPOSSignDlg::sgnExchangeTimeClick);
    QTest::mouseClick(dialog.ChannelButton(2), Qt::LeftButton);

    SingleTicket* row = dialog.Tickets().at(5);
    QTest::mouseClick(row->TimeButton(), Qt::LeftButton);
    QVERIFY(row->IsExpanded());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().at(0).toInt(), 2);
    QCOMPARE(reports.first().at(1).toDateTime(), kReceiptTime);
    QCOMPARE(dialog.SelectedTicket(), 5);

    // Folding another row reports nothing but makes it the selected one.
    SingleTicket* other = dialog.Tickets().at(7);
    QTest::mouseClick(other->TimeButton(), Qt::LeftButton);
    QTest::mouseClick(other->TimeButton(), Qt::LeftButton);
    QVERIFY(!other->IsExpanded());
    QCOMPARE(reports.count(), 2);
    QCOMPARE(dialog.SelectedTicket(), 7);
}

void TestPosPage::receiptDrawnFromRecord_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("shown");
    QTest::newRow("two items") << kReceiptTime.toSecsSinceEpoch() << 2 << true;
    QTest::newRow("no items") << kReceiptTime.toSecsSinceEpoch() << 0 << true;
    QTest::newRow("another transaction") << kReceiptTime.toSecsSinceEpoch() + 1 << 2 << false;
}

void TestPosPage::receiptDrawnFromRecord()
{
    QFETCH(qint64, time);
    QFETCH(int, lines);
    QFETCH(bool, shown);
    QPOSSignDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.ChannelButton(0), Qt::LeftButton);
    SingleTicket* row = dialog.Tickets().at(3);
    QTest::mouseClick(row->TimeButton(), Qt::LeftButton);

    dialog.ShowExchangeInfo(Receipt(time, lines));
    auto* total = Named<QLabel>(row, "labTotalValue");
    if (!shown) {
        QVERIFY(!total->isVisible());
        QCOMPARE(row->height(), 165);   // expanded, waiting for its own record
        return;
    }
    QVERIFY(total->isVisible());
    QCOMPARE(total->text(), QStringLiteral("9.00"));
    QCOMPARE(Named<QLabel>(row, "labDateValue")->text(), QStringLiteral("6/29/2015"));
    QCOMPARE(Named<QLabel>(row, "labtimeValue")->text(), QStringLiteral("14:35:13"));
    // The dialog lays the unfolded row out in its column, 315 wide.
    QCOMPARE(row->size(), QSize(315, 25 * lines + 165));
    QCOMPARE(Named<QLabel>(row, "labTotal")->y(), 145 + 25 * lines);
    QCOMPARE(Named<QLabel>(row, "labLine_2")->y(), 122);
    const QString amounts = Named<QLabel>(row, "labAmountValue")->text();
    QCOMPARE(amounts, lines == 0 ? QStringLiteral("<html><head/><body></body></html>")
                                 : QStringLiteral("<html><head/><body><p>3.00</p><p>6.00</p></body></html>"));
    if (lines > 0)
        QVERIFY(Named<QLabel>(row, "labItemValue")->text().contains(QStringLiteral("<p>Item 2</p>")));
    // The next row moves down to make room.
    QCOMPARE(dialog.Tickets().at(4)->y(), row->geometry().bottom() + 1 + 10);
}

void TestPosPage::recordReachesOnlyARowOfTheShownList()
{
    QPOSSignDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const Single_Ticket_Info receipt = Receipt(kReceiptTime.toSecsSinceEpoch(), 1);

    // Before any row was pressed a record goes nowhere.
    QTest::mouseClick(dialog.ChannelButton(1), Qt::LeftButton);
    dialog.ShowExchangeInfo(receipt);
    for (SingleTicket* row : dialog.Tickets())
        QVERIFY(!Named<QLabel>(row, "labTotalValue")->isVisible());

    // A row pressed in a list that was cleared since does not pass the record to a row of the new list.
    QTest::mouseClick(dialog.Tickets().at(4)->TimeButton(), Qt::LeftButton);
    QTest::mouseClick(dialog.ChannelButton(1), Qt::LeftButton);
    QTest::mouseClick(dialog.ChannelButton(1), Qt::LeftButton);
    QCOMPARE(dialog.Tickets().size(), 50);
    dialog.ShowExchangeInfo(receipt);
    for (SingleTicket* row : dialog.Tickets())
        QVERIFY(!Named<QLabel>(row, "labTotalValue")->isVisible());
}

void TestPosPage::shortContentFillsTheScrollArea()
{
    QPOSSignDlg dialog;
    dialog.resize(350, 1200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // 36 buttons fit: the content is exactly as high as the scroll area, without a scroll bar.
    QCOMPARE(dialog.ScrollArea()->geometry(), QRect(5, 40, 340, 1150));
    QCOMPARE(dialog.ContentWidget()->height(), dialog.ScrollArea()->height());
    QVERIFY(!dialog.ScrollArea()->verticalScrollBar()->isVisible());
    QVERIFY(dialog.ChannelButton(35)->isVisible());

    // Rows that do not fit make the content taller than the area, and it scrolls.
    QTest::mouseClick(dialog.ChannelButton(0), Qt::LeftButton);
    QCOMPARE(dialog.ContentWidget()->height(), dialog.ChannelButton(35)->geometry().bottom() + 1 + 30);
    QTRY_VERIFY(dialog.ScrollArea()->verticalScrollBar()->isVisible());
}

QTEST_MAIN(TestPosPage)
#include "tst_pospage.moc"
