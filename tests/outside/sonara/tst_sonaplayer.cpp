#include <QtTest>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <QPainter>
#include <QWidget>

#include "sim/simframe.h"
#include "sim/simstreampacket.h"
#include "sonara/csonaplayer.h"

namespace {

const unsigned long kBufferSize = 2073600;

// What the draw functions saw: calls per region, and the threads they ran on.
struct DrawLog
{
    std::mutex mutex;
    std::map<long, int> calls;
    std::set<std::thread::id> threads;
    long port = 0;

    int Calls(long region)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls[region];
    }
};

// Marks the top-right corner of the region's picture red, as a shape painted over the video would be.
void MarkCorner(long port, long region, HDC dc, void* user)
{
    auto* log = static_cast<DrawLog*>(user);
    {
        std::lock_guard<std::mutex> lock(log->mutex);
        ++log->calls[region];
        log->threads.insert(std::this_thread::get_id());
        log->port = port;
    }
    const QRect area = dc->window();
    dc->fillRect(QRect(area.right() - 9, area.bottom() - 9, 10, 10), Qt::red);
}

QByteArray Packet(int channel, uint32_t sequence)
{
    Sim::StreamFrame frame;
    frame.serial = "SONA-CAM-1";
    frame.deviceName = "Player camera";
    frame.channel = channel;
    frame.width = 352;
    frame.height = 288;
    frame.msSinceEpoch = 1700000000000LL + sequence * 40;
    frame.sequence = sequence;
    return Sim::MakeStreamPacket(frame);
}

bool Feed(CSonaPlayer* player, const QByteArray& bytes)
{
    return player->inputData(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
}

bool ShowsChannel(QWidget* window, int channel)
{
    Sim::FrameTag tag;
    return Sim::DecodeFrameTag(window->grab().toImage(), &tag) && tag.channel == channel &&
           tag.deviceHash == Sim::DeviceHash(QStringLiteral("SONA-CAM-1"));
}

QColor BottomRight(QWidget* window)
{
    const QImage image = window->grab().toImage();
    return image.pixelColor(image.width() - 3, image.height() - 3);
}

} // namespace

class TestSonaPlayer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_decodeWindow;   // the hidden window a player decodes into
    std::unique_ptr<QWidget> m_first;
    std::unique_ptr<QWidget> m_second;
    std::unique_ptr<CSonaPlayer> m_player;
    DrawLog m_log;

    bool OpenAndPlay(unsigned long bufferSize = kBufferSize)
    {
        return m_player->setStreamOpenMode(0) && m_player->openStream(nullptr, 0, bufferSize) &&
               m_player->play(m_decodeWindow->winId());
    }

