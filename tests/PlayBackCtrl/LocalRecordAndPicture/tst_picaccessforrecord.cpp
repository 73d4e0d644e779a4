// Pictures for local recordings: one request per render port, served once the port shows a picture, given
// up after the wait limit (also when the render component never reports the capture), and a completion
// that claims more bytes than were reserved.

#include <memory>

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include "PlayBackCtrl/LocalRecordAndPicture/picaccessforrecord.h"
#include "PlayBackCtrl/LocalRecordAndPicture/renderports.h"
#include "System/qsystem.h"
#include "View/Common/vudevefunc.h"
#include "nexa/imagiopicrec.h"
#include "nexa/lumarecordcapture.h"
#include "support/korvanetestenv.h"

class TestPicAccessForRecord : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bufferSizes_data();
    void bufferSizes();
    void refusals();
    void requestBeforeThePictureIsServedOnceShown();
    void requestWithoutPictureEndsAtTheWaitLimit();
    void captureThatNeverEndsDoesNotHoldUpAHigherPort();
    void completionBeyondTheBufferWritesNothing();

private:
    // The result signals so far as "port ok|failed path".
    QStringList Results() const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<RenderPorts> m_ports;
    Nexa::IPicAccessComponent* m_pictures = nullptr;
    std::unique_ptr<PicAccessForRecord> m_record;
    std::unique_ptr<QSignalSpy> m_results;
    QDateTime m_now;
    QString m_folder;
};

void TestPicAccessForRecord::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_folder = GetConfigDirectory() + QStringLiteral("/Rec");
    QVERIFY(QDir().mkpath(m_folder));
    QSystem::GetInstance()->m_SystemConfig.RecordPath = m_folder;
    m_ports.reset(new RenderPorts);
    QVERIFY(m_ports->Init());
    m_pictures = Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(m_pictures != nullptr);
    m_record.reset(new PicAccessForRecord(m_ports->render));
    m_record->SetPicAccessComponent(m_pictures);
    m_now = QDateTime::currentDateTime();
    m_record->SetClock([this] { return m_now; });
    m_results.reset(new QSignalSpy(m_record.get(), &PicAccessForRecord::SignalCaptureResult));
}

void TestPicAccessForRecord::cleanup()
{
    Nexa::CRecordFrameCapture::ReleaseHeldForTest();
    m_results.reset();
    m_record.reset();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    m_ports.reset();
    m_env.reset();
}

QStringList TestPicAccessForRecord::Results() const
{
    QStringList results;
    for (const QList<QVariant>& result : *m_results)
        results << QStringLiteral("%1 %2 %3")
                       .arg(result.at(0).toInt())
                       .arg(result.at(1).toBool() ? "ok" : "failed", result.at(2).toString());
    return results;
}

void TestPicAccessForRecord::bufferSizes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("bytes");
    QTest::newRow("bmp") << 0 << 8295424;
    QTest::newRow("jpeg") << 1 << 3110401;
    QTest::newRow("tiff") << 2 << 6221824;
    QTest::newRow("other") << 7 << 0;
}

void TestPicAccessForRecord::bufferSizes()
{
    QFETCH(int, format);
    QFETCH(int, bytes);
    QCOMPARE(PicAccessForRecord::BufferSizeFor(format, 1920, 1080), bytes);
}

void TestPicAccessForRecord::refusals()
{
    const int port = m_ports->Open();
    // The channel identifier of a default path needs its four fields.
    QCOMPARE(m_record->CapturePicForRecord(port, QStringLiteral("7$1$0"), 1, 1, QString(), false), -1);
    // A path of the caller needs a folder and a name.
    QCOMPARE(m_record->CapturePicForRecord(port, QString(), 1, 1, QStringLiteral("alone.jpg"), false), -1);
    QVERIFY(!m_record->HasPendingRequest(port));
    PicAccessForRecord withoutRender(nullptr);
    withoutRender.SetPicAccessComponent(m_pictures);
    QCOMPARE(withoutRender.CapturePicForRecord(port, QString(), 1, 1, m_folder + "/a.jpg", false), -3);
    PicAccessForRecord withoutPictures(m_ports->render);
    QCOMPARE(withoutPictures.CapturePicForRecord(port, QString(), 1, 1, m_folder + "/a.jpg", false), -3);
}

