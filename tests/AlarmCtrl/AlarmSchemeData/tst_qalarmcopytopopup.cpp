// The copy-to popup against the simulated site: each copy mode offers its own kind of source and turns the
// checked nodes of online devices into source identifiers on OK; unchecked, offline and removed sources are
// left out; the popup opens above the copy button, right edges flush.

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/qalarmcopytopopup.h"
#include "meridcomponent/grouptreectrl.h"
#include "schemesite.h"
#include "support/treecheckbox.h"

// Drives real popup widgets with simulated mouse clicks against one site that is started once and
// shared by all tests. Each test opens a popup, checks nodes in its tree, and reads back the
// identifiers sent by SignalCopyTo when OK is clicked. The editor window is rebuilt for every test
// function and data row, and the site is restored afterwards, so a test may log devices out or
// delete them. Tree nodes are addressed by a type and an id: 1 for a group, 2 for a device, 3 for
// a channel.
class TestQAlarmCopyToPopup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_site.Start()); }
    void cleanupTestCase() { m_site.Stop(); }
    void init();
    void cleanup();
    void modesOfferTheirSourcesAndYieldTheirIdentifiers_data();
    void modesOfferTheirSourcesAndYieldTheirIdentifiers();
    void uncheckedOfflineAndRemovedSourcesAreLeftOut();
    void opensAboveTheCopyButton();

private:
    // Opens a popup of that mode above the copy button and waits for the tree to list the site.
    QAlarmCopyToPopup* Open(int mode);
    QStringList Emitted(QAlarmCopyToPopup* popup);
    QString Id(SchemeSite::Device device) const { return QString::number(m_site.Id(device)); }
    QString Channel(SchemeSite::Device device, int kind, int number) const
    {
        return QString::number(m_site.Channel(device, kind, number));
    }

    SchemeSite m_site;
    std::unique_ptr<QWidget> m_editor;
    // Owned by m_editor as its child widget, so it dangles between cleanup() and the next init().
    QPushButton* m_copyButton = nullptr;
};