private slots:
    void init()
    {
        m_decodeWindow.reset(new QWidget);
        m_first.reset(new QWidget);
        m_second.reset(new QWidget);
        m_first->resize(320, 240);
        m_second->setGeometry(400, 0, 200, 150);
        m_first->show();
        m_second->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_first.get()));
        QVERIFY(QTest::qWaitForWindowExposed(m_second.get()));
        m_player.reset(new CSonaPlayer(7, 1));
        std::lock_guard<std::mutex> lock(m_log.mutex);
        m_log.calls.clear();
        m_log.threads.clear();
    }

    void cleanup()
    {
        m_player.reset();
        m_first.reset();
        m_second.reset();
        m_decodeWindow.reset();
    }

    void refusesWhatDoesNotApply()
    {
        QVERIFY(!Feed(m_player.get(), Packet(0, 0)));
        QVERIFY(!m_player->play(m_decodeWindow->winId()));
        QVERIFY(!m_player->setStreamOpenMode(1));
        QVERIFY(!m_player->openStream(nullptr, 0, Sim::kStreamPacketSize - 1));
        QVERIFY(OpenAndPlay());
        QVERIFY(!m_player->openStream(nullptr, 0, kBufferSize));
        QVERIFY(!m_player->setDisplayRegion(0, nullptr, m_first->winId(), true));
        QVERIFY(!m_player->setDisplayRegion(CSonaPlayer::kMaxRegions + 1, nullptr, m_first->winId(), true));
        QVERIFY(!m_player->setDisplayRegion(1, nullptr, HWND(0x7fff1234), true));
        QVERIFY(!m_player->setDisplayRegion(1, nullptr, 0, true));
        QVERIFY(m_player->setDisplayRegion(1, nullptr, 0, false));
        QVERIFY(!m_player->RefreshPlayEx(1));   // nothing decoded yet
        long width = 0;
        long height = 0;
        QVERIFY(!m_player->GetPictureSize(&width, &height));
        QVERIFY(m_player->closeStream());
        QVERIFY(!m_player->closeStream());
    }

    // Each shown region gets the channel's picture with what its draw function painted over it, composed on
    // the render thread; the windows stay reachable by the mouse.
    void framesAreComposedPerRegionWithTheirDrawFunction()
    {
        QVERIFY(OpenAndPlay());
        QVERIFY(m_player->setDisplayRegion(1, nullptr, m_first->winId(), true));
        QVERIFY(m_player->setDisplayRegion(2, nullptr, m_second->winId(), true));
        QVERIFY(m_player->RegisterDrawFunEx(1, MarkCorner, &m_log));
        QVERIFY(m_player->RegisterDrawFunEx(2, MarkCorner, &m_log));

        // Some bytes that are no packet, then packets cut across buffers, once inside a packet's magic (the
        // second packet starts at byte 168).
        QByteArray bytes = QByteArray("noise KV") + Packet(2, 0) + Packet(2, 1) + Packet(2, 2);
        for (int at = 0; at < bytes.size(); at += 85)
            QVERIFY(Feed(m_player.get(), bytes.mid(at, 85)));
        QTRY_COMPARE_WITH_TIMEOUT(m_player->GetDecodedFrames(), 3ul, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(m_log.Calls(1) >= 3 && m_log.Calls(2) >= 3, 5000);
        QCOMPARE(m_log.Calls(0), 0);   // the hidden decoding window is not composed
        {
            std::lock_guard<std::mutex> lock(m_log.mutex);
            QCOMPARE(int(m_log.threads.size()), 1);
            QVERIFY(*m_log.threads.begin() != std::this_thread::get_id());
            QCOMPARE(m_log.port, 7L);
        }
        QTRY_VERIFY_WITH_TIMEOUT(ShowsChannel(m_first.get(), 2), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(ShowsChannel(m_second.get(), 2), 5000);
        QCOMPARE(BottomRight(m_first.get()), QColor(Qt::red));
        long width = 0;
        long height = 0;
        QVERIFY(m_player->GetPictureSize(&width, &height));
        QCOMPARE(width, 352L);
        QCOMPARE(height, 288L);
        QVERIFY(m_player->GetBufferValue(CSonaPlayer::kDecodedBuffer) > 0);
        QVERIFY(m_player->ResetBuffer(CSonaPlayer::kDecodedBuffer));
        QCOMPARE(m_player->GetBufferValue(CSonaPlayer::kDecodedBuffer), 0ul);

        // A source rectangle leaves the tag strip of the picture's top-left corner out.
        const SONA_RECT rightHalf{176, 0, 351, 287};
        QVERIFY(m_player->setDisplayRegion(2, &rightHalf, m_second->winId(), true));
        QVERIFY(Feed(m_player.get(), Packet(2, 3)));
        QTRY_VERIFY_WITH_TIMEOUT(!ShowsChannel(m_second.get(), 2), 5000);
        QVERIFY(ShowsChannel(m_first.get(), 2));

        // A hidden region is not composed; after the draw function is taken away it is not called again.
        QVERIFY(m_player->setDisplayRegion(2, nullptr, 0, false));
        QVERIFY(m_player->RegisterDrawFunEx(1, nullptr, nullptr));
        const int first = m_log.Calls(1);
        const int second = m_log.Calls(2);
        QVERIFY(Feed(m_player.get(), Packet(2, 4) + Packet(2, 5)));
        QTRY_COMPARE_WITH_TIMEOUT(m_player->GetDecodedFrames(), 6ul, 5000);
        QTest::qWait(50);   // let a stray call show up, were there one
        QCOMPARE(m_log.Calls(1), first);
        QCOMPARE(m_log.Calls(2), second);
        QTRY_VERIFY_WITH_TIMEOUT(BottomRight(m_first.get()) != QColor(Qt::red), 5000);
    }

    // While paused nothing is decoded: data wait (the oldest dropped beyond the buffer) and a refresh
    // composes the last picture again, so shapes edited meanwhile are seen.
    void pauseKeepsTheDataAndRefreshesTheLastPicture()
    {
        QVERIFY(OpenAndPlay(3 * Sim::kStreamPacketSize));
        QVERIFY(m_player->setDisplayRegion(1, nullptr, m_first->winId(), true));
        QVERIFY(m_player->RegisterDrawFunEx(1, MarkCorner, &m_log));
        QVERIFY(Feed(m_player.get(), Packet(0, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(m_log.Calls(1) == 1, 5000);

        QVERIFY(m_player->pause(true));
        for (uint32_t i = 1; i <= 5; ++i)
            QVERIFY(Feed(m_player.get(), Packet(0, i)));
        QCOMPARE(m_player->GetSourceBufferRemain(), 3ul * Sim::kStreamPacketSize);
        QVERIFY(m_player->RefreshPlayEx(1));
        QTRY_COMPARE_WITH_TIMEOUT(m_log.Calls(1), 2, 5000);
        QCOMPARE(m_player->GetDecodedFrames(), 1ul);

        // Resuming plays what waited; the source buffer can also be dropped first.
        QVERIFY(m_player->ResetSourceBuffer());
        QCOMPARE(m_player->GetSourceBufferRemain(), 0ul);
        QVERIFY(Feed(m_player.get(), Packet(0, 6)));
        QVERIFY(m_player->pause(false));
        QTRY_COMPARE_WITH_TIMEOUT(m_player->GetDecodedFrames(), 2ul, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m_log.Calls(1), 3, 5000);
    }

    // A window deleted while its region is shown takes its layer with it; the player goes on.
    void aDeletedWindowEndsItsRegion()
    {
        QVERIFY(OpenAndPlay());
        QVERIFY(m_player->setDisplayRegion(1, nullptr, m_first->winId(), true));
        QVERIFY(m_player->setDisplayRegion(2, nullptr, m_second->winId(), true));
        QVERIFY(m_player->RegisterDrawFunEx(2, MarkCorner, &m_log));
        m_first.reset();
        QVERIFY(Feed(m_player.get(), Packet(1, 0)));
        QTRY_COMPARE_WITH_TIMEOUT(m_log.Calls(2), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(ShowsChannel(m_second.get(), 1), 5000);
        QVERIFY(m_player->stop());
        QVERIFY(m_player->closeStream());
    }
};

QTEST_MAIN(TestSonaPlayer)
#include "tst_sonaplayer.moc"
