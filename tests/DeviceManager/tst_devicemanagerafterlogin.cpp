// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>

#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/manuladddevice.h"
#include "System/qsystem.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/addthroughdialog.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {
struct SiteDevice
{
    const char* name;
    const char* address;
};
const SiteDevice kDevices[] = {{"Lobby Recorder", "192.168.1.108"}, {"Entrance Bullet", "192.168.1.64"}};
} // namespace

// End to end: an operator starts the client for the first time, logs in, adds two devices of the site by
// hand on the device manager page and sees both come online.
class TestDeviceManagerAfterLogin : public QObject
{
    Q_OBJECT
private slots:
    void addTwoDevicesAndSeeThemOnline();
};

void TestDeviceManagerAfterLogin::addTwoDevicesAndSeeThemOnline()
{
    KorvaneTestEnv env;
    const QString programDir = env.ProgramDir();
    env.UseAsProgramFolder();
    LXGUI::LXDir::SetCurrentPath(programDir);
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    QTranslator english;
    QVERIFY(english.load(programDir + QStringLiteral("/Languages/orvessa_en.qm")));
    QCoreApplication::installTranslator(&english);
    QFile css(QStringLiteral("./Skin/theme1/Tal_Style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));

    LXGUI::LXModalHook::SetDialogAnswerer(AnswerFirstRunDialog);
    QTalClientApp& app = TalClientApp();
    const bool started = app.Initialize();
    QVERIFY2(started, "the client did not start after the login");

    // With no device yet the start opens the device manager.
    auto* window = qobject_cast<QSingleMainDlg*>(app.m_pMainWnd);
    QVERIFY(window != nullptr);
    QTalToolBar* bar = window->GetToolBar();
    bar->ActivateTab(DEV_MANAGE_MODULE, QString());
    TabItemInfo current;
    QCOMPARE(bar->GetCurrentTab(current), 0);
    QCOMPARE(current.moduleIndex, int(DEV_MANAGE_MODULE));
    auto* page = qobject_cast<DevAddWidget*>(current.moduleWidget);
    QVERIFY(page != nullptr);

    auto* addButton = page->findChild<QPushButton*>(QStringLiteral("btnAdd"));
    QVERIFY(addButton != nullptr);
    for (const SiteDevice& device : kDevices) {
        LXGUI::LXModalHook::SetDialogAnswerer([&device](QDialog* dialog) {
            return qobject_cast<ManulAddDevice*>(dialog) ? AddThroughDialog(dialog, device.name, device.address) : int(QDialog::Rejected);
        });
        QTest::mouseClick(addButton, Qt::LeftButton);
    }
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(env.Boxes().Shown().isEmpty(), qPrintable(env.Boxes().LastText()));

    QTRY_COMPARE_WITH_TIMEOUT(page->SourceModel()->rowCount(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->OnlineDevNumLabel()->text(), QStringLiteral("2"), 10000);
    QCOMPARE(page->AllDevNumLabel()->text(), QStringLiteral("2"));
    QStringList names;
    for (int row = 0; row < page->SourceModel()->rowCount(); ++row)
        names << page->SourceModel()->index(row, 1).data().toString();
    QVERIFY2(names.contains(QStringLiteral("Lobby Recorder")) && names.contains(QStringLiteral("Entrance Bullet")),
             qPrintable(names.join(QLatin1Char(','))));

    QTest::qWait(300);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_device_list_after_login.png")));

    app.Uninitialize();
    QCoreApplication::removeTranslator(&english);
}

QTEST_MAIN(TestDeviceManagerAfterLogin)
#include "tst_devicemanagerafterlogin.moc"