void TestQAlarmCopyToPopup::init()
{
    m_editor.reset(new QWidget);
    // Leaves room for the popup: the button's top lies at 600 + 30 = 630, and a popup 500 high
    // ending 10 above it starts at 120.
    m_editor->setGeometry(100, 600, 500, 80);
    m_copyButton = new QPushButton(QStringLiteral("Copy to"), m_editor.get());
    m_copyButton->setGeometry(420, 30, 80, 30);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void TestQAlarmCopyToPopup::cleanup()
{
    // The widgets go first, so the editor is gone before the site's devices change back.
    m_editor.reset();
    m_site.Restore();
}

QAlarmCopyToPopup* TestQAlarmCopyToPopup::Open(int mode)
{
    auto* popup = new QAlarmCopyToPopup(mode, m_copyButton);
    popup->show();
    // QVERIFY returns without a value and cannot be used in a function that returns a pointer, so
    // a failed wait only logs a warning and the caller carries on.
    if (!QTest::qWaitForWindowExposed(popup))
        qWarning("popup not exposed");
    if (!QTest::qWaitFor([popup] { return popup->Tree()->model()->rowCount() > 0; }))
        qWarning("tree stays empty");
    return popup;
}

QStringList TestQAlarmCopyToPopup::Emitted(QAlarmCopyToPopup* popup)
{
    // The spy must exist before the click, because the signal is caught only while something
    // listens.
    QSignalSpy spy(popup, &QAlarmCopyToPopup::SignalCopyTo);
    QTest::mouseClick(popup->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    if (popup->isVisible())
        qWarning("OK left the popup open");
    // No signal and a signal with an empty list both give an empty result.
    QStringList sources = spy.isEmpty() ? QStringList() : spy.first().first().value<QList<QString>>();
    // Sorted as text, so tree order does not matter; the list compared with it must be in the same
    // order.
    sources.sort();
    return sources;
}

void TestQAlarmCopyToPopup::modesOfferTheirSourcesAndYieldTheirIdentifiers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("checkedDevice");   // -1: the root group
    QTest::addColumn<QList<int>>("shownDevices");
    // The cast to int is needed: QtTest requires each value to have exactly its column's type, and
    // an enumerator does not.
    QTest::newRow("1 recorder channels") << 1 << int(SchemeSite::Recorder) << QList<int>{SchemeSite::Recorder};
    QTest::newRow("2 recorders") << 2 << int(SchemeSite::Recorder) << QList<int>{SchemeSite::Recorder};
    QTest::newRow("3 cameras") << 3 << int(SchemeSite::Camera) << QList<int>{SchemeSite::Camera};
    QTest::newRow("4 alarm hosts") << 4 << int(SchemeSite::AlarmHost) << QList<int>{SchemeSite::AlarmHost};
    QTest::newRow("5 alarm inputs") << 5 << -1
                                    << QList<int>{SchemeSite::Recorder, SchemeSite::Camera, SchemeSite::AlarmHost};
}

void TestQAlarmCopyToPopup::modesOfferTheirSourcesAndYieldTheirIdentifiers()
{
    QFETCH(int, mode);
    QFETCH(int, checkedDevice);
    QFETCH(QList<int>, shownDevices);
    using S = SchemeSite;
    const int video = MeridLogic::ChannelVideo;
    const int input = MeridLogic::ChannelAlarmInput;
    const int output = MeridLogic::ChannelAlarmOutput;
    QAlarmCopyToPopup* popup = Open(mode);
    QCOMPARE(popup->GetMode(), mode);
    MeridComponent::GroupTreeCtrl* tree = popup->Tree();
    // Runs over every device, so a device that is listed wrongly fails just like one that is
    // missing.
    for (int device = 0; device < S::DeviceCount; ++device)
        QCOMPARE(TreeCheckBox::Shown(tree, 2, m_site.Id(S::Device(device))).isValid(), shownDevices.contains(device));

    auto shown = [&](S::Device device, int kind, int number) {
        return TreeCheckBox::Shown(tree, 3, m_site.Channel(device, kind, number)).isValid();
    };
    QStringList expected;
    switch (mode) {
    case 1:
        // With recorder id 5 and video channels 11 and 12, the expected list is 5$1$0$11 and
        // 5$1$0$12.
        QVERIFY(shown(S::Recorder, video, 1) && !shown(S::Recorder, input, 0) && !shown(S::Recorder, output, 0));
        // The channel field holds the channel's identifier; the device node itself yields nothing.
        for (int n = 0; n < 2; ++n)
            expected << Id(S::Recorder) + "$1$0$" + Channel(S::Recorder, video, n);
        break;
    case 2:
        QVERIFY(!shown(S::Recorder, video, 0));
        expected << Id(S::Recorder) + "$1$0$0";
        break;
    case 3:
        // The camera's channels are listed, yet checking the camera yields one identifier for the
        // device, with 0 in the channel field.
        QVERIFY(shown(S::Camera, video, 0) && shown(S::Camera, output, 0));
        expected << Id(S::Camera) + "$1$0$0";
        break;
    case 4:
        QVERIFY(shown(S::AlarmHost, input, 1) && shown(S::AlarmHost, output, 1));
        expected << Id(S::AlarmHost) + "$3$0$0";
        break;
    case 5:
        QVERIFY(shown(S::AlarmHost, input, 1) && !shown(S::Recorder, video, 0) && !shown(S::AlarmHost, output, 0));
        // The camera is listed in this mode too, but adds no identifier although the root check
        // covers it; two devices with two inputs each make four.
        for (const S::Device device : {S::Recorder, S::AlarmHost}) {
            for (int n = 0; n < 2; ++n)
                expected << Id(device) + "$3$0$" + Channel(device, input, n);
        }
        break;
    }
    if (checkedDevice < 0)
        QVERIFY(TreeCheckBox::Click(tree, 1, 1));
    else
        QVERIFY(TreeCheckBox::Click(tree, 2, m_site.Id(S::Device(checkedDevice))));
    // Grabbed before OK, which closes the popup.
    if (mode == 1)
        popup->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_copy_to.png"));
    expected.sort();
    QCOMPARE(Emitted(popup), expected);
}

void TestQAlarmCopyToPopup::uncheckedOfflineAndRemovedSourcesAreLeftOut()
{
    // Checked and unchecked again: nothing.
    QAlarmCopyToPopup* popup = Open(3);
    QVERIFY(TreeCheckBox::Click(popup->Tree(), 2, m_site.Id(SchemeSite::Camera)));
    QVERIFY(TreeCheckBox::Click(popup->Tree(), 2, m_site.Id(SchemeSite::Camera)));
    QVERIFY(Emitted(popup).isEmpty());

    // An offline host: nothing, and the popup still closes.
    const qint64 host = m_site.Id(SchemeSite::AlarmHost);
    popup = Open(4);
    // Checked while still online and logged out afterwards, so the check mark alone must not be
    // enough to yield the host.
    QVERIFY(TreeCheckBox::Click(popup->Tree(), 2, host));
    QCOMPARE(SchemeSite::Logic()->LogoutDevice(host), 0);
    QTRY_VERIFY(!TreeCheckBox::Shown(popup->Tree(), 2, host).data(MeridModel::TreeRoleOnline).toBool());
    QVERIFY(Emitted(popup).isEmpty());

    // A device deleted while the popup is open is skipped; the others' sources still come.
    popup = Open(5);
    QVERIFY(TreeCheckBox::Click(popup->Tree(), 1, 1));
    // The host was offline when the root was checked; its inputs are expected because it is online
    // again by the time OK is clicked.
    QCOMPARE(SchemeSite::Logic()->LoginDevice(host), 0);
    const qint64 recorder = m_site.Id(SchemeSite::Recorder);
    QStringList hostZones;
    for (int n = 0; n < 2; ++n)
        hostZones << QString::number(host) + "$3$0$" + Channel(SchemeSite::AlarmHost, MeridLogic::ChannelAlarmInput, n);
    QCOMPARE(SchemeSite::Logic()->DeleteDevice(recorder), 0);
    // Both changes must have arrived before OK: the recorder's node gone from the tree, and the
    // host online, since an offline host yields nothing.
    QTRY_VERIFY(!TreeCheckBox::Shown(popup->Tree(), 2, recorder).isValid());
    QTRY_VERIFY(SchemeSite::Logic()->IsDeviceOnline(host));
    QCOMPARE(Emitted(popup), hostZones);
}

void TestQAlarmCopyToPopup::opensAboveTheCopyButton()
{
    QAlarmCopyToPopup* popup = Open(1);
    QCOMPARE(popup->size(), QSize(222, 500));
    // The x offset is the full width, one past the last pixel, which matches x() + width() on the
    // popup's side.
    const QPoint buttonTopRight = m_copyButton->mapToGlobal(QPoint(m_copyButton->width(), 0));
    QCOMPARE(popup->x() + popup->width(), buttonTopRight.x());
    QCOMPARE(popup->y() + popup->height(), buttonTopRight.y() - 10);
    QTest::mouseClick(popup->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
}

// The moc file is included after the class because a Q_OBJECT class declared in a .cpp needs its
// generated code in the same unit.
QTEST_MAIN(TestQAlarmCopyToPopup)
#include "tst_qalarmcopytopopup.moc"
