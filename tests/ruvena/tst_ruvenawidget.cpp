/*
 * Drives the RuvenaWidget entry widget and the editor base class through Qt Test, with a new site
 * fixture and message catcher for each test row. The widget tests give the widget its forms, call
 * one of its show methods, wait until the background device query has been delivered, then check
 * the page, the dialog or editor in it, the signals and the warning texts. The editor base is
 * tested without the widget, through TestEditor, whose semaphore holds a load at a known point.
 * The globals g_bPlatformMode and g_pIvsMessageBox are shared by the tests, so the flag is reset
 * around each one.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

#include "Dialogs/qalarmmessagewidget.h"
#include "Dialogs/qconfigdialog.h"
#include "Dialogs/qruleconfigdialog.h"
#include "Editors/qiivsbaseconfigwidget.h"
#include "Editors/qivspeoplecounterconfigwidget.h"
#include "Vudeve/qstylesheetreader.h"
#include "Entry/ivsglobals.h"
#include "Entry/ruvenawidget.h"
#include "ivora/qivsipcconfig.h"
#include "ivora/qivssdconfig.h"
#include "messagecatcher.h"
#include "netsdk/qxnetsdk.h"
#include "ruvenaforms.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {

const char* kAnalyserAddress = "192.168.1.90";   // model of the face analyser
const char* kCameraAddress = "192.168.1.64";     // a camera model the library does not know
const char* kFileAnalyserAddress = "192.168.1.91";  // the people-counting analyser

// The style text of a key as the widget reads it from the shipped style file.
QString ShippedStyle(const char* key)
{
    // Reads the file with its own reader, so the result can be compared with what a widget
    // applied. The forms directory replaces the %1 marker in the text, as the url paths in the
    // style need it.
    QStyleSheetReader reader;
    reader.Open(RuvenaFormsDir() + QLatin1Char('/') + RuvenaStyleFileName());
    return reader.GetStyle(QLatin1String(key)).arg(RuvenaFormsDir());
}

// A copy of the shipped forms and style file without one form.
bool CopyFormsWithout(const QString& target, const QString& missing)
{
    // Stops at the first copy that fails and leaves the earlier copies in place. QFile::copy does
    // not overwrite, so the target must not hold these files yet. A name in missing that matches
    // no file leaves nothing out and still gives true.
    const QDir source(RuvenaFormsDir());
    for (const QString& name : source.entryList({QStringLiteral("*.ui"), QStringLiteral("*.qss")}, QDir::Files)) {
        if (name != missing && !QFile::copy(source.filePath(name), QDir(target).filePath(name)))
            return false;
    }
    return true;
}

// Callers check that the handle is above zero before they use it and give it back with
// NetSdk_Logout at the end of the test.
long Login(const char* address)
{
    return long(NetSdk_Login(address, 37777, "admin", "Admin@1234", nullptr));
}

QStackedWidget* Stack(RuvenaWidget& widget)
{
    return widget.findChild<QStackedWidget*>(QStringLiteral("m_ivsStackedWidget"));
}

// Gives an empty string when the stack or its current page does not exist, so a comparison with a
// page name fails with a readable message instead of crashing.
QString CurrentPage(RuvenaWidget& widget)
{
    QStackedWidget* stack = Stack(widget);
    return stack != nullptr && stack->currentWidget() != nullptr ? stack->currentWidget()->objectName() : QString();
}

// Needs a widget whose form is loaded, because the label is created by the form and is used here
// without a null check.
QString Hint(RuvenaWidget& widget)
{
    return widget.findChild<QLabel*>(QStringLiteral("m_labLoadHint"))->text();
}

// An editor whose steps the test steers: the load can be held at a step, fail at an item, and every
// step is recorded with the channel it ran for.
class TestEditor : public QIIvsBaseConfigWidget
{
public:
    explicit TestEditor(QWidget* parent = nullptr)
        : QIIvsBaseConfigWidget(parent)
    {
        // The maxima match the step numbers the test reports: the load steps below count 1, 2 and
        // 3, while a save reports step 1 of 2.
        m_loadDialog.setRange(0, 3);
        m_saveDialog.setRange(0, 2);
    }

    // False until LoadUI has built the form, so a test can use it to confirm that InitView did so.
    bool CheckUI() override { return m_form != nullptr && m_cmbChls != nullptr && m_btnBack != nullptr; }

    QSemaphore gate{1000};          // one permit per load; the test takes them away to hold a load
    std::atomic<int> failItem{0};   // the item whose load step fails (0: none)
    // The fields written by the load steps are atomic because those steps run on another thread
    // while the test reads them. The list of calls is a plain QStringList, so LoadCapability and
    // LoadConfig must not append to it.
    std::atomic<int> loads{0};
    std::atomic<int> lastLoadedChannel{-1};
    std::atomic<bool> loadedOffGuiThread{false};
    // These three steer the save path: checkOk is the answer of CheckConfig, saveOk that of
    // SaveConfig, and a saveItem other than 0 is reported as progress before SaveConfig returns.
    bool checkOk = true;
    bool saveOk = true;
    int saveItem = 0;
    QStringList calls;

    // Finds a button by object name inside the form, so it works only after LoadUI; an unknown
    // name gives null.
    QPushButton* Button(const char* name) { return m_form->findChild<QPushButton*>(QLatin1String(name)); }
    QComboBox* Channels() { return m_cmbChls; }

protected:
    bool LoadUI(QString) override
    {
        // Builds the controls in code and ignores the path it is given, so the editor tests need
        // no form file for this class.
        m_form = new QWidget(this);
        m_labChlList = new QLabel(QStringLiteral("Channel"), m_form);
        m_labChlList->setObjectName(QStringLiteral("m_labChlList"));
        m_cmbChls = new QComboBox(m_form);
        m_cmbChls->setObjectName(QStringLiteral("m_cmbChls"));
        // The object names have to be set before connectSlotsByName runs below, since that call
        // pairs slots with child objects by name. A button named later would stay unconnected.
        for (const char* name : {"m_btnApply", "m_btnSave", "m_btnBack"}) {
            auto* button = new QPushButton(QLatin1String(name), m_form);
            button->setObjectName(QLatin1String(name));
        }
        m_btnBack = m_form->findChild<QPushButton*>(QStringLiteral("m_btnBack"));
        // This class has no Q_OBJECT of its own, so the slots found here are those of the base
        // class. The search goes through all descendants of the editor, which is why the form must
        // already be its child.
        QMetaObject::connectSlotsByName(this);
        return true;
    }
    bool LoadCapability() override
    {
        // Thread and channel are recorded before the gate, so they are known even for a load that
        // is held there.
        loadedOffGuiThread = QThread::currentThread() != qApp->thread();
        lastLoadedChannel = CurrentChannel();
        SetCurrentInfoState(2, true, 1);
        // A held load stands here with item 2 shown as step 1. The wait ends after 5 seconds and
        // then counts as a failed step, so a forgotten permit cannot hang the test run, but a test
        // must release its load within that time.
        if (!gate.tryAcquire(1, 5000))
            return false;
        SetCurrentInfoState(4, true, 2);
        // Counts loads that got past the gate, including one that then fails at item 4: with
        // failItem 4 the count rises to 1 and the step still returns false.
        ++loads;
        return failItem != 4;
    }
    bool LoadConfig() override
    {
        SetCurrentInfoState(14, true, 3);
        // Item 14 fails here, after LoadCapability has succeeded; with failItem 4 the capability
        // step has already returned false.
        return failItem != 14;
    }
    void UpdateCapabilityUI() override { calls << QStringLiteral("caps"); }
    void UpdateConfigUI() override { calls << QStringLiteral("config"); }
    void ShowCurrentScene() override { calls << QStringLiteral("scene"); }
    void OpenVideo() override { calls << QStringLiteral("video"); }
    bool CheckConfig() override
    {
        calls << QStringLiteral("check");
        return checkOk;
    }
    void GetConfigFromUI() override { calls << QStringLiteral("fromUI"); }
    bool SaveConfig() override
    {
        calls << QStringLiteral("save");
        // Item 0 means that no progress is reported, so the label of the save dialog keeps what it
        // had.
        if (saveItem != 0)
            SetCurrentInfoState(saveItem, false, 1);
        return saveOk;
    }
};

} // namespace

// Qt Test runs the private slots as tests in the order of declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once for each row, with
// init and cleanup around each run.
class TestRuvenaWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The entry widget.
    void autoTypeFollowsTheModel_data();
    void autoTypeFollowsTheModel();
    void cameraAndDomeTypesOpenTheDeviceDialog_data();
    void cameraAndDomeTypesOpenTheDeviceDialog();
    void unsupportedTypeShowsAnEmptyPage();
    void secondShowCallReplacesTheDialog();
    void destructionWhileTheTaskRuns();
    void showWithoutFormWarns();
    void stylesFillFormDirectoryAndMissingKeysAreEmpty();
    void webAndPlatformModes();
    void webCallAfterADeviceCallKeepsItsDialog();
    void platformModeNeedsHandleAndDevices_data();
    void platformModeNeedsHandleAndDevices();
    void sharedDialogsAreStyledAndTakeTheAlarmOutputs();
    void editorRows_data();
    void editorRows();
    void editorRowWithAnIncompleteDialogForm_data();
    void editorRowWithAnIncompleteDialogForm();

    // The editor base.
    void channelListAndPlayers();
    void loadRunsOffTheGuiThreadWithProgress();
    void channelChoiceDuringLoadIsIgnored();
    void loadFailures_data();
    void loadFailures();
    void cancelKeepsTheEditorDisabled();
    void applyAndSave_data();
    void applyAndSave();
    void backNeedsNoDevice();

private:
    // Lives for the whole run, as the environment variable set in initTestCase points to it; the
    // folder is removed with the test object.
    QTemporaryDir m_configDir;
    // Made anew by init for each test row, so logins and settings of one row do not carry over to
    // the next.
    std::unique_ptr<SimSiteFixture> m_site;
    // Collects the texts of the message boxes that a test causes, so that tests can check both the
    // wording and that nothing was shown.
    std::unique_ptr<MessageCatcher> m_messages;
};

void TestRuvenaWidget::initTestCase()
{
    // The variable is set before init makes the first site fixture. If a check in this function
    // fails, Qt Test skips all the tests, so a wrong forms folder shows up once here and not as a
    // failure in each test.
    QVERIFY(m_configDir.isValid());
    qputenv("KORVANE_CONFIG_DIR", m_configDir.path().toUtf8());
    QVERIFY(QFile::exists(RuvenaFormsDir() + QStringLiteral("/RuvenaWidget.ui")));
}

void TestRuvenaWidget::init()
{
    // The site is made before the catcher and cleanup drops them in the opposite order, so the
    // catcher never outlives the site.
    m_site = std::make_unique<SimSiteFixture>();
    QVERIFY(m_site->Loaded());
    m_messages = std::make_unique<MessageCatcher>();
    // Some tests write this global, so it is set to false before a test as well as after it; no
    // test depends on which one ran before.
    g_bPlatformMode = false;
}

void TestRuvenaWidget::cleanup()
{
    m_messages.reset();
    m_site.reset();
    g_bPlatformMode = false;
}

void TestRuvenaWidget::autoTypeFollowsTheModel_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("editor");
    // The type passed to the widget, while the type column is what it must report afterwards. The
    // face row asks for IvsCfgAuto and expects IvsCfgFace; the unknown model asks for IvsCfgAuto
    // and stays at it.
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("reason");
    // A known model picks its type and its editor; another model, or a device without analysis channels, leaves
    // the failure and its reason on the loading page.
    QTest::newRow("face analyser") << kAnalyserAddress << "m_ivsConfigPage" << int(IvsCfgFace)
                                   << "QIvsFaceConfigWidget" << int(IvsCfgAuto) << QString();
    QTest::newRow("unknown model") << kCameraAddress << "m_ivsLoadPage" << int(IvsCfgAuto) << QString()
                                   << int(IvsCfgAuto) << "The device model \"KV-IPC-B4431\" has no rule editor.";
    QTest::newRow("no analysis channels")
        << kCameraAddress << "m_ivsLoadPage" << int(IvsCfgPlatePic) << QString() << int(IvsCfgPlatePic)
        << "The device reports no analysis channels: there are no rules to configure.";
}

void TestRuvenaWidget::autoTypeFollowsTheModel()
{
    QFETCH(QString, address);
    QFETCH(QString, page);
    QFETCH(int, type);
    QFETCH(QString, editor);
    QFETCH(int, asked);
    QFETCH(QString, reason);
    const long login = Login(address.toLatin1().constData());
    QVERIFY(login > 0);
    RuvenaWidget widget;
    widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    // Both spies are connected before the call that starts the task, so a signal cannot slip past
    // them.
    QSignalSpy results(&widget, &RuvenaWidget::ReturnIvsSettingResult);
    QSignalSpy loaded(&widget, &RuvenaWidget::DeviceInfoLoaded);
    widget.ShowIvsSettingWidget(login, IvsConfigType(asked), 0, nullptr, 0);
    // Checked right after the call, before the event loop runs again: the widget must already show
    // the loading page while the device query is still to be delivered.
    QCOMPARE(CurrentPage(widget), QStringLiteral("m_ivsLoadPage"));
    QCOMPARE(Hint(widget), QStringLiteral("Loading Device Infomation..."));
    QVERIFY(g_pIvsMessageBox != nullptr);
    auto* spinner = widget.findChild<QLabel*>(QStringLiteral("m_labLoadMovie"));
    QVERIFY(spinner->movie() != nullptr);

    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 5000);
    // The signal carries a success flag and a reason, and they must agree: an empty reason goes
    // with true, a text goes with false.
    QCOMPARE(loaded.at(0).at(0).toBool(), reason.isEmpty());
    QCOMPARE(loaded.at(0).at(1).toString(), reason);
    QCOMPARE(CurrentPage(widget), page);
    if (page == QLatin1String("m_ivsLoadPage")) {
        // The load has ended: no animation stays behind, and the page says why.
        QCOMPARE(Hint(widget), QStringLiteral("Loading Device Infomation Falied!\n") + reason);
        QVERIFY(spinner->movie() == nullptr);
        widget.resize(640, 400);
        // The saved picture is a check too: save returns false when the file cannot be written, so
        // the artefact folder has to exist.
        QVERIFY(widget.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/ruvena_widget_loadfailed.png")));
    }
    QCOMPARE(int(widget.CurrentConfigType()), type);
    QCOMPARE(widget.CurrentEditor() != nullptr ? QString::fromLatin1(widget.CurrentEditor()->metaObject()->className())
                                               : QString(),
             editor);
    QVERIFY(widget.CurrentDeviceDialog() == nullptr);
    // Loading, whether it works or fails, sends no setting result to the host and opens no message
    // box; a failure is told through the page and the DeviceInfoLoaded signal.
    QCOMPARE(results.count(), 0);
    QVERIFY(m_messages->Texts().isEmpty());
    // The widget is closed down while the login is still valid; the logout comes last.
    widget.CloseIvsPlayRegion();
    widget.CloseIvsVideo();
    NetSdk_Logout(login);
}

void TestRuvenaWidget::cameraAndDomeTypesOpenTheDeviceDialog_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("styleKey");
    QTest::newRow("camera") << int(IvsCfgIPC) << "IvsSmartIPCConfig";
    QTest::newRow("smart camera") << int(IvsCfgSmartIPC) << "IvsSmartIPCConfig";
    QTest::newRow("speed dome") << int(IvsCfgSpeedDome) << "IvsSDConfig";
}

void TestRuvenaWidget::cameraAndDomeTypesOpenTheDeviceDialog()
{
    QFETCH(int, type);
    QFETCH(QString, styleKey);
    // The dialogs read their own capabilities: no device query runs, so even a handle the device does
    // not know reaches the dialog.
    RuvenaWidget widget;
    widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    // Has to come before the show call, since the dialog is given the channel count when it is
    // made. The alarm output count is not set in this test, so it stays 0 below.
    widget.SetChannelNum(4);
    QSignalSpy results(&widget, &RuvenaWidget::ReturnIvsSettingResult);
    widget.ShowIvsSettingWidget(987654, IvsConfigType(type), 2, nullptr, 0);
    QTRY_COMPARE_WITH_TIMEOUT(CurrentPage(widget), QStringLiteral("m_ivsConfigPage"), 5000);

    auto* dialog = qobject_cast<QIvsDeviceRuleConfigBase*>(widget.CurrentDeviceDialog());
    QVERIFY(dialog != nullptr);
    // Compares two yes-or-no answers: the cast works just for the speed dome row, so a camera type
    // that opened the speed dome dialog would fail as well.
    QCOMPARE(qobject_cast<QIvsSDConfig*>(dialog) != nullptr, type == IvsCfgSpeedDome);
    QCOMPARE(dialog->configType(), type);
    QCOMPARE(dialog->channelCount(), 4);
    QCOMPARE(dialog->alarmOutCount(), 0);
    QCOMPARE(dialog->stylePath(), RuvenaFormsDir());
    QVERIFY(!dialog->dialogStyle().isEmpty());
    // The dialog gets two style texts: one from the key shared by the three types, and its own
    // style sheet from the key in the row. The emptiness check above keeps two missing texts from
    // passing as equal.
    QCOMPARE(dialog->dialogStyle(), widget.StyleText(QStringLiteral("DeviceRuleConfig")));
    QCOMPARE(dialog->styleSheet(), widget.StyleText(styleKey));
    QVERIFY(widget.CurrentEditor() == nullptr);

    // Every result of the dialog goes on to the host unchanged.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_btnBack")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_btnApply")), Qt::LeftButton);
    // The order of the clicks is the order of the results: Back gives IvsResultBack, and Apply
    // with this unknown handle gives IvsResultApplyFailed.
    QCOMPARE(results.count(), 2);
    QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultBack);
    QCOMPARE(results.at(1).at(0).value<IvsSettingResult>(), IvsResultApplyFailed);
    widget.CloseIvsPlayRegion();
    widget.CloseIvsVideo();
}

void TestRuvenaWidget::unsupportedTypeShowsAnEmptyPage()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    RuvenaWidget widget;
    widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    QSignalSpy results(&widget, &RuvenaWidget::ReturnIvsSettingResult);
    widget.ShowIvsSettingWidget(login, IvsConfigType(3), 0, nullptr, 0);
    QTRY_COMPARE_WITH_TIMEOUT(CurrentPage(widget), QStringLiteral("m_ivsConfigPage"), 5000);
    QWidget* page = widget.findChild<QWidget*>(QStringLiteral("m_ivsConfigPage"));
    // The configuration page is shown although nothing was put into it; the type leads to no
    // editor, no dialog and no result.
    QVERIFY(page->findChildren<QWidget*>().isEmpty());
    QCOMPARE(results.count(), 0);
    // The wait gives a delayed message box the time to appear before its absence is checked.
    QTest::qWait(50);
    QVERIFY(m_messages->Texts().isEmpty());
    NetSdk_Logout(login);
}

void TestRuvenaWidget::secondShowCallReplacesTheDialog()
{
    const long login = Login(kCameraAddress);
    QVERIFY(login > 0);
    RuvenaWidget widget;
    widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    long long players[2] = {11, 12};
    widget.ShowIvsSettingWidget(login, IvsCfgIPC, 0, players, 2);
    QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentDeviceDialog() != nullptr, 5000);
    // A QPointer turns null when its widget is deleted, so it can tell a deleted dialog from one
    // that is merely hidden or taken off the page.
    QPointer<QWidget> first = widget.CurrentDeviceDialog();
    auto* firstDialog = qobject_cast<QIvsDeviceRuleConfigBase*>(first.data());
    QVERIFY(!firstDialog->channelText().isEmpty());

    // The host closes the old one first; the new call deletes it before its task starts.
    widget.CloseIvsPlayRegion();
    widget.CloseIvsVideo();
    long long morePlayers[3] = {21, 22, 23};
    widget.ShowIvsSettingWidget(login, IvsCfgAuto, 1, morePlayers, 3);
    // Checked without a wait, so the old dialog must be deleted inside the call itself and not by
    // a later event.
    QVERIFY(first.isNull());
    QCOMPARE(CurrentPage(widget), QStringLiteral("m_ivsLoadPage"));
    // This camera model has no rule editor, so the automatic type ends on the loading page with
    // the failure text.
    QTRY_VERIFY_WITH_TIMEOUT(Hint(widget).startsWith(QStringLiteral("Loading Device Infomation Falied!")), 5000);
    QVERIFY(widget.CurrentDeviceDialog() == nullptr);

    // A failed load must leave the widget usable: the next call opens a dialog of another type.
    widget.ShowIvsSettingWidget(login, IvsCfgSpeedDome, 1, nullptr, 0);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QIvsSDConfig*>(widget.CurrentDeviceDialog()) != nullptr, 5000);
    NetSdk_Logout(login);
}

void TestRuvenaWidget::destructionWhileTheTaskRuns()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    // How far the task has come when the widget goes differs from run to run, so several rounds
    // give more chances to meet an awkward moment.
    for (int round = 0; round < 5; ++round) {
        auto widget = std::make_unique<RuvenaWidget>();
        widget->SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
        widget->ShowIvsSettingWidget(login, IvsCfgAuto, 0, nullptr, 0);
        // A second call while the first task runs waits for it instead of sharing its records.
        widget->ShowIvsSettingWidget(login, IvsCfgAuto, 0, nullptr, 0);
        // No event loop runs between the calls and this line, so the destructor meets a task whose
        // end has not been delivered. It must finish with that task and also clear the global
        // message box pointer, which would otherwise point to a deleted object.
        widget.reset();
        QVERIFY(g_pIvsMessageBox == nullptr);
    }
    NetSdk_Logout(login);
}

void TestRuvenaWidget::showWithoutFormWarns()
{
    RuvenaWidget widget;
    QSignalSpy results(&widget, &RuvenaWidget::ReturnIvsSettingResult);
    // No style has been set yet, so there is no form. The warning comes within the call, before
    // the handle matters, which is why a made-up handle will do.
    widget.ShowIvsSettingWidget(1, IvsCfgIPC, 0, nullptr, 0);
    QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Load Ui failed!")});
    QVERIFY(widget.CurrentDeviceDialog() == nullptr);

    // A folder without the form: the same.
    widget.SetViewStyle(m_configDir.path(), RuvenaStyleFileName());
    // Uses the overload that takes a device text, so both ways in are checked for a missing form.
    // The catcher keeps the first text, so the count goes from 1 to 2.
    widget.ShowIvsSettingWidget(1, IvsCfgSmartIPC, QStringLiteral("1000$1$0$0"), QStringList());
    QCOMPARE(m_messages->Texts().size(), 2);
    QVERIFY(widget.CurrentDeviceDialog() == nullptr);
    QCOMPARE(results.count(), 0);
}

void TestRuvenaWidget::stylesFillFormDirectoryAndMissingKeysAreEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* form : {"RuvenaWidget.ui", "QIvsMessageBox.ui"})
        QVERIFY(QFile::copy(RuvenaFormsDir() + QLatin1Char('/') + QLatin1String(form),
                            dir.filePath(QLatin1String(form))));
    QFile style(dir.filePath(QStringLiteral("Mine.qss")));
    QVERIFY(style.open(QIODevice::WriteOnly));
    // The first entry is a block: its key in a comment, the style text, then the end mark. The
    // second gives another key the text of the first, so IvsSmartIPCConfig yields the Pic block
    // with %1 replaced by the temporary folder.
    style.write("/*Pic*/\nQWidget { background-image: url(%1/Icon/bg.png); }\n/*End Style*/\n"
                "/*IvsSmartIPCConfig=Pic*/\n");
    style.close();

    RuvenaWidget widget;
    widget.SetViewStyle(dir.path(), QStringLiteral("Mine.qss"));
    QCOMPARE(widget.StyleText(QStringLiteral("IvsSmartIPCConfig")),
             QStringLiteral("QWidget { background-image: url(%1/Icon/bg.png); }\n").arg(dir.path()));
    QVERIFY(widget.StyleText(QStringLiteral("IvsSDConfig")).isEmpty());
    QVERIFY(widget.StyleText(QStringLiteral("DeviceRuleConfig")).isEmpty());

    // The file has no text for the speed dome, and that must not stop the dialog: it opens with an
    // empty style sheet and an empty dialog style.
    widget.ShowIvsSettingWidget(5, IvsCfgSpeedDome, 0, nullptr, 0);
    QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentDeviceDialog() != nullptr, 5000);
    auto* dialog = qobject_cast<QIvsDeviceRuleConfigBase*>(widget.CurrentDeviceDialog());
    QVERIFY(dialog->styleSheet().isEmpty());
    QVERIFY(dialog->dialogStyle().isEmpty());
}

