// The analysis source chooser: which page an analyser's analyse mode gives, that a new show replaces the
// page, where the page's results and the library's messages go.
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextStream>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <QtTest>

#include <cstring>
#include <memory>

#include "Entry/ruvenawidget_types.h"
#include "Entry/qivschannelsconfigwidget.h"
#include "Sources/qivschannelsfileswidget.h"
#include "Sources/qivschannelswebrealwidget.h"
#include "Sources/qremotedeviceeditwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/qivsmessagebox.h"
#include "RealPlayCtrl/ivsrulesettingslaunch.h"
#include "netsdk/qxnetsdk.h"
#include "ruvenadlg.h"
#include "ruvena/analysersite.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/ruvenaforms.h"
#include "support/korvanetestenv.h"

namespace {
long Login(const char* address)
{
    return long(NetSdk_Login(address, 37777, "admin", "Admin@1234", nullptr));
}

// Search texts for LoadSite, written as the site file has them; the channel count tells the two
// analysers apart. Replacing one gives its analyser another mode.
const QString kFileModeLine = QStringLiteral("<Analyser mode=\"1\" channels=\"4\"");
const QString kRealTimeModeLine = QStringLiteral("<Analyser mode=\"0\" channels=\"8\"");

// Whether the real-time page works with the platform: its platform device list is shown and current.
bool ShowsPlatformSources(const QIvsChannelsWebRealWidget* page)
{
    // isHidden is asked instead of isVisible because several cases never show the chooser: it
    // reports an explicit hide, while isVisible would be false for any child of an unshown window.
    // A page without the tool box counts as not showing the platform.
    const auto* box = page->findChild<QToolBox*>(QStringLiteral("m_tbRemoteDevice"));
    return box && !box->isHidden() && box->currentWidget()
           && box->currentWidget()->objectName() == QLatin1String("m_pgWebRemoteDevice");
}

QStringList ChannelTexts(const QWidget* page)
{
    QStringList texts;
    // topLevelItem(0) is null in an empty tree; the loop condition then ends at once and the list
    // stays empty.
    const QTreeWidgetItem* root = page->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"))->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    return texts;
}

// Clicks the button and, in the remote device editor it opens, enters a device of two channels and clicks OK.
bool AddRemoteDevice(QPushButton* add, const QString& name, const QString& address)
{
    // The editor is modal, so the click at the end does not return until it has closed. The timer
    // has to be running before that click, and its function fills the form from within the
    // editor's own event loop.
    bool entered = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<QRemoteDeviceEditWidget*>(QApplication::activeModalWidget());
        if (entered || !editor || !editor->isVisible())
            return;
        // Set ahead of the typing and the click on OK, so that a tick arriving during either
        // cannot fill the form a second time.
        entered = true;
        // Empties the field, then enters the text by key events, so that it meets the same input
        // limits as a user's typing; setText would not be held to a validator.
        auto text = [editor](const char* field, const QString& value) {
            auto* edit = editor->findChild<QLineEdit*>(QLatin1String(field));
            edit->clear();
            QTest::keyClicks(edit, value);
        };
        text("m_edtDevName", name);
        text("m_edtDevIP", address);
        editor->findChild<QSpinBox*>(QStringLiteral("m_spDevPort"))->setValue(37777);
        editor->findChild<QSpinBox*>(QStringLiteral("m_spChlCount"))->setValue(2);
        text("m_edtUserName", QStringLiteral("admin"));
        text("m_edtPassWord", QStringLiteral("Admin@1234"));
        text("m_edtConfirmPw", QStringLiteral("Admin@1234"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
    });
    driver.start(10);
    QTest::mouseClick(add, Qt::LeftButton);
    // True means that the form was filled in and OK clicked, not that the device was taken; the
    // caller learns that from the messages and the device list.
    return entered;
}

} // namespace

// A case loads its own site through LoadSite, because the edits differ from case to case, while
// init provides the fresh folder and the message catcher. The choosers and hosts are locals of the
// cases, so they are gone before cleanup takes the catcher and the site away.
class TestIvsChannelsConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileModesShowTheFilePage_data();
    void fileModesShowTheFilePage();
    void anotherShowReplacesThePage();
    void incompleteFormIsReportedInTheChoosersOwnBox();
    void liveStreamsOrAFailedQueryShowTheRealTimePage();
    void platformAccountTakesEffectAtTheNextShow();
    void aCameraAddedAsRemoteDeviceFeedsTwoChannelsAfterSaving();

