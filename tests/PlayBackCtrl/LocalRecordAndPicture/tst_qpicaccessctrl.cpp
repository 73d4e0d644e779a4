// The snapshot controller: how a picture the picture component hands over, or the render component's
// picture of a window, is named, stored, entered and announced, quick snapshots, refused paths, continuous
// captures and their listeners, and the remark's rules.

#include <memory>
#include <thread>

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "PlayBackCtrl/LocalRecordAndPicture/renderports.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "nexa/imagiopicrec.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {

// Keeps a trace of batch results alone; the two other callbacks answer 0 and leave the fields
// untouched. A listener registered twice shows up as two calls for one batch.
class CountingListener : public Nexa::IPicAccessListener
{
public:
    int OnCaptureResult(int, const Nexa::PicCaptureResult_t*) override { return 0; }
    int OnMultiCaptureResult(int, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures) override
    {
        lastFailed = failed;
        last = pictures;
        // The comma expression counts the call and still returns 0, whatever the count has
        // reached.
        return ++calls, 0;
    }
    int OnPictureNotify(int, int) override { return 0; }
    int calls = 0;
    // Starts at -1, so a comparison with 0 cannot succeed before a batch has arrived.
    int lastFailed = -1;
    // Replaced on each call, not added to: after two deliveries of one batch it holds that batch
    // once.
    std::vector<Nexa::PicCaptureInfo_t> last;
};

// A copy of the messages so far, newest last. A waiting check has to call it again on each try, as
// the QTRY macros do, because a copy kept earlier does not grow.
QList<LXGUI::LXMessageNotify::Notification> History()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
}

} // namespace

// A component picture takes two steps: CapturePicture() tells the controller the source, format
// and stream, then Deliver() plays the component's answer from another thread. The effects turn up
// while the event loop runs, so tests wait for a file, record or message before they check the
// rest.
class TestQPicAccessCtrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void componentPictureIsNamedStoredAndEntered_data();
    void componentPictureIsNamedStoredAndEntered();
    void tooLongPathStoresNothing();
    void folderThatCannotBeMade_data();
    void folderThatCannotBeMade();
    void snapshotsOfOneSecondKeepAFileEach();
    void aFileTheDiskRefusesIsToldAsSuch();
    void renderSnapshotIsStoredFromTheWindow();
    void quickSnapshotsDoNotFillTheForm();
    void quickRenderSnapshotsCountDown();
    void continuousCaptureBatchReachesEveryRegistration();
    void listenersInRegistrationOrder();
    void previewFitsTheArea_data();
    void previewFitsTheArea();
    void reasonAndRemarkGoIntoTheRecordUntilReset();
    void remarkKeysAndLimit();
    void remarkShowsItsStartWhenLeft();
    void formTakesTheShapeOfItsBackground();

private:
    // Hands the controller a picture in the format as the picture component does, from a thread of its own.
    void Deliver(int format, const QSize& size = QSize(64, 48), const QColor& colour = Qt::red);

    // A source of the device "Gate", channel "Door" with the identifier 9$1$0$2.
    static CaptureSourceInfo_t Source();
    // A port of the render component showing a picture.
    int ShowingPort();

    // Declared ahead of the objects that work in its folders. Members are destroyed in reverse
    // order, so it would go last, which is also the order cleanup() follows.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<RenderPorts> m_ports;
    // A plain pointer that is neither deleted nor cleared here; use it only between init() and
    // cleanup(), which shuts down the handler the component was created with.
    Nexa::IPicAccessComponent* m_pictures = nullptr;
    std::unique_ptr<QPicAccessCtrl> m_ctrl;
    QString m_folder;
};

