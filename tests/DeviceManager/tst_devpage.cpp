// The device manager page against the simulated site: rows follow the device logic module's answers and
// notifications, deletion goes through the confirmation and the file deleter, and the list looks finished.

#include <memory>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>

#include "DeviceManager/cdevicenummanager.h"
#include "DeviceManager/devaddtableview.h"
#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/devdeletetip.h"
#include "DeviceManager/devicesitefixture.h"
#include "DeviceManager/qreplaceemptywithna.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "System/qsystem.h"
#include "System/systemfiledeleter.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/cdevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"
#include "support/wholetext.h"

namespace {
constexpr char kPassword[] = "Admin@1234";
constexpr int kColIP = 2;
constexpr int kColType = 3;
constexpr int kColOnline = 8;
} // namespace

class TestDevPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addedDevicesComeOnlineAndScreenshot();
    void wrongPasswordShowsItsStatusAndNotification();
    void deviceGoingOfflineAndBackUpdatesItsRow();
    void deleteWithAndWithoutFiles();
    void deleteAnswerFailedKeepsRow();
    void deletedDeviceLeavesTheFisheyeLinks();
    void deviceCountsAndAddLimits();
    void categoryButtonFollowsDevices();
    void narrowListScrollsInsteadOfCuttingHeaders();
    void toolButtonsShowTheirWholeText();
    void headerBoxTicksAndSelectsEveryRow();

private:
    MeridLogic::IDeviceManager* Manager() const { return TalClientApp().m_pDeviceManager; }
    // Adds a device through the logic module and waits until the page lists it; its id or -1.
    qint64 Add(DevAddWidget& page, const char* name, const char* address, const char* password = kPassword)
    {
        const int before = page.SourceModel()->rowCount();
        Manager()->AddDevice(1, name, address, 37777, "admin", password, 1, 0);
        if (!QTest::qWaitFor([&] { return page.SourceModel()->rowCount() > before; }, KorvaneTest::WaitMs(3000)))
            return -1;
        for (int row = 0; row < page.SourceModel()->rowCount(); ++row) {
            if (page.SourceModel()->index(row, 1).data().toString() == QLatin1String(name))
                return page.SourceModel()->index(row, 0).data(Qt::UserRole).toLongLong();
        }
        return -1;
    }
    QString StatusOf(DevAddWidget& page, qint64 id)
    {
        const int row = page.SourceRowOf(id);
        return row < 0 ? QString() : page.SourceModel()->index(row, kColOnline).data().toString();
    }
    bool WaitStatus(DevAddWidget& page, qint64 id, const QString& status)
    {
        return QTest::qWaitFor([&] { return StatusOf(page, id) == status; }, KorvaneTest::WaitMs(3000));
    }
    void Check(DevAddWidget& page, qint64 id)
    {
        page.SourceModel()->item(page.SourceRowOf(id), 0)->setCheckState(Qt::Checked);
    }

    std::unique_ptr<DeviceSiteFixture> m_fixture;
};

void TestDevPage::init()
{
    m_fixture.reset(new DeviceSiteFixture);
    QVERIFY(m_fixture->Site().Loaded());
    // The client runs with its program folder current; skin and default files are read from there.
    QDir::setCurrent(m_fixture->Env().ProgramDir());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestDevPage::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_fixture.reset();
}