private:
    // The pairs hold the text to find and its replacement; an empty list loads the site as it is.
    bool LoadSite(const QList<QPair<QString, QString>>& edits);

    std::unique_ptr<QTemporaryDir> m_configDir;
    std::unique_ptr<QTemporaryDir> m_siteDir;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<MessageCatcher> m_messages;
};

void TestIvsChannelsConfig::init()
{
    m_configDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_configDir->isValid());
    qputenv("KORVANE_CONFIG_DIR", m_configDir->path().toUtf8());
    m_messages = std::make_unique<MessageCatcher>();
}

void TestIvsChannelsConfig::cleanup()
{
    m_messages.reset();
    m_site.reset();
}

bool TestIvsChannelsConfig::LoadSite(const QList<QPair<QString, QString>>& edits)
{
    m_siteDir = std::make_unique<QTemporaryDir>();
    const QString path = AnalyserSiteCopy(*m_siteDir, edits);
    // Going on with an empty path would run the case on a site without its edits, so loading fails
    // here.
    if (path.isEmpty())
        return false;
    m_site = std::make_unique<SimSiteFixture>(path);
    return m_site->Loaded();
}

void TestIvsChannelsConfig::fileModesShowTheFilePage_data()
{
    QTest::addColumn<QString>("modeLine");
    // Replaces the line by itself: the site's own file analyser already has mode 1.
    QTest::newRow("mode 1") << kFileModeLine;
    QTest::newRow("mode 2") << QStringLiteral("<Analyser mode=\"2\" channels=\"4\"");
}

void TestIvsChannelsConfig::fileModesShowTheFilePage()
{
    QFETCH(QString, modeLine);
    QVERIFY(LoadSite({{kFileModeLine, modeLine}}));
    const long login = Login(FileAnalyserAddress());
    QVERIFY(login > 0);

    QIvsChannelsConfigWidget chooser;
    chooser.resize(800, 500);
    // Given before the show, because the page is made inside ShowIvsChannelsConfig and needs the
    // form folder and the style file at that moment.
    chooser.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    QVERIFY(chooser.findChildren<QIvsChannelsFilesWidget*>().isEmpty());
    chooser.ShowIvsChannelsConfig(login, QStringLiteral("Archive Analyser"));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));

    const auto pages = chooser.findChildren<QIvsChannelsFilesWidget*>();
    QCOMPARE(pages.size(), 1);
    QIvsChannelsFilesWidget* page = pages[0];
    QVERIFY(page->CheckUI());
    QVERIFY(page->isVisible());
    // The page covers the chooser entirely and follows a resize. The second comparison needs no
    // wait, as a visible widget gets its resize event within resize().
    QCOMPARE(page->geometry(), chooser.rect());
    chooser.resize(900, 560);
    QCOMPARE(page->geometry(), chooser.rect());

    auto* channels = page->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
    QCOMPARE(channels->topLevelItem(0)->text(0), QStringLiteral("Archive Analyser"));
    // Four is the channel count in the analyser's entry. The numbers in the texts count from 1, so
    // child 0 reads "1:" followed by the file assigned to it.
    QCOMPARE(channels->topLevelItem(0)->childCount(), 4);
    QCOMPARE(channels->topLevelItem(0)->child(0)->text(0), QStringLiteral("1:clip1.dav"));
    QVERIFY(m_messages->Texts().isEmpty());
    QVERIFY(!page->styleSheet().isEmpty());

    // What the operator sees: the stored files beside the channels, the first one with its file.
    auto* files = page->findChild<QTreeWidget*>(QStringLiteral("m_trMediaFiles"));
    QCOMPARE(files->topLevelItemCount(), 2);
    files->topLevelItem(1)->setSelected(true);
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    // The row's tag is "mode 1" or "mode 2", whose character at index 5 is the digit, so the rows
    // write ruvena_filesources_1.png and ruvena_filesources_2.png. A further row needs a character
    // of its own at that place, or it overwrites a picture.
    QVERIFY(chooser.grab().save(KorvaneTestEnv::ArtefactDir()
                                + QStringLiteral("/ruvena_filesources_%1.png").arg(QTest::currentDataTag()[5])));

    // The page's results are the chooser's, unchanged.
    QSignalSpy results(&chooser, &QIvsChannelsConfigWidget::IvsChlConfigResult);
    // Both answers arrive within the clicks, so no wait follows. Saving leaves the page in place,
    // which lets Close be clicked after it.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnClose")), Qt::LeftButton);
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultSaveOk);
    QCOMPARE(results[1][0].value<IvsSettingResult>(), IvsResultBack);
    NetSdk_Logout(login);
}

