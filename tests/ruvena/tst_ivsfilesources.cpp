// The file source page against the simulated file-mode analyser: what it lists, how files are given to
// analysis channels and taken back, and what Apply and Save write.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cstring>
#include <memory>

#include "Device/civsdevicesdk.h"
#include "Entry/ruvenawidget_types.h"
#include "Sources/qivschannelsfileswidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/qivsmessagebox.h"
#include "netsdk/ivsanalysesource.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/analysersite.h"
#include "ruvena/messagecatcher.h"
#include "ruvena/ruvenaforms.h"

namespace {
const char* kUser = "admin";
const char* kPassword = "Admin@1234";
const QString kName = QStringLiteral("Archive Analyser");

long Login(const char* address)
{
    return long(NetSdk_Login(address, 37777, kUser, kPassword, nullptr));
}

void WriteSource(long login, int channel, const char* path, int fileType, bool enable = true)
{
    auto source = std::make_unique<IvsAnalyseSource>();
    source->bEnable = enable ? 1 : 0;
    source->nSourceKind = kIvsSourceFile;
    std::strcpy(source->szFilePath, path);
    source->nFileType = fileType;
    CIvsDeviceSdk sdk;
    QCOMPARE(sdk.SetConfig(login, "VideoAnalyseSource", channel, source.get(), int(sizeof *source), nullptr, 7000), 1);
}

std::unique_ptr<IvsAnalyseSource> ReadSource(long login, int channel)
{
    auto source = std::make_unique<IvsAnalyseSource>();
    CIvsDeviceSdk sdk;
    if (sdk.GetConfig(login, "VideoAnalyseSource", channel, source.get(), int(sizeof *source), nullptr, 3000) != 1)
        return nullptr;
    return source;
}

QStringList ChildTexts(const QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

QStringList TopTexts(const QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// The page as the chooser makes it, on one analyser.
struct FilePage
{
    explicit FilePage(long login, const QString& name = kName)
    {
        page.resize(760, 480);
        page.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
        files = page.findChild<QTreeWidget*>(QStringLiteral("m_trMediaFiles"));
        channels = page.findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
        enable = page.findChild<QCheckBox*>(QStringLiteral("m_ckIVSEnable"));
        fileName = page.findChild<QLineEdit*>(QStringLiteral("m_edtFileName"));
        filePath = page.findChild<QLineEdit*>(QStringLiteral("m_edtFilePath"));
        page.SetDeviceInfo(login, name);
        page.LoadChannelsConfig();
    }

    QTreeWidgetItem* Root() const { return channels->topLevelItem(0); }
    QTreeWidgetItem* Channel(int i) const { return Root()->child(i); }
    QStringList ChannelTexts() const { return ChildTexts(Root()); }
    // Selects the files of these rows, in this order.
    void SelectFiles(const QList<int>& rows)
    {
        files->clearSelection();
        for (int row : rows)
            files->topLevelItem(row)->setSelected(true);
    }
    void Click(const char* button)
    {
        QTest::mouseClick(page.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    QIvsChannelsFilesWidget page;
    QTreeWidget* files = nullptr;
    QTreeWidget* channels = nullptr;
    QCheckBox* enable = nullptr;
    QLineEdit* fileName = nullptr;
    QLineEdit* filePath = nullptr;
};
} // namespace

class TestIvsFileSources : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsStoredAnalysisFilesAndEachChannelsFile();
    void channelsLinkByExactPathAndFileType();
    void settingFromTheRootFillsFreeChannels();
    void settingFromAChannelWrapsAndMovesOn();
    void removingMovesToTheNextChannelWithAFile();
    void removingFromTheRootDisablesEveryChannel();
    void noStoredFilesSavesEveryChannelAsAFileSource();
    void aGivenFileIsWrittenWithItsFullPath();
    void failuresAreReported();

private:
    std::unique_ptr<QTemporaryDir> m_configDir;
    std::unique_ptr<QTemporaryDir> m_siteDir;
    std::unique_ptr<SimSiteFixture> m_site;
    QString LastTitle() const { return m_box->findChild<QLabel*>(QStringLiteral("m_labTitle"))->text(); }

    std::unique_ptr<QIvsMessageBox> m_box;
    std::unique_ptr<MessageCatcher> m_messages;
    long m_login = 0;
};

void TestIvsFileSources::init()
{
    m_configDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_configDir->isValid());
    qputenv("KORVANE_CONFIG_DIR", m_configDir->path().toUtf8());
    // Five analysis files on the file-mode analyser, beside its video file.
    m_siteDir = std::make_unique<QTemporaryDir>();
    const QString site = AnalyserSiteCopy(
        *m_siteDir,
        {{QStringLiteral("<Source channel=\"0\" file=\"D:\\rec\\clip1.dav\" fileType=\"1\"/>"),
          QStringLiteral("<MediaFile path=\"D:\\rec\\clip3.dav\" type=\"2\" channel=\"2\" size=\"1024\"/>"
                         "<MediaFile path=\"D:\\rec\\night\\clip4.dav\" type=\"2\" channel=\"3\" size=\"1024\"/>"
                         "<MediaFile path=\"D:\\rec\\clip5.dav\" type=\"2\" channel=\"3\" size=\"1024\"/>"
                         "<Source channel=\"0\" file=\"D:\\rec\\clip1.dav\" fileType=\"1\"/>")}});
    QVERIFY(!site.isEmpty());
    m_site = std::make_unique<SimSiteFixture>(site);
    QVERIFY(m_site->Loaded());
    // The library's box, as the chooser sets it up: its title tells the level of the last message.
    m_box = std::make_unique<QIvsMessageBox>();
    m_box->SetViewStyle(RuvenaFormsDir(), QString());
    QVERIFY(m_box->IsFormLoaded());
    g_pIvsMessageBox = m_box.get();
    m_messages = std::make_unique<MessageCatcher>();
    m_login = Login(FileAnalyserAddress());
    QVERIFY(m_login > 0);
}

void TestIvsFileSources::cleanup()
{
    NetSdk_Logout(m_login);
    m_messages.reset();
    g_pIvsMessageBox = nullptr;
    m_box.reset();
    m_site.reset();
}

void TestIvsFileSources::listsStoredAnalysisFilesAndEachChannelsFile()
{
    FilePage page(m_login);
    QVERIFY(page.page.CheckUI());
    QVERIFY(m_messages->Texts().isEmpty());

    // Only analysis files are searched for; the video file is not listed.
    QCOMPARE(TopTexts(page.files), QStringList({"clip1.dav", "clip2.dav", "clip3.dav", "clip4.dav", "clip5.dav"}));
    QCOMPARE(page.files->topLevelItem(3)->toolTip(0), QStringLiteral("clip4.dav"));

    QCOMPARE(page.channels->topLevelItemCount(), 1);
    QCOMPARE(page.Root()->text(0), kName);
    QCOMPARE(page.Root()->toolTip(0), kName);
    QVERIFY(!page.Root()->data(0, Qt::UserRole).isValid());
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip1.dav", "2:None", "3:None", "4:None"}));
    QCOMPARE(page.Channel(0)->toolTip(0), QStringLiteral("1:clip1.dav"));
    QCOMPARE(page.Channel(1)->toolTip(0), QString());
    QVERIFY(page.Root()->isExpanded());

    // The first channel is current and shows its file.
    QCOMPARE(page.channels->currentItem(), page.Channel(0));
    QVERIFY(page.enable->isEnabled());
    QVERIFY(page.enable->isChecked());
    QCOMPARE(page.fileName->text(), QStringLiteral("clip1.dav"));
    QCOMPARE(page.filePath->text(), QStringLiteral("D:\\rec\\clip1.dav"));

    page.channels->setCurrentItem(page.Channel(1));
    QVERIFY(page.enable->isEnabled());
    QCOMPARE(page.fileName->text(), QString());
    QCOMPARE(page.filePath->text(), QString());

    // The root has no details, and the enable box never writes into it.
    page.channels->setCurrentItem(page.Root());
    QVERIFY(!page.enable->isEnabled());
    QVERIFY(!page.enable->isChecked());
    QCOMPARE(page.fileName->text(), QString());
    page.page.on_m_ckIVSEnable_clicked();
    QVERIFY(!page.Root()->data(0, Qt::UserRole).isValid());
}

void TestIvsFileSources::channelsLinkByExactPathAndFileType()
{
    // A file type 2 source names a video file: the page, which searches analysis files, finds none. A path
    // that differs in case is another file.
    WriteSource(m_login, 1, "D:\\rec\\clip2.dav", 2);
    WriteSource(m_login, 2, "D:\\rec\\clip3.dav", 1);
    WriteSource(m_login, 3, "D:\\rec\\CLIP1.dav", 1);
    {
        FilePage page(m_login);
        QCOMPARE(page.ChannelTexts(), QStringList({"1:clip1.dav", "2:None", "3:clip3.dav", "4:None"}));
    }

    // Two channels naming one file both show it; giving it to a third channel takes it from both.
    WriteSource(m_login, 2, "D:\\rec\\clip1.dav", 1);
    FilePage page(m_login);
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip1.dav", "2:None", "3:clip1.dav", "4:None"}));
    page.channels->setCurrentItem(page.Channel(3));
    page.SelectFiles({0});
    page.Click("m_btnSetChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:None", "2:None", "3:None", "4:clip1.dav"}));
    // The tooltips were set when the tree was built and stay as they were.
    QCOMPARE(page.Channel(0)->toolTip(0), QStringLiteral("1:clip1.dav"));
    QCOMPARE(page.Channel(3)->toolTip(0), QString());