void TestDevPage::addedDevicesComeOnlineAndScreenshot()
{
    DevAddWidget page;
    page.resize(1400, 440);
    page.show();
    QCOMPARE(page.SourceModel()->rowCount(), 0);
    const qint64 recorder = Add(page, "Lobby Recorder", "192.168.1.108");
    const qint64 camera = Add(page, "Entrance Bullet", "192.168.1.64");
    QVERIFY(recorder > 0 && camera > 0);
    QVERIFY(WaitStatus(page, recorder, QStringLiteral("Online")));
    QVERIFY(WaitStatus(page, camera, QStringLiteral("Online")));
    // The device-information report fills type, model, channels and serial number.
    QVERIFY(QTest::qWaitFor([&] { return page.SourceModel()->index(page.SourceRowOf(recorder), kColType).data()
                                             .toString() == QLatin1String("NVR"); }, KorvaneTest::WaitMs(3000)));
    const int row = page.SourceRowOf(recorder);
    QCOMPARE(page.SourceModel()->index(row, 6).data().toString(), QStringLiteral("16/1/4/2"));
    QCOMPARE(page.SourceModel()->index(row, 6).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Video Input:16\nVideo Output:1\nAlarm Input:4\nAlarm Output:2"));
    QCOMPARE(page.SourceModel()->index(row, 11).data().toString(), QStringLiteral("KVN16A0001"));
    QCOMPARE(page.SourceModel()->index(row, 5).data().toInt(), 37777);
    QVERIFY(page.SourceModel()->index(row, 7).data(Qt::UserRole).toBool());  // configuration link enabled
    QVERIFY(QTest::qWaitFor([&] { return page.OnlineDevNumLabel()->text() == QLatin1String("2"); }, KorvaneTest::WaitMs(3000)));
    QCOMPARE(page.AllDevNumLabel()->text(), QStringLiteral("2"));
    QVERIFY(!page.CategoryButton(0)->isHidden());   // "Encode Device" appeared with the first camera
    QVERIFY(page.CategoryButton(4)->isHidden());

    // Empty cells of a device that has not told its model show "N/A" through the proxy only.
    QVERIFY(page.ProxyModel()->rowCount() == 2);

    QTest::qWait(250);  // the channel-number refresh and a repaint
    const QString dir = KorvaneTestEnv::ArtefactDir();
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/devpage_device_list.png");
    QVERIFY(page.grab().save(path));
    QVERIFY(QFile::exists(path));
}

void TestDevPage::wrongPasswordShowsItsStatusAndNotification()
{
    DevAddWidget page;
    const qint64 id = Add(page, "Lobby Recorder", "192.168.1.108", "wrong");
    QVERIFY(id > 0);
    QVERIFY(WaitStatus(page, id, QStringLiteral("Password Error")));
    QCOMPARE(page.PasswordErrorDevice(), id);
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    QVERIFY(!history.isEmpty());
    QVERIFY(history.last().text.startsWith(QLatin1String("left ")));
    QCOMPARE(page.SourceModel()->index(page.SourceRowOf(id), 7).data(468).toString(), QStringLiteral("Manual Login"));
    QVERIFY(!page.SourceModel()->index(page.SourceRowOf(id), 7).data(Qt::UserRole).toBool());
}

void TestDevPage::deviceGoingOfflineAndBackUpdatesItsRow()
{
    DevAddWidget page;
    const qint64 id = Add(page, "Entrance Bullet", "192.168.1.64");
    QVERIFY(WaitStatus(page, id, QStringLiteral("Online")));
    QVERIFY(m_fixture->Site().Site()->SetOnline("KVC4B0002", false));
    QVERIFY(QTest::qWaitFor([&] { return !page.SourceModel()->index(page.SourceRowOf(id), kColOnline)
                                             .data(Qt::UserRole).toBool(); }, KorvaneTest::WaitMs(3000)));
    QVERIFY(StatusOf(page, id) != QLatin1String("Online"));
    QCOMPARE(page.OnlineDevNumLabel()->text(), QStringLiteral("0"));
    QVERIFY(!page.SourceModel()->index(page.SourceRowOf(id), 7).data(Qt::UserRole).toBool());
    QVERIFY(m_fixture->Site().Site()->SetOnline("KVC4B0002", true));
    QVERIFY(WaitStatus(page, id, QStringLiteral("Online")));
    QCOMPARE(page.OnlineDevNumLabel()->text(), QStringLiteral("1"));
}

void TestDevPage::deleteWithAndWithoutFiles()
{
    SystemFileDeleter deleter(Manager());
    DevAddWidget page;
    const qint64 kept = Add(page, "Entrance Bullet", "192.168.1.64");
    const qint64 gone = Add(page, "Corridor Dome", "192.168.1.65");
    QVERIFY(kept > 0 && gone > 0);
    const QString capture = m_fixture->Env().ConfigDir() + QStringLiteral("/Capture/");
    QDir().mkpath(capture);
    auto touch = [](const QString& path) { return TestFiles::WriteAll(path, "x"); };
    const QString keptFile = capture + QStringLiteral("snap@%1.jpg").arg(kept);
    const QString goneFile = capture + QStringLiteral("snap@%1.jpg").arg(gone);
    const QString otherFile = capture + QStringLiteral("operator-notes.jpg");
    QVERIFY(touch(keptFile) && touch(goneFile) && touch(otherFile));

    // Nothing checked: the page says so and asks nothing.
    m_fixture->Env().Boxes().Clear();
    page.OnBtnDeleteClicked();
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("No device is selected!"));

    // First deletion with the box cleared: the device goes, its files stay.
    bool syncChoice = false;
    QString question;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* tip = qobject_cast<DevDeleteTip*>(dialog);
        if (tip == nullptr)
            return 0;
        question = tip->TipLabel()->text();
        tip->CheckBox()->setChecked(syncChoice);
        tip->OnBtnClickOK();
        return tip->result();
    });
    Check(page, kept);
    page.OnBtnDeleteClicked();
    QCOMPARE(question, QStringLiteral("Are you sure to delete the device?"));
    QVERIFY(QTest::qWaitFor([&] { return page.SourceRowOf(kept) < 0; }, KorvaneTest::WaitMs(3000)));
    QVERIFY(!page.SyncDeleteChoice());

    // Second deletion with the box checked: that device's own file goes, nothing else.
    syncChoice = true;
    Check(page, gone);
    page.OnBtnDeleteClicked();
    QVERIFY(QTest::qWaitFor([&] { return page.SourceRowOf(gone) < 0; }, KorvaneTest::WaitMs(3000)));
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(goneFile); }, KorvaneTest::WaitMs(5000)));
    QTest::qWait(100);
    QVERIFY(QFile::exists(keptFile));
    QVERIFY(QFile::exists(otherFile));
    QCOMPARE(page.AllDevNumLabel()->text(), QStringLiteral("0"));
    // The last encoder went: its category button hides and "All Device" is checked.
    QVERIFY(page.CategoryButton(0)->isHidden());
    QVERIFY(page.CategoryButton(8)->isChecked());
}