void TestIvsChannelsConfig::anotherShowReplacesThePage()
{
    // The real-time analyser answers a mode the chooser has no page for.
    QVERIFY(LoadSite({{kRealTimeModeLine, QStringLiteral("<Analyser mode=\"5\" channels=\"8\"")}}));
    const long files = Login(FileAnalyserAddress());
    const long other = Login(RealTimeAnalyserAddress());
    QVERIFY(files > 0 && other > 0);

    QIvsChannelsConfigWidget chooser;
    chooser.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    chooser.ShowIvsChannelsConfig(files, QStringLiteral("Archive Analyser"));
    // A QPointer turns null when its object is destroyed. It is tested straight after the next
    // show, with no event loop in between, so the old page has to be deleted at once; deleteLater
    // would leave the pointer set.
    QPointer<QIvsChannelsFilesWidget> first = chooser.findChild<QIvsChannelsFilesWidget*>();
    QVERIFY(first);
    chooser.ShowIvsChannelsConfig(files, QStringLiteral("Archive Analyser"));
    QVERIFY(!first);
    QPointer<QIvsChannelsFilesWidget> second = chooser.findChild<QIvsChannelsFilesWidget*>();
    QVERIFY(second);

    // An unknown mode: the page before is gone and nothing takes its place, without a word.
    chooser.ShowIvsChannelsConfig(other, QStringLiteral("Analysis Server"));
    QVERIFY(!second);
    QVERIFY(chooser.findChildren<QIvsChannelsFilesWidget*>().isEmpty());
    QVERIFY(chooser.findChildren<QIvsChannelsWebRealWidget*>().isEmpty());
    QVERIFY(m_messages->Texts().isEmpty());
    NetSdk_Logout(files);
    NetSdk_Logout(other);
}

