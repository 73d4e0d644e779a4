// The disk page drives the local NVR program of its configuration folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QtTest>

#include "LocalNvr/localnvrpagefixture.h"
#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/qdiskinfoctrl30.h"
#include "LocalNvr/qdiskmgrex.h"
#include "LocalNvr/qvaultorctrlex.h"
#include "LocalNvr/vaultormainframe.h"
#include "koina/localnvrplace.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxprogressbar.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxslider.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {
using LocalNvrTest::Devices;
using LocalNvrTest::Listening;
using LocalNvrTest::NvrLogin;
const int kWaitMs = 20000;

QString Text(QWidget* widget, const char* name)
{
    auto* label = widget ? widget->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QString();
}

QPushButton* Button(QWidget* widget, const char* name)
{
    return widget->findChild<QPushButton*>(QLatin1String(name));
}

// The numbers of a disk's status line, in order.
QList<int> Figures(const QString& text)
{
    QList<int> figures;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("(\\d+)GB")).globalMatch(text);
    while (it.hasNext())
        figures << it.next().captured(1).toInt();
    return figures;
}

int GB(qint64 bytes)
{
    return int(double(bytes) / (1024.0 * 1024.0 * 1024.0) + 0.5);
}

QString LastNotification()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}
} // namespace

// The disk page against our NVR program, both generations: what it shows is what the program's folder
// really has, and allocation, release and strategy reach the program and come back.
class TestDiskPageNvr : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theDiskPageShowsAndChangesTheProgramsDisks_data();
    void theDiskPageShowsAndChangesTheProgramsDisks();

private:
    // The page's disk after a load that satisfies done; the tabs are clicked to load again when the page
    // does not reload by itself.
    QDiskInfoCtrl30* WaitForDisk(QVaultorCtrlEx* page, const std::function<bool(QDiskInfoCtrl30*)>& done, bool reload);

    LocalNvrTest::PageFixture m_nvr;
};

void TestDiskPageNvr::init()
{
    m_nvr.Start();
}

void TestDiskPageNvr::cleanup()
{
    m_nvr.Stop();
}

QDiskInfoCtrl30* TestDiskPageNvr::WaitForDisk(QVaultorCtrlEx* page, const std::function<bool(QDiskInfoCtrl30*)>& done,
                                              bool reload)
{
    QDiskInfoCtrl30* found = nullptr;
    auto check = [&] {
        const QList<QDiskInfoCtrl30*> disks = page->DiskPage()->DiskControls();
        if (disks.size() == 1 && done(disks[0])) {
            found = disks[0];
            return true;
        }
        if (reload && Button(page, "pbtnChannel")->isEnabled()) {
            QTest::mouseClick(Button(page, "pbtnChannel"), Qt::LeftButton);
            QTest::mouseClick(Button(page, "pbtnDiskmgr"), Qt::LeftButton);
        }
        return false;
    };
    return QTest::qWaitFor(check, kWaitMs) ? found : nullptr;
}

void TestDiskPageNvr::theDiskPageShowsAndChangesTheProgramsDisks_data()
{
    QTest::addColumn<QString>("generation");
    QTest::newRow("3.x") << QStringLiteral("3");
    QTest::newRow("2.x") << QStringLiteral("2");
}