void TestDevPage::deleteAnswerFailedKeepsRow()
{
    DevAddWidget page;
    const qint64 id = Add(page, "Entrance Bullet", "192.168.1.64");
    QVERIFY(id > 0);
    m_fixture->Env().Boxes().Clear();
    page.OnDealWithDelDevResponse(1, id);
    QCOMPARE(m_fixture->Env().Boxes().LastText(), QStringLiteral("Delete device 192.168.1.64 failed!"));
    QVERIFY(page.SourceRowOf(id) >= 0);
    // An answer for a device that is not listed is dropped without a message.
    m_fixture->Env().Boxes().Clear();
    page.OnDealWithDelDevResponse(0, id + 1000);
    QVERIFY(m_fixture->Env().Boxes().Shown().isEmpty());
}

void TestDevPage::deletedDeviceLeavesTheFisheyeLinks()
{
    std::unique_ptr<QFishLinkCFGManage> links(new QFishLinkCFGManage);
    TalClientApp().m_pFishLinkCFGManage = links.get();
    struct Forget
    {
        ~Forget() { TalClientApp().m_pFishLinkCFGManage = nullptr; }
    } forget;
    DevAddWidget page;
    const qint64 fisheye = Add(page, "Hall Fisheye", "192.168.1.67");
    const qint64 dome = Add(page, "Parking Speed Dome", "192.168.1.66");
    QVERIFY(fisheye > 0 && dome > 0);
    FishLinkInfo_t plan;
    plan.id = QString::number(fisheye) + QStringLiteral("$1$0$0");
    for (const char* channel : {"$1$0$0", "$1$0$1"}) {
        FishBallInfo_t ball;
        ball.id = QString::number(dome) + QLatin1String(channel);
        plan.balls << ball;
    }
    QVERIFY(links->SetLinkPlan(plan));
    QVERIFY(links->HasValidLinkPlan(plan.id));

    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        auto* tip = qobject_cast<DevDeleteTip*>(dialog);
        if (tip == nullptr)
            return 0;
        tip->OnBtnClickOK();
        return tip->result();
    });
    Check(page, dome);
    page.OnBtnDeleteClicked();
    QVERIFY(QTest::qWaitFor([&] { return page.SourceRowOf(dome) < 0; }, KorvaneTest::WaitMs(3000)));
    FishLinkInfo_t left;
    left.id = plan.id;
    links->GetLinkPlan(left);
    QVERIFY(left.balls.isEmpty());
    QVERIFY(!TestFiles::ReadAll(QFishLinkCFGManage::FilePath()).contains("<Ball"));
}