void TestRuvenaWidget::webAndPlatformModes()
{
    RuvenaWidget widget;
    widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    widget.SetChannelNum(2);
    // Other types are ignored silently, also the camera's speed-dome sibling.
    widget.ShowIvsSettingWidget(0x100000005LL, IvsCfgSpeedDome, QStringLiteral("1000$1$0$0"), QStringList());
    QVERIFY(widget.CurrentDeviceDialog() == nullptr);
    QCOMPARE(CurrentPage(widget), QStringLiteral("m_ivsLoadPage"));

    widget.ShowIvsSettingWidget(0x100000005LL, IvsCfgIPC, QStringLiteral("1000$1$0$0"), QStringList());
    auto* web = qobject_cast<QIvsIPCConfig*>(widget.CurrentDeviceDialog());
    QVERIFY(web != nullptr);
    QCOMPARE(CurrentPage(widget), QStringLiteral("m_ivsConfigPage"));
    QCOMPARE(web->channelCount(), 2);
    QVERIFY(web->channelText().contains(QStringLiteral("1000$1$0$0")));

    QPointer<QWidget> old = web;
    // The platform call replaces the dialog that the web call made, and deletes it before
    // returning. It accepts the smart camera type and opens the same dialog class for it.
    widget.ShowIvsSettingWidget_TREL(0x100000005LL, IvsCfgSmartIPC, QStringLiteral("1002$1$0$0"));
    QVERIFY(old.isNull());
    auto* platform = qobject_cast<QIvsIPCConfig*>(widget.CurrentDeviceDialog());
    QVERIFY(platform != nullptr);
    QCOMPARE(platform->configType(), int(IvsCfgSmartIPC));
    QVERIFY(platform->channelText().contains(QStringLiteral("1002$1$0$0")));
}

