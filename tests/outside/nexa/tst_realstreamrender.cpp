#include <QtTest>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "nexa/fluviarealstream.h"
#include "nexa/lumarender.h"
#include "nexa/nexastreamsink.h"
#include "nexatestsdk.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "sim/simsite.h"
#include "support/reportlog.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Stream NVR" serial="STR-NVR-1" address="10.1.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
</SimSite>
)";

const qint64 kDeviceId = 0x200000005LL;

// Records pictures per session, as a recorder's sink would.
class FrameSink : public Nexa::IStreamDataSink
{
public:
    void OnStreamFrame(long session, const QImage& frame, int64_t) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames[session] = frame;
        ++m_counts[session];
    }
    void OnStreamClosed(long session) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed.append(session);
    }
    int Count(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_counts.value(session);
    }
    QImage Frame(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames.value(session);
    }
    QList<long> Closed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closed;
    }

private:
    std::mutex m_mutex;
    QMap<long, QImage> m_frames;
    QMap<long, int> m_counts;
    QList<long> m_closed;
};

// Records reports as "name:result:session" with the thread they came on.
class Reports : public Nexa::IRealStreamListener, public ReportLog
{
public:
    int OnGetStreamResult(int result, long session, void*) override { return Add("get", result, session); }
    int OnCloseStreamResult(int result, long session, void*) override { return Add("close", result, session); }
    int OnStreamRunState(int state, long session, void*) override { return Add("run", state, session); }
    int OnReGetStreamResult(int result, long, long session, void*) override
    {
        m_newSession = session;
        return Add("reget", result, session);
    }
    int OnFirstStreamOccur(int result, long session, void* state) override
    {
        m_lastState = state;
        return Add("first", result, session);
    }
    int OnStreamNotify(long session, void*) override { return Add("notify", 0, session); }
    int OnStreamTimeOut(long session, void*) override { return Add("timeout", 0, session); }
    int OnOpenFailedNotify(int code, long session) override { return Add("failed", code, session); }

    int Count(const QString& report) { return All().count(report); }
    QStringList Find(const QString& prefix) { return All().filter(QRegularExpression(QLatin1Char('^') + prefix)); }
    long NewSession() const { return m_newSession; }
    void* LastState() const { return m_lastState; }

private:
    int Add(const char* name, int value, long session)
    {
        return ReportLog::Add(QStringLiteral("%1:%2:%3").arg(QLatin1String(name)).arg(value).arg(session));
    }
    std::atomic<void*> m_lastState{nullptr};
    std::atomic<long> m_newSession{-1};
};

int ChannelShown(const QImage& image)
{
    Sim::FrameTag tag;
    if (!Sim::DecodeFrameTag(image, &tag))
        return -1;
    return tag.deviceHash == Sim::DeviceHash(QStringLiteral("STR-NVR-1")) ? tag.channel : -2;
}
} // namespace

class TestRealStreamRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sessionsShowTheirChannelAndStopAtClose();
    void sinkHoldingEveryPictureStillGetsNewOnes();
    void sessionClosedFromItsOwnReportOrPicture();
    void answersOfTheSite_data();
    void answersOfTheSite();
    void refusedRequests();
    void silentChannelTimesOutAndComesBack();
    void breakReconnectsUnderANewNumber_data();
    void breakReconnectsUnderANewNumber();
    void multiChannelPicture();
    void renderPaintsLatestFrameIntoWindow();
    void renderOperationsShowOnTheSurface();
    void brokenStreamShownAgainAfterClosePort();
    void paintedPictureIsTheDeliveredBuffer();
    void snapshotIsTheShownPictureAndSendsNoWidgetEvents();
    void samePictureAgainIsShownWithoutAPaint();
    void picturesLaidOutOnTheSessionThreadShowAsThePaintWould();
    void paneOfAWallDrawsIntoTheScreensCopyOnlyWhereItLies();

private:
    void AddDevice(const std::string& user);

    QTemporaryDir m_siteDir;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    Nexa::CRealStreamInstance* m_streamInstance = nullptr;
    Nexa::IRealStreamComponent* m_stream = nullptr;
    // Outlive a failed test function, so that the cleanup's closing of sessions finds them.
    std::unique_ptr<FrameSink> m_sink;
    std::unique_ptr<Reports> m_reports;
};

void TestRealStreamRender::initTestCase()
{
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
}

void TestRealStreamRender::init()
{
    m_sdk.reset(new NexaTest::SdkEntity);
    AddDevice(std::string());
    m_streamInstance = new Nexa::CRealStreamInstance;
    m_stream = m_streamInstance->CreateRealStreamInstance();
    QCOMPARE(m_stream->Init(m_sdk->Entity()), 0);
    m_sink.reset(new FrameSink);
    m_reports.reset(new Reports);
}

namespace {
// A pane that never paints: it keeps the picture it shows and the one delivered last, and checks that no
// picture it holds is drawn over.
class HoldingSink : public Nexa::IStreamDataSink
{
public:
    void OnStreamFrame(long, const QImage& frame, int64_t) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_held.empty() && m_held.front() != m_copies.front())
            m_overdrawn = true;
        m_held.push_back(frame);
        m_copies.push_back(frame.copy());
        if (m_held.size() > 2) {
            m_held.erase(m_held.begin());
            m_copies.erase(m_copies.begin());
        }
        ++m_count;
    }
    void OnStreamClosed(long) override {}
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }
    bool Overdrawn()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_overdrawn;
    }

private:
    std::mutex m_mutex;
    std::vector<QImage> m_held;
    std::vector<QImage> m_copies;
    int m_count = 0;
    bool m_overdrawn = false;
};
} // namespace

void TestRealStreamRender::sinkHoldingEveryPictureStillGetsNewOnes()
{
    HoldingSink sink;
    const long session = m_stream->GetStream("8589934597$1$0$501", 1, &sink, nullptr, nullptr, -1, -1);
    QVERIFY(session >= 0);
    QTRY_VERIFY(sink.Count() >= 1);
    QElapsedTimer clock;
    clock.start();
    const int before = sink.Count();
    // 25 a second; the stream waits a moment for a held picture but keeps its cadence.
    QTRY_VERIFY_WITH_TIMEOUT(sink.Count() - before >= 25, 5000);
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!sink.Overdrawn());
    QCOMPARE(m_stream->CloseStream(session), 0);
}