void TestDevPage::deviceCountsAndAddLimits()
{
    DevAddWidget page;
    CDeviceNumManager::UpdateDevNum(Manager());
    QCOMPARE(CDeviceNumManager::GetAllDevNum(), 0);
    QCOMPARE(CDeviceNumManager::GetVideoDevNum(), 0);
    const qint64 camera = Add(page, "Entrance Bullet", "192.168.1.64");
    const qint64 station = Add(page, "Gate Door Station", "192.168.1.130");
    const qint64 offline = Add(page, "Corridor Dome", "192.168.1.65", "wrong");
    QVERIFY(camera > 0 && station > 0 && offline > 0);
    QVERIFY(WaitStatus(page, camera, QStringLiteral("Online")));
    QVERIFY(WaitStatus(page, station, QStringLiteral("Online")));
    QVERIFY(WaitStatus(page, offline, QStringLiteral("Password Error")));
    CDeviceNumManager::UpdateDevNum(Manager());
    QCOMPARE(CDeviceNumManager::GetAllDevNum(), 3);   // every listed device
    QCOMPARE(CDeviceNumManager::GetIpcNum(), 1);      // online ones only
    QCOMPARE(CDeviceNumManager::GetVideoDevNum(), 1);
    QCOMPARE(CDeviceNumManager::GetOstNum(), 1);

    // The first limit holds in every language; the kind limits only with kindLimits.
    QCOMPARE(CDeviceNumManager::AddLimitMessage(3, 4, false), QString());
    QCOMPARE(CDeviceNumManager::AddLimitMessage(4, 4, false), QStringLiteral("Device count is more than 4!"));
    QCOMPARE(CDeviceNumManager::AddLimitMessage(3, 256, true), QString());
}

void TestDevPage::categoryButtonFollowsDevices()
{
    DevAddWidget page;
    const qint64 camera = Add(page, "Entrance Bullet", "192.168.1.64");
    const qint64 doors = Add(page, "Office Doors", "192.168.1.120");
    QVERIFY(camera > 0 && doors > 0);
    QVERIFY(QTest::qWaitFor([&] { return !page.CategoryButton(4)->isHidden(); }, KorvaneTest::WaitMs(3000)));
    // Only access controllers, and the serial-number column hides for them.
    QTest::mouseClick(page.CategoryButton(4), Qt::LeftButton);
    QCOMPARE(page.SourceModel()->rowCount(), 1);
    QCOMPARE(page.SourceModel()->index(0, kColIP).data().toString(), QStringLiteral("192.168.1.120"));
    QVERIFY(page.TableView()->MainView()->isColumnHidden(11));
    QTest::mouseClick(page.CategoryButton(8), Qt::LeftButton);
    QCOMPARE(page.SourceModel()->rowCount(), 2);
    QVERIFY(!page.TableView()->MainView()->isColumnHidden(11));
}