void TestRuvenaWidget::webCallAfterADeviceCallKeepsItsDialog()
{
    const long login = Login(kAnalyserAddress);
    QVERIFY(login > 0);
    RuvenaWidget widget;
    widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    widget.ShowIvsSettingWidget(login, IvsCfgIPC, 0, nullptr, 0);
    // The host leaves as it should: the wait ends the task, but its end is still to be delivered.
    widget.CloseIvsPlayRegion();
    widget.CloseIvsVideo();
    // The result of the first call may still be waiting in the event queue here. The web call
    // opens its own dialog at once, and the late end of the earlier task must not replace it.
    widget.ShowIvsSettingWidget(0x100000005LL, IvsCfgIPC, QStringLiteral("1000$1$0$0"), QStringList());
    QPointer<QWidget> web = widget.CurrentDeviceDialog();
    QVERIFY(!web.isNull());
    // Runs the event loop so that the end of the first task is delivered now, before the dialog is
    // compared.
    QTest::qWait(100);
    QCOMPARE(widget.CurrentDeviceDialog(), web.data());
    QWidget* page = widget.findChild<QWidget*>(QStringLiteral("m_ivsConfigPage"));
    // Looks for extra dialogs on the page, since a second one could sit beside the web dialog
    // without becoming the current one.
    QCOMPARE(page->findChildren<QIvsDeviceRuleConfigBase*>().size(), 1);
    NetSdk_Logout(login);
}