namespace {
// Closes the next session but the open one from inside its first-picture report, or from inside the delivery
// of its third picture.
class ClosingFromInside : public Nexa::IRealStreamListener, public Nexa::IStreamDataSink
{
public:
    Nexa::IRealStreamComponent* stream = nullptr;
    std::atomic<bool> closeAtFirst{false};
    std::atomic<bool> closeAtThird{false};
    std::atomic<int> closedResult{1};
    std::atomic<int> afterClose{0};   // pictures of a closed session
    std::atomic<int> other{0};        // pictures of the session left open
    std::atomic<long> open{-1};

    void OnStreamFrame(long session, const QImage&, int64_t) override
    {
        if (IsClosed(session)) {
            ++afterClose;
            return;
        }
        if (session == open)
            ++other;
        else if (closeAtThird && ++m_third == 3 && closeAtThird.exchange(false))
            Close(session);
    }
    void OnStreamClosed(long) override {}
    int OnFirstStreamOccur(int, long session, void*) override
    {
        if (session != open && closeAtFirst.exchange(false))
            Close(session);
        return 0;
    }
    int OnGetStreamResult(int, long, void*) override { return 0; }
    int OnCloseStreamResult(int, long, void*) override { return 0; }
    int OnStreamRunState(int, long, void*) override { return 0; }
    int OnReGetStreamResult(int, long, long, void*) override { return 0; }
    int OnStreamNotify(long, void*) override { return 0; }
    int OnStreamTimeOut(long, void*) override { return 0; }
    int OnOpenFailedNotify(int, long) override { return 0; }
    int Closed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_closed.size());
    }

private:
    bool IsClosed(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closed.count(session) > 0;
    }
    void Close(long session)
    {
        const int result = stream->CloseStream(session);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed.insert(session);
        closedResult = result;
    }
    std::mutex m_mutex;
    std::set<long> m_closed;
    std::atomic<int> m_third{0};
};
} // namespace

// A session may be closed from inside its own report or picture, on the thread that serves it: the close
// returns, no later picture of it arrives, and the other sessions go on.
void TestRealStreamRender::sessionClosedFromItsOwnReportOrPicture()
{
    ClosingFromInside inside;
    inside.stream = m_stream;
    QCOMPARE(m_stream->AddListener(&inside, nullptr), 0);
    inside.open = m_stream->GetStream("8589934597$1$0$502", 1, &inside, nullptr, nullptr, -1, -1);
    QVERIFY(inside.open >= 0);
    QTRY_VERIFY(inside.other >= 2);
    inside.closeAtFirst = true;
    QVERIFY(m_stream->GetStream("8589934597$1$0$501", 1, &inside, nullptr, nullptr, -1, -1) >= 0);
    QTRY_COMPARE(inside.Closed(), 1);
    inside.closeAtThird = true;
    QVERIFY(m_stream->GetStream("8589934597$1$0$501", 2, &inside, nullptr, nullptr, -1, -1) >= 0);
    QTRY_COMPARE(inside.Closed(), 2);
    QCOMPARE(inside.closedResult.load(), 0);
    QTRY_COMPARE(m_stream->GetSessionCount(), 1);
    const int other = inside.other;
    // The open stream goes on: once it has delivered again, a closed one had as long to deliver after its
    // close, which it must not.
    QTRY_VERIFY(inside.other > other + 2);
    QCOMPARE(inside.afterClose.load(), 0);
    QCOMPARE(m_stream->CloseStream(inside.open), 0);
    QCOMPARE(m_stream->RemoveListener(&inside, nullptr), 0);
}

void TestRealStreamRender::AddDevice(const std::string& user)
{
    m_sdk->AddDevice(kDeviceId, "STR-NVR-1", "10.1.0.5", {501, 502}, user);
}

void TestRealStreamRender::cleanup()
{
    m_stream->UnInit();
    QCOMPARE(m_stream->GetSessionCount(), 0);
    delete m_streamInstance;
    m_streamInstance = nullptr;
    m_sink.reset();
    m_reports.reset();
    m_sdk.reset();
    Sim::Site::Instance()->SetOnline("STR-NVR-1", true);
    Sim::MediaRules::Instance()->Reset();
}

void TestRealStreamRender::sessionsShowTheirChannelAndStopAtClose()
{
    FrameSink& sink = *m_sink;
    Reports& reports = *m_reports;
    QCOMPARE(m_stream->AddListener(&reports, nullptr), 0);
    int state = 0;
    const long first = m_stream->GetStream("8589934597$1$0$501", 1, &sink, nullptr, &state, -1, -1);
    const long second = m_stream->GetStream("8589934597$1$0$502", 2, &sink, nullptr, &state, -1, -1);
    QVERIFY(first >= 0 && second >= 0 && first != second);
    QCOMPARE(m_stream->GetSessionCount(), 2);

    QTRY_VERIFY(sink.Count(first) >= 3 && sink.Count(second) >= 3);
    QCOMPARE(ChannelShown(sink.Frame(first)), 0);
    QCOMPARE(ChannelShown(sink.Frame(second)), 1);
    QCOMPARE(sink.Frame(first).size(), QSize(640, 360));
    QVERIFY(sink.Frame(second).width() < 640);
    QTRY_VERIFY(reports.Has(QStringLiteral("first:0:%1").arg(first)));
    QVERIFY(reports.Has(QStringLiteral("get:0:%1").arg(first)));
    QCOMPARE(reports.LastState(), static_cast<void*>(&state));
    QVERIFY(!reports.OnMain());

    // Roughly 25 pictures a second, counted over the time that really passed: a loaded machine wakes late.
    const int before = sink.Count(first);
    QElapsedTimer watch;
    watch.start();
    QTest::qWait(400);
    const int delivered = sink.Count(first) - before;
    const qint64 expected = watch.elapsed() * 25 / 1000;
    QVERIFY2(delivered * 10 >= expected * 4 && delivered * 10 <= expected * 16,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(delivered).arg(watch.elapsed())));

    QCOMPARE(m_stream->CloseStream(first), 0);
    QCOMPARE(m_stream->CloseStream(first), -1);
    const int atClose = sink.Count(first);
    QTest::qWait(150);
    QCOMPARE(sink.Count(first), atClose);
    QVERIFY(sink.Count(second) > 3);
    QVERIFY(sink.Closed().contains(first));
    QVERIFY(reports.Has(QStringLiteral("close:0:%1").arg(first)));

    QCOMPARE(m_stream->RemoveListener(&reports, nullptr), 0);
    QCOMPARE(m_stream->RemoveListener(&reports, nullptr), -1);
}

