/*
 * Checks QMixer from two sides: through its own setters and getters, and through the raw values
 * that end up in Os::Mixer's devices. Each test creates a KorvaneTestEnv first, sets up its own
 * devices where their number or maxima matter, and then builds the mixer. A volume is written to
 * each device in proportion to that device's maximum, while mute touches device 0 alone.
 */
#include <QtTest>

#include "VideoTalk/qmixer.h"
#include "os/osmixer.h"
#include "support/korvanetestenv.h"

namespace {
quint32 Stored(int device, int line)
{
    // A failed read gives 0xFFFFFFFF, which is above the maxima and volumes used here, so it can't
    // pass for a stored volume.
    quint32 value = 0;
    return Os::Mixer::GetVolume(device, line, &value) ? value : 0xFFFFFFFFu;
}
} // namespace

class TestQMixer : public QObject
{
    Q_OBJECT
private slots:
    void volumesScaleToEachDevicesMaximum_data();
    void volumesScaleToEachDevicesMaximum();
    void kindsNameTheirLines();
    void muteIsTheFirstDevicesOnly();
};

void TestQMixer::volumesScaleToEachDevicesMaximum_data()
{
    QTest::addColumn<QList<quint32>>("maxima");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QList<quint32>>("written");  // per device
    QTest::addColumn<int>("readBack");
    // Writing drops the fraction and reading rounds up, which brings the operator's number back.
    // For 1 of 100, 655.35 is stored as 655; 655 * 100 / 65535 is just below 1 and reads as 1.
    QTest::newRow("80 of 65535") << QList<quint32>{65535} << 100 << 80 << true << QList<quint32>{52428} << 80;
    QTest::newRow("1 rounds up on reading") << QList<quint32>{65535} << 100 << 1 << true << QList<quint32>{655} << 1;
    QTest::newRow("two devices") << QList<quint32>{65535, 1000} << 100 << 80 << true << QList<quint32>{52428, 800} << 80;
    QTest::newRow("last device reads") << QList<quint32>{65535, 300} << 100 << 33 << true << QList<quint32>{21626, 99} << 33;
    QTest::newRow("own scale") << QList<quint32>{65535} << 10 << 8 << true << QList<quint32>{52428} << 8;
    // With no device the write is refused and reading gives 0, so the loop over the written values
    // has nothing to compare.
    QTest::newRow("none") << QList<quint32>{} << 100 << 80 << false << QList<quint32>{} << 0;
}

void TestQMixer::volumesScaleToEachDevicesMaximum()
{
    QFETCH(QList<quint32>, maxima);
    QFETCH(int, scale);
    QFETCH(int, value);
    QFETCH(bool, taken);
    QFETCH(QList<quint32>, written);
    QFETCH(int, readBack);
    KorvaneTestEnv env;
    QVERIFY(Os::Mixer::SetDevices(maxima));
    QCOMPARE(Os::Mixer::DeviceCount(), maxima.size());
    QMixer mixer(scale);
    QCOMPARE(mixer.SetVolume(18, value), taken);
    for (int device = 0; device < written.size(); ++device)
        QCOMPARE(Stored(device, 18), written[device]);
    QCOMPARE(mixer.GetVolume(18), readBack);
    if (maxima.isEmpty()) {
        QVERIFY(!mixer.SetMute(18, true));
        QVERIFY(!mixer.GetMute(18));
    }
}

void TestQMixer::kindsNameTheirLines()
{
    KorvaneTestEnv env;
    QMixer mixer;
    // The microphone is no line by itself: it is reached among the sources of the wave-in destination.
    QVERIFY(!Os::Mixer::HasLine(0, Os::Mixer::kMicrophoneSource));
    QVERIFY(mixer.SetVolume(4, 50));
    // Half of 65535 is 32767.5, stored as 32767 and read back as 50.
    QCOMPARE(Stored(0, Os::Mixer::kMicrophoneSource), 32767u);
    QCOMPARE(mixer.GetVolume(4), 50);
    // Aliases share a line; an unknown kind is the speakers.
    QVERIFY(mixer.SetVolume(12, 20));
    QCOMPARE(mixer.GetVolume(11), 20);
    QVERIFY(mixer.SetVolume(99, 40));
    QCOMPARE(mixer.GetVolume(18), 40);
    QVERIFY(mixer.SetVolume(23, 10));
    QCOMPARE(mixer.GetVolume(22), 10);
    // The speakers keep their 40 although kind 23 was set to 10 in between, so 22 and 23 have a
    // line of their own.
    QCOMPARE(mixer.GetVolume(18), 40);
}

void TestQMixer::muteIsTheFirstDevicesOnly()
{
    KorvaneTestEnv env;
    QVERIFY(Os::Mixer::SetDevices({65535, 1000}));
    QMixer mixer;
    QVERIFY(!mixer.GetMute(18));
    QVERIFY(mixer.SetMute(18, true));
    QVERIFY(mixer.GetMute(18));
    // Starts as true so that the check below passes only if GetMute really wrote false for the
    // second device.
    bool muted = true;
    QVERIFY(Os::Mixer::GetMute(1, 18, &muted));
    QVERIFY(!muted);
    QVERIFY(mixer.SetMute(18, false));
    QVERIFY(!mixer.GetMute(18));
}

QTEST_MAIN(TestQMixer)
#include "tst_qmixer.moc"