// The program folder has to be in place first, because the paths below are built from
// GetConfigDirectory(). The controller comes last, when the ports and the picture component it is
// given exist. A check that fails in here keeps the test function from running.
void TestQPicAccessCtrl::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_folder = GetConfigDirectory() + QStringLiteral("/Shots");
    // The controller learns the capture folder from this shared configuration. Tests may point it
    // elsewhere without restoring it, since each init() sets it again. Only the path is set here;
    // the folder is not made.
    QSystem::GetInstance()->m_SystemConfig.CapturePath = m_folder;
    m_ports.reset(new RenderPorts);
    QVERIFY(m_ports->Init());
    Nexa::IRenderComponent* render = m_ports->render;
    TalClientApp().m_pRenderComponent = render;
    m_pictures = Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(m_pictures != nullptr);
    // The component gets a folder beside m_folder, so whatever it may keep there is not counted
    // among the stored snapshots.
    QCOMPARE(m_pictures->Init(render, QFile::encodeName(GetConfigDirectory() + "/Pictures"), 0), 0);
    m_ctrl.reset(new QPicAccessCtrl(nullptr));
    // Null is refused with -1, and that refusal must not stop the real component from being
    // accepted right after.
    QCOMPARE(m_ctrl->SetPicAccessComponent(nullptr), -1);
    QCOMPARE(m_ctrl->SetPicAccessComponent(m_pictures), 0);
    // The history lives in a singleton that outlasts the controller. Tests compare exact message
    // counts, so it is emptied as the last step, after anything the set-up may have announced.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

// Takes things down against the order of init(): the controller goes while the component and the
// ports still exist, and the application's render pointer is cleared before the ports behind it
// are gone.
void TestQPicAccessCtrl::cleanup()
{
    m_ctrl.reset();
    TalClientApp().m_pRenderComponent = nullptr;
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    m_ports.reset();
    m_env.reset();
}

CaptureSourceInfo_t TestQPicAccessCtrl::Source()
{
    CaptureSourceInfo_t source;
    source.strDeviceId = "9";
    source.strDeviceName = "Gate";
    // Also the key under which the quick snapshot count is kept, so tests pass this same string to
    // AddQuickSnapCount() and GetQuickSnapCount().
    source.strChannelId = "9$1$0$2";
    source.strChannelName = "Door";
    return source;
}

// Gives -1 when the 640 x 360 picture does not show up in time. QVERIFY cannot be used for that
// here, because it leaves with a plain return and this method has to return a port.
int TestQPicAccessCtrl::ShowingPort()
{
    const int port = m_ports->Open();
    m_ports->Show(port, RenderPorts::Picture(Qt::darkCyan));
    if (!QTest::qWaitFor([&] { return m_ports->Shows(port, QSize(640, 360)); }))
        return -1;
    return port;
}

// The bytes and the result structure are locals that end with this call, so whatever the
// controller needs later it must have copied before OnCaptureResult() returns. A failing check in
// here leaves this helper only, not the test that called it.
void TestQPicAccessCtrl::Deliver(int format, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels. The colour also lets a test produce
    // two pictures whose bytes differ.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The bytes are stored as they come; only the format named with them decides the extension.
    QVERIFY(image.save(&buffer, "JPG"));
    std::thread component([&] {
        Nexa::PicCaptureResult_t result;
        result.nFormat = format;
        result.nSize = bytes.size();
        result.pData = bytes.constData();
        m_ctrl->OnCaptureResult(0, &result);
    });
    // Joining keeps the locals captured by reference alive until the thread is done; a thread
    // object destroyed unjoined would end the program. The main thread handles no events
    // meanwhile, so a callback that waited for it would hang here.
    component.join();
}

// The rows pin down how a file name is put together: device, channel, stream, 14 digits of time,
// the device number after "@", and an extension chosen by the format.
void TestQPicAccessCtrl::componentPictureIsNamedStoredAndEntered_data()
{
    QTest::addColumn<QByteArray>("deviceId");
    QTest::addColumn<QByteArray>("deviceName");
    QTest::addColumn<QByteArray>("channelName");
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("pattern");
    // 4294967303 is 2^32 + 7. A number cut to 32 bits on its way would give "_@7", so this row
    // demands the full width.
    QTest::newRow("64-bit id, main, jpeg") << QByteArray("4294967303") << QByteArray("Gate") << QByteArray("Door")
                                           << 1 << 1 << "^Gate_Door_main_\\d{14}_@4294967303\\.jpg$";
    QTest::newRow("no id, sub, tiff") << QByteArray() << QByteArray("Gate") << QByteArray("Door") << 2 << 2
                                      << "^Gate_Door_sub_\\d{14}_@0\\.tiff$";
    // "x7" is no number and gives 0, not 7. The slash and the colon each become an underscore, so
    // "A/B:C" turns into "A_B_C". A format outside 0 to 2 gets the extension bmp.
    QTest::newRow("bad name bytes, format 7") << QByteArray("x7") << QByteArray("A/B:C") << QByteArray("Door")
                                              << 1 << 7 << "^A_B_C_Door_main_\\d{14}_@0\\.bmp$";
    // Stream 3 is named "sub" just like stream 2 above; among these rows stream 1 alone gives
    // "main".
    QTest::newRow("bad channel bytes, bmp") << QByteArray("12") << QByteArray("Gate") << QByteArray("D:o/or")
                                            << 3 << 0 << "^Gate_D_o_or_sub_\\d{14}_@12\\.bmp$";
}