void TestRealStreamRender::answersOfTheSite_data()
{
    QTest::addColumn<QByteArray>("channel");
    QTest::addColumn<int>("streamType");
    QTest::addColumn<int>("refusal");      // the site's rule for channel 0
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("user");     // the SDK's device user; "guest" has no right to channel 0
    QTest::addColumn<QString>("report");   // the report that ends the request ("first" when it plays)
    QTest::addColumn<QSize>("size");
    const QByteArray ch0("8589934597$1$0$501");
    const QByteArray ch1("8589934597$1$0$502");
    QTest::newRow("main stream") << ch0 << 1 << 0 << true << "" << "first:0" << QSize(640, 360);
    QTest::newRow("assist stream") << ch0 << 2 << 0 << true << "" << "first:0" << QSize(352, 198);
    QTest::newRow("second assist") << ch1 << 3 << 0 << true << "" << "first:0" << QSize(256, 144);
    QTest::newRow("unknown channel") << QByteArray("8589934597$1$0$999") << 1 << 0 << true << "" << "get:3"
                                     << QSize();
    QTest::newRow("unknown device") << QByteArray("77$1$0$501") << 1 << 0 << true << "" << "get:3" << QSize();
    QTest::newRow("offline") << ch0 << 1 << 0 << false << "" << "get:4" << QSize();
    QTest::newRow("no right") << ch0 << 1 << 0 << true << "guest" << "failed:17" << QSize();
    QTest::newRow("right on another channel") << ch1 << 1 << 0 << true << "guest" << "first:0"
                                              << QSize(640, 360);
    QTest::newRow("refused: unauthorized") << ch0 << 1 << 2 << true << "" << "get:2" << QSize();
    QTest::newRow("refused: password") << ch0 << 1 << 16 << true << "" << "get:16" << QSize();
    QTest::newRow("refused: not supported") << ch0 << 1 << 18 << true << "" << "failed:18" << QSize();
    QTest::newRow("refused: resources") << ch0 << 1 << 19 << true << "" << "failed:19" << QSize();
    QTest::newRow("refused: banned") << ch0 << 1 << 22 << true << "" << "failed:22" << QSize();
}

void TestRealStreamRender::answersOfTheSite()
{
    QFETCH(QByteArray, channel);
    QFETCH(int, streamType);
    QFETCH(int, refusal);
    QFETCH(bool, online);
    QFETCH(QString, user);
    QFETCH(QString, report);
    QFETCH(QSize, size);
    AddDevice(user.toStdString());
    Sim::MediaRules::Instance()->SetDenied("STR-NVR-1", 0, "guest", true);
    Sim::MediaRules::Instance()->SetStreamRefusal("STR-NVR-1", 0, refusal);
    Sim::Site::Instance()->SetOnline("STR-NVR-1", online);
    FrameSink& sink = *m_sink;
    Reports& reports = *m_reports;
    m_stream->AddListener(&reports, nullptr);
    const long session = m_stream->GetStream(channel.constData(), streamType, &sink, nullptr, nullptr, -1, -1);
    QVERIFY(session >= 0);
    QTRY_VERIFY(reports.Has(QStringLiteral("%1:%2").arg(report).arg(session)));
    if (size.isValid()) {
        QTRY_VERIFY(sink.Count(session) >= 5);
        QCOMPARE(sink.Frame(session).size(), size);
        QCOMPARE(reports.Count(QStringLiteral("first:0:%1").arg(session)), 1);
        QVERIFY(reports.Has(QStringLiteral("get:0:%1").arg(session)));
    } else {
        QTest::qWait(100);
        QCOMPARE(sink.Count(session), 0);
        QCOMPARE(reports.All().size(), 1);
    }
    // A refused session stays the caller's until it is closed.
    QCOMPARE(m_stream->GetSessionCount(), 1);
    QCOMPARE(m_stream->CloseStream(session), 0);
    QCOMPARE(m_stream->GetSessionCount(), 0);
    m_stream->RemoveListener(&reports, nullptr);
}

void TestRealStreamRender::refusedRequests()
{
    FrameSink& sink = *m_sink;
    QCOMPARE(m_stream->GetStream(nullptr, 1, &sink, nullptr, nullptr, -1, -1), -1L);
    QCOMPARE(m_stream->GetStream("8589934597$1$0$501", 4, &sink, nullptr, nullptr, -1, -1), -1L);
    // 30 characters: refused, never cut to a 29-character identifier of another channel.
    const std::string tooLong = "8589934597$1$0$" + std::string(15, '5');
    QCOMPARE(tooLong.size(), size_t(30));
    QCOMPARE(m_stream->GetStream(tooLong.c_str(), 1, &sink, nullptr, nullptr, -1, -1), -1L);
    QCOMPARE(m_stream->GetSessionCount(), 0);
    m_stream->UnInit();
    QCOMPARE(m_stream->GetStream("8589934597$1$0$501", 1, &sink, nullptr, nullptr, -1, -1), -1L);
}

void TestRealStreamRender::silentChannelTimesOutAndComesBack()
{
    Sim::MediaRules::Instance()->SetRequestTimeoutMs(150);
    Sim::MediaRules::Instance()->SetSilent("STR-NVR-1", 1, true);
    FrameSink& sink = *m_sink;
    Reports& reports = *m_reports;
    m_stream->AddListener(&reports, nullptr);
    const long session = m_stream->GetStream("8589934597$1$0$502", 1, &sink, nullptr, nullptr, -1, -1);
    QTRY_VERIFY(reports.Has(QStringLiteral("timeout:0:%1").arg(session)));
    QCOMPARE(sink.Count(session), 0);
    Sim::MediaRules::Instance()->SetSilent("STR-NVR-1", 1, false);
    QTRY_VERIFY(reports.Has(QStringLiteral("first:0:%1").arg(session)));
    QVERIFY(sink.Count(session) > 0);
    m_stream->RemoveListener(&reports, nullptr);
}

void TestRealStreamRender::breakReconnectsUnderANewNumber_data()
{
    QTest::addColumn<bool>("offline");   // the device goes offline and back, else a break of the channel
    QTest::newRow("break") << false;
    QTest::newRow("device offline and back") << true;
}