void TestRuvenaWidget::platformModeNeedsHandleAndDevices_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<bool>("platformMode");
    QTest::newRow("no handle") << 0 << QStringList{QStringLiteral("1000")} << false;
    QTest::newRow("no devices") << 7 << QStringList() << false;
    QTest::newRow("both") << 7 << QStringList{QStringLiteral("1000")} << true;
}

void TestRuvenaWidget::platformModeNeedsHandleAndDevices()
{
    QFETCH(int, handle);
    QFETCH(QStringList, devices);
    QFETCH(bool, platformMode);
    RuvenaWidget widget;
    // Starts from the opposite of the expected value, so a call that leaves the flag alone fails.
    // In the row without a handle it starts as true and must become false.
    g_bPlatformMode = !platformMode;
    widget.SetWebDeviceInfo(handle, devices);
    QCOMPARE(g_bPlatformMode, platformMode);
}

void TestRuvenaWidget::channelListAndPlayers()
{
    TestEditor editor;
    editor.InitView(RuvenaFormsDir(), QString());
    QVERIFY(editor.CheckUI());
    std::vector<long long> players(300);
    // Each value tells its own place in the list, so slot 255 must give back 1255.
    for (int i = 0; i < 300; ++i)
        players[size_t(i)] = 1000 + i;
    // The handle is negative to show that it keeps its sign as a 64-bit value; a conversion
    // through an unsigned 32-bit type would give a large positive number.
    editor.SetDeviceInfo(-5, 1, players.data(), 300);
    QCOMPARE(editor.LoginHandle(), int64_t(-5));
    QCOMPARE(editor.PlayerHandle(255), 1255LL);
    int channels = 3;
    editor.SetDeviceCaps(&channels);
    editor.ReloadChannel();
    QCOMPARE(editor.Channels()->count(), 3);
    // The text counts from 1 and the data from 0: entry 2 reads Channel3 and carries channel 2.
    // The selected entry is channel 1, as given to SetDeviceInfo.
    QCOMPARE(editor.Channels()->itemText(2), QStringLiteral("Channel3"));
    QCOMPARE(editor.Channels()->itemData(2).toInt(), 2);
    QCOMPARE(editor.Channels()->currentIndex(), 1);
    // The first load has to be over before the device data changes below. It also brings the load
    // count to 1, which the later wait for 2 builds on.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.IsLoading() && editor.calls.contains(QStringLiteral("video")), 5000);

    // A shorter list clears what the longer one left.
    editor.SetDeviceInfo(7, 0, players.data(), 2);
    QCOMPARE(editor.PlayerHandle(1), 1001LL);
    // Slot 2 held 1002 from the long list; the new list has two entries, so it must read 0 and not
    // the old player.
    QCOMPARE(editor.PlayerHandle(2), 0LL);

    // No analysis channels: an empty list, and the stored channel still loads.
    channels = 0;
    editor.SetDeviceInfo(7, 5, nullptr, 0);
    editor.SetDeviceCaps(&channels);
    editor.ReloadChannel();
    QCOMPARE(editor.Channels()->count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(editor.loads.load(), 2, 5000);
    QCOMPARE(editor.lastLoadedChannel.load(), 5);
}

void TestRuvenaWidget::loadRunsOffTheGuiThreadWithProgress()
{
    TestEditor editor;
    editor.InitView(RuvenaFormsDir(), QString());
    int channels = 2;
    editor.SetDeviceCaps(&channels);
    // Takes all permits, so the load started next stops inside LoadCapability after reporting item
    // 2 as step 1. The checks that follow therefore see a fixed state and not a passing one.
    editor.gate.acquire(editor.gate.available());
    editor.ReloadChannel();

    // While the task runs: only the channel list, its caption and Back can be used.
    QTRY_COMPARE_WITH_TIMEOUT(editor.LoadProgressDialog()->labelText(), QStringLiteral("Load device capability set..."),
                              5000);
    QCOMPARE(editor.LoadProgressDialog()->value(), 1);
    QVERIFY(!editor.IsReady());
    QVERIFY(!editor.Button("m_btnApply")->isEnabled());
    QVERIFY(!editor.Button("m_btnSave")->isEnabled());
    QVERIFY(editor.Button("m_btnBack")->isEnabled());
    QVERIFY(editor.Channels()->isEnabled());
    QVERIFY(editor.calls.isEmpty());

    // One permit is enough, as a load takes just one. An enabled Apply button is then the sign
    // that the load has ended and the controls are filled.
    editor.gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(editor.Button("m_btnApply")->isEnabled(), 5000);
    QVERIFY(editor.loadedOffGuiThread.load());
    // Checks the order as well as the content: capabilities come before the configuration, then
    // the scene, and the video last.
    QCOMPARE(editor.calls, (QStringList{"caps", "config", "scene", "video"}));
    QVERIFY(editor.IsReady());
    QVERIFY(m_messages->Texts().isEmpty());
}

void TestRuvenaWidget::channelChoiceDuringLoadIsIgnored()
{
    TestEditor editor;
    editor.InitView(RuvenaFormsDir(), QString());
    int channels = 3;
    editor.SetDeviceCaps(&channels);
    editor.gate.acquire(editor.gate.available());
    editor.ReloadChannel();
    // The list shows the new entry but the editor stays on channel 0, because the running load is
    // reading that channel.
    editor.Channels()->setCurrentIndex(2);
    QCOMPARE(editor.Channels()->currentIndex(), 2);
    QCOMPARE(editor.CurrentChannel(), 0);
    // The first permit is for the held load. The second would let an unwanted extra load through,
    // so that it shows up in the count; otherwise it serves the load that the later choice starts.
    editor.gate.release(2);
    QTRY_VERIFY_WITH_TIMEOUT(editor.Button("m_btnApply")->isEnabled(), 5000);
    QCOMPARE(editor.loads.load(), 1);
    QCOMPARE(editor.lastLoadedChannel.load(), 0);

    // After the load a choice loads the chosen channel.
    editor.Channels()->setCurrentIndex(1);
    QCOMPARE(editor.CurrentChannel(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(editor.loads.load(), 2, 5000);
    QCOMPARE(editor.lastLoadedChannel.load(), 1);
}

void TestRuvenaWidget::loadFailures_data()
{
    QTest::addColumn<int>("failItem");
    QTest::addColumn<QString>("message");
    // Tells whether the controls are still filled and enabled after the message. A failure at item
    // 4 ends the load with the editor disabled, while one at item 14 warns and opens the editor so
    // the scenes can be set up again.
    QTest::addColumn<bool>("shown");
    QTest::newRow("video analyse caps") << 4 << "Load video analyse capability set failed!" << false;
    QTest::newRow("scene information") << 14 << "Multi-scene information error! Please reconfigure!" << true;
}

void TestRuvenaWidget::loadFailures()
{
    QFETCH(int, failItem);
    QFETCH(QString, message);
    QFETCH(bool, shown);
    // Declared before the editor and so destroyed after it, because the global pointer refers to
    // this box while the editor loads.
    QIvsMessageBox box;
    box.SetViewStyle(RuvenaFormsDir(), QString());
    QVERIFY(box.IsFormLoaded());
    g_pIvsMessageBox = &box;

    TestEditor editor;
    editor.InitView(RuvenaFormsDir(), QString());
    QSignalSpy results(&editor, &QIIvsBaseConfigWidget::IvsConfigResult);
    // Has to be set before ReloadChannel, since the task may read it as soon as it starts.
    editor.failItem = failItem;
    editor.ReloadChannel();
    QTRY_VERIFY_WITH_TIMEOUT(!m_messages->Texts().isEmpty(), 5000);
    QCOMPARE(m_messages->Texts(), QStringList{message});
    // The message can appear before the load is marked as ended, so the two are waited for one
    // after the other.
    QTRY_VERIFY_WITH_TIMEOUT(!editor.IsLoading(), 5000);
    QCOMPARE(editor.calls.contains(QStringLiteral("config")), shown);
    QCOMPARE(editor.Button("m_btnApply")->isEnabled(), shown);
    // The channel list stays usable after either failure, so the user can choose another channel
    // and load again.
    QVERIFY(editor.Channels()->isEnabled());
    QCOMPARE(results.count(), 0);
    g_pIvsMessageBox = nullptr;
}

void TestRuvenaWidget::cancelKeepsTheEditorDisabled()
{
    TestEditor editor;
    editor.InitView(RuvenaFormsDir(), QString());
    int channels = 2;
    editor.SetDeviceCaps(&channels);
    QSignalSpy results(&editor, &QIIvsBaseConfigWidget::IvsConfigResult);
    editor.gate.acquire(editor.gate.available());
    editor.ReloadChannel();
    QTRY_VERIFY_WITH_TIMEOUT(editor.LoadProgressDialog()->value() == 1, 5000);

    // The cancel waits for the task, which the helper thread lets go a little later.
    std::thread release([&editor] {
        QThread::msleep(150);
        editor.gate.release();
    });
    editor.LoadProgressDialog()->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!editor.IsLoading(), 5000);
    // Joined before the editor goes out of scope, because the thread uses it by reference.
    release.join();
    // Leaves time for a late delivery of the cancelled load, which must not fill the controls,
    // report a result or show a message.
    QTest::qWait(50);
    QVERIFY(editor.calls.isEmpty());
    QCOMPARE(results.count(), 0);
    QVERIFY(m_messages->Texts().isEmpty());
    QVERIFY(!editor.Button("m_btnApply")->isEnabled());
    QVERIFY(editor.Channels()->isEnabled());

    // A channel choice loads again.
    editor.gate.release();
    editor.Channels()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(editor.Button("m_btnApply")->isEnabled(), 5000);
    QCOMPARE(editor.lastLoadedChannel.load(), 1);
}

void TestRuvenaWidget::applyAndSave_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saveOk");
    QTest::addColumn<int>("saveItem");
    // The value of the result signal: Apply gives 0 when the save works and 1 when it fails, Save
    // gives 2 and 3.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("apply ok") << "m_btnApply" << true << 11 << 0 << "Save Success!";
    QTest::newRow("apply failed") << "m_btnApply" << false << 11 << 1 << "Save rule configuration information failed!";
    QTest::newRow("save ok") << "m_btnSave" << true << 9 << 2 << "Save Success!";
    QTest::newRow("save failed") << "m_btnSave" << false << 10 << 3 << "Save module configuration information failed!";
}

void TestRuvenaWidget::applyAndSave()
{
    QFETCH(QString, button);
    QFETCH(bool, saveOk);
    QFETCH(int, saveItem);
    QFETCH(int, result);
    QFETCH(QString, message);
    TestEditor editor;
    editor.InitView(RuvenaFormsDir(), QString());
    editor.ReloadChannel();
    QTRY_VERIFY_WITH_TIMEOUT(editor.Button("m_btnApply")->isEnabled(), 5000);
    QSignalSpy results(&editor, &QIIvsBaseConfigWidget::IvsConfigResult);
    // Drops the steps recorded by the load, so the comparison below sees just those of the click.
    editor.calls.clear();
    editor.saveOk = saveOk;
    editor.saveItem = saveItem;
    QTest::mouseClick(editor.Button(button.toLatin1().constData()), Qt::LeftButton);
    // The check comes first, then the values are taken from the controls, then they are written;
    // the order matters because a failed check must stop both later steps.
    QCOMPARE(editor.calls, (QStringList{"check", "fromUI", "save"}));
    QCOMPARE(results.count(), 1);
    QCOMPARE(int(results.at(0).at(0).value<IvsSettingResult>()), result);
    QCOMPARE(m_messages->Texts(), QStringList{message});
    // The label is the name of the item SaveConfig reported, taken from the save names, with three
    // dots added. It still stands after the save has ended.
    QCOMPARE(editor.SaveProgressDialog()->labelText(), QIIvsBaseConfigWidget::GetInfoItemName(saveItem, false) + "...");

    // A check that fails writes nothing and says nothing here.
    editor.calls.clear();
    m_messages->Clear();
    editor.checkOk = false;
    QTest::mouseClick(editor.Button(button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(editor.calls, QStringList{"check"});
    // The count includes the result of the first click, so 1 means that the second click sent
    // none.
    QCOMPARE(results.count(), 1);
    QVERIFY(m_messages->Texts().isEmpty());
}

void TestRuvenaWidget::backNeedsNoDevice()
{
    TestEditor editor;
    editor.InitView(RuvenaFormsDir(), QString());
    QSignalSpy results(&editor, &QIIvsBaseConfigWidget::IvsConfigResult);
    // ReloadChannel was not called, so no channel has been loaded; Back must work all the same and
    // must not start a load.
    QTest::mouseClick(editor.Button("m_btnBack"), Qt::LeftButton);
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.at(0).at(0).value<IvsSettingResult>(), IvsResultBack);
    QCOMPARE(editor.loads.load(), 0);
    QVERIFY(editor.calls.isEmpty());
}

void TestRuvenaWidget::sharedDialogsAreStyledAndTakeTheAlarmOutputs()
{
    RuvenaWidget widget;
    // Both dialogs exist as soon as the widget is constructed, while their forms are loaded later,
    // by SetViewStyle.
    QRuleConfigDialog* rule = widget.RuleConfigDialog();
    QConfigDialog* config = widget.ConfigDialog();
    QVERIFY(rule != nullptr && config != nullptr);
    QCOMPARE(rule->parentWidget(), &widget);
    QCOMPARE(config->parentWidget(), &widget);
    QCOMPARE(int(rule->windowFlags()), 2051);
    QCOMPARE(int(config->windowFlags()), 2051);

    // Before the forms exist the count has nowhere to go and is dropped, also for the camera dialog.
    widget.SetAlarmOutPortNum(5);
    widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    QVERIFY(rule->IsFormLoaded());
    QVERIFY(config->IsFormLoaded());
    // Without this check, a key missing from the style file would make both sides of the next
    // comparison empty and let it pass.
    QVERIFY(!ShippedStyle("RuleConfig").isEmpty());
    QCOMPARE(rule->styleSheet(), ShippedStyle("RuleConfig"));
    QCOMPARE(config->styleSheet(), ShippedStyle("Config"));
    auto* alarms = rule->findChild<QAlarmMessageWidget*>();
    QVERIFY(alarms != nullptr);
    // The 5 set before the forms were loaded must not turn up later: both this list and the camera
    // dialog opened next report 0.
    QCOMPARE(alarms->GetAlarmOutNum(), 0);
    widget.ShowIvsSettingWidget(987654, IvsCfgIPC, 0, nullptr, 0);
    QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentDeviceDialog() != nullptr, 5000);
    QCOMPARE(qobject_cast<QIvsDeviceRuleConfigBase*>(widget.CurrentDeviceDialog())->alarmOutCount(), 0);

    // With the forms loaded, the count reaches the rule dialog at once, and the widget keeps it
    // for the camera dialogs it opens afterwards.
    widget.SetAlarmOutPortNum(3);
    QCOMPARE(alarms->GetAlarmOutNum(), 3);
    widget.ShowIvsSettingWidget(987654, IvsCfgIPC, 0, nullptr, 0);
    // The show call deletes the previous dialog before it returns, so this wait can end only with
    // the new one.
    QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentDeviceDialog() != nullptr, 5000);
    QCOMPARE(qobject_cast<QIvsDeviceRuleConfigBase*>(widget.CurrentDeviceDialog())->alarmOutCount(), 3);
}