    page.channels->setCurrentItem(page.Channel(0));
    QVERIFY(!page.enable->isChecked());
    page.channels->setCurrentItem(page.Channel(3));
    QVERIFY(page.enable->isChecked());
    QCOMPARE(page.filePath->text(), QStringLiteral("D:\\rec\\clip1.dav"));
}

void TestIvsFileSources::settingFromTheRootFillsFreeChannels()
{
    WriteSource(m_login, 2, "D:\\rec\\clip3.dav", 1);
    FilePage page(m_login);
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip1.dav", "2:None", "3:clip3.dav", "4:None"}));

    // Two free channels, three files: the free channels take the first two in selection order.
    page.channels->setCurrentItem(page.Root());
    page.SelectFiles({4, 1, 3});
    QCOMPARE(page.files->selectedItems().size(), 3);
    page.Click("m_btnSetChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip1.dav", "2:clip5.dav", "3:clip3.dav", "4:clip2.dav"}));
    QCOMPARE(page.channels->currentItem(), page.Root());

    // A chosen file leaves its channel first, which is then the one free channel.
    page.SelectFiles({3, 2});
    page.Click("m_btnSetChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip1.dav", "2:clip5.dav", "3:clip4.dav", "4:clip2.dav"}));
    page.channels->setCurrentItem(page.Channel(2));
    QVERIFY(page.enable->isChecked());
    QCOMPARE(page.filePath->text(), QStringLiteral("D:\\rec\\night\\clip4.dav"));
}