void TestRealStreamRender::breakReconnectsUnderANewNumber()
{
    QFETCH(bool, offline);
    FrameSink& sink = *m_sink;
    Reports& reports = *m_reports;
    m_stream->AddListener(&reports, nullptr);
    const long session = m_stream->GetStream("8589934597$1$0$501", 1, &sink, nullptr, nullptr, -1, -1);
    QTRY_VERIFY(reports.Has(QStringLiteral("first:0:%1").arg(session)));
    if (offline) {
        Sim::Site::Instance()->SetOnline("STR-NVR-1", false);
        QTRY_VERIFY(reports.Has(QStringLiteral("run:1:%1").arg(session)));
        const int stalled = sink.Count(session);
        QTest::qWait(150);
        QCOMPARE(sink.Count(session), stalled);
        Sim::Site::Instance()->SetOnline("STR-NVR-1", true);
    } else {
        Sim::MediaRules::Instance()->BreakStreams("STR-NVR-1", 0);
    }
    QTRY_COMPARE(reports.Find(QStringLiteral("reget:0:")).size(), 1);
    const long renewed = reports.NewSession();
    QVERIFY(renewed > session);
    QTRY_VERIFY(reports.Has(QStringLiteral("first:0:%1").arg(renewed)));
    QTRY_VERIFY(sink.Count(renewed) > 0);
    QVERIFY(sink.Closed().contains(session));
    QCOMPARE(m_stream->GetSessionCount(), 1);
    // The number from before the break still closes the stream.
    QCOMPARE(m_stream->CloseStream(session), 0);
    QCOMPARE(m_stream->GetSessionCount(), 0);
    QCOMPARE(m_stream->CloseStream(renewed), -1);
    m_stream->RemoveListener(&reports, nullptr);
}

void TestRealStreamRender::multiChannelPicture()
{
    FrameSink& sink = *m_sink;
    // Split code 1: four channels from channel 0; the device has two, the other cells stay black.
    const long session = m_stream->GetStream("8589934597$1$0$2147483647", 0, &sink, nullptr, nullptr, 1, 0);
    QTRY_VERIFY(sink.Count(session) > 0);
    const QImage frame = sink.Frame(session);
    QCOMPARE(frame.size(), QSize(640, 360));
    QCOMPARE(ChannelShown(frame.copy(0, 0, 320, 180)), 0);
    QCOMPARE(ChannelShown(frame.copy(320, 0, 320, 180)), 1);
    QCOMPARE(frame.pixelColor(500, 300), QColor(Qt::black));
    // Type 0 asks for the multi-channel number.
    Reports& reports = *m_reports;
    m_stream->AddListener(&reports, nullptr);
    const long wrong = m_stream->GetStream("8589934597$1$0$501", 0, &sink, nullptr, nullptr, 1, 0);
    QTRY_VERIFY(reports.Has(QStringLiteral("get:3:%1").arg(wrong)));
    m_stream->RemoveListener(&reports, nullptr);
}

namespace {
// Sessions feed a render's sink: declared after the render, this ends them before the render goes, also
// when a check fails.
struct CloseSessions
{
    Nexa::IRealStreamComponent* stream;
    ~CloseSessions() { stream->UnInit(); }
};
} // namespace

void TestRealStreamRender::renderPaintsLatestFrameIntoWindow()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    const CloseSessions closeSessions{m_stream};
    QWidget window;
    window.resize(320, 180);
    int port = 0;
    QCOMPARE(render->SetPlayParam(0, &window, &port), -1);  // not initialised
    QCOMPARE(render->Init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(render->SetPlayParam(0, &window, &port), 0);
    QVERIFY(port > 0);
    const long session =
        m_stream->GetStream("8589934597$1$0$502", 1, render->GetDataSink(), render, nullptr, -1, -1);
    QCOMPARE(render->SetPlaySession(port, session), 0);
    QCOMPARE(render->SetPlaySession(port + 100, session), -1);
    QCOMPARE(render->StartRender(port), 0);
    QTRY_VERIFY(!render->GetShownFrame(port).isNull());
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 1);

    // A resized window is filled again.
    window.resize(400, 240);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 1);
    QCOMPARE(window.grab().toImage().pixelColor(399, 239).isValid(), true);

    // The port switches to the other channel's session.
    const long other =
        m_stream->GetStream("8589934597$1$0$501", 1, render->GetDataSink(), render, nullptr, -1, -1);
    QCOMPARE(render->SetPlaySession(port, other), 0);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 0);

    QCOMPARE(render->ClosePort(port), 0);
    QCOMPARE(render->ClosePort(port), -1);
    QVERIFY(window.findChildren<QWidget*>().isEmpty());
    QCOMPARE(render->GetPortCount(), 0);

    // With no port left painting stops; a port started afterwards paints again.
    QWidget second;
    second.resize(320, 180);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    int secondPort = 0;
    QCOMPARE(render->SetPlayParam(0, &second, &secondPort), 0);
    QCOMPARE(render->SetPlaySession(secondPort, session), 0);
    QCOMPARE(render->StartRender(secondPort), 0);
    QTRY_COMPARE(ChannelShown(second.grab().toImage()), 1);
    QCOMPARE(render->ClosePort(secondPort), 0);
    m_stream->CloseStream(session);
    m_stream->CloseStream(other);
    QCOMPARE(render->UnInit(), 0);
}

namespace {
// Render events as "kind:port:value1:value2", with whether one came on the GUI thread.
struct RenderEvents
{
    std::mutex mutex;
    QStringList events;
    bool onMain = false;
    std::thread::id main = std::this_thread::get_id();

    static int Callback(int, const Nexa::RenderNotifyEvent* event, void* user)
    {
        auto* self = static_cast<RenderEvents*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->events.append(QStringLiteral("%1:%2:%3:%4")
                                .arg(event->nKind)
                                .arg(event->nPort)
                                .arg(event->nValue1)
                                .arg(event->nValue2));
        if (std::this_thread::get_id() == self->main)
            self->onMain = true;
        return 0;
    }
    bool Has(const QString& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events.contains(event);
    }
};

int Brightness(const QImage& image)
{
    qint64 sum = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            sum += qGray(image.pixel(x, y));
    }
    return int(sum / ((image.width() / 4) * (image.height() / 4)));
}
} // namespace