void TestRuvenaWidget::editorRows_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    // Several editors share a key: the general and ATM editors use one text, and the three face
    // editors another.
    QTest::addColumn<QString>("styleKey");
    QTest::newRow("people counting") << kFileAnalyserAddress << int(IvsCfgPeopleCounter)
                                     << "QIvsPeopleCounterConfigWidget" << "IvsPeopleCounterConfig";
    QTest::newRow("general") << kAnalyserAddress << int(IvsCfgGeneral) << "QIvsConfigWidget" << "IvsConfig";
    QTest::newRow("ATM") << kAnalyserAddress << int(IvsCfgATM) << "QIvsATMConfigWidget" << "IvsConfig";
    QTest::newRow("face") << kAnalyserAddress << int(IvsCfgFace) << "QIvsFaceConfigWidget" << "IvsFaceConfig";
    QTest::newRow("face detection") << kAnalyserAddress << int(IvsCfgFaceDetection)
                                    << "QIvsFaceDetectionConfigWidget" << "IvsFaceConfig";
    QTest::newRow("face recognition") << kAnalyserAddress << int(IvsCfgFaceRecognition)
                                      << "QIvsFaceRecognitionConfigWidget" << "IvsFaceConfig";
    QTest::newRow("multi-scene traffic") << QStringLiteral("192.168.1.97") << int(IvsCfgMultiSceneTrafficEvent)
                                         << "QIvsMultiSceneTrafficEventConfigWidget" << "IvsMultiSceneTrafficEventConfig";
    QTest::newRow("intelligent-tracking traffic") << QStringLiteral("192.168.1.97") << int(IvsCfgIntelliTrackTrafficEvent)
                                                  << "QIvsIntelliTrackTrafficEventConfigWidget" << "IvsIntelliTrackTrafficEventConfig";
}

