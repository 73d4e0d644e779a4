// The live-view page's FishStatus.txt: lines read and removed as the video area's save and clear expect them,
// a damaged file kept aside and put back from its last good copy, and a fisheye camera of the simulated site dewarped again as stored when its stream starts.

#include <memory>

#include <QFile>
#include <QtTest>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "liveapploan.h"
#include "liveplayfixture.h"
#include "nexa/sketraivsdraw.h"
#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "support/damagecases.h"
#include "support/filesizelimit.h"
#include "support/fisheyewindowmenu.h"
#include "support/fulldiskchild.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "wkl/dprintlog.h"

class TestFishStatus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linesReadAndRemoved();
    void saveReplacesTheChannelsLine();
    void aSecondPageNeverWritesBackALineTheFirstRemoved();
    void aCarriageReturnInsideALineIsPartOfItsChannel();
    void aFullDiskKeepsTheFileAndItsBackup();
    void damagedFileIsKeptAsideAndToldOf_data();
    void damagedFileIsKeptAsideAndToldOf();
    void storedModeRestoredWhenTheStreamStarts_data();
    void storedModeRestoredWhenTheStreamStarts();
    void aModeTheDiskRefusesKeepsTheChannelsLine();

private:
    QString StatusPath() const { return m_page->GetPlayCtrl()->GetFishStatusPath(); }
    void WriteStatus(const QByteArray& text)
    {
        QFile file(StatusPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadStatus() const
    {
        QFile file(StatusPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
    Nexa::CIvsDrawInstance m_ivsInstance;
    std::unique_ptr<QRealMonitorDlg> m_page;
};

void TestFishStatus::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    m_loan.reset(new LiveAppLoan(*m_live, 0));
    QTalClientApp& app = TalClientApp();
    // The render reports a fisheye picture to the page through the overlay's decode callback.
    app.m_pIvsDrawComponent = m_ivsInstance.CreateIvsDrawInstance();
    m_page.reset(new QRealMonitorDlg(nullptr));
}

void TestFishStatus::cleanup()
{
    m_page.reset();
    TalClientApp().m_pIvsDrawComponent = nullptr;
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestFishStatus::linesReadAndRemoved()
{
    WriteStatus("7$1$0$0,1,3\n9$1$0$2,0,0\n");
    QVERIFY(m_page->HasFishStatus("7$1$0$0"));
    QCOMPARE(m_page->GetFishInstallType("7$1$0$0"), 1);
    QCOMPARE(m_page->GetFishDisplayMode("7$1$0$0"), 3);
    QCOMPARE(m_page->GetFishInstallType("9$1$0$2"), 0);
    QVERIFY(!m_page->HasFishStatus("11$1$0$1"));
    QCOMPARE(m_page->GetFishInstallType("11$1$0$1"), -1);

    QVERIFY(m_page->RemoveFishStatus("7$1$0$0"));
    QCOMPARE(ReadStatus(), QByteArray("9$1$0$2,0,0\n"));
    QVERIFY(!m_page->HasFishStatus("7$1$0$0"));
    QVERIFY(!m_page->RemoveFishStatus("7$1$0$0"));
    QCOMPARE(ReadStatus(), QByteArray("9$1$0$2,0,0\n"));
}

void TestFishStatus::saveReplacesTheChannelsLine()
{
    // The video area saves through the page: the channel keeps one line, with its last choice.
    QRealPlayCtrl* video = m_page->GetPlayCtrl();
    video->SaveFishStatus("5$1$0$0", 1, 7);
    video->SaveFishStatus("6$1$0$0", 0, 8);
    video->SaveFishStatus("5$1$0$0", 2, 4);
    QCOMPARE(m_page->GetFishInstallType("5$1$0$0"), 2);
    QCOMPARE(m_page->GetFishDisplayMode("5$1$0$0"), 4);
    QCOMPARE(ReadStatus(), QByteArray("6$1$0$0,0,8\n5$1$0$0,2,4\n"));
    video->RemoveFishStatus("6$1$0$0");
    QCOMPARE(ReadStatus(), QByteArray("5$1$0$0,2,4\n"));
}

void TestFishStatus::aSecondPageNeverWritesBackALineTheFirstRemoved()
{
    // The live-view page embedded in another module reads the same file and keeps what it read.
    WriteStatus("7$1$0$0,1,3\n9$1$0$2,0,0\n5$1$0$0,2,4\n");
    QRealMonitorDlg embedded(nullptr);
    QVERIFY(embedded.HasFishStatus("7$1$0$0"));
    QVERIFY(m_page->HasFishStatus("7$1$0$0"));

    QVERIFY(m_page->RemoveFishStatus("7$1$0$0"));
    QVERIFY(!embedded.HasFishStatus("7$1$0$0"));
    QVERIFY(embedded.RemoveFishStatus("5$1$0$0"));
    QCOMPARE(ReadStatus(), QByteArray("9$1$0$2,0,0\n"));
    // A line the video area saved through the first page is what the second one answers.
    m_page->GetPlayCtrl()->SaveFishStatus("9$1$0$2", 1, 6);
    QCOMPARE(embedded.GetFishDisplayMode("9$1$0$2"), 6);
}

void TestFishStatus::aCarriageReturnInsideALineIsPartOfItsChannel()
{
    // Whole by the file's rule (only a line's end may carry one), but naming no channel of the site.
    WriteStatus("7$1$0$\r0,1,3\r\n9$1$0$2,0,0\n");
    QVERIFY(!m_page->HasFishStatus("7$1$0$0"));
    QCOMPARE(m_page->GetFishInstallType("9$1$0$2"), 0);
    QVERIFY(m_page->RemoveFishStatus("9$1$0$2"));
    QCOMPARE(ReadStatus(), QByteArray("7$1$0$\r0,1,3\n"));
    QVERIFY(TestFiles::KeptAside(StatusPath()).isEmpty());
}

void TestFishStatus::aFullDiskKeepsTheFileAndItsBackup()
{
    // Many fisheye cameras: more than Qt's buffer, so each rewrite goes to the disk in one write, which
    // takes what fits and reports no error.
    QByteArray many;
    for (int i = 0; i < 1500; ++i)
        many += QByteArray::number(1000 + i) + "$1$0$0,1,3\n";
    QVERIFY(many.size() > 16 * 1024);
    WriteStatus(many);
    Facetta::VudeveFun::BackupConfigFile(StatusPath());
    QTemporaryDir side;
    const QString log = side.filePath(QStringLiteral("print.log"));
    wkl::DPrintLog::instance()->SetFile(QFile::encodeName(log).constData());
    QRealPlayCtrl* video = m_page->GetPlayCtrl();
    const ChildOutcome outcome = RunWithFileSizeLimit(8 * 1024, [&] {
        // A new camera's line, a stored camera's new mode, and a camera taken off the list.
        const bool added = video->SaveFishStatus("5$1$0$0", 1, 2);
        const bool changed = video->SaveFishStatus("1000$1$0$0", 2, 4);
        const bool removed = m_page->RemoveFishStatus("1001$1$0$0");
        return added || changed || removed;
    });
    wkl::DPrintLog::instance()->SetFile(nullptr);
    QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Failed));
    QCOMPARE(ReadStatus(), many);
    QCOMPARE(TestFiles::ReadAll(Facetta::VudeveFun::BackupPathOf(StatusPath())), many);
    const QFileInfo status(StatusPath());
    QCOMPARE(status.dir().entryList({QStringLiteral("FishStatus.txt*")}, QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("FishStatus.txt"), QStringLiteral("FishStatus.txt.bak")}));
    const QByteArray logged = TestFiles::ReadAll(log);
    QVERIFY2(logged.contains("Save FishStatus.txt failed, channel = 5$1$0$0") &&
                 logged.contains("Save FishStatus.txt failed, channel = 1000$1$0$0") &&
                 logged.contains("Remove FishStatus.txt line failed, channel = 1001$1$0$0"),
             logged.constData());

    // With room again the same saves go in.
    QVERIFY(video->SaveFishStatus("5$1$0$0", 1, 2));
    QVERIFY(m_page->RemoveFishStatus("1001$1$0$0"));
    QCOMPARE(m_page->GetFishDisplayMode("5$1$0$0"), 2);
    QVERIFY(!m_page->HasFishStatus("1001$1$0$0"));
}