void TestRealStreamRender::renderOperationsShowOnTheSurface()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    const CloseSessions closeSessions{m_stream};
    RenderEvents events;
    QCOMPARE(render->RegisterNotify(&RenderEvents::Callback, &events), 0);
    QWidget window;
    window.resize(320, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(render->Init(), 0);
    int port = 0;
    QCOMPARE(render->SetPlayParam(0, &window, &port), 0);
    const long session =
        m_stream->GetStream("8589934597$1$0$502", 1, render->GetDataSink(), render, nullptr, -1, -1);
    QCOMPARE(render->SetPlaySession(port, session), 0);
    QCOMPARE(render->GetPortHandle(port), static_cast<void*>(&window));
    QCOMPARE(render->StartRender(port), 0);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 1);

    // Facts of the stream, and the size event on the render thread.
    int width = 0;
    int height = 0;
    QCOMPARE(render->GetStreamStatistics(port, &width, &height), 0);
    QCOMPARE(QSize(width, height), QSize(640, 360));
    double kbps = 0;
    QCOMPARE(render->GetBitrateInfo(port, &kbps), 0);
    QCOMPARE(kbps, 2048.0);
    QTRY_VERIFY(events.Has(QStringLiteral("10:%1:640:360").arg(port)));
    QVERIFY(!events.onMain);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    QVERIFY(render->GetPlayedTime(port, &year, &month, &day, &hour, &minute, &second) > 100);
    QCOMPARE(QDate(year, month, day), QDate::currentDate());
    QCOMPARE(render->GetStreamKind(port), 0);
    int info[6] = {};
    QCOMPARE(render->GetDisplayInfo(port, info), 0);
    QCOMPARE(info[0], 1);
    QCOMPARE(render->SetDisplayScale(port, 1), 0);
    QCOMPARE(render->SetDisplayScale(port, 2), -1);

    // Zoom into the lower half: the tag strip at the top is no longer in the window; back to the whole.
    const int32_t lower[4] = {0, 180, 640, 360};
    QCOMPARE(render->SetZoomRect(port, lower, &window, 1), 0);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), -1);
    const int32_t whole[4] = {0, 0, 0, 0};
    QCOMPARE(render->SetZoomRect(port, whole, &window, 1), 0);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 1);

    // Colour: brighter, then back.
    const int before = Brightness(window.grab().toImage());
    QCOMPARE(render->SetColor(port, 100, 64, 64, 64), 0);
    QTRY_VERIFY(Brightness(window.grab().toImage()) > before + 30);
    int colour[4] = {};
    QCOMPARE(render->GetColor(port, &colour[0], &colour[1], &colour[2], &colour[3]), 0);
    QCOMPARE(colour[0], 100);
    QCOMPARE(render->SetColor(port, 200, 64, 64, 64), -1);
    QCOMPARE(render->SetColor(port, 64, 64, 64, 64), 0);

    // Picture split "1+3": the overview in the top-left quarter, a region of the bottom right beside it.
    QVERIFY(render->SetPicSplitMode(port, 1) != 0);
    QCOMPARE(render->SetPicSplitMode(port, 3), 0);
    QCOMPARE(render->SetPicSplitRegions(port, {QRectF(0.5, 0.5, 0.5, 0.5), QRectF(0, 0.5, 0.5, 0.5),
                                               QRectF(0.5, 0, 0.5, 0.5)}),
             0);
    QTRY_COMPARE(ChannelShown(window.grab().toImage().copy(0, 0, 160, 90)), 1);
    QCOMPARE(ChannelShown(window.grab().toImage().copy(160, 0, 160, 90)), -1);
    QVERIFY(render->SetPicSplitMode(port, 0) != 0);

    // Sound, and a pause request to the port's owner.
    QCOMPARE(render->OpenSound(port, 0), 0);
    QVERIFY(render->IsSoundOpen(port, 0));
    QCOMPARE(render->OpenSound(port, 2), -1);
    QCOMPARE(render->CloseSound(port, 0), 0);
    QCOMPARE(render->Pause(port), 0);
    QTRY_VERIFY(events.Has(QStringLiteral("3:%1:1:0").arg(port)));
    QCOMPARE(render->Resume(port), 0);
    QTRY_VERIFY(events.Has(QStringLiteral("3:%1:0:0").arg(port)));

    QCOMPARE(render->UnregisterNotify(&RenderEvents::Callback, &events), 0);
    QCOMPARE(render->UnregisterNotify(&RenderEvents::Callback, &events), -1);
    m_stream->CloseStream(session);
    QCOMPARE(render->ClosePort(port), 0);
    QCOMPARE(render->GetPortCount(), 0);
    render->UnInit();
}

void TestRealStreamRender::brokenStreamShownAgainAfterClosePort()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    const CloseSessions closeSessions{m_stream};
    Reports& reports = *m_reports;
    m_stream->AddListener(&reports, nullptr);
    QWidget window;
    window.resize(320, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    render->Init();
    int port = 0;
    render->SetPlayParam(0, &window, &port);
    const long session =
        m_stream->GetStream("8589934597$1$0$501", 1, render->GetDataSink(), render, nullptr, -1, -1);
    render->SetPlaySession(port, session);
    render->StartRender(port);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 0);

    // The run-state report closes the port; the reconnection hands the window the new session.
    Sim::MediaRules::Instance()->BreakStreams("STR-NVR-1", 0);
    QTRY_VERIFY(reports.Has(QStringLiteral("run:1:%1").arg(session)));
    QCOMPARE(render->ClosePort(port), 0);
    QVERIFY(window.findChildren<QWidget*>().isEmpty());
    QCOMPARE(render->GetPortCount(), 0);
    QTRY_COMPARE(reports.Find(QStringLiteral("reget:0:")).size(), 1);
    const long renewed = reports.NewSession();
    QCOMPARE(render->ResetPlaySession(session, renewed), 0);
    QCOMPARE(render->GetPortCount(), 1);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 0);

    // Closed for good: the stream first, then the port; nothing is left.
    QCOMPARE(m_stream->CloseStream(renewed), 0);
    QCOMPARE(render->ClosePort(port), 0);
    QCOMPARE(render->GetPortCount(), 0);
    QCOMPARE(render->ResetPlaySession(renewed, renewed + 1), -1);

    // A port closed at a break whose stream is then closed is forgotten.
    int other = 0;
    render->SetPlayParam(0, &window, &other);
    const long third =
        m_stream->GetStream("8589934597$1$0$502", 1, render->GetDataSink(), render, nullptr, -1, -1);
    render->SetPlaySession(other, third);
    render->StartRender(other);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 1);
    QCOMPARE(render->ClosePort(other), 0);
    QCOMPARE(m_stream->CloseStream(third), 0);
    QCOMPARE(render->ResetPlaySession(third, third + 1), -1);
    QCOMPARE(render->GetPortCount(), 0);
    m_stream->RemoveListener(&reports, nullptr);
    render->UnInit();
}

namespace {
// The buffers (address and cache key) of the pictures a sink received, passed on to the render's sink.
class BufferSink : public Nexa::IStreamDataSink
{
public:
    explicit BufferSink(Nexa::IStreamDataSink* next) : m_next(next) {}
    void OnStreamFrame(long session, const QImage& frame, int64_t timeMs) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_buffers.insert({frame.constBits(), frame.cacheKey()});
        }
        m_next->OnStreamFrame(session, frame, timeMs);
    }
    void OnStreamClosed(long session) override { m_next->OnStreamClosed(session); }
    void OnStreamRenumbered(long oldSession, long newSession) override
    {
        m_next->OnStreamRenumbered(oldSession, newSession);
    }
    void OnStreamInfo(long session, int kbps, bool fisheye) override { m_next->OnStreamInfo(session, kbps, fisheye); }
    bool Delivered(const QImage& frame)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_buffers.count({frame.constBits(), frame.cacheKey()}) != 0;
    }