void TestPicAccessForRecord::requestBeforeThePictureIsServedOnceShown()
{
    const int port = m_ports->Open();
    // The folder and the name are cleaned of characters a file name cannot hold; the folder is not made.
    QVERIFY(QDir().mkpath(m_folder + "/Gate_1"));
    const QString wanted = m_folder + "/Gate_1/shot_1.jpg";
    QCOMPARE(m_record->CapturePicForRecord(port, QString(), 1, 1, m_folder + "/Gate:1/shot|1.jpg", false), 0);
    QCOMPARE(m_record->CapturePicForRecord(port, QString(), 1, 1, m_folder + "/other.jpg", false), -2);
    m_ports->Show(port, RenderPorts::Picture(Qt::blue));
    QTRY_COMPARE(Results(), QStringList(QStringLiteral("%1 ok %2").arg(port).arg(wanted)));
    const QImage written(wanted, "JPG");
    QCOMPARE(written.size(), QSize(640, 360));
    QVERIFY(qAbs(qBlue(written.pixel(10, 10)) - 255) < 16);
    // The port takes a new request once the last one ended.
    QCOMPARE(m_record->CapturePicForRecord(port, QString(), 1, 1, m_folder + "/again.jpg", false), 0);
    QTRY_COMPARE(m_results->size(), 2);
}

void TestPicAccessForRecord::requestWithoutPictureEndsAtTheWaitLimit()
{
    const int port = m_ports->Open();
    const QString path = m_folder + "/never.jpg";
    QCOMPARE(m_record->CapturePicForRecord(port, QString(), 1, 1, path, false), 0);
    m_now = m_now.addMSecs(PicAccessForRecord::MAX_WAIT_TIME - 1);
    m_record->OnDealingTimer();
    QVERIFY(m_results->isEmpty());
    m_now = m_now.addMSecs(1);
    m_record->OnDealingTimer();
    QCOMPARE(Results(), QStringList(QStringLiteral("%1 failed %2").arg(port).arg(path)));
    QVERIFY(!m_record->HasPendingRequest(port));
    QVERIFY(!QFile::exists(path));
}

void TestPicAccessForRecord::captureThatNeverEndsDoesNotHoldUpAHigherPort()
{
    const int stuck = m_ports->Open();
    const int other = m_ports->Open();
    QVERIFY(stuck < other);
    m_ports->Show(stuck, RenderPorts::Picture(Qt::red));
    QTRY_VERIFY(m_ports->Shows(stuck, QSize(640, 360)));

    // The render component takes the first capture and keeps it without an answer.
    Nexa::CRecordFrameCapture::HoldPortForTest(stuck);
    const QString stuckPath = m_folder + "/stuck.jpg";
    const QString otherPath = m_folder + "/other.jpg";
    QCOMPARE(m_record->CapturePicForRecord(stuck, QString(), 1, 1, stuckPath, false), 0);
    // The higher port has no picture yet: the timer serves it, past the capture in progress.
    QCOMPARE(m_record->CapturePicForRecord(other, QString(), 1, 1, otherPath, false), 0);
    m_ports->Show(other, RenderPorts::Picture(Qt::green));
    QTRY_COMPARE(Results(), QStringList(QStringLiteral("%1 ok %2").arg(other).arg(otherPath)));

    m_now = m_now.addMSecs(PicAccessForRecord::MAX_WAIT_TIME);
    m_record->OnDealingTimer();
    QCOMPARE(Results().last(), QStringLiteral("%1 failed %2").arg(stuck).arg(stuckPath));

    // The late answer writes into the buffer kept for it and is not taken for the port's next request.
    Nexa::CRecordFrameCapture::ReleaseHeldForTest();
    const QString nextPath = m_folder + "/next.jpg";
    QCOMPARE(m_record->CapturePicForRecord(stuck, QString(), 1, 1, nextPath, false), 0);
    QTRY_COMPARE(m_results->size(), 3);
    QCOMPARE(Results().last(), QStringLiteral("%1 ok %2").arg(stuck).arg(nextPath));
    QVERIFY(!QFile::exists(stuckPath));
    QCOMPARE(QImage(nextPath, "JPG").size(), QSize(640, 360));
}

void TestPicAccessForRecord::completionBeyondTheBufferWritesNothing()
{
    const int port = m_ports->Open();
    const QString path = m_folder + "/over.jpg";
    QCOMPARE(m_record->CapturePicForRecord(port, QString(), 1, 1, path, false), 0);
    // No picture yet, so nothing was reserved: a report of 4096 bytes cannot be true.
    m_record->OnPicCaptured(port, 4096, 0);
    QCOMPARE(Results(), QStringList(QStringLiteral("%1 failed %2").arg(port).arg(path)));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!m_record->HasPendingRequest(port));
}

QTEST_MAIN(TestPicAccessForRecord)
#include "tst_picaccessforrecord.moc"