void TestQPicAccessCtrl::componentPictureIsNamedStoredAndEntered()
{
    QFETCH(QByteArray, deviceId);
    QFETCH(QByteArray, deviceName);
    QFETCH(QByteArray, channelName);
    QFETCH(int, stream);
    QFETCH(int, format);
    QFETCH(QString, pattern);
    CaptureSourceInfo_t source;
    source.strDeviceId = deviceId.toStdString();
    source.strDeviceName = deviceName.toStdString();
    // The same in each row and starting with 9, while the expected names end in 4294967303, 0 or
    // 12: the number after "@" comes from the device identifier, not from here.
    source.strChannelId = "9$1$0$2";
    source.strChannelName = channelName.toStdString();
    // No picture on that port: the component refuses, and the source is kept for the result.
    QCOMPARE(m_ctrl->CapturePicture(source, 77, format, stream, false, QDateTime(), false), -1);
    Deliver(format);
    // Nothing below waits again, so the message and the record must be in place by the time the
    // file is seen.
    QTRY_COMPARE(QDir(m_folder).entryList(QDir::Files).size(), 1);
    const QString name = QDir(m_folder).entryList(QDir::Files).first();
    QVERIFY2(QRegularExpression(pattern).match(name).hasMatch(), qPrintable(name));
    QCOMPARE(History().last().title, QStringLiteral("Capture picture succeed"));
    QCOMPARE(History().last().text, m_folder + QLatin1Char('/') + name);
    const auto records = m_pictures->GetPictureRecords();
    QCOMPARE(int(records.size()), 1);
    // The record keeps the name as given.
    QCOMPARE(QByteArray(records[0].szDeviceName), deviceName);
    QCOMPARE(QByteArray(records[0].szChannelName), channelName);
    // The format is recorded as requested, too: 7 stays 7 although that file is named .bmp.
    QCOMPARE(records[0].nFormat, format);
    QCOMPARE(QString::fromUtf8(records[0].szFileName), name);
    // The text of the first entry in the reason box, since the form was not touched.
    QCOMPARE(QString::fromUtf8(records[0].szReason), QStringLiteral("daily maintain"));
}

// The folder name of 240 characters is below the 255 that common file systems allow for one name,
// so it is the length of the whole path that has to be noticed.
void TestQPicAccessCtrl::tooLongPathStoresNothing()
{
    QSystem::GetInstance()->m_SystemConfig.CapturePath = m_folder + QLatin1Char('/') + QString(240, QLatin1Char('d'));
    CaptureSourceInfo_t source;
    source.strDeviceName = "Gate";
    source.strChannelName = "Door";
    m_ctrl->CapturePicture(source, 1, 1, 1, false, QDateTime(), false);
    Deliver(1);
    // Two messages are due, the cause first and the general failure after it, so waiting for one
    // would be too early to check both.
    QTRY_COMPARE(History().size(), 2);
    QCOMPARE(History().at(0).text, QStringLiteral("Capture failed, the file path is too long! "));
    QCOMPARE(History().at(1).text, QStringLiteral("Capture picture failed!"));
    QVERIFY(m_pictures->GetPictureRecords().empty());
}