private:
    Nexa::IStreamDataSink* m_next;
    std::mutex m_mutex;
    std::set<std::pair<const uchar*, qint64>> m_buffers;
};

// What the port's surface holds while its overlay is painted: the picture of that paint.
struct PaintedPictures
{
    Nexa::IRenderComponent* render = nullptr;
    QList<QImage> pictures;

    static void Draw(int port, QPainter*, const QRect&, const QSize&, void* user)
    {
        auto* self = static_cast<PaintedPictures*>(user);
        self->pictures.append(self->render->GetShownFrame(port));
    }
};
} // namespace

void TestRealStreamRender::paintedPictureIsTheDeliveredBuffer()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    const CloseSessions closeSessions{m_stream};
    QCOMPARE(render->Init(), 0);
    // Drawn at a third of the picture's size, a size that paints with the nearest pixel.
    QWidget window;
    window.resize(213, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int port = 0;
    QCOMPARE(render->SetPlayParam(0, &window, &port), 0);
    PaintedPictures painted;
    painted.render = render;
    QCOMPARE(render->RegisterDrawFun(port, &PaintedPictures::Draw, &painted), 0);

    // A picture handed to the sink is painted from its own buffer; one replaced before any paint showed it
    // counts as dropped.
    const long handMade = 4242;
    QCOMPARE(render->SetPlaySession(port, handMade), 0);
    QCOMPARE(render->StartRender(port), 0);
    QImage first(640, 360, QImage::Format_RGB32);
    first.fill(Qt::red);
    QImage second(640, 360, QImage::Format_RGB32);
    second.fill(Qt::blue);
    const Nexa::RenderFrameStatistics before = Nexa::GetRenderFrameStatistics();
    render->GetDataSink()->OnStreamFrame(handMade, first, 1000);
    render->GetDataSink()->OnStreamFrame(handMade, second, 1040);
    QTRY_VERIFY(!painted.pictures.isEmpty());
    QCOMPARE(painted.pictures.first().constBits(), second.constBits());
    QCOMPARE(painted.pictures.first().cacheKey(), second.cacheKey());
    QCOMPARE(window.grab().toImage().pixelColor(100, 60), QColor(Qt::blue));
    const Nexa::RenderFrameStatistics after = Nexa::GetRenderFrameStatistics();
    QCOMPARE(after.delivered - before.delivered, uint64_t(2));
    QCOMPARE(after.dropped - before.dropped, uint64_t(1));
    QCOMPARE(after.painted - before.painted, uint64_t(1));
    // Pictures delivered by many threads at once, more than keep counts of their own, are all counted.
    std::vector<std::thread> senders;
    for (long t = 0; t < 40; ++t) {
        senders.emplace_back([&, t]() {
            for (int k = 0; k < 50; ++k)
                render->GetDataSink()->OnStreamFrame(9000 + t, k % 2 ? first : second, 1000 + k * 40);
            render->GetDataSink()->OnStreamClosed(9000 + t);
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    const Nexa::RenderFrameStatistics afterMany = Nexa::GetRenderFrameStatistics();
    QCOMPARE(afterMany.delivered - after.delivered, uint64_t(40 * 50));
    QCOMPARE(afterMany.changed - after.changed, uint64_t(40 * 50));

    // The synthetic camera's pictures reach the paint the same way.
    BufferSink sink(render->GetDataSink());
    const long session = m_stream->GetStream("8589934597$1$0$502", 1, &sink, render, nullptr, -1, -1);
    QCOMPARE(render->SetPlaySession(port, session), 0);
    painted.pictures.clear();
    QTRY_VERIFY(painted.pictures.size() >= 5);
    for (const QImage& picture : painted.pictures) {
        if (picture.constBits() != second.constBits())
            QVERIFY(sink.Delivered(picture));
    }
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 1);
    QCOMPARE(m_stream->CloseStream(session), 0);
    render->UnInit();
}

namespace {
// A render port of a shown 320 x 180 window, showing the pictures the test hands to session itself.
bool OpenHandFedPane(Nexa::IRenderComponent* render, QWidget& window, long session, int& port)
{
    if (render->Init() != 0)
        return false;
    window.resize(320, 180);
    window.show();
    return QTest::qWaitForWindowExposed(&window) && render->SetPlayParam(0, &window, &port) == 0
           && render->SetPlaySession(port, session) == 0 && render->StartRender(port) == 0;
}

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

void TestRealStreamRender::samePictureAgainIsShownWithoutAPaint()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    QWidget window;
    int port = 0;
    const long handMade = 4343;
    QVERIFY(OpenHandFedPane(render, window, handMade, port));
    QWidget* surface = window.findChild<QWidget*>();
    QVERIFY(surface != nullptr);
    PaintCounter counter;
    surface->installEventFilter(&counter);

    QImage red(640, 360, QImage::Format_RGB32);
    red.fill(Qt::red);
    const Nexa::RenderFrameStatistics before = Nexa::GetRenderFrameStatistics();
    const auto painted = [&]() { return Nexa::GetRenderFrameStatistics().painted - before.painted; };
    render->GetDataSink()->OnStreamFrame(handMade, red, 1000);
    QTRY_COMPARE(painted(), uint64_t(1));
    const int paints = counter.paints;
    QVERIFY(paints >= 1);
    // The camera hands the same buffer again: shown as it stands, every time, with no paint.
    for (int again = 1; again <= 3; ++again) {
        render->GetDataSink()->OnStreamFrame(handMade, red, 1000 + again * 40);
        QTRY_COMPARE(painted(), uint64_t(1 + again));
    }
    QCOMPARE(counter.paints, paints);
    QCOMPARE(Nexa::GetRenderFrameStatistics().dropped - before.dropped, uint64_t(0));
    QCOMPARE(render->GetShownTimeMs(port), int64_t(1120));

    // Another picture is painted; the window keeps showing it whole at any size.
    QImage blue(640, 360, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    render->GetDataSink()->OnStreamFrame(handMade, blue, 1160);
    QTRY_COMPARE(painted(), uint64_t(5));
    QTRY_VERIFY(counter.paints > paints);
    QCOMPARE(window.grab().toImage().pixelColor(319, 179), QColor(Qt::blue));
    window.resize(400, 240);
    QTRY_COMPARE(window.grab().toImage().pixelColor(399, 239), QColor(Qt::blue));
    QCOMPARE(render->ClosePort(port), 0);
    render->UnInit();
}

namespace {
// A picture no two of which are alike, with detail that scaling shows: stripes and a block per index.
QImage Pattern(int index, QImage::Format format = QImage::Format_RGB888)
{
    QImage picture(640, 360, format);
    QPainter painter(&picture);
    picture.fill(QColor::fromHsv(index * 37 % 360, 200, 120));
    for (int x = 0; x < 640; x += 16)
        painter.fillRect(x, 0, 5, 360, QColor::fromHsv((index * 37 + 180) % 360, 180, 220));
    painter.fillRect(40 + index * 20, 100, 60, 60, Qt::white);
    return picture;
}

// An overlay: a green square in the top left corner of the picture.
void DrawGreenCorner(int, QPainter* painter, const QRect& area, const QSize&, void*)
{
    painter->fillRect(QRect(area.topLeft(), QSize(10, 10)), Qt::green);
}

// What a window of that size shows of picture (or of its zoom rectangle): each pixel the picture's pixel
// under it.
QImage Expected(const QImage& picture, const QSize& window, const QRect& zoom = QRect())
{
    QImage expected(window, QImage::Format_RGB32);
    const QRect source = zoom.isEmpty() ? picture.rect() : zoom;
    QPainter painter(&expected);
    painter.drawImage(QRect(QPoint(0, 0), window), picture, source);
    return expected;
}
} // namespace

// The session's thread lays each new enlarged or 24-bit picture out for the window that shows it, so that
// the paint only copies; a smaller 32-bit one the paint draws itself. Either way the window shows each pixel of the picture
// under it, also after the window or its view changed, and around a widget that covers part of it (the
// paint then draws inside a clip that is no rectangle).
void TestRealStreamRender::picturesLaidOutOnTheSessionThreadShowAsThePaintWould()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    QWidget window;
    int port = 0;
    const long handMade = 4545;
    QVERIFY(OpenHandFedPane(render, window, handMade, port));
    const Nexa::RenderFrameStatistics before = Nexa::GetRenderFrameStatistics();
    int index = 0;
    const auto deliver = [&](const QImage& picture) {
        std::thread session([&]() { render->GetDataSink()->OnStreamFrame(handMade, picture, 1000 + index * 40); });
        session.join();
        ++index;
        QTRY_COMPARE(Nexa::GetRenderFrameStatistics().painted - before.painted, uint64_t(index));
    };
    const auto shows = [&](const QImage& expected) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32) == expected; };

    const QImage::Format formats[] = {QImage::Format_RGB888, QImage::Format_RGB32};
    // Several pictures in a row, enlarged, shrunk to half and to less than half.
    for (const QSize size : {QSize(960, 540), QSize(320, 180), QSize(200, 120)}) {
        window.resize(size);
        for (int k = 0; k < 4; ++k) {
            const QImage picture = Pattern(index, formats[k % 2]);
            deliver(picture);
            QTRY_VERIFY(shows(Expected(picture, size)));
        }
    }
    // A zoomed view, and the whole picture again.
    const int32_t zoom[4] = {100, 50, 420, 230};
    QCOMPARE(render->SetZoomRect(port, zoom, &window, 0), 0);
    for (int k = 0; k < 3; ++k) {
        const QImage picture = Pattern(index, formats[k % 2]);
        deliver(picture);
        QTRY_VERIFY(shows(Expected(picture, QSize(200, 120), QRect(100, 50, 320, 180))));
    }
    const int32_t whole[4] = {0, 0, 0, 0};
    QCOMPARE(render->SetZoomRect(port, whole, &window, 0), 0);
    for (int k = 0; k < 3; ++k) {
        const QImage picture = Pattern(index, formats[k % 2]);
        deliver(picture);
        QTRY_VERIFY(shows(Expected(picture, QSize(200, 120))));
    }
    QWidget cover(&window);
    cover.setAutoFillBackground(true);
    QPalette palette = cover.palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    cover.setPalette(palette);
    cover.setGeometry(50, 30, 60, 40);
    cover.show();
    for (const QSize size : {QSize(200, 120), QSize(960, 540)}) {
        window.resize(size);
        for (const QImage::Format format : formats) {
            const QImage picture = Pattern(index, format);
            deliver(picture);
            QImage expected = Expected(picture, size);
            QPainter(&expected).fillRect(cover.geometry(), Qt::magenta);
            QTRY_VERIFY(shows(expected));
        }
    }
    QCOMPARE(Nexa::GetRenderFrameStatistics().dropped - before.dropped, uint64_t(0));
    QCOMPARE(render->ClosePort(port), 0);
    render->UnInit();
}