void TestIvsFileSources::settingFromAChannelWrapsAndMovesOn()
{
    FilePage page(m_login);
    // Channel 3 of 4 current, three files: channels 3, 4 and 1 take them in selection order; channel 2 is next.
    page.channels->setCurrentItem(page.Channel(2));
    page.SelectFiles({3, 1, 2});
    page.Click("m_btnSetChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip3.dav", "2:None", "3:clip4.dav", "4:clip2.dav"}));
    QCOMPARE(page.channels->currentItem(), page.Channel(1));

    // More files than channels: each channel once, starting at the current one, which is current again.
    page.SelectFiles({0, 1, 2, 3, 4});
    page.Click("m_btnSetChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip4.dav", "2:clip1.dav", "3:clip2.dav", "4:clip3.dav"}));
    QCOMPARE(page.channels->currentItem(), page.Channel(1));
    QCOMPARE(page.fileName->text(), QStringLiteral("clip1.dav"));

    // Nothing selected: nothing is given, and the current channel's details are shown again.
    page.files->clearSelection();
    page.fileName->setText(QStringLiteral("typed over"));
    page.Click("m_btnSetChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip4.dav", "2:clip1.dav", "3:clip2.dav", "4:clip3.dav"}));
    QCOMPARE(page.fileName->text(), QStringLiteral("clip1.dav"));
}

