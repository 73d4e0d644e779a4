/*
 * Drives the channel configuration page of an analyser with mouse clicks and typed text against a
 * simulated site, then reads the stored records back through the device SDK. init loads the site,
 * logs in and starts the watch that collects message texts and passes dialogs to a handler; Open
 * builds a page on that login, and cleanup restores the analyser's configuration before the site
 * goes. A typical test picks a device channel in one tree and an analysis channel in the other,
 * presses a button, and compares both the tree texts and what SourceOf or RemoteDeviceNames
 * returns after a save.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBox>
#include <QTreeWidget>

#include <cstring>
#include <memory>
#include <vector>

#include "Device/civsdevicesdk.h"
#include "Sources/qivschannelswebrealwidget.h"
#include "netsdk/ivsanalysesource.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/analysersite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "modalwatch.h"
#include "ruvenaforms.h"

namespace {

const char* kAnalyserAddress = "192.168.1.90";
const QString kAnalyserName = QStringLiteral("Analysis Server");

// A source record as the analyser holds it, read with room for the carried device's video input.
struct ReadSource
{
    // source.device.videoInputs.buffer points into inputs once SourceOf has run, so the two live
    // in one object and are not to be separated.
    IvsAnalyseSource source;
    IvsOwnedBuffer inputs;
    const IvsVideoInput* Input() const { return reinterpret_cast<const IvsVideoInput*>(inputs.Data()); }
};

std::unique_ptr<ReadSource> SourceOf(long login, int channel)
{
    auto read = std::make_unique<ReadSource>();
    // The library writes video inputs into memory its caller supplies, so the buffer and its
    // capacity have to be set before the read. One entry is enough for the carried device.
    read->source.device.videoInputs.buffer = read->inputs.Allocate(sizeof(IvsVideoInput));
    read->source.device.videoInputs.nCapacity = 1;
    CIvsDeviceSdk sdk;
    // channel counts from 0, so SourceOf(login, 2) reads what the tree shows as row 3. A result
    // below 1 counts as a failed read and gives null.
    if (sdk.GetConfig(login, "VideoAnalyseSource", channel, &read->source, int(sizeof read->source), nullptr, 1000) < 1)
        return nullptr;
    return read;
}

// The names of the analyser's remote devices, in its order.
QStringList RemoteDeviceNames(long login)
{
    std::vector<IvsRemoteDevice> records(kIvsMaxRemoteDevices);
    std::vector<IvsOwnedBuffer> buffers(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        // Each record needs a buffer of its own; a shared one would have the devices overwrite
        // each other's input. buffers keeps them alive until the names are copied out.
        records[i].videoInputs.buffer = buffers[i].Allocate(sizeof(IvsVideoInput));
        records[i].videoInputs.nCapacity = 1;
    }
    CIvsDeviceSdk sdk;
    QStringList names;
    // The whole list is read in one call, with -1 for the channel and the size in bytes of all
    // records. A failure returns a marker name rather than an empty list, because an empty list is
    // a valid answer once each device is deleted.
    if (sdk.GetConfig(login, "RemoteDevice", -1, records.data(), int(records.size() * sizeof(IvsRemoteDevice)),
                      nullptr, 60000) < 1)
        return {QStringLiteral("<not read>")};
    for (const IvsRemoteDevice& record : records)
        if (record.szName[0])
            names.append(QString::fromUtf8(record.szName));
    return names;
}

// Gives the analyser count remote devices "Cam1".. of one channel each.
bool WriteRemoteDevices(long login, int count)
{
    // The array is written as the complete list, so the devices the analyser held before are gone
    // afterwards: writing 87 leaves 87.
    std::vector<IvsRemoteDevice> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        IvsRemoteDevice& r = records[size_t(i)];
        r.bEnable = 1;
        std::snprintf(r.szName, sizeof r.szName, "Cam%d", i + 1);
        // The last part stays between 1 and 200: index 199 ends in 0 and 200, index 200 in 1 and
        // 1. So each device has an address of its own.
        std::snprintf(r.szIp, sizeof r.szIp, "10.1.%d.%d", i / 200, i % 200 + 1);
        r.nPort = 37777;
        r.nVideoChannelCount = 1;
    }
    CIvsDeviceSdk sdk;
    return sdk.SetConfig(login, "RemoteDevice", -1, records.data(), int(records.size() * sizeof(IvsRemoteDevice)),
                         nullptr, 60000) == 1;
}

template <typename Child>
Child* Find(QWidget* parent, const char* name)
{
    return parent->findChild<Child*>(QString::fromLatin1(name));
}

QStringList Texts(QTreeWidgetItem* parent)
{
    QStringList texts;
    // parent is tested in the loop condition, so a null item gives an empty list and a comparison
    // fails instead of the test crashing.
    for (int i = 0; parent && i < parent->childCount(); ++i)
        texts.append(parent->child(i)->text(0));
    return texts;
}

QStringList TopTexts(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts.append(tree->topLevelItem(i)->text(0));
    return texts;
}

QTreeWidgetItem* TopItem(QTreeWidget* tree, const QString& text)
{
    // Without the recursive flag findItems looks at the top level alone, so a channel or nested
    // device of the same text is not found. value(0) turns no match into null, where at(0) would
    // assert.
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly);
    return found.value(0);
}

// Clicks an item as the operator does; with control held it joins the selection.
void ClickItem(QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTreeWidget* tree = item->treeWidget();
    // Scrolling first brings the item into the viewport and opens collapsed parents;
    // visualItemRect would otherwise give a place where no click reaches the item.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(item).center());
}

void DoubleClickItem(QTreeWidgetItem* item)
{
    QTreeWidget* tree = item->treeWidget();
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    // As a mouse sends it: press, release, double-click, release (QTest's double click leaves out the
    // first release, which a view that selects by dragging waits for).
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &doubleClick);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void Click(QWidget* page, const char* button)
{
    auto* target = Find<QAbstractButton>(page, button);
    // A failed QVERIFY2 returns from this helper, not from the test that called it: the test is
    // marked as failed, but carries on with its next line.
    QVERIFY2(target, button);
    QTest::mouseClick(target, Qt::LeftButton);
}

void TypeInto(QWidget* dialog, const char* name, const QString& text)
{
    auto* edit = Find<QLineEdit>(dialog, name);
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace

// QtTest runs the private slots in the order declared: initTestCase once, then init and cleanup
// around each test and around each row of a data-driven one.
class TestIvsRealSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void incompleteFormIsRefused();
    void loadKeepsEnabledDevicesAndShowsTheSources();
    void detailsAndStreamType();
    void addressWithoutSubstreamIsLostOnAStreamChange();
    void setSourcesThenSaveAndReopen();
    void applySaveAndBackResults();
    void everyDeviceDeletedIsSaved();
    void addEditDeleteRemoteDevices();
    void remoteDeviceLimitDependsOnTheChannels();
    void rtspAddresses_data();
    void rtspAddresses();
    void replaceSubstream();
    void platformSourcesShareOneRecord();
    void platformDevicesOfOneNameShareTheirRecord();
    void failuresAreReported();

private:
    // With a null platform the page works in device mode; with an account it uses the platform
    // form and shows the platform's tree too.
    std::unique_ptr<QIvsChannelsWebRealWidget> Open(const tagLoginInfo* platform = nullptr);
    QTreeWidget* Channels(QWidget* page) { return Find<QTreeWidget>(page, "m_trAnalysisChannels"); }
    QTreeWidget* Locals(QWidget* page) { return Find<QTreeWidget>(page, "m_trLclRemoteDevices"); }
    // index counts from 0 below the analyser's root, so index 3 is the row that starts with "4:".
    // The root must exist, which it does not after a failed load.
    QTreeWidgetItem* Channel(QWidget* page, int index) { return Channels(page)->topLevelItem(0)->child(index); }

    QTemporaryDir m_configDir;
    std::unique_ptr<SimSiteFixture> m_site;
    long m_login = 0;
    std::unique_ptr<ModalWatch> m_watch;
};

void TestIvsRealSources::initTestCase()
{
    QVERIFY(m_configDir.isValid());
    qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
    // QSignalSpy can record IvsSettingResult arguments only if the type is known to the meta-type
    // system.
    qRegisterMetaType<IvsSettingResult>();
}

void TestIvsRealSources::init()
{
    m_site = std::make_unique<SimSiteFixture>();
    QVERIFY(m_site->Loaded());
    // The analyser is part of the simulated site, so the site has to be loaded before the login.
    m_login = long(NetSdk_Login(kAnalyserAddress, 37777, "admin", "Admin@1234", nullptr));
    QVERIFY(m_login > 0);
    m_watch = std::make_unique<ModalWatch>();
}

void TestIvsRealSources::cleanup()
{
    m_watch.reset();
    NetSdk_Logout(m_login);
    // Each test starts from the analyser's own configuration.
    CIvsDeviceSdk sdk;
    // A login of its own, as a test may have left m_login logged out, and the restore needs a live
    // one. The site is released last because both logins depend on it.
    const long login = long(NetSdk_Login(kAnalyserAddress, 37777, "admin", "Admin@1234", nullptr));
    sdk.RestoreDefault(login, 3000);
    NetSdk_Logout(login);
    m_site.reset();
}

std::unique_ptr<QIvsChannelsWebRealWidget> TestIvsRealSources::Open(const tagLoginInfo* platform)
{
    auto page = std::make_unique<QIvsChannelsWebRealWidget>();
    // The login info picks the form that SetViewStyle then loads, so it comes first. In the
    // platform tests the account is declared before the page and so outlives it.
    page->SetWebLoginInfo(platform);
    page->SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    // Null means the form was refused. A configuration that cannot be read still gives a page,
    // with its message in m_watch.
    if (!page->CheckUI())
        return nullptr;
    page->SetDeviceInfo(m_login, kAnalyserName);
    page->resize(820, 560);
    page->show();
    page->LoadChannelsConfig();
    return page;
}

void TestIvsRealSources::incompleteFormIsRefused()
{
    // A copy of the form folder whose device-mode form lacks the stream type chooser.
    QTemporaryDir forms;
    QVERIFY(forms.isValid());
    // Only the device-mode form and the style file are copied, which is why the platform page
    // below finds no form.
    for (const QString& name : {QStringLiteral("QIvsChannelsConfigWidget_Normal.ui"), RuvenaStyleFileName()})
        QVERIFY(QFile::copy(QDir(RuvenaFormsDir()).filePath(name), forms.filePath(name)));
    QFile form(forms.filePath(QStringLiteral("QIvsChannelsConfigWidget_Normal.ui")));
    QVERIFY(form.open(QIODevice::ReadOnly));
    QByteArray text = form.readAll();
    form.close();
    // Guards the replacement: if the form named the chooser otherwise, replace would change
    // nothing and a complete form would be tested.
    QVERIFY(text.contains("name=\"m_cmbStreamType\""));
    text.replace("name=\"m_cmbStreamType\"", "name=\"m_cmbStream\"");
    QVERIFY(form.open(QIODevice::WriteOnly | QIODevice::Truncate));
    form.write(text);
    form.close();

    QIvsChannelsWebRealWidget page;
    page.SetWebLoginInfo(nullptr);
    page.SetViewStyle(forms.path(), RuvenaStyleFileName());
    QVERIFY(!page.CheckUI());
    page.SetDeviceInfo(m_login, kAnalyserName);
    page.LoadChannelsConfig();
    QVERIFY(m_watch->Messages().isEmpty());
    // The device editor stays the page's.
    QCOMPARE(page.findChildren<QRemoteDeviceEditWidget*>().size(), 1);

    // The platform form is missing from that folder altogether.
    QIvsChannelsWebRealWidget platformPage;
    const tagLoginInfo account = PlatformAccount();
    platformPage.SetWebLoginInfo(&account);
    platformPage.SetViewStyle(forms.path(), RuvenaStyleFileName());
    QVERIFY(!platformPage.CheckUI());
}

void TestIvsRealSources::loadKeepsEnabledDevicesAndShowsTheSources()
{
    auto page = Open();
    QVERIFY(page);
    QVERIFY(m_watch->Messages().isEmpty());
    QVERIFY(Find<QToolBox>(page.get(), "m_tbRemoteDevice")->isHidden());

    // The disabled device is dropped; the platform's device is kept but not offered.
    QCOMPARE(TopTexts(Locals(page.get())), (QStringList{"Entrance Bullet", "Lobby Recorder"}));
    QTreeWidgetItem* lobby = TopItem(Locals(page.get()), QStringLiteral("Lobby Recorder"));
    QCOMPARE(lobby->childCount(), 16);
    QCOMPARE(lobby->child(0)->text(0), QStringLiteral("Channel1"));
    QCOMPARE(lobby->child(15)->text(0), QStringLiteral("Channel16"));
    // The text counts from 1 and the stored number from 0: Channel16 holds 15.
    QCOMPARE(lobby->child(15)->data(0, Qt::UserRole).toInt(), 15);
    QCOMPARE(Locals(page.get())->currentItem()->text(0), QStringLiteral("Entrance Bullet"));

    QTreeWidgetItem* root = Channels(page.get())->topLevelItem(0);
    QCOMPARE(root->text(0), kAnalyserName);
    // Row 3 names a platform device that the local tree does not list, since its record is kept
    // for the source that uses it. Row 4 shows None although the analyser stores a device name
    // there: that device was dropped, and with it the link.
    QCOMPARE(Texts(root), (QStringList{"1:[Entrance Bullet]Channel1", "2:[Lobby Recorder]Channel3",
                                       "3:[Platform Corridor]Channel1", "4:None", "5:None", "6:None", "7:None",
                                       "8:None"}));
    QCOMPARE(root->child(1)->toolTip(0), QStringLiteral("2:[Lobby Recorder]Channel3"));
    QCOMPARE(root->child(3)->toolTip(0), QString());
    QCOMPARE(Channels(page.get())->currentItem(), root->child(0));
    // The layout takes the hidden tool box out on its next pass.
    QApplication::processEvents();
    QVERIFY(page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_devicesources.png")));
}

void TestIvsRealSources::detailsAndStreamType()
{
    auto page = Open();
    QVERIFY(page);
    auto* label = Find<QLabel>(page.get(), "m_labDeviceSource");
    auto* name = Find<QLineEdit>(page.get(), "m_edtDeviceName");
    auto* ip = Find<QLineEdit>(page.get(), "m_edtDeviceIP");
    auto* port = Find<QLineEdit>(page.get(), "m_edtDevicePort");
    auto* stream = Find<QComboBox>(page.get(), "m_cmbStreamType");
    auto* enable = Find<QCheckBox>(page.get(), "m_ckIVSEnable");

    ClickItem(Channel(page.get(), 1));
    QCOMPARE(label->text(), QStringLiteral("IVS Device"));
    QCOMPARE(name->text(), QStringLiteral("Lobby Recorder"));
    QCOMPARE(ip->text(), QStringLiteral("192.168.1.108"));
    QCOMPARE(port->text(), QStringLiteral("37777"));
    QCOMPARE(stream->currentText(), QStringLiteral("S_Extra1"));
    QVERIFY(enable->isEnabled() && enable->isChecked());

    // Moving to the platform channel fills the stream type from 2 to 1: that writes nothing, so its
    // address stays as the analyser gave it.
    ClickItem(Channel(page.get(), 2));
    QCOMPARE(label->text(), QStringLiteral("Web"));
    QCOMPARE(stream->currentData().toInt(), 1);
    // Apply writes the channel as it is shown. A rewritten address would have gained a trackID
    // part, so equality with the text as read shows that filling the combo box did not count as an
    // edit.
    Click(page.get(), "m_btnApply");
    const QByteArray asRead("rtsp://192.168.1.200:9090/trel/monitor/param?cameraid=1003%240&substream=1");
    QCOMPARE(QByteArray(SourceOf(m_login, 2)->Input()->szMainStreamUrl), asRead);
    // The root stands for no single channel, so its selection has to empty the fields and disable
    // the two controls; otherwise an edit would have no source to go to.
    ClickItem(Channels(page.get())->topLevelItem(0));
    QVERIFY(!enable->isEnabled() && !stream->isEnabled());
    QVERIFY(label->text().isEmpty() && name->text().isEmpty() && ip->text().isEmpty() && port->text().isEmpty());
    QCOMPARE(stream->currentIndex(), 0);
    ClickItem(Channel(page.get(), 3));
    QVERIFY(enable->isEnabled() && label->text().isEmpty());

    // The operator turns channel 4 on and moves the platform channel to the extra stream.
    QTest::mouseClick(enable, Qt::LeftButton, Qt::NoModifier, QPoint(8, enable->height() / 2));
    // The click above is aimed 8 pixels from the left edge, at the box itself, because a check box
    // need not react over its whole width.
    QVERIFY(enable->isChecked());
    ClickItem(Channel(page.get(), 2));
    stream->setCurrentIndex(stream->findData(2));
    Click(page.get(), "m_btnSave");
    QVERIFY(m_watch->Messages().isEmpty());

    QCOMPARE(RemoteDeviceNames(m_login), (QStringList{"Entrance Bullet", "Lobby Recorder", "Platform Corridor"}));
    auto platform = SourceOf(m_login, 2);
    QVERIFY(platform);
    QCOMPARE(platform->source.nStreamType, 2);
    QCOMPARE(platform->source.bDeviceInfo, 1);
    // Type 2 keeps its address in the extra stream field: the main one is emptied, substream goes
    // from 1 to 2 and the trackID part is added.
    QCOMPARE(QByteArray(platform->Input()->szMainStreamUrl), QByteArray());
    QCOMPARE(QByteArray(platform->Input()->szExtraStreamUrl),
             QByteArray("rtsp://192.168.1.200:9090/trel/monitor/param?cameraid=1003%240&substream=2&trackID=701"));
    auto lobby = SourceOf(m_login, 1);
    QCOMPARE(lobby->source.nStreamType, 2);
    // The source named a device the page does not keep: written without it, enabled as the operator chose.
    auto oldGate = SourceOf(m_login, 3);
    QCOMPARE(QByteArray(oldGate->source.szRemoteDevice), QByteArray());
    QCOMPARE(oldGate->source.nSourceChannel, 0);
    QCOMPARE(oldGate->source.bEnable, 1);
}

void TestIvsRealSources::addressWithoutSubstreamIsLostOnAStreamChange()
{
    // The stored record is read, changed in one field and written back, so its other values stay
    // as they were. input points into the buffer that source refers to, so the change goes out
    // with the write.
    auto stored = SourceOf(m_login, 2);
    QVERIFY(stored && stored->source.device.videoInputs.nFilled == 1);
    auto* input = reinterpret_cast<IvsVideoInput*>(stored->inputs.Data());
    // The new address is shorter than the old one; clearing the field first leaves no old
    // characters behind the terminating zero.
    std::memset(input->szMainStreamUrl, 0, sizeof input->szMainStreamUrl);
    std::strcpy(input->szMainStreamUrl, "rtsp://192.168.1.200:554/corridor");
    CIvsDeviceSdk sdk;
    QCOMPARE(sdk.SetConfig(m_login, "VideoAnalyseSource", 2, &stored->source, int(sizeof stored->source), nullptr, 7000), 1);

    auto page = Open();
    QVERIFY(page);
    ClickItem(Channel(page.get(), 2));
    auto* stream = Find<QComboBox>(page.get(), "m_cmbStreamType");
    stream->setCurrentIndex(stream->findData(2));
    Click(page.get(), "m_btnSave");
    auto saved = SourceOf(m_login, 2);
    QCOMPARE(saved->source.nStreamType, 2);
    // With no substream part there is nothing to rewrite. The type still changes to 2, and both
    // address fields are saved empty.
    QCOMPARE(QByteArray(saved->Input()->szMainStreamUrl), QByteArray());
    QCOMPARE(QByteArray(saved->Input()->szExtraStreamUrl), QByteArray());
}

void TestIvsRealSources::setSourcesThenSaveAndReopen()
{
    {
        auto page = Open();
        QVERIFY(page);
        QTreeWidgetItem* lobby = TopItem(Locals(page.get()), QStringLiteral("Lobby Recorder"));
        // Lobby channels 3 (held by analysis channel 2) and 5, picked in that order, set from channel 2:
        // channel 2 gets Channel3 again, channel 3 (the platform source) gets Channel5.
        ClickItem(lobby->child(2));
        ClickItem(lobby->child(4), Qt::ControlModifier);
        ClickItem(Channel(page.get(), 1));
        Click(page.get(), "m_btnSetChlDev");
        QCOMPARE(Texts(Channels(page.get())->topLevelItem(0)).mid(0, 4),
                 (QStringList{"1:[Entrance Bullet]Channel1", "2:[Lobby Recorder]Channel3", "3:[Lobby Recorder]Channel5",
                              "4:None"}));
        // The current row moves past the last one filled: channels 2 and 3 were set, so channel 4
        // is next.
        QCOMPARE(Channels(page.get())->currentItem(), Channel(page.get(), 3));

        // The whole Entrance Bullet from the root: its one channel moves from channel 1 to the first free one.
        ClickItem(TopItem(Locals(page.get()), QStringLiteral("Entrance Bullet")));
        ClickItem(Channels(page.get())->topLevelItem(0));
        Click(page.get(), "m_btnSetChlDev");
        // The text is the same as before because the device's old place is freed before a free row
        // is sought. Had it stayed taken, the first free row would be channel 4.
        QCOMPARE(Channel(page.get(), 0)->text(0), QStringLiteral("1:[Entrance Bullet]Channel1"));

        // Remove on channel 1 frees it; the next linked channel becomes current.
        ClickItem(Channel(page.get(), 0));
        Click(page.get(), "m_btnRemoveChlDev");
        QCOMPARE(Channel(page.get(), 0)->text(0), QStringLiteral("1:None"));
        QCOMPARE(Channels(page.get())->currentItem(), Channel(page.get(), 1));
        ClickItem(TopItem(Locals(page.get()), QStringLiteral("Entrance Bullet")));
        // Index 6 is channel 7; the device lands on the chosen row although channel 1 is free as
        // well, since a channel rather than the root is selected.
        ClickItem(Channel(page.get(), 6));
        Click(page.get(), "m_btnSetChlDev");
        Click(page.get(), "m_btnSave");
        QVERIFY(m_watch->Messages().isEmpty());
    }
    // The platform device went with the only channel that used it; the disabled device is gone.
    QCOMPARE(RemoteDeviceNames(m_login), (QStringList{"Entrance Bullet", "Lobby Recorder"}));
    auto page = Open();
    QVERIFY(page);
    QCOMPARE(Texts(Channels(page.get())->topLevelItem(0)),
             (QStringList{"1:None", "2:[Lobby Recorder]Channel3", "3:[Lobby Recorder]Channel5", "4:None", "5:None",
                          "6:None", "7:[Entrance Bullet]Channel1", "8:None"}));
    auto first = SourceOf(m_login, 0);
    QCOMPARE(first->source.bEnable, 0);
    QCOMPARE(QByteArray(first->source.szRemoteDevice), QByteArray());
    // Channel 3 held a platform source. Set to a local device, it refers to that device by name
    // alone, so bDeviceInfo falls to 0, and Channel5 is stored as source channel 4.
    auto third = SourceOf(m_login, 2);
    QCOMPARE(third->source.bEnable, 1);
    QCOMPARE(third->source.bDeviceInfo, 0);
    QCOMPARE(third->source.nSourceChannel, 4);
    QCOMPARE(third->source.nStreamType, 1);
}

void TestIvsRealSources::applySaveAndBackResults()
{
    auto page = Open();
    QVERIFY(page);
    QSignalSpy results(page.get(), &QIvsChannelsWebRealWidget::IvsChlConfigResult);
    Click(page.get(), "m_btnApply");
    Click(page.get(), "m_btnSave");
    Click(page.get(), "m_btnClose");
    QCOMPARE(results.size(), 3);
    QCOMPARE(qvariant_cast<IvsSettingResult>(results.at(0).at(0)), IvsResultApplyOk);
    QCOMPARE(qvariant_cast<IvsSettingResult>(results.at(1).at(0)), IvsResultSaveOk);
    QCOMPARE(qvariant_cast<IvsSettingResult>(results.at(2).at(0)), IvsResultBack);

    // Logged out, both write the same and fail the same.
    NetSdk_Logout(m_login);
    Click(page.get(), "m_btnApply");
    Click(page.get(), "m_btnSave");
    QCOMPARE(qvariant_cast<IvsSettingResult>(results.at(3).at(0)), IvsResultApplyFailed);
    QCOMPARE(qvariant_cast<IvsSettingResult>(results.at(4).at(0)), IvsResultSaveFailed);
    // One message for each button: the remote devices are written first, and once that fails no
    // message about the sources follows.
    QCOMPARE(m_watch->Messages(), (QStringList{QStringLiteral("Update remote device information failed!"), QStringLiteral("Update remote device information failed!")}));
}

void TestIvsRealSources::everyDeviceDeletedIsSaved()
{
    {
        auto page = Open();
        QVERIFY(page);
        // The first row is taken each time because a deletion moves the others up; the loop ends
        // when the tree is empty.
        while (Locals(page.get())->topLevelItemCount() > 0) {
            ClickItem(Locals(page.get())->topLevelItem(0));
            Click(page.get(), "m_btnDelLclRemoteDevice");
        }
        // Remove on the root releases the channels below it. Channel 3 needs this, as its platform
        // device is not in the local tree and so was not deleted by the loop.
        ClickItem(Channels(page.get())->topLevelItem(0));
        Click(page.get(), "m_btnRemoveChlDev");
        QCOMPARE(Texts(Channels(page.get())->topLevelItem(0)).mid(0, 3), (QStringList{"1:None", "2:None", "3:None"}));
        QSignalSpy results(page.get(), &QIvsChannelsWebRealWidget::IvsChlConfigResult);
        Click(page.get(), "m_btnSave");
        QCOMPARE(qvariant_cast<IvsSettingResult>(results.value(0).value(0)), IvsResultSaveOk);
        QVERIFY(m_watch->Messages().isEmpty());
    }
    // An empty list here means the read worked; a failed one would hold the marker text.
    QCOMPARE(RemoteDeviceNames(m_login), QStringList());
    auto page = Open();
    QCOMPARE(Locals(page.get())->topLevelItemCount(), 0);
    QVERIFY(m_watch->Messages().isEmpty());
}

void TestIvsRealSources::addEditDeleteRemoteDevices()
{
    auto page = Open();
    QVERIFY(page);
    // The handler is set before the click, as the dialog is modal and the click returns after the
    // handler has closed it.
    m_watch->SetHandler([](QDialog* dialog) {
        TypeInto(dialog, "m_edtDevName", QStringLiteral("Dock"));
        TypeInto(dialog, "m_edtDevIP", QStringLiteral("192.168.1.64"));
        Find<QSpinBox>(dialog, "m_spDevPort")->setValue(37778);
        Find<QSpinBox>(dialog, "m_spChlCount")->setValue(300 / 100);
        TypeInto(dialog, "m_edtUserName", QStringLiteral("admin"));
        dialog->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_remotedevedt.png"));
        QTest::mouseClick(Find<QPushButton>(dialog, "m_btnOK"), Qt::LeftButton);
    });
    Click(page.get(), "m_btnAddLclRemoteDevice");
    QVERIFY(m_watch->Messages().isEmpty());
    QTreeWidgetItem* dock = TopItem(Locals(page.get()), QStringLiteral("Dock"));
    QVERIFY(dock);
    QCOMPARE(Texts(dock), (QStringList{"Channel1", "Channel2", "Channel3"}));
    QCOMPARE(Locals(page.get())->currentItem(), dock);

    // A second device of the same name is refused inside the editor.
    Click(page.get(), "m_btnAddLclRemoteDevice");
    QCOMPARE(m_watch->Messages(), QStringList{QStringLiteral("Remote device name repeat!")});
    QCOMPARE(Locals(page.get())->topLevelItemCount(), 3);

    // Give Dock's channels 2 and 3 to analysis channels 4 and 5, then edit Dock's address.
    ClickItem(dock->child(1));
    ClickItem(dock->child(2), Qt::ControlModifier);
    ClickItem(Channel(page.get(), 3));
    Click(page.get(), "m_btnSetChlDev");
    // Setting the channels moved the current row on. Channel 4 is selected again so that the
    // details show Dock and the edit can be seen there.
    ClickItem(Channel(page.get(), 3));
    m_watch->SetHandler([](QDialog* dialog) {
        // Analysis sources refer to a device by its name, so the name is locked while editing.
        QVERIFY(!Find<QLineEdit>(dialog, "m_edtDevName")->isEnabled());
        TypeInto(dialog, "m_edtDevIP", QStringLiteral("192.168.1.65"));
        QTest::mouseClick(Find<QPushButton>(dialog, "m_btnOK"), Qt::LeftButton);
    });
    DoubleClickItem(dock);
    QCOMPARE(Find<QLineEdit>(page.get(), "m_edtDeviceIP")->text(), QStringLiteral("192.168.1.65"));
    QCOMPARE(Texts(dock).size(), 3);

    // Deleting Dock releases exactly its channels, whatever their source channel.
    ClickItem(dock->child(0));
    // One of Dock's channels is selected, not Dock, yet the whole device goes. dock leaves the
    // tree with it and is not used after this line.
    Click(page.get(), "m_btnDelLclRemoteDevice");
    QCOMPARE(TopTexts(Locals(page.get())), (QStringList{"Entrance Bullet", "Lobby Recorder"}));
    QCOMPARE(Texts(Channels(page.get())->topLevelItem(0)).mid(0, 6),
             (QStringList{"1:[Entrance Bullet]Channel1", "2:[Lobby Recorder]Channel3", "3:[Platform Corridor]Channel1",
                          "4:None", "5:None", "6:None"}));
    QVERIFY(Find<QLineEdit>(page.get(), "m_edtDeviceName")->text().isEmpty());

    // Saved and read again, an added device is there with its channels.
    m_watch->SetHandler([](QDialog* dialog) {
        TypeInto(dialog, "m_edtDevName", QStringLiteral("Yard"));
        TypeInto(dialog, "m_edtDevIP", QStringLiteral("192.168.7.7"));
        TypeInto(dialog, "m_edtUserName", QStringLiteral("admin"));
        Find<QSpinBox>(dialog, "m_spChlCount")->setValue(2);
        QTest::mouseClick(Find<QPushButton>(dialog, "m_btnOK"), Qt::LeftButton);
    });
    Click(page.get(), "m_btnAddLclRemoteDevice");
    Click(page.get(), "m_btnSave");
    // Reset first: plain assignment would build the new page while the old one still exists.
    page.reset();
    page = Open();
    QCOMPARE(TopTexts(Locals(page.get())), (QStringList{"Entrance Bullet", "Lobby Recorder", "Yard"}));
    QCOMPARE(Texts(TopItem(Locals(page.get()), QStringLiteral("Yard"))), (QStringList{"Channel1", "Channel2"}));
}

void TestIvsRealSources::remoteDeviceLimitDependsOnTheChannels()
{
    // 8 analysis channels leave room for 88 local devices.
    QVERIFY(WriteRemoteDevices(m_login, 87));
    auto page = Open();
    QVERIFY(page);
    QCOMPARE(Locals(page.get())->topLevelItemCount(), 87);
    // Counts how often the editor opens, which tells a refusal before the dialog from one inside
    // it.
    int added = 0;
    m_watch->SetHandler([&added](QDialog* dialog) {
        ++added;
        TypeInto(dialog, "m_edtDevName", QStringLiteral("Extra"));
        TypeInto(dialog, "m_edtDevIP", QStringLiteral("10.9.9.9"));
        TypeInto(dialog, "m_edtUserName", QStringLiteral("admin"));
        QTest::mouseClick(Find<QPushButton>(dialog, "m_btnOK"), Qt::LeftButton);
    });
    Click(page.get(), "m_btnAddLclRemoteDevice");
    QCOMPARE(added, 1);
    QCOMPARE(Locals(page.get())->topLevelItemCount(), 88);
    Click(page.get(), "m_btnAddLclRemoteDevice");
    // Still 1: the page refuses before it opens the editor, so the handler did not run.
    QCOMPARE(added, 1);
    QCOMPARE(m_watch->Messages(), QStringList{QStringLiteral("Out of Max Remote Devices Count!")});
    QCOMPARE(Locals(page.get())->topLevelItemCount(), 88);
}

void TestIvsRealSources::rtspAddresses_data()
{
    QTest::addColumn<QByteArray>("channelId");
    QTest::addColumn<int>("streamType");
    QTest::addColumn<QString>("address");
    const QString base = QStringLiteral("rtsp://10.0.0.1:9090/trel/monitor/param?cameraid=");
    // The address takes the first and the last part of the identifier, joined by an encoded
    // dollar: 1000$1$0$5 becomes 1000%245, which is %24 followed by 5.
    QTest::newRow("platform channel") << QByteArray("1000$1$0$5") << 2 << base + "1000%245&substream=2&trackID=701";
    QTest::newRow("no dollar") << QByteArray("cam77") << 1 << base + "cam77&substream=1&trackID=701";
    QTest::newRow("stream 3") << QByteArray("9$1") << 3 << base + "9%241&substream=3&trackID=701";
    QTest::newRow("stream 4") << QByteArray("1000$1$0$5") << 4 << QString();
    QTest::newRow("no identifier") << QByteArray() << 1 << QString();
}

void TestIvsRealSources::rtspAddresses()
{
    QFETCH(QByteArray, channelId);
    QFETCH(int, streamType);
    QFETCH(QString, address);
    QIvsChannelsWebRealWidget page;
    const tagLoginInfo account = PlatformAccount("10.0.0.1");
    page.SetWebLoginInfo(&account);
    // constData of a null array points to an empty string, so the null pointer has to be passed
    // explicitly.
    QCOMPARE(page.MakeRtspUrl(channelId.isNull() ? nullptr : channelId.constData(), streamType), address);
}

void TestIvsRealSources::replaceSubstream()
{
    // The stream type of an address is rewritten in place, or the address is left as it was.
    struct Case
    {
        QString in;
        int type;
        bool ok;
        QString out;
    };
    const QString plain = QStringLiteral("rtsp://h/p?cameraid=1");
    // A match replaces the number and makes sure the trackID part is there once: the first row
    // keeps the one it has, the second gains one though its type stays 1. Type 0, a missing
    // substream and an empty text are refused.
    const Case cases[] = {
        {QStringLiteral("rtsp://h/p?substream=1&trackID=701"), 2, true, QStringLiteral("rtsp://h/p?substream=2&trackID=701")},
        {QStringLiteral("rtsp://h/p?substream=1"), 1, true, QStringLiteral("rtsp://h/p?substream=1&trackID=701")},
        {plain, 2, false, plain},
        {QStringLiteral("rtsp://h/p?substream=1"), 0, false, QStringLiteral("rtsp://h/p?substream=1")},
        {QString(), 1, false, QString()},
    };
    for (const Case& c : cases) {
        QString text = c.in;
        QCOMPARE(QIvsChannelsWebRealWidget::ReplaceSubstream(text, c.type), c.ok);
        QCOMPARE(text, c.out);
    }
}

void TestIvsRealSources::platformSourcesShareOneRecord()
{
    const tagLoginInfo account = PlatformAccount();
    auto page = Open(&account);
    QVERIFY(page);
    QVERIFY(m_watch->Messages().isEmpty());
    auto* toolBox = Find<QToolBox>(page.get(), "m_tbRemoteDevice");
    QVERIFY(!toolBox->isHidden());
    QCOMPARE(toolBox->currentWidget(), Find<QWidget>(page.get(), "m_pgWebRemoteDevice"));
    auto* web = Find<QTreeWidget>(page.get(), "m_trWebRemoteDevices");
    QCOMPARE(TopTexts(web), (QStringList{"Main Building", "Outdoor", "Corridor Dome (platform)"}));

    // Loaded level by level on double-click; a channel loads nothing.
    QTreeWidgetItem* building = TopItem(web, QStringLiteral("Main Building"));
    DoubleClickItem(building);
    QCOMPARE(Texts(building), (QStringList{"Lobby Recorder", "Entrance Bullet"}));
    QTreeWidgetItem* recorder = building->child(0);
    DoubleClickItem(recorder);
    QCOMPARE(recorder->childCount(), 16);
    DoubleClickItem(recorder->child(0));
    QCOMPARE(recorder->child(0)->childCount(), 0);

    // Two channels of the recorder go to analysis channels 5 and 6: one platform device record for both.
    web->clearSelection();
    ClickItem(recorder->child(3));
    ClickItem(recorder->child(4), Qt::ControlModifier);
    ClickItem(Channel(page.get(), 4));
    Click(page.get(), "m_btnSetChlDev");
    // The tree's child(3) is Channel4, and index 4 is row 5; the second picked channel goes to the
    // row after.
    QCOMPARE(Channel(page.get(), 4)->text(0), QStringLiteral("5:[Lobby Recorder]Channel4"));
    QCOMPARE(Channel(page.get(), 5)->text(0), QStringLiteral("6:[Lobby Recorder]Channel5"));
    ClickItem(Channel(page.get(), 5));
    QCOMPARE(Find<QLabel>(page.get(), "m_labDeviceSource")->text(), QStringLiteral("Web"));
    QCOMPARE(Find<QLineEdit>(page.get(), "m_edtDeviceIP")->text(), QStringLiteral("192.168.1.108"));

    const QString shot = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_realsources.png");
    QVERIFY(page->grab().save(shot));

    Click(page.get(), "m_btnSave");
    QVERIFY(m_watch->Messages().isEmpty());
    // Lobby Recorder appears twice: the analyser's own record and one platform record that
    // channels 5 and 6 share. Devices of the two origins stay apart though their names are equal.
    QCOMPARE(RemoteDeviceNames(m_login),
             (QStringList{"Entrance Bullet", "Lobby Recorder", "Platform Corridor", "Lobby Recorder"}));
    auto fifth = SourceOf(m_login, 4);
    QCOMPARE(fifth->source.bDeviceInfo, 1);
    QCOMPARE(fifth->source.nSourceChannel, 3);
    QCOMPARE(QByteArray(fifth->source.szRemoteDevice), QByteArray("Lobby Recorder"));
    // Built from the platform channel: 1000 is the device, %24 the encoded dollar, and the last 3
    // the source channel counted from 0. Type 1 puts it in the main stream field.
    QCOMPARE(QByteArray(fifth->Input()->szMainStreamUrl),
             QByteArray("rtsp://192.168.1.200:9090/trel/monitor/param?cameraid=1000%243&substream=1&trackID=701"));

    // Releasing one keeps the shared record, releasing the second removes it.
    ClickItem(Channel(page.get(), 4));
    Click(page.get(), "m_btnRemoveChlDev");
    // The current row moves to the next linked channel, so the second Remove acts on channel 6
    // without another click.
    QCOMPARE(Channels(page.get())->currentItem(), Channel(page.get(), 5));
    Click(page.get(), "m_btnSave");
    QCOMPARE(RemoteDeviceNames(m_login).count(QStringLiteral("Lobby Recorder")), 2);
    Click(page.get(), "m_btnRemoveChlDev");
    Click(page.get(), "m_btnSave");
    QCOMPARE(RemoteDeviceNames(m_login), (QStringList{"Entrance Bullet", "Lobby Recorder", "Platform Corridor"}));
    auto sixth = SourceOf(m_login, 5);
    QCOMPARE(QByteArray(sixth->source.szRemoteDevice), QByteArray());
    QCOMPARE(sixth->source.device.videoInputs.nFilled, 0);
    QCOMPARE(sixth->source.bEnable, 0);
}

void TestIvsRealSources::platformDevicesOfOneNameShareTheirRecord()
{
    // A site whose platform offers the lobby recorder under the corridor dome's name too.
    QFile original(SimSiteFixture::DefaultSitePath());
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray site = original.readAll();
    const QByteArray recorder = "<PlatformDevice code=\"1000\" serial=\"KVN16A0001\"/>";
    // If the site file worded this element differently, the replacement would do nothing and the
    // two devices would keep separate names.
    QVERIFY(site.contains(recorder));
    site.replace(recorder, "<PlatformDevice code=\"1000\" serial=\"KVN16A0001\" name=\"Corridor Dome (platform)\"/>");
    QTemporaryDir dir;
    QFile patched(dir.filePath(QStringLiteral("SimSite.xml")));
    QVERIFY(patched.open(QIODevice::WriteOnly));
    patched.write(site);
    patched.close();
    QVERIFY(m_site->Load(patched.fileName()));
    // The old login was made on the site that has just been replaced, so it is given up and a new
    // one stored in m_login, which Open and the reads below use.
    NetSdk_Logout(m_login);
    m_login = long(NetSdk_Login(kAnalyserAddress, 37777, "admin", "Admin@1234", nullptr));
    QVERIFY(m_login > 0);

    const tagLoginInfo account = PlatformAccount();
    auto page = Open(&account);
    QVERIFY(page);
    auto* web = Find<QTreeWidget>(page.get(), "m_trWebRemoteDevices");
    QTreeWidgetItem* dome = TopItem(web, QStringLiteral("Corridor Dome (platform)"));
    QTreeWidgetItem* building = TopItem(web, QStringLiteral("Main Building"));
    DoubleClickItem(dome);
    DoubleClickItem(building);
    QTreeWidgetItem* camera = building->child(0);
    QCOMPARE(camera->text(0), QStringLiteral("Corridor Dome (platform)"));
    DoubleClickItem(camera);
    QVERIFY(dome->childCount() > 0 && camera->childCount() > 0);

    ClickItem(dome->child(0));
    ClickItem(Channel(page.get(), 4));
    Click(page.get(), "m_btnSetChlDev");
    // A source is known by its device's name and its place: the recorder's first channel would count as
    // the dome's, so its fourth is taken.
    ClickItem(camera->child(3));
    ClickItem(Channel(page.get(), 5));
    Click(page.get(), "m_btnSetChlDev");
    QCOMPARE(Channel(page.get(), 4)->text(0), QStringLiteral("5:[Corridor Dome (platform)]Channel1"));
    QCOMPARE(Channel(page.get(), 5)->text(0), QStringLiteral("6:[Corridor Dome (platform)]Channel4"));
    // The second device's record replaced the first one's, for both channels.
    ClickItem(Channel(page.get(), 4));
    QCOMPARE(Find<QLineEdit>(page.get(), "m_edtDeviceIP")->text(), QStringLiteral("192.168.1.108"));
    Click(page.get(), "m_btnSave");
    QVERIFY(m_watch->Messages().isEmpty());
    QCOMPARE(RemoteDeviceNames(m_login).count(QStringLiteral("Corridor Dome (platform)")), 1);
}

void TestIvsRealSources::failuresAreReported()
{
    {
        auto page = Open();
        Click(page.get(), "m_btnRestoreDefault");
        QCOMPARE(m_watch->Messages(), QStringList{QStringLiteral("Restore Default Success!")});
    }
    // Replies the library cannot read, kept by the analyser as written.
    const auto keep = [this](const char* name, int channel, const QByteArray& table) {
        // Wraps the table in the reply form the library parses and hands it over raw, with the
        // terminating zero counted in the size. True means that the call was accepted.
        const QByteArray reply = "{\"result\":true,\"params\":{\"table\":" + table + "},\"id\":1}";
        return NetSdk_SetNewDevConfig(m_login, name, channel, reply.constData(), reply.size() + 1, nullptr, nullptr,
                                      7000) != 0;
    };
    // Channel 2's source fails half-way, after naming a kept device: the channel starts from nothing.
    m_watch->ClearMessages();
    // Channel index 1 is row 2. DeviceInfo holds text where the stored flag is a number, which is
    // what makes the read fail.
    QVERIFY(keep("VideoAnalyseSource", 1,
                 "{\"Enable\":1,\"SourceKind\":0,\"SourceChannel\":2,\"StreamType\":2,"
                 "\"RemoteDevice\":\"Lobby Recorder\",\"DeviceInfo\":\"yes\"}"));
    {
        auto page = Open();
        QVERIFY(page);
        QVERIFY2(m_watch->Messages() == QStringList{QStringLiteral("Get analysis channel information incomplete!")},
                 qPrintable(m_watch->Messages().join(QLatin1Char('|'))));
        QCOMPARE(Texts(Channels(page.get())->topLevelItem(0)).mid(0, 3),
                 (QStringList{"1:[Entrance Bullet]Channel1", "2:None", "3:[Platform Corridor]Channel1"}));
        ClickItem(Channel(page.get(), 1));
        // The reply had Enable set to 1, so an unchecked box shows that nothing from the half-read
        // record was kept.
        QVERIFY(!Find<QCheckBox>(page.get(), "m_ckIVSEnable")->isChecked());
    }
    // The remote devices do not read: nothing is shown.
    m_watch->ClearMessages();
    // Devices is text instead of a list. -1 addresses the setting as a whole, not one channel.
    QVERIFY(keep("RemoteDevice", -1, "{\"Devices\":\"none\"}"));
    {
        auto page = Open();
        QVERIFY(page);
        QCOMPARE(m_watch->Messages(), QStringList{QStringLiteral("Get remote device information failed!")});
        QCOMPARE(Channels(page.get())->topLevelItemCount(), 0);
        QCOMPARE(Locals(page.get())->topLevelItemCount(), 0);
        // Saving that empty page fails and leaves the analyser's devices as they were.
        QSignalSpy results(page.get(), &QIvsChannelsWebRealWidget::IvsChlConfigResult);
        // An empty page after a failed read looks like one whose devices were all deleted, which
        // does save. The two must be told apart, or this click would wipe the analyser's devices.
        Click(page.get(), "m_btnSave");
        QCOMPARE(qvariant_cast<IvsSettingResult>(results.value(0).value(0)), IvsResultSaveFailed);
        QCOMPARE(m_watch->Messages().last(), QStringLiteral("Update remote device information failed!"));
        // Read raw, since the library cannot parse this reply; the zeroed buffer ends the text for
        // QByteArray.
        std::vector<char> kept(4096, 0);
        QVERIFY(NetSdk_GetNewDevConfig(m_login, "RemoteDevice", -1, kept.data(), int(kept.size()), nullptr, 3000));
        QVERIFY2(QByteArray(kept.data()).contains("\"Devices\":\"none\""), kept.data());
    }

    m_watch->ClearMessages();
    NetSdk_Logout(m_login);
    auto page = Open();
    QVERIFY(page);
    // The capability read comes first and its failure ends the load, so there is this one message
    // and no second one about devices or sources.
    QCOMPARE(m_watch->Messages(), QStringList{QStringLiteral("Get device capability set failed!")});
    QCOMPARE(Channels(page.get())->topLevelItemCount(), 0);
    QCOMPARE(Locals(page.get())->topLevelItemCount(), 0);
    Click(page.get(), "m_btnRestoreDefault");
    QCOMPARE(m_watch->Messages().last(), QStringLiteral("Restore Default Failed!"));
}

QTEST_MAIN(TestIvsRealSources)
#include "tst_ivsrealsources.moc"