// With "/Shots" the capture folder lies below the file, so its parent is no folder; with an empty
// string the capture folder is the file itself. The two cases have different messages, and the
// first single message names no folder, so the replacement leaves it unchanged.
void TestQPicAccessCtrl::folderThatCannotBeMade_data()
{
    QTest::addColumn<QString>("below");  // the capture folder, below a file "blocker" of the configuration folder
    QTest::addColumn<QString>("single"); // the messages, with "%1" for the capture folder
    QTest::addColumn<QString>("continuous");
    QTest::newRow("a file on its way")
        << QStringLiteral("/Shots")
        << QStringLiteral("Capture picture failed,there isn't the directory.Please set a directory again!")
        << QStringLiteral("Continue Capture failed: the folder %1 could not be made. Please set a directory again!");
    QTest::newRow("a file in its place")
        << QString()
        << QStringLiteral("Capture picture failed: %1 is a file, not a folder. Please set a directory again!")
        << QStringLiteral("Continue Capture failed: %1 is a file, not a folder. Please set a directory again!");
}

void TestQPicAccessCtrl::folderThatCannotBeMade()
{
    QFETCH(QString, below);
    QFETCH(QString, single);
    QFETCH(QString, continuous);
    QFile blocker(GetConfigDirectory() + QStringLiteral("/blocker"));
    // Opening for writing is what creates the file; it stays empty.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = blocker.fileName() + below;
    QSystem::GetInstance()->m_SystemConfig.CapturePath = folder;
    m_ctrl->CapturePicture(Source(), 1, 1, 1, false, QDateTime(), false);
    Deliver(1);
    QTRY_COMPARE(History().size(), 1);
    QCOMPARE(History().last().text, single.replace(QStringLiteral("%1"), QDir::toNativeSeparators(folder)));
    // The port is one meant to show a picture, so that the folder is what stands in the way. The
    // message is compared without waiting: it has to be there when the call returns.
    QCOMPARE(m_ctrl->ContinueCapture(Source(), ShowingPort(), 1, 1), -1);
    QCOMPARE(History().last().text, continuous.replace(QStringLiteral("%1"), QDir::toNativeSeparators(folder)));
    QVERIFY(m_pictures->GetPictureRecords().empty());
    // The file in the way must survive; making room by deleting it would destroy something of the
    // operator's.
    QVERIFY(QFileInfo(blocker.fileName()).isFile());
}

void TestQPicAccessCtrl::snapshotsOfOneSecondKeepAFileEach()
{
    // Two pictures of one channel taken within the same second, and a render snapshot of it after them.
    const QDateTime second = QDateTime::currentDateTime();
    QList<QByteArray> given;
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        // Both rounds pass the same time, and device, channel and stream agree as well. A name
        // built from these parts alone would be the same twice, and the second picture would
        // replace the first.
        m_ctrl->CapturePicture(Source(), 1, 1, 1, true, second, false);
        // Counted between the request and the delivery, so the wait below is for the message of
        // this very picture.
        const int before = History().size();
        Deliver(1, QSize(64, 48), colour);
        QTRY_COMPARE(History().size(), before + 1);
        QCOMPARE(History().last().title, QStringLiteral("Capture picture succeed"));
        // The path is taken from the message, because the test does not know how the second name
        // is made different.
        given << TestFiles::ReadAll(History().last().text);
    }
    const QStringList files = QDir(m_folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 2);
    // Without different bytes the comparison below could not tell whether the two files had been
    // swapped.
    QVERIFY(given.at(0) != given.at(1));
    // Each record names a file of its own, which holds its own picture.
    const auto records = m_pictures->GetPictureRecords();
    QCOMPARE(int(records.size()), 2);
    // Relies on the records coming in the order of the captures: record 0 belongs to the red
    // picture, record 1 to the blue one.
    for (int n = 0; n < 2; ++n) {
        const QString name = QString::fromUtf8(records[size_t(n)].szFileName);
        QVERIFY2(files.contains(name), qPrintable(name));
        QCOMPARE(TestFiles::ReadAll(m_folder + QLatin1Char('/') + name), given.at(n));
    }
    QVERIFY(QString::fromUtf8(records[0].szFileName) != QString::fromUtf8(records[1].szFileName));
}