void TestRuvenaWidget::editorRows()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(QString, styleKey);
    const long login = Login(address.toLatin1().constData());
    QVERIFY(login > 0);
    RuvenaWidget widget;
    widget.SetViewStyle(RuvenaFormsDir(), RuvenaStyleFileName());
    widget.ShowIvsSettingWidget(login, IvsConfigType(type), 0, nullptr, 0);
    QTRY_VERIFY_WITH_TIMEOUT(widget.CurrentEditor() != nullptr, 5000);
    QIIvsBaseConfigWidget* editor = widget.CurrentEditor();
    // Compares the exact class name, as a cast would also accept a class derived from the expected
    // one.
    QCOMPARE(QString::fromLatin1(editor->metaObject()->className()), className);
    QCOMPARE(CurrentPage(widget), QStringLiteral("m_ivsConfigPage"));
    // The page must own the editor, so that the editor is shown with the page and deleted along
    // with it.
    QCOMPARE(editor->parentWidget(), widget.findChild<QWidget*>(QStringLiteral("m_ivsConfigPage")));
    // Keeps a missing key from passing as two equal empty texts in the next comparison.
    QVERIFY(!widget.StyleText(styleKey).isEmpty());
    QCOMPARE(editor->styleSheet(), widget.StyleText(styleKey));
    QVERIFY(m_messages->Texts().isEmpty());
    widget.CloseIvsPlayRegion();
    widget.CloseIvsVideo();
    NetSdk_Logout(login);
}