void TestDiskPageNvr::theDiskPageShowsAndChangesTheProgramsDisks()
{
    QFETCH(QString, generation);
    const bool newer = generation == QLatin1String("3");
    const QStorageInfo storage(Koina::LocalNvrDataDir());
    if (storage.bytesAvailable() < qint64(8) * 1024 * 1024 * 1024)
        QSKIP("the disk page offers space only from 6 GB free on");
    qputenv("KORVANE_LOCAL_NVR_VERSION", generation.toUtf8());
    QVERIFY(StartLocalVaultor());
    QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "pelko", 1, 0);

    VAULTORMainFrame frame;
    frame.resize(1200, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QVaultorCtrlEx* page = frame.CtrlPage();
    QDiskmgrEx* disks = page->DiskPage();

    // The program's data folder is its disk C; the figures are those of the file system it lies on.
    QDiskInfoCtrl30* disk = WaitForDisk(page, [](QDiskInfoCtrl30* d) { return !d->IsAllocated(); }, false);
    QVERIFY(disk);
    QCOMPARE(disks->Version(), newer ? 0x30000 : 0x20000);
    const int total = GB(storage.bytesTotal());
    QCOMPARE(Text(disk, "lblDiskName"), QStringLiteral("C: ( Total: %1GB )  ").arg(total));
    const QList<int> figures = Figures(Text(disk, "lblDiskStatus"));
    const int free = GB(QStorageInfo(Koina::LocalNvrDataDir()).bytesAvailable());
    if (newer) {
        QVERIFY2(Text(disk, "lblDiskStatus").startsWith(QStringLiteral("Allocated 0GB, Unuse 0GB, Free ")), qPrintable(Text(disk, "lblDiskStatus")));
        QCOMPARE(figures.size(), 3);
        // Other programs write meanwhile: the free figure may move by a GB.
        QVERIFY2(qAbs(figures[2] - free) <= 1, qPrintable(Text(disk, "lblDiskStatus")));
        QTRY_COMPARE(disk->Slider()->value(), disk->Slider()->maximum() - 1);
        QVERIFY(qAbs(disk->Slider()->maximum() - free) <= 1);
    } else {
        // The older record offers the whole disk.
        QCOMPARE(Text(disk, "lblDiskStatus"), QStringLiteral("Unallocated %1GB ").arg(total));
        QCOMPARE(disk->Slider()->maximum(), total);
    }
    QCOMPARE(Text(disks, "label_3"), QStringLiteral("0.00G/0.00G"));
    QCOMPARE(Button(disk, "pbtnApply")->text(), QStringLiteral("Allocate"));

    // Allocate 6 GB: asked first, then the program holds the allocation and the page shows it.
    disk->Slider()->setValue(6);
    QTRY_COMPARE(Text(disk, "lblMsg"), QStringLiteral("Warnning: 6GB at least"));
    m_nvr.Client().env.Boxes().Clear();
    QTest::mouseClick(Button(disk, "pbtnApply"), Qt::LeftButton);
    QCOMPARE(m_nvr.Client().env.Boxes().Shown().size(), 1);
    QCOMPARE(LastNotification(), QStringLiteral("Allocate harddisk successful!\nThe Vaultor is rebooting, please wait for a moment..."));
    disk = WaitForDisk(page, [](QDiskInfoCtrl30* d) { return d->IsAllocated(); }, !newer);
    QVERIFY(disk);
    QCOMPARE(Button(disk, "pbtnApply")->text(), QStringLiteral("Release"));
    QVERIFY(!disk->Slider()->isEnabled());
    if (newer) {
        QVERIFY2(Text(disk, "lblDiskStatus").startsWith(QStringLiteral("Allocated 6GB, ")), qPrintable(Text(disk, "lblDiskStatus")));
        QCOMPARE(Text(disks, "label_3").section(QLatin1Char('/'), 0, 0), QStringLiteral("6.00G"));
        QCOMPARE(disks->Bar()->maximum(), 100);
    } else {
        QCOMPARE(Text(disk, "lblDiskName"), QStringLiteral("C: ( Allocated: 6GB )"));
        QVERIFY2(Text(disk, "lblDiskStatus").startsWith(QStringLiteral("Allocated 6GB, All disk unuse ")),
                 qPrintable(Text(disk, "lblDiskStatus")));
    }
    QTRY_VERIFY(disk->isVisible());
    // The control's own value handling and the layout it asks for, before the picture is taken.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(frame.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/localnvr_disk_page_%1.png").arg(generation)));

    // The strategy goes to the program; a load shows the program's.
    const int64_t id = page->DeviceId();
    auto* combo = disks->findChild<LXGUI::LXComboBox*>(QStringLiteral("cmbDiskStrategy"));
    combo->setCurrentIndex(1);
    OrbSdk::DevConfigEx_SettingNormal normal(NvrLogin(id), true);
    QCOMPARE(TalClientApp().m_pSdkDevConfig->GetDevConfigEx(&normal), 0);
    QCOMPARE(int(normal.byDiskStrategy), 1);
    normal.byDiskStrategy = 0;
    QCOMPARE(TalClientApp().m_pSdkDevConfig->SetDevConfigEx(&normal), 0);
    QTest::mouseClick(Button(page, "pbtnChannel"), Qt::LeftButton);
    QTest::mouseClick(Button(page, "pbtnDiskmgr"), Qt::LeftButton);
    QCOMPARE(combo->currentText(), QStringLiteral("Stop"));

    // Release. A newer NVR gives the space back; an older one is restarted by the client without its
    // records: only the media folder of the disk goes, a folder beside it stays.
    const QString folder = Koina::LocalNvrDataDir();
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/media/2026-12-18/0")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/keep")));
    QFile kept(folder + QStringLiteral("/keep/notes.txt"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    disk = page->DiskPage()->DiskControls().value(0);
    QVERIFY(disk && disk->IsAllocated());
    QTest::mouseClick(Button(disk, "pbtnApply"), Qt::LeftButton);
    QCOMPARE(m_nvr.Client().env.Boxes().LastText(),
             QStringLiteral("The Vaultor will release space and reboot,all records will be deleted,Are you sure to do these?"));
    if (newer) {
        disk = WaitForDisk(page, [](QDiskInfoCtrl30* d) { return !d->IsAllocated(); }, false);
        QVERIFY(disk);
        QVERIFY(Text(disk, "lblDiskStatus").startsWith(QStringLiteral("Allocated 0GB, Unuse 0GB, Free ")));
        QCOMPARE(Text(disks, "label_3"), QStringLiteral("0.00G/0.00G"));
    } else {
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/media")));
        QTRY_VERIFY_WITH_TIMEOUT(Listening(), 15000);
    }
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/keep/notes.txt")));
    QVERIFY(QFileInfo::exists(Koina::LocalNvrStatePath()));
}

QTEST_MAIN(TestDiskPageNvr)
#include "tst_diskpagenvr.moc"