void TestIvsChannelsConfig::incompleteFormIsReportedInTheChoosersOwnBox()
{
    QVERIFY(LoadSite({}));
    QTemporaryDir forms;
    // The copied form has one line edit renamed, so the page cannot find it under the name it
    // looks for. The other forms in the folder remain usable, the message box's among them.
    QVERIFY(CopyFormsWith(forms, QStringLiteral("QChannelsFilesWidget.ui"), "name=\"m_edtFilePath\"",
                          "name=\"m_edtPathElsewhere\""));
    const long login = Login(FileAnalyserAddress());
    QVERIFY(login > 0);

    QIvsChannelsConfigWidget chooser;
    chooser.SetViewStyle(forms.path(), RuvenaStyleFileName());
    chooser.ShowIvsChannelsConfig(login, QStringLiteral("Archive Analyser"));
    QCOMPARE(m_messages->Texts(), QStringList({"Load UI failed!"}));
    // Shown as a warning in the chooser's own box.
    QVERIFY(g_pIvsMessageBox);
    // The box is reached through a global pointer but is a child of the chooser, and goes when the
    // chooser is destroyed.
    QCOMPARE(g_pIvsMessageBox->parent(), &chooser);
    QVERIFY(g_pIvsMessageBox->IsFormLoaded());
    QCOMPARE(g_pIvsMessageBox->findChild<QLabel*>(QStringLiteral("m_labTitle"))->text(), QStringLiteral("Warning"));

    // The page is there but empty: nothing was read into it.
    auto* page = chooser.findChild<QIvsChannelsFilesWidget*>();
    QVERIFY(page);
    QVERIFY(!page->CheckUI());
    QCOMPARE(page->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"))->topLevelItemCount(), 0);
    NetSdk_Logout(login);
}

void TestIvsChannelsConfig::liveStreamsOrAFailedQueryShowTheRealTimePage()
{
    QVERIFY(LoadSite({}));
    const long analyser = Login(RealTimeAnalyserAddress());
    // A speed dome answers no analyse mode.
    const long dome = Login("192.168.1.66");
    QVERIFY(analyser > 0 && dome > 0);

    QIvsChannelsConfigWidget chooser;
    chooser.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    chooser.ShowIvsChannelsConfig(analyser, QStringLiteral("Analysis Server"));
    auto* page = chooser.findChild<QIvsChannelsWebRealWidget*>();
    QVERIFY(page);
    QVERIFY(chooser.findChildren<QIvsChannelsFilesWidget*>().isEmpty());
    QVERIFY(page->CheckUI());
    QVERIFY(!ShowsPlatformSources(page));
    auto* channels = page->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
    QCOMPARE(channels->topLevelItem(0)->text(0), QStringLiteral("Analysis Server"));
    QCOMPARE(channels->topLevelItem(0)->childCount(), 8);

    QSignalSpy results(&chooser, &QIvsChannelsConfigWidget::IvsChlConfigResult);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnClose")), Qt::LeftButton);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultBack);

    QPointer<QIvsChannelsWebRealWidget> before = page;
    // The dome's login is good but its mode query fails, and the chooser then falls back to the
    // real-time page. The unknown mode 5 in an earlier case is different: it was answered, and
    // gives no page.
    chooser.ShowIvsChannelsConfig(dome, QStringLiteral("Dome"));
    QVERIFY(!before);
    QVERIFY(chooser.findChild<QIvsChannelsWebRealWidget*>());
    // The page itself says that the device has no analysis channels.
    QCOMPARE(m_messages->Texts(), QStringList({"Get device capability set failed!"}));
    NetSdk_Logout(analyser);
    NetSdk_Logout(dome);
}

void TestIvsChannelsConfig::platformAccountTakesEffectAtTheNextShow()
{
    QVERIFY(LoadSite({}));
    const long analyser = Login(RealTimeAnalyserAddress());
    QVERIFY(analyser > 0);
    QIvsChannelsConfigWidget chooser;
    chooser.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());

    tagLoginInfo account = PlatformAccount();
    chooser.SetWebLoginInfo(&account);
    // The chooser keeps its own copy.
    std::memset(&account, 0, sizeof account);
    chooser.ShowIvsChannelsConfig(analyser, QStringLiteral("Analysis Server"));
    auto* page = chooser.findChild<QIvsChannelsWebRealWidget*>();
    QVERIFY(page);
    QVERIFY(ShowsPlatformSources(page));
    QVERIFY(page->findChild<QTreeWidget*>(QStringLiteral("m_trWebRemoteDevices"))->topLevelItemCount() > 0);

    // Taking the account back changes nothing on the page shown; the next page works with the device alone.
    chooser.SetWebLoginInfo(nullptr);
    // No show has come in between, so the page pointer is still good; the account counts when a
    // page is made. After the next show the page has to be looked up anew.
    QVERIFY(ShowsPlatformSources(page));
    chooser.ShowIvsChannelsConfig(analyser, QStringLiteral("Analysis Server"));
    page = chooser.findChild<QIvsChannelsWebRealWidget*>();
    QVERIFY(page);
    QVERIFY(!ShowsPlatformSources(page));
    QVERIFY2(m_messages->Texts().isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('|'))));
    NetSdk_Logout(analyser);
}

namespace {

// The host's argument as the client builds it for the analyser, with the show field set to "1" (the source
// chooser); the password as the host reads it from its input.
RuvenaLaunchArgument ChooserLaunch()
{
    IvsLaunchParam param;
    param.address = RealTimeAnalyserAddress();
    param.userName = "admin";
    QStringList fields = IvsLaunchArgument(param, 0).split(QLatin1Char(','));
    // Index 6 is the seventh field. The list is joined with the same commas and goes through
    // Parse, so the host gets what its own parser made of the changed text.
    fields[6] = QStringLiteral("1");
    RuvenaLaunchArgument argument;
    if (!RuvenaLaunchArgument::Parse(fields.join(QLatin1Char(',')), &argument))
        return RuvenaLaunchArgument();
    argument.password = QStringLiteral("Admin@1234");
    return argument;
}

} // namespace