void TestQPicAccessCtrl::aFileTheDiskRefusesIsToldAsSuch()
{
    m_ctrl->CapturePicture(Source(), 1, 1, 1, false, QDateTime(), false);
    {
        // No file can grow past a few bytes, as on a full disk.
        FileSizeLimit full(16);
        // Without a limit in force the write would succeed and the test would check the wrong
        // thing.
        QVERIFY(full.IsSet());
        Deliver(1);
        // The wait belongs inside the block: the limit ends with it, and a write that came later
        // would go through.
        QTRY_COMPARE(History().size(), 1);
    }
    const QString text = History().last().text;
    QVERIFY2(text.startsWith(QStringLiteral("Capture picture failed: the disk refused to write "))
                 && text.contains(m_folder),
             qPrintable(text));
    QVERIFY(m_pictures->GetPictureRecords().empty());
    // Hidden files are listed too, so a partly written file left under a dotted name would be
    // found.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestQPicAccessCtrl::renderSnapshotIsStoredFromTheWindow()
{
    const int port = ShowingPort();
    QVERIFY(port > 0);
    // With true as the last argument the picture comes from the port and the call answers 1; no
    // Deliver() follows. Format 2 is requested on purpose, to show that it does not reach the name
    // or the record.
    QCOMPARE(m_ctrl->CapturePicture(Source(), port, 2, 1, false, QDateTime(), true), 1);
    QTRY_COMPARE(QDir(m_folder).entryList(QDir::Files).size(), 1);
    const QString name = QDir(m_folder).entryList(QDir::Files).first();
    // Always a JPEG, whatever format was asked for.
    QVERIFY2(QRegularExpression(QStringLiteral("^Gate_Door_main_\\d{14}_@9\\.jpg$")).match(name).hasMatch(),
             qPrintable(name));
    const QString path = m_folder + QLatin1Char('/') + name;
    QVERIFY(!QImage(path, "JPG").isNull());
    // Waited for separately, since the file may be seen before its entry is made.
    QTRY_COMPARE(int(m_pictures->GetPictureRecords().size()), 1);
    const Nexa::PictureFileInfo_t record = m_pictures->GetPictureRecords().front();
    QCOMPARE(record.nFormat, 1);
    QCOMPARE(qint64(record.nSize), QFileInfo(path).size());
    QCOMPARE(QString::fromUtf8(record.szFileName), name);
    QCOMPARE(History().last().text, path);
    // The intermediate picture must not be left behind once the snapshot is stored under its own
    // name.
    QVERIFY(!QFile::exists(GetConfigDirectory() + QStringLiteral("/Capture/temp.jpg")));
    QCOMPARE(m_ctrl->findChild<QLabel*>(QStringLiteral("m_editChnName"))->text(), QStringLiteral("Door"));
}

// Three announced quick snapshots bring the count to 2, 1 and 0 while the form stays empty. The
// fourth is an ordinary one: it fills the form and leaves the count at 0 instead of taking it to
// -1.
void TestQPicAccessCtrl::quickRenderSnapshotsCountDown()
{
    const int port = ShowingPort();
    QVERIFY(port > 0);
    auto* channelLabel = m_ctrl->findChild<QLabel*>(QStringLiteral("m_editChnName"));
    m_ctrl->AddQuickSnapCount(QStringLiteral("9$1$0$2"), 3);
    for (int left = 2; left >= 0; --left) {
        QCOMPARE(m_ctrl->CapturePicture(Source(), port, 1, 1, false, QDateTime(), true), 1);
        // Each snapshot has to be counted before the next is requested, otherwise the expected
        // values would not be seen one by one.
        QTRY_COMPARE(m_ctrl->GetQuickSnapCount(QStringLiteral("9$1$0$2")), left);
    }
    QVERIFY(channelLabel->text().isEmpty());
    QVERIFY(!m_pictures->GetPictureRecords().empty());
    QCOMPARE(m_ctrl->CapturePicture(Source(), port, 1, 1, false, QDateTime(), true), 1);
    QTRY_COMPARE(channelLabel->text(), QStringLiteral("Door"));
    QCOMPARE(m_ctrl->GetQuickSnapCount(QStringLiteral("9$1$0$2")), 0);
}

// The listener is entered twice, so a single batch must produce two calls, while null is refused
// with -1 and adds nothing.
void TestQPicAccessCtrl::continuousCaptureBatchReachesEveryRegistration()
{
    CountingListener listener;
    QCOMPARE(m_ctrl->AddMultiCaptureListener(&listener), 0);
    QCOMPARE(m_ctrl->AddMultiCaptureListener(&listener), 0);
    QCOMPARE(m_ctrl->AddMultiCaptureListener(nullptr), -1);
    QVERIFY(m_ctrl->ContinueCapture(Source(), ShowingPort(), 1, 1) >= 0);
    // Allows 15 seconds instead of the macro's usual 5, because the batch is reported after a
    // whole series of captures.
    QTRY_COMPARE_WITH_TIMEOUT(listener.calls, 2, 15000);
    QCOMPARE(listener.lastFailed, 0);
    QCOMPARE(int(listener.last.size()), Nexa::IPicAccessComponent::ContinuousCaptureCount);
    for (const Nexa::PicCaptureInfo_t& picture : listener.last) {
        QCOMPARE(QString::fromUtf8(picture.szFolder), m_folder);
        QVERIFY(QFile::exists(m_folder + QLatin1Char('/') + QString::fromUtf8(picture.szFileName)));
        QCOMPARE(QByteArray(picture.szChannelId), QByteArray("9$1$0$2"));
    }
    // Entered in the local picture store as well.
    QCOMPARE(int(m_pictures->GetPictureRecords().size()), Nexa::IPicAccessComponent::ContinuousCaptureCount);
}

// The same rule as for render snapshots, here for pictures the component delivers: the record is
// made, but the form keeps its old content while the channel has a quick count.
void TestQPicAccessCtrl::quickSnapshotsDoNotFillTheForm()
{
    CaptureSourceInfo_t source;
    source.strChannelId = "9$1$0$2";
    source.strChannelName = "Door";
    m_ctrl->AddQuickSnapCount(QStringLiteral("9$1$0$2"), 3);
    QCOMPARE(m_ctrl->GetQuickSnapCount(QStringLiteral("9$1$0$2")), 3);
    auto* channelLabel = m_ctrl->findChild<QLabel*>(QStringLiteral("m_editChnName"));
    QVERIFY(channelLabel != nullptr);
    m_ctrl->CapturePicture(source, 1, 1, 1, false, QDateTime(), false);
    Deliver(1);
    QTRY_COMPARE(int(m_pictures->GetPictureRecords().size()), 1);
    // Checked after the record has appeared; before that, an empty label would prove nothing.
    QVERIFY(channelLabel->text().isEmpty());
    // A negative number withdraws what was added above, so the next picture counts as an ordinary
    // one and fills the form.
    m_ctrl->AddQuickSnapCount(QStringLiteral("9$1$0$2"), -3);
    m_ctrl->CapturePicture(source, 1, 1, 1, false, QDateTime(), false);
    Deliver(1);
    QTRY_COMPARE(int(m_pictures->GetPictureRecords().size()), 2);
    QCOMPARE(channelLabel->text(), QStringLiteral("Door"));
}

// Calls the distribution directly, so the counts can be compared without waiting. Two
// registrations give 2 calls. Removing the listener once takes away one registration, not both, so
// the next batch brings the total to 3. An empty batch is passed on as well.
void TestQPicAccessCtrl::listenersInRegistrationOrder()
{
    CountingListener listener;
    QCOMPARE(m_ctrl->AddListener(&listener), 0);
    QCOMPARE(m_ctrl->AddListener(&listener), 0);
    m_ctrl->DealMultiCaptureResult(1, 0, {});
    QCOMPARE(listener.calls, 2);
    QCOMPARE(m_ctrl->RemoveListener(&listener), 0);
    m_ctrl->DealMultiCaptureResult(1, 0, {});
    QCOMPARE(listener.calls, 3);
    QCOMPARE(m_ctrl->RemoveListener(nullptr), -1);
    // Takes out the remaining registration before the listener on the stack is gone; the
    // controller lives on until cleanup().
    QCOMPARE(m_ctrl->RemoveListener(&listener), 0);
}

// The picture keeps its proportions, fills the area in one direction and is centred in the other,
// with fractions dropped. Wide: 470 * 1080 / 1920 = 264.4 gives a height of 264, and (403 - 264) /
// 2 = 69.5 moves it down by 69.
void TestQPicAccessCtrl::previewFitsTheArea_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("preview");
    // The area is 470 x 403 at (20, 40).
    QTest::newRow("wide") << QSize(1920, 1080) << QRect(20, 40 + 69, 470, 264);
    // Here the height is the limit: 403 * 400 / 800 = 201.5 gives a width of 201, and (470 - 201)
    // / 2 = 134.5 moves it right by 134.
    QTest::newRow("tall") << QSize(400, 800) << QRect(20 + 134, 40, 201, 403);
}