// What the screen shows of a pane that lies inside a bigger window, beside another widget and under one that
// covers part of it (a child in its middle, or a sibling over a whole side, which leaves the pane one
// rectangle to paint): the paint draws a picture no larger than the pane straight into the window's buffer,
// and must touch no pixel outside the pane or under the widget over it.
void TestRealStreamRender::paneOfAWallDrawsIntoTheScreensCopyOnlyWhereItLies()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    QVERIFY(render->Init() == 0);
    const auto fill = [](QWidget* widget, const QColor& colour) {
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
    };
    QWidget top;
    fill(&top, QColor(10, 200, 30));
    top.resize(1000, 600);
    QWidget pane(&top);
    pane.setGeometry(321, 123, 238, 133);
    QWidget neighbour(&top);
    fill(&neighbour, Qt::blue);
    neighbour.setGeometry(559, 123, 238, 133);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    int port = 0;
    const long handMade = 4646;
    QVERIFY(render->SetPlayParam(0, &pane, &port) == 0 && render->SetPlaySession(port, handMade) == 0 &&
            render->StartRender(port) == 0);
    const Nexa::RenderFrameStatistics before = Nexa::GetRenderFrameStatistics();
    int index = 0;
    bool overlay = false;
    const auto screenShows = [&](const QImage& picture, QWidget* cover) {
        QImage expected(top.size(), QImage::Format_RGB32);
        expected.fill(QColor(10, 200, 30));
        QPainter painter(&expected);
        painter.drawImage(pane.geometry(), Expected(picture, pane.size()));
        if (overlay)
            painter.fillRect(QRect(pane.pos(), QSize(10, 10)), Qt::green);
        painter.fillRect(neighbour.geometry(), Qt::blue);
        if (cover)
            painter.fillRect(QRect(cover->mapTo(&top, QPoint(0, 0)), cover->size()),
                             cover->palette().color(QPalette::Window));
        painter.end();
        const QImage shown = top.screen()->grabWindow(top.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return shown.copy(top.rect()) == expected;
    };
    const auto deliver = [&](QWidget* cover) {
        const QImage picture = Pattern(index, QImage::Format_RGB32);
        std::thread session([&]() { render->GetDataSink()->OnStreamFrame(handMade, picture, 1000 + index * 40); });
        session.join();
        ++index;
        QTRY_COMPARE(Nexa::GetRenderFrameStatistics().painted - before.painted, uint64_t(index));
        QTRY_VERIFY(screenShows(picture, cover));
    };
    for (int k = 0; k < 3; ++k)
        deliver(nullptr);
    // Painted into another device than the screen's copy, the pane lies where that paint puts it: an image
    // the window is drawn into at an offset, and a painter that scales (whose picture may differ from a
    // scaled drawing of the same by a pixel at an edge: its white square is compared).
    const QImage last = Pattern(index - 1, QImage::Format_RGB32);
    QImage into(top.size() + QSize(30, 20), QImage::Format_RGB32);
    into.fill(Qt::black);
    top.render(&into, QPoint(30, 20));
    QCOMPARE(into.copy(QRect(pane.pos() + QPoint(30, 20), pane.size())), Expected(last, pane.size()));
    QCOMPARE(into.pixelColor(29, 19), QColor(Qt::black));
    const auto scaledWhite = [&](const std::function<void(QPainter&)>& draw) {
        QImage scaled(top.size() * 3 / 4, QImage::Format_RGB32);
        scaled.fill(Qt::black);
        QPainter painter(&scaled);
        painter.scale(0.75, 0.75);
        draw(painter);
        painter.end();
        QRect white;
        for (int y = 0; y < scaled.height(); ++y) {
            for (int x = 0; x < scaled.width(); ++x) {
                if (qGray(scaled.pixel(x, y)) > 240)
                    white |= QRect(x, y, 1, 1);
            }
        }
        return white;
    };
    const QRect shownWhite = scaledWhite([&](QPainter& painter) { top.render(&painter); });
    const QRect expectedWhite = scaledWhite([&](QPainter& painter) { painter.drawImage(pane.geometry(), last); });
    QVERIFY2(!expectedWhite.isEmpty() && (shownWhite.topLeft() - expectedWhite.topLeft()).manhattanLength() <= 2 &&
                 std::abs(shownWhite.width() - expectedWhite.width()) <= 2 &&
                 std::abs(shownWhite.height() - expectedWhite.height()) <= 2,
             qPrintable(QString("white square at %1,%2 %3x%4, expected at %5,%6 %7x%8")
                            .arg(shownWhite.x()).arg(shownWhite.y()).arg(shownWhite.width())
                            .arg(shownWhite.height()).arg(expectedWhite.x()).arg(expectedWhite.y())
                            .arg(expectedWhite.width()).arg(expectedWhite.height())));
    QWidget cover(&pane);
    fill(&cover, Qt::magenta);
    cover.setGeometry(50, 30, 60, 40);
    cover.show();
    for (int k = 0; k < 2; ++k)
        deliver(&cover);
    cover.hide();
    QWidget side(&top);
    fill(&side, Qt::yellow);
    side.setGeometry(pane.x() + pane.width() - 40, pane.y(), 40, pane.height());
    side.show();
    side.raise();
    for (int k = 0; k < 2; ++k)
        deliver(&side);
    side.hide();
    // The pane moved within its window: the next picture lands where it lies now.
    pane.move(17, 401);
    for (int k = 0; k < 2; ++k)
        deliver(nullptr);
    // An overlay is painted over the picture the paint drew into the screen's copy.
    QCOMPARE(render->RegisterDrawFun(port, &DrawGreenCorner, nullptr), 0);
    overlay = true;
    for (int k = 0; k < 2; ++k)
        deliver(nullptr);
    QCOMPARE(render->ClosePort(port), 0);
    render->UnInit();
}