void TestFishStatus::damagedFileIsKeptAsideAndToldOf_data()
{
    DamageCases::AddRows({
        {"cut in a line", "7$1$0$0,1,3\n9$1$0$2,0"},
        {"garbage", TestFiles::Garbage()},
        {"huge install type", "7$1$0$0,99999999999,3\n"},
        {"display mode out of range", "7$1$0$0,1,15\n"},
        {"another file", "[Skin]\nVersion=A\n"},
    });
}

void TestFishStatus::damagedFileIsKeptAsideAndToldOf()
{
    QFETCH(QByteArray, damaged);
    QFETCH(bool, backup);
    WriteStatus("7$1$0$0,1,3\n9$1$0$2,0,0\n");
    if (backup)
        Facetta::VudeveFun::BackupConfigFile(StatusPath());
    WriteStatus(damaged);
    Facetta::DamagedStores::TakeNotes();
    m_live->login.env.Boxes().Clear();

    // The page reads the file when it opens, and tells the operator then.
    m_page.reset();
    m_page.reset(new QRealMonitorDlg(nullptr));
    QCOMPARE(TestFiles::KeptAside(StatusPath()), QList<QByteArray>{damaged});
    QCOMPARE(m_live->login.env.Boxes().Shown().size(), 1);
    const QString wrong = DamageCases::NoteMismatch(m_live->login.env.Boxes().LastText(), StatusPath(), backup);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(m_page->HasFishStatus("7$1$0$0"), backup);
    QCOMPARE(m_page->GetFishDisplayMode("7$1$0$0"), backup ? 3 : -1);

    // A new line goes into a whole file; the kept one stays as it was.
    m_page->GetPlayCtrl()->SaveFishStatus("5$1$0$0", 1, 2);
    QCOMPARE(ReadStatus(), QByteArray(backup ? "7$1$0$0,1,3\n9$1$0$2,0,0\n5$1$0$0,1,2\n" : "5$1$0$0,1,2\n"));
    QCOMPARE(TestFiles::KeptAside(StatusPath()), QList<QByteArray>{damaged});
}