void TestQPicAccessCtrl::previewFitsTheArea()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, preview);
    m_ctrl->CapturePicture(Source(), 1, 1, 1, false, QDateTime(), false);
    Deliver(1, picture);
    auto* shown = m_ctrl->findChild<QLabel*>(QStringLiteral("m_stcPicDisplay"));
    QTRY_COMPARE(shown->geometry(), preview);
    // The pixmap itself must be scaled to the preview's size, not just the label around it.
    QCOMPARE(shown->pixmap(Qt::ReturnByValue).size(), preview.size());
    // The text gives the size of the delivered picture, not that of the preview.
    QCOMPARE(m_ctrl->findChild<QLabel*>(QStringLiteral("m_editPictureSize"))->text(),
             QStringLiteral("%1 * %2").arg(picture.width()).arg(picture.height()));
}

// The second capture is made without touching the form, so its record shows that the reset reaches
// the stored data and not just the widgets.
void TestQPicAccessCtrl::reasonAndRemarkGoIntoTheRecordUntilReset()
{
    auto* reason = m_ctrl->findChild<QComboBox*>(QStringLiteral("m_comboReason"));
    auto* remark = m_ctrl->findChild<QTextEdit*>(QStringLiteral("m_editCaptureRemark"));
    reason->setCurrentIndex(2);
    remark->setPlainText(QStringLiteral("back door"));
    m_ctrl->CapturePicture(Source(), 1, 1, 1, false, QDateTime(), false);
    Deliver(1);
    QTRY_COMPARE(int(m_pictures->GetPictureRecords().size()), 1);
    QCOMPARE(QString::fromUtf8(m_pictures->GetPictureRecords()[0].szReason), QStringLiteral("others"));
    QCOMPARE(QString::fromUtf8(m_pictures->GetPictureRecords()[0].szRemark), QStringLiteral("back door"));
    // A stored component capture resets the form for the next one.
    QCOMPARE(reason->currentIndex(), 0);
    QVERIFY(remark->toPlainText().isEmpty());
    m_ctrl->CapturePicture(Source(), 1, 1, 1, false, QDateTime(), false);
    Deliver(1);
    QTRY_COMPARE(int(m_pictures->GetPictureRecords().size()), 2);
    QCOMPARE(QString::fromUtf8(m_pictures->GetPictureRecords()[1].szReason), QStringLiteral("daily maintain"));
}