void TestIvsChannelsConfig::aCameraAddedAsRemoteDeviceFeedsTwoChannelsAfterSaving()
{
    QVERIFY(LoadSite({}));
    const RuvenaLaunchArgument argument = ChooserLaunch();
    QVERIFY(argument.ShowsChannelsConfig());
    QString output;
    // The text and its stream are declared before the host and so outlive it: the host still
    // writes its logout line while it is being destroyed.
    QTextStream out(&output);
    auto host = std::make_unique<RuvenaDlg>(argument, RuvenaFormsDir(), &out);
    host->resize(1000, 640);
    QVERIFY(host->Start());
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    QIvsChannelsConfigWidget* chooser = host->ChannelsWidget();
    QVERIFY(chooser);
    auto* page = chooser->findChild<QIvsChannelsWebRealWidget*>();
    QVERIFY(page);

    // The site's two-channel camera becomes a remote device of the analyser (names take no spaces).
    auto* devices = page->findChild<QTreeWidget*>(QStringLiteral("m_trLclRemoteDevices"));
    // The count serves twice: it must grow by one, and it is the index of the new device, which is
    // added at the end. With 3 devices before, the new one is item 3 of 4.
    const int before = devices->topLevelItemCount();
    QVERIFY(AddRemoteDevice(page->findChild<QPushButton*>(QStringLiteral("m_btnAddLclRemoteDevice")),
                            QStringLiteral("SquareCamera"), QStringLiteral("192.168.1.78")));
    QVERIFY2(m_messages->Texts().isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('|'))));
    QCOMPARE(devices->topLevelItemCount(), before + 1);
    QTreeWidgetItem* camera = devices->topLevelItem(before);
    QCOMPARE(camera->text(0), QStringLiteral("SquareCamera"));
    QCOMPARE(camera->childCount(), 2);

    // Both its channels, from analysis channel 1 on.
    auto* channels = page->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
    // The current item tells where the assignment starts, the selection in the device list what is
    // assigned. That selection is cleared first, so no other device goes along; the camera's two
    // channels then fill analysis channels 1 and 2.
    channels->setCurrentItem(channels->topLevelItem(0)->child(0));
    devices->clearSelection();
    camera->setSelected(true);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnSetChlDev")), Qt::LeftButton);
    const QStringList given = ChannelTexts(page).mid(0, 2);
    QCOMPARE(given, QStringList({"1:[SquareCamera]Channel1", "2:[SquareCamera]Channel2"}));

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
    QTRY_VERIFY(output.contains(QStringLiteral("Result %1").arg(int(IvsResultSaveOk))));
    QVERIFY2(m_messages->Texts().isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('|'))));
    // Destroying the host ends its session. The logout has to be the last line, so anything
    // written after it would fail the case.
    host.reset();
    QVERIFY(output.endsWith(QStringLiteral("Logged out\n")));
    QVERIFY(!output.contains(QStringLiteral("Admin@1234")));

    // Opened again by a new launch, the analyser gives back what was saved.
    host = std::make_unique<RuvenaDlg>(argument, RuvenaFormsDir(), &out);
    host->resize(1000, 640);
    QVERIFY(host->Start());
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    // The first page went with its host, so it is looked up again. The site is still the one that
    // took the save, and the new page has to get the assignment from there.
    page = host->ChannelsWidget()->findChild<QIvsChannelsWebRealWidget*>();
    QVERIFY(page);
    QCOMPARE(ChannelTexts(page).mid(0, 2), given);
    devices = page->findChild<QTreeWidget*>(QStringLiteral("m_trLclRemoteDevices"));
    QStringList names;
    for (int i = 0; i < devices->topLevelItemCount(); ++i)
        names << devices->topLevelItem(i)->text(0);
    QVERIFY(names.contains(QStringLiteral("SquareCamera")));

    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    QVERIFY(host->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_sources.png")));
}

// The class with Q_OBJECT stands in a source file, so its moc output is included after it.
QTEST_MAIN(TestIvsChannelsConfig)
#include "tst_ivschannelsconfig.moc"