void TestFishStatus::storedModeRestoredWhenTheStreamStarts_data()
{
    QTest::addColumn<int>("installType");
    QTest::addColumn<int>("mode");
    QTest::newRow("ceiling 1+4") << 1 << 7;
    QTest::newRow("wall panorama") << 0 << 1;
    QTest::newRow("plain picture") << 2 << 0;
}

void TestFishStatus::storedModeRestoredWhenTheStreamStarts()
{
    QFETCH(int, installType);
    QFETCH(int, mode);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    QVERIFY(fisheye >= 0);
    const QByteArray channel = LivePlayFixture::Channel(0, fisheye);
    WriteStatus(channel + ',' + QByteArray::number(installType) + ',' + QByteArray::number(mode) + '\n');

    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QRealPlayCtrl* video = m_page->GetPlayCtrl();
    LivePlayFixture::Play(video, 0, channel);
    QTRY_COMPARE(LivePlayFixture::Record(video, 0).bFisheyeOn, 1);
    const WndPlayInfo_t record = LivePlayFixture::Record(video, 0);
    QCOMPARE(record.nFishInstall, installType);
    QCOMPARE(record.nFishMode, mode);
    QCOMPARE(video->GetRealPlayFunction()->GetFisheyeType(0), 1);

    // A camera without a stored line plays undewarped.
    QVERIFY(m_page->RemoveFishStatus(channel.toStdString()));
    QCOMPARE(video->CloseVideo(0), 0);
    LivePlayFixture::Play(video, 0, channel);
    QTest::qWait(1500);
    QCOMPARE(LivePlayFixture::Record(video, 0).bFisheyeOn, 0);
}

void TestFishStatus::aModeTheDiskRefusesKeepsTheChannelsLine()
{
    QVERIFY(LivePlayFixture::StartDeviceManager());
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    QVERIFY(fisheye >= 0);
    const QByteArray channel = LivePlayFixture::Channel(0, fisheye);
    const QByteArray other = "7$1$0$0,1,3\n";
    WriteStatus(other);
    // The window menu's commands run with the application's snapshot controller.
    QPicAccessCtrl snapshots(nullptr);
    TalClientApp().m_pPicAccessCtrl = &snapshots;
    const auto detach = qScopeGuard([this] {
        m_page.reset();
        TalClientApp().m_pPicAccessCtrl = nullptr;
    });
    m_page.reset(new QRealMonitorDlg(nullptr));
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QRealPlayCtrl* video = m_page->GetPlayCtrl();
    LivePlayFixture::Play(video, 0, channel);
    QCOMPARE(video->SetSelectedWnd(0), 0);
    QApplication::setActiveWindow(m_page.get());
    QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Record(video, 0).nState == 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(video->GetRealPlayFunction()->GetFisheyeType(0) == 1, 10000);
    const QByteArray mounted = channel + ",1,0\n";
    {
        // The disk takes the file with the channel's first line, not one a byte longer: the operator mounts
        // the camera on the ceiling (its line goes in), then picks a view whose number has two digits.
        const FileSizeLimit full(rlim_t(other.size() + mounted.size()));
        QVERIFY(full.IsSet());
        FisheyeWindowMenu::Dewarp(video, 0, 1, 10);
    }
    // The view's line was refused whole: the channel keeps the line it had, never none.
    QCOMPARE(ReadStatus(), other + mounted);
    QCOMPARE(m_page->GetFishInstallType(channel.toStdString()), 1);
}

QTEST_MAIN(TestFishStatus)
#include "tst_fishstatus.moc"