// A refused character is dropped by itself: of "a@b" the letters around it stay. At 60 characters
// the field is full, and a further key must change neither the text nor the cursor. Putting the
// old text back with setPlainText() would move the cursor to 0, which the position 10 reveals.
void TestQPicAccessCtrl::remarkKeysAndLimit()
{
    auto* remark = m_ctrl->findChild<QTextEdit*>(QStringLiteral("m_editCaptureRemark"));
    QVERIFY(remark != nullptr);
    QTest::keyClicks(remark, QStringLiteral("a@b"));
    QCOMPARE(remark->toPlainText(), QStringLiteral("ab"));
    remark->setPlainText(QString(60, QLatin1Char('x')));
    QTextCursor cursor = remark->textCursor();
    cursor.setPosition(10);
    // textCursor() hands out a copy, so the new position takes effect only when it is set back.
    remark->setTextCursor(cursor);
    QTest::keyClicks(remark, QStringLiteral("y"));
    QCOMPARE(remark->toPlainText(), QString(60, QLatin1Char('x')));
    QCOMPARE(remark->textCursor().position(), 10);
}

void TestQPicAccessCtrl::remarkShowsItsStartWhenLeft()
{
    m_ctrl->show();
    m_ctrl->activateWindow();
    // Focus changes are delivered properly only to an active window, and this test is about
    // nothing else.
    QVERIFY(QTest::qWaitForWindowActive(m_ctrl.get()));
    auto* remark = m_ctrl->findChild<QTextEdit*>(QStringLiteral("m_editCaptureRemark"));
    auto* reason = m_ctrl->findChild<QComboBox*>(QStringLiteral("m_comboReason"));
    QVERIFY(remark != nullptr && reason != nullptr);
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("line %1").arg(i);
    remark->setPlainText(lines.join(QLatin1Char('\n')));
    QScrollBar* scroll = remark->verticalScrollBar();
    // Brings the remark into the state each case starts from: focused, cursor at the end, scrolled
    // down. Waiting for a scroll value above 0 makes sure that the start is really out of view. A
    // failing check leaves the lambda only.
    const auto toEnd = [&] {
        remark->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), remark);
        remark->moveCursor(QTextCursor::End);
        QTRY_VERIFY(scroll->value() > 0);
    };
    // Read back from the field rather than computed from the lines, so it matches the cursor
    // position after a move to the end.
    const int end = remark->toPlainText().size();

    // Another widget of the dialog takes the focus: the remark shows its start again.
    toEnd();
    reason->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), reason);
    QCOMPARE(remark->textCursor().position(), 0);
    QVERIFY(remark->viewport()->rect().contains(remark->cursorRect()));
    // Less than one line height is accepted instead of exactly 0, so a small offset still counts
    // as showing the first line.
    QVERIFY(scroll->value() < remark->fontMetrics().height());

    // A pop-up over the remark keeps the operator's place.
    toEnd();
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    // popup() returns at once, unlike exec(), so the test can look at the remark while the menu is
    // open.
    menu.popup(remark->mapToGlobal(QPoint(4, 4)));
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(remark->textCursor().position(), end);
    menu.close();
    QTRY_COMPARE(QApplication::focusWidget(), remark);
    QCOMPARE(remark->textCursor().position(), end);

    // So does a visit to another window and back.
    QLineEdit other;
    // Having no parent, the line edit is a window of its own. The remark loses the focus because
    // the active window changes, not because another field of the dialog takes it.
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(QApplication::focusWidget() != remark);
    QCOMPARE(remark->textCursor().position(), end);
    m_ctrl->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_ctrl.get()));
    QTRY_COMPARE(QApplication::focusWidget(), remark);
    QCOMPARE(remark->textCursor().position(), end);
    QVERIFY(scroll->value() > 0);
}

// The form is 743 x 500, so (742, 499) is its last pixel at the bottom right and (371, 250) lies
// in the middle.
void TestQPicAccessCtrl::formTakesTheShapeOfItsBackground()
{
    // The skin's background has transparent corners; the shown form leaves them out.
    m_ctrl->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ctrl.get()));
    QCOMPARE(m_ctrl->size(), QSize(743, 500));
    const QRegion shape = m_ctrl->mask();
    // Has to come before the corner checks: a widget without a mask returns an empty region, which
    // contains no corner either.
    QVERIFY(!shape.isEmpty());
    QVERIFY(!shape.contains(QPoint(0, 0)));
    QVERIFY(!shape.contains(QPoint(742, 499)));
    QVERIFY(shape.contains(QPoint(371, 250)));
    // Qt neither paints a widget nor gives it mouse events outside the mask, so a button cut off
    // by the shape could not be used.
    QVERIFY(shape.contains(m_ctrl->findChild<QWidget*>(QStringLiteral("m_btnSave"))->geometry().center()));
    m_ctrl->hide();
}

QTEST_MAIN(TestQPicAccessCtrl)
#include "tst_qpicaccessctrl.moc"