void TestRuvenaWidget::editorRowWithAnIncompleteDialogForm_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("type");
    // The form left out of the copy is either that of the editor itself or that of a shared dialog
    // the editor depends on; both must end in the same warning and leave no editor.
    QTest::addColumn<QString>("missingForm");
    QTest::newRow("people counting without its editor's form")
        << kFileAnalyserAddress << int(IvsCfgPeopleCounter) << "QIvsPeopleCounterConfigWidget.ui";
    QTest::newRow("people counting without the configuration dialog's form")
        << kFileAnalyserAddress << int(IvsCfgPeopleCounter) << "QConfigWidget.ui";
    QTest::newRow("general without the rule dialog's form")
        << kAnalyserAddress << int(IvsCfgGeneral) << "QRuleConfigWidget.ui";
    QTest::newRow("ATM without the rule dialog's form") << kAnalyserAddress << int(IvsCfgATM) << "QRuleConfigWidget.ui";
    QTest::newRow("face without its editor's form") << kAnalyserAddress << int(IvsCfgFace) << "QIvsFaceConfigWidget.ui";
    QTest::newRow("multi-scene traffic without the rule dialog's form")
        << QStringLiteral("192.168.1.97") << int(IvsCfgMultiSceneTrafficEvent) << "QRuleConfigWidget.ui";
    QTest::newRow("intelligent-tracking traffic without the rule dialog's form")
        << QStringLiteral("192.168.1.97") << int(IvsCfgIntelliTrackTrafficEvent) << "QRuleConfigWidget.ui";
    QTest::newRow("intelligent-tracking traffic without its editor's form")
        << QStringLiteral("192.168.1.97") << int(IvsCfgIntelliTrackTrafficEvent)
        << "QIvsIntelliTrackTrafficEventConfigWidget.ui";
}