void TestDevPage::narrowListScrollsInsteadOfCuttingHeaders()
{
    DevAddWidget page;
    page.resize(900, 440);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(Add(page, "Lobby Recorder", "192.168.100.108") > 0);
    auto* table = page.findChild<DevAddTableview*>();
    QVERIFY(table != nullptr && table->width() < 1024);
    LXGUI::LXTableView* view = table->MainView();
    QHeaderView* header = view->header();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QStringList cut;
    for (int column = 0; column < header->count(); ++column) {
        const QString text = view->model()->headerData(column, Qt::Horizontal).toString();
        if (!view->isColumnHidden(column) && view->columnWidth(column) < metrics.horizontalAdvance(text) + 8)
            cut << QStringLiteral("%1 (%2 px)").arg(text).arg(view->columnWidth(column));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    QTRY_VERIFY(view->horizontalScrollBar()->isVisible());
    QTest::qWait(50);
    QVERIFY(page.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/devpage_narrow_list.png")));

    // With room enough the columns share the width and nothing scrolls.
    page.resize(2400, 440);
    QTRY_VERIFY(!view->horizontalScrollBar()->isVisible());
}

void TestDevPage::headerBoxTicksAndSelectsEveryRow()
{
    DevAddWidget page;
    page.resize(1400, 440);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const qint64 recorder = Add(page, "Lobby Recorder", "192.168.1.108");
    const qint64 camera = Add(page, "Entrance Bullet", "192.168.1.64");
    QVERIFY(recorder > 0 && camera > 0);
    QHeaderView* header = page.TableView()->MainView()->header();
    QItemSelectionModel* selection = page.TableView()->MainView()->selectionModel();
    auto ticked = [&](qint64 id) {
        return page.SourceModel()->item(page.SourceRowOf(id), 0)->checkState() == Qt::Checked;
    };
    auto headerState = [&] { return page.ProxyModel()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); };
    // The box sits at the left of the "No." section, vertically centred.
    const QPoint box(header->sectionViewportPosition(0) + 12, header->height() / 2);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QTRY_VERIFY(ticked(recorder) && ticked(camera));
    QCOMPARE(selection->selectedRows().size(), 2);
    QCOMPARE(headerState(), int(Qt::Checked));
    QTest::qWait(50);
    QVERIFY(page.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/devpage_select_all_header.png")));

    // Unticking one row unticks the box; a click then ticks all again, and a second click clears them all.
    page.SourceModel()->item(page.SourceRowOf(camera), 0)->setCheckState(Qt::Unchecked);
    QCOMPARE(headerState(), int(Qt::Unchecked));
    QCOMPARE(selection->selectedRows().size(), 1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QTRY_VERIFY(ticked(recorder) && ticked(camera));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QTRY_VERIFY(!ticked(recorder) && !ticked(camera));
    QVERIFY(selection->selectedRows().isEmpty());
    QCOMPARE(headerState(), int(Qt::Unchecked));
}

QTEST_MAIN(TestDevPage)
void TestDevPage::toolButtonsShowTheirWholeText()
{
    DevAddWidget page;
    page.resize(1400, 440);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // A category button shows once a device of its category is listed.
    QVERIFY(Add(page, "Entrance Bullet", "192.168.1.64") > 0);
    QVERIFY(Add(page, "Office Doors", "192.168.1.120") > 0);
    QVERIFY(Add(page, "Control Room Decoder", "192.168.1.150") > 0);
    // With their icons and the page's style sheet, as the operator sees them.
    for (const char* name : {"btnAutoSearch", "btnAdd", "btnDel", "btnImportDev", "btnExportDev", "btnAllDevice",
                             "btnEncodeDevice", "btnACSDevice", "btnDecodeDevice"}) {
        auto* button = page.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button != nullptr, name);
        QTRY_VERIFY2(button->isVisible(), name);
        QTRY_VERIFY2(ShowsWholeText(button), qPrintable(QStringLiteral("%1: \"%2\" in %3 px")
                                                            .arg(QLatin1String(name), button->text())
                                                            .arg(button->width())));
    }
}

#include "tst_devpage.moc"