void TestIvsFileSources::removingMovesToTheNextChannelWithAFile()
{
    WriteSource(m_login, 2, "D:\\rec\\clip3.dav", 1);
    FilePage page(m_login);
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip1.dav", "2:None", "3:clip3.dav", "4:None"}));

    // From channel 3 the search goes on cyclically: channel 1 is the next with a file.
    page.channels->setCurrentItem(page.Channel(2));
    page.Click("m_btnRemoveChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:clip1.dav", "2:None", "3:None", "4:None"}));
    QCOMPARE(page.channels->currentItem(), page.Channel(0));

    // The last channel with a file stays current and shows its now empty details.
    page.Click("m_btnRemoveChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:None", "2:None", "3:None", "4:None"}));
    QCOMPARE(page.channels->currentItem(), page.Channel(0));
    QVERIFY(page.enable->isEnabled());
    QVERIFY(!page.enable->isChecked());
    QCOMPARE(page.fileName->text(), QString());
    QCOMPARE(page.filePath->text(), QString());
}

void TestIvsFileSources::removingFromTheRootDisablesEveryChannel()
{
    FilePage page(m_login);
    // A channel without a file, enabled by hand.
    page.channels->setCurrentItem(page.Channel(1));
    QTest::mouseClick(page.enable, Qt::LeftButton, {}, QPoint(4, page.enable->height() / 2));
    QVERIFY(page.enable->isChecked());

    page.channels->setCurrentItem(page.Root());
    page.Click("m_btnRemoveChlDev");
    QCOMPARE(page.ChannelTexts(), QStringList({"1:None", "2:None", "3:None", "4:None"}));

    QSignalSpy results(&page.page, &QIvsChannelsFilesWidget::IvsChlConfigResult);
    page.Click("m_btnSave");
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultSaveOk);
    for (int channel = 0; channel < 4; ++channel) {
        const auto source = ReadSource(m_login, channel);
        QVERIFY(source);
        QCOMPARE(source->bEnable, 0);
    }
}

void TestIvsFileSources::noStoredFilesSavesEveryChannelAsAFileSource()
{
    // The analyser stores video files only: an empty list, every channel without a file.
    QTemporaryDir siteDir;
    const QString site = AnalyserSiteCopy(
        siteDir, {{QStringLiteral("type=\"2\" channel=\"0\" size=\"10485760\""),
                   QStringLiteral("type=\"1\" channel=\"0\" size=\"10485760\"")},
                  {QStringLiteral("type=\"2\" channel=\"1\" size=\"5242880\""),
                   QStringLiteral("type=\"1\" channel=\"1\" size=\"5242880\"")}});
    NetSdk_Logout(m_login);
    QVERIFY(m_site->Load(site));
    m_login = Login(FileAnalyserAddress());
    QVERIFY(m_login > 0);
    {
        FilePage page(m_login);
        QCOMPARE(page.files->topLevelItemCount(), 0);
        QCOMPARE(page.ChannelTexts(), QStringList({"1:None", "2:None", "3:None", "4:None"}));
        // Channel 2 had no source enabled; the box turns it on.
        page.channels->setCurrentItem(page.Channel(1));
        QVERIFY(!page.enable->isChecked());
        QTest::mouseClick(page.enable, Qt::LeftButton, {}, QPoint(4, page.enable->height() / 2));

        QSignalSpy results(&page.page, &QIvsChannelsFilesWidget::IvsChlConfigResult);
        page.Click("m_btnApply");
        QCOMPARE(results.size(), 1);
        QVERIFY2(m_messages->Texts().isEmpty(), qPrintable(m_messages->Texts().join(QLatin1Char('|'))));
        QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultApplyOk);
    }
    for (int channel = 0; channel < 4; ++channel) {
        const auto source = ReadSource(m_login, channel);
        QVERIFY(source);
        QCOMPARE(source->nSourceKind, kIvsSourceFile);
        QCOMPARE(source->nFileType, 1);
        QCOMPARE(QByteArray(source->szFilePath), QByteArray());
    }
    QCOMPARE(ReadSource(m_login, 1)->bEnable, 1);
    QCOMPARE(ReadSource(m_login, 2)->bEnable, 0);
}