void TestRuvenaWidget::editorRowWithAnIncompleteDialogForm()
{
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(QString, missingForm);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(CopyFormsWithout(dir.path(), missingForm));
    const long login = Login(address.toLatin1().constData());
    QVERIFY(login > 0);
    RuvenaWidget widget;
    widget.SetViewStyle(dir.path(), RuvenaStyleFileName());
    QSignalSpy results(&widget, &RuvenaWidget::ReturnIvsSettingResult);
    widget.ShowIvsSettingWidget(login, IvsConfigType(type), 0, nullptr, 0);
    // The widget changes to the configuration page although the editor cannot be used. Page and
    // message are waited for separately, so the test does not depend on which comes first.
    QTRY_COMPARE_WITH_TIMEOUT(CurrentPage(widget), QStringLiteral("m_ivsConfigPage"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(m_messages->Texts(), QStringList{QStringLiteral("Load Ui failed!")}, 5000);
    QVERIFY(widget.CurrentEditor() == nullptr);
    // Searches the whole widget, as an editor that failed to load must be deleted and not just
    // dropped from CurrentEditor.
    QVERIFY(widget.findChild<QIIvsBaseConfigWidget*>() == nullptr);
    QCOMPARE(results.count(), 0);
    NetSdk_Logout(login);
}

// Creates the application object that the widgets need and runs the slots. The moc include after
// it is required because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestRuvenaWidget)
#include "tst_ruvenawidget.moc"