namespace {
// A widget of the window that was never shown: its first resize event is still pending.
struct HiddenProbe : QWidget
{
    explicit HiddenProbe(QWidget* parent) : QWidget(parent) {}
    int resizes = 0;
    void resizeEvent(QResizeEvent*) override { ++resizes; }
};

// The snapshot handed to the notify callbacks, taken over with its buffer.
struct Snapshots
{
    std::mutex mutex;
    QList<QImage> pictures;

    static int Callback(int, const Nexa::RenderNotifyEvent* event, void* user)
    {
        if (event->nKind != Nexa::RENDER_NOTIFY_SNAPSHOT)
            return 0;
        auto* self = static_cast<Snapshots*>(user);
        const QImage picture = QImage(reinterpret_cast<const uchar*>(event->pFrame), event->nFrameWidth,
                                      event->nFrameHeight, event->nFrameWidth * 4, QImage::Format_RGB32)
                                   .copy();
        delete[] event->pFrame;
        std::lock_guard<std::mutex> lock(self->mutex);
        self->pictures.append(picture);
        return 0;
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return pictures.size();
    }
};

} // namespace

// A snapshot is the window's picture as shown, its overlay with it, and is drawn without the widgets: a
// widget of the window waiting for its first layout gets no event from it.
void TestRealStreamRender::snapshotIsTheShownPictureAndSendsNoWidgetEvents()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    QCOMPARE(render->Init(), 0);
    Snapshots snapshots;
    QCOMPARE(render->RegisterNotify(&Snapshots::Callback, &snapshots), 0);
    QWidget window;
    window.resize(320, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* probe = new HiddenProbe(&window);
    int port = 0;
    QCOMPARE(render->SetPlayParam(0, &window, &port), 0);
    QCOMPARE(render->RegisterDrawFun(port, &DrawGreenCorner, nullptr), 0);
    const long handMade = 4343;
    QCOMPARE(render->SetPlaySession(port, handMade), 0);
    QCOMPARE(render->StartRender(port), 0);
    QImage red(640, 360, QImage::Format_RGB32);
    red.fill(Qt::red);
    render->GetDataSink()->OnStreamFrame(handMade, red, 1000);
    QTRY_VERIFY(!render->GetShownFrame(port).isNull());

    QCOMPARE(render->SetSnapMode(port, true), 0);
    QTRY_COMPARE(snapshots.Count(), 1);
    QCOMPARE(probe->resizes, 0);
    const QImage picture = snapshots.pictures.first();
    QCOMPARE(picture.size(), window.size());
    QCOMPARE(picture.pixelColor(4, 4), QColor(Qt::green));
    QCOMPARE(picture.pixelColor(160, 90), QColor(Qt::red));
    QCOMPARE(render->ClosePort(port), 0);
    QCOMPARE(render->UnInit(), 0);
}

QTEST_MAIN(TestRealStreamRender)
#include "tst_realstreamrender.moc"