void TestIvsFileSources::aGivenFileIsWrittenWithItsFullPath()
{
    FilePage page(m_login);
    page.channels->setCurrentItem(page.Channel(1));
    page.SelectFiles({3});
    page.Click("m_btnSetChlDev");
    QSignalSpy results(&page.page, &QIvsChannelsFilesWidget::IvsChlConfigResult);
    page.Click("m_btnSave");
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultSaveOk);
    const auto source = ReadSource(m_login, 1);
    QVERIFY(source);
    QCOMPARE(QByteArray(source->szFilePath), QByteArray("D:\\rec\\night\\clip4.dav"));
    QCOMPARE(source->bEnable, 1);
    QCOMPARE(source->nSourceKind, kIvsSourceFile);
    QCOMPARE(source->nFileType, 1);

    // Read again, the page shows what was saved.
    FilePage again(m_login);
    QCOMPARE(again.ChannelTexts(), QStringList({"1:clip1.dav", "2:clip4.dav", "3:None", "4:None"}));

    page.Click("m_btnClose");
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[1][0].value<IvsSettingResult>(), IvsResultBack);
}

void TestIvsFileSources::failuresAreReported()
{
    // A device that is no analyser: no channel count, nothing listed.
    const long dome = Login("192.168.1.66");
    QVERIFY(dome > 0);
    {
        FilePage page(dome);
        QCOMPARE(m_messages->Texts(), QStringList({"Get device capability set failed!"}));
        QCOMPARE(LastTitle(), QStringLiteral("Warning"));
        QCOMPARE(page.files->topLevelItemCount(), 0);
        QCOMPARE(page.channels->topLevelItemCount(), 0);
        // Nothing was read, so Apply and Save write nothing: that is no success.
        m_messages->Clear();
        QSignalSpy results(&page.page, &QIvsChannelsFilesWidget::IvsChlConfigResult);
        page.Click("m_btnApply");
        page.Click("m_btnSave");
        QCOMPARE(results.size(), 2);
        QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultApplyFailed);
        QCOMPARE(results[1][0].value<IvsSettingResult>(), IvsResultSaveFailed);
        QCOMPARE(m_messages->Texts(), QStringList({"Update analysis channel information incomplete!",
                                                    "Update analysis channel information incomplete!"}));
        QCOMPARE(LastTitle(), QStringLiteral("Error"));
    }
    NetSdk_Logout(dome);

    // One channel's source does not read: the page still loads, that channel without a file.
    m_messages->Clear();
    WriteSource(m_login, 1, "D:\\rec\\clip2.dav", 1);
    // A table the analyser keeps but the library cannot read: a flag that is no number.
    const QByteArray garbage = "{\"result\":true,\"params\":{\"table\":{\"Enable\":\"yes\"}},\"id\":1}";
    QVERIFY(NetSdk_SetNewDevConfig(m_login, "VideoAnalyseSource", 0, garbage.constData(), garbage.size() + 1,
                                   nullptr, nullptr, 7000));
    FilePage page(m_login);
    QCOMPARE(m_messages->Texts(), QStringList({"Get analysis channel information incomplete!"}));
    QCOMPARE(LastTitle(), QStringLiteral("Warning"));
    QCOMPARE(page.ChannelTexts(), QStringList({"1:None", "2:clip2.dav", "3:None", "4:None"}));

    // The analyser went away: every write is tried, the error shown once, and failure reported.
    m_messages->Clear();
    NetSdk_Logout(m_login);
    QSignalSpy results(&page.page, &QIvsChannelsFilesWidget::IvsChlConfigResult);
    page.Click("m_btnApply");
    page.Click("m_btnSave");
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0][0].value<IvsSettingResult>(), IvsResultApplyFailed);
    QCOMPARE(results[1][0].value<IvsSettingResult>(), IvsResultSaveFailed);
    QCOMPARE(m_messages->Texts(), QStringList({"Update analysis channel information incomplete!",
                                                "Update analysis channel information incomplete!"}));
    QCOMPARE(LastTitle(), QStringLiteral("Error"));
}

QTEST_MAIN(TestIvsFileSources)
#include "tst_ivsfilesources.moc"
