// The alarm-output page against the simulated site: only alarm outputs appear under the devices, a check
// links an online output with the defaults, a device's check reaches its outputs, an offline device's
// outputs are never linked, the pane edits the clicked linked output within 5 to 43200 seconds, and the
// list read back holds only outputs that still exist, in key order.

#include <QFocusEvent>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/qalarmouteditor.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "schemesite.h"
#include "support/treecheckbox.h"

class TestQAlarmOutEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_site.Start()); }
    void cleanupTestCase() { m_site.Stop(); }
    void init();
    void cleanup();
    void checksLinkOnlineOutputsWithDefaults();
    void offlineDeviceOutputIsNeverLinked();
    void paneEditsTheClickedOutputWithinRange();
    void readBackKeepsExistingOutputsInKeyOrder_data();
    void readBackKeepsExistingOutputsInKeyOrder();

private:
    qint64 Output(SchemeSite::Device device, int number) const
    {
        return m_site.Channel(device, MeridLogic::ChannelAlarmOutput, number);
    }
    QString Key(SchemeSite::Device device, int number) const
    {
        return QAlarmOutEditor::MakeAlarmOutKey(Output(device, number));
    }
    QStringList LinkedKeys()
    {
        QList<LinkAlarmOut_t> outs;
        m_editor->GetLinkAlarmOuts(outs);
        QStringList keys;
        for (const LinkAlarmOut_t& out : outs)
            keys << out.strLinkAlarmID;
        return keys;
    }
    MeridComponent::GroupTreeCtrl* Tree() const { return m_editor->Tree(); }
    void ClickRow(int kind, qint64 id)
    {
        const QModelIndex index = TreeCheckBox::Shown(Tree(), kind, id);
        QVERIFY(index.isValid());
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, Tree()->visualRect(index).center());
    }
    LXGUI::LXLineEdit* TimeField() const { return m_editor->findChild<LXGUI::LXLineEdit*>(QStringLiteral("edtTime")); }
    LXGUI::LXSwitchButton* AutoOpen() const
    {
        return m_editor->findChild<LXGUI::LXSwitchButton*>(QStringLiteral("btnAutoOpen"));
    }
    QWidget* Pane() const { return m_editor->findChild<QWidget*>(QStringLiteral("wndSetting")); }

    SchemeSite m_site;
    std::unique_ptr<QAlarmOutEditor> m_editor;
};

void TestQAlarmOutEditor::init()
{
    m_editor.reset(new QAlarmOutEditor);
    m_editor->resize(640, 420);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    QTRY_VERIFY(TreeCheckBox::Shown(Tree(), 3, Output(SchemeSite::AlarmHost, 1)).isValid());
    // A device an earlier test took offline comes back while the tree is up: the rows move once more when the
    // tree hears of it, so a click waits for every device to be shown online.
    for (const SchemeSite::Device device : {SchemeSite::Recorder, SchemeSite::Camera, SchemeSite::AlarmHost}) {
        QTRY_VERIFY(
            TreeCheckBox::Shown(Tree(), 2, m_site.Id(device)).data(MeridModel::TreeRoleOnline).toBool());
    }
}

void TestQAlarmOutEditor::cleanup()
{
    m_editor.reset();
    m_site.Restore();
}

void TestQAlarmOutEditor::checksLinkOnlineOutputsWithDefaults()
{
    // Under the devices only their alarm outputs.
    QVERIFY(TreeCheckBox::Shown(Tree(), 2, m_site.Id(SchemeSite::Camera)).isValid());
    QVERIFY(!TreeCheckBox::Shown(Tree(), 3, m_site.Channel(SchemeSite::Recorder, MeridLogic::ChannelVideo, 0)).isValid());
    QVERIFY(!TreeCheckBox::Shown(Tree(), 3, m_site.Channel(SchemeSite::Recorder, MeridLogic::ChannelAlarmInput, 0)).isValid());
    m_editor->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_alarm_outputs.png"));

    QVERIFY(TreeCheckBox::Click(Tree(), 3, Output(SchemeSite::Recorder, 1)));
    QList<LinkAlarmOut_t> outs;
    QCOMPARE(m_editor->GetLinkAlarmOuts(outs), 0);
    QCOMPARE(outs.size(), 1);
    QCOMPARE(outs.at(0).strLinkAlarmID, QStringLiteral("%1$3$0$0").arg(Output(SchemeSite::Recorder, 1)));
    QCOMPARE(outs.at(0).bAutoOpen, true);
    QCOMPARE(outs.at(0).Time, 20);

    // A linked output keeps its settings when its device's check reaches it again.
    outs[0].Time = 90;
    outs[0].bAutoOpen = false;
    m_editor->SetLinkAlarmOuts(outs);
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_site.Id(SchemeSite::Recorder)));
    m_editor->GetLinkAlarmOuts(outs);
    QCOMPARE(outs.size(), 2);
    for (const LinkAlarmOut_t& out : outs) {
        const bool kept = out.strLinkAlarmID == Key(SchemeSite::Recorder, 1);
        QCOMPARE(out.Time, kept ? 90 : 20);
        QCOMPARE(out.bAutoOpen, !kept);
    }

    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_site.Id(SchemeSite::Recorder)));
    QVERIFY(LinkedKeys().isEmpty());
}

void TestQAlarmOutEditor::offlineDeviceOutputIsNeverLinked()
{
    const qint64 camera = m_site.Id(SchemeSite::Camera);
    QCOMPARE(SchemeSite::Logic()->LogoutDevice(camera), 0);
    QTRY_VERIFY(!TreeCheckBox::Shown(Tree(), 2, camera).data(MeridModel::TreeRoleOnline).toBool());

    // The device's box still covers its output, which shows a mark but is not linked.
    QVERIFY(TreeCheckBox::Click(Tree(), 2, camera));
    QCOMPARE(TreeCheckBox::Mark(Tree(), 3, Output(SchemeSite::Camera, 0)), int(Qt::Checked));
    QVERIFY(LinkedKeys().isEmpty());
    // The output's own box takes no click while its device is offline.
    QVERIFY(TreeCheckBox::Click(Tree(), 3, Output(SchemeSite::Camera, 0)));
    QVERIFY(LinkedKeys().isEmpty());

    // The next search change settles the marks on what is linked.
    QTest::keyClicks(Tree()->SearchField(), QStringLiteral("Lamp"));
    QVERIFY(!TreeCheckBox::Shown(Tree(), 2, m_site.Id(SchemeSite::Recorder)).isValid());
    QCOMPARE(TreeCheckBox::Mark(Tree(), 3, Output(SchemeSite::Camera, 0)), int(Qt::Unchecked));
    QVERIFY(LinkedKeys().isEmpty());

    // A click on the offline output shows nothing in the pane, even when the scheme links it.
    LinkAlarmOut_t stored;
    stored.strLinkAlarmID = Key(SchemeSite::Camera, 0);
    m_editor->SetLinkAlarmOuts({stored});
    ClickRow(3, Output(SchemeSite::Camera, 0));
    QVERIFY(!Pane()->isEnabled());
    // A link made while it was online is kept in the record.
    QCOMPARE(LinkedKeys(), QStringList{Key(SchemeSite::Camera, 0)});
}

void TestQAlarmOutEditor::paneEditsTheClickedOutputWithinRange()
{
    LinkAlarmOut_t stored;
    stored.strLinkAlarmID = Key(SchemeSite::AlarmHost, 0);
    stored.bAutoOpen = false;
    stored.Time = 30;
    m_editor->SetLinkAlarmOuts({stored});
    QCOMPARE(TreeCheckBox::Mark(Tree(), 3, Output(SchemeSite::AlarmHost, 0)), int(Qt::Checked));
    QCOMPARE(TreeCheckBox::Mark(Tree(), 3, Output(SchemeSite::AlarmHost, 1)), int(Qt::Unchecked));
    QVERIFY(!Pane()->isEnabled());

    // An unlinked output leaves the pane disabled; the linked one fills it.
    ClickRow(3, Output(SchemeSite::AlarmHost, 1));
    QVERIFY(!Pane()->isEnabled());
    ClickRow(3, Output(SchemeSite::AlarmHost, 0));
    QVERIFY(Pane()->isEnabled());
    QCOMPARE(TimeField()->text(), QStringLiteral("30"));
    QVERIFY(!AutoOpen()->isChecked());

    auto stored0 = [this] {
        QList<LinkAlarmOut_t> outs;
        m_editor->GetLinkAlarmOuts(outs);
        return outs.value(0);
    };
    auto type = [this](const QString& text) {
        TimeField()->clear();
        QTest::keyClicks(TimeField(), text);
    };
    auto leave = [this] {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(TimeField(), &out);
    };
    type(QStringLiteral("3"));
    QCOMPARE(stored0().Time, 30);
    leave();
    QCOMPARE(TimeField()->text(), QStringLiteral("30"));
    type(QStringLiteral("43200"));
    QCOMPARE(stored0().Time, 43200);
    // On the way to 43201 the field passed 4320, which is kept; 43201 itself never is.
    type(QStringLiteral("43201"));
    QCOMPARE(stored0().Time, 4320);
    leave();
    QCOMPARE(TimeField()->text(), QStringLiteral("4320"));
    type(QStringLiteral("5"));
    leave();
    QCOMPARE(stored0().Time, 5);
    QCOMPARE(TimeField()->text(), QStringLiteral("5"));
    QTest::mouseClick(AutoOpen(), Qt::LeftButton);
    QCOMPARE(stored0().bAutoOpen, true);

    // Unlinked through its box, the output's pane no longer writes anywhere.
    QVERIFY(TreeCheckBox::Click(Tree(), 3, Output(SchemeSite::AlarmHost, 0)));
    type(QStringLiteral("77"));
    QTest::mouseClick(AutoOpen(), Qt::LeftButton);
    QVERIFY(LinkedKeys().isEmpty());
    QVERIFY(TreeCheckBox::Click(Tree(), 3, Output(SchemeSite::AlarmHost, 0)));
    QCOMPARE(stored0().Time, 20);
    QCOMPARE(stored0().bAutoOpen, true);
}

void TestQAlarmOutEditor::readBackKeepsExistingOutputsInKeyOrder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("channel");
    QTest::newRow("output") << "1234$3$0$0" << qint64(1234);
    QTest::newRow("large id") << "9007199254740993$3$0$0" << qint64(9007199254740993LL);
    QTest::newRow("video kind") << "1234$1$0$0" << qint64(-1);
    QTest::newRow("three fields") << "1234$3$0" << qint64(-1);
    QTest::newRow("five fields") << "1234$3$0$0$0" << qint64(-1);
    QTest::newRow("not a number") << "lamp$3$0$0" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestQAlarmOutEditor::readBackKeepsExistingOutputsInKeyOrder()
{
    QFETCH(QString, key);
    QFETCH(qint64, channel);
    QCOMPARE(QAlarmOutEditor::ParseAlarmOutKey(key), channel);

    // The given key beside two real outputs, given out of order and with stale ids: only the outputs that
    // still exist come back, in text order of their keys, each named by its key.
    QList<LinkAlarmOut_t> given;
    for (const QString& id : {Key(SchemeSite::AlarmHost, 1), key, Key(SchemeSite::Recorder, 0)}) {
        LinkAlarmOut_t out;
        out.strLinkAlarmID = id;
        given << out;
    }
    // A video channel is no alarm output.
    LinkAlarmOut_t video;
    video.strLinkAlarmID = QAlarmOutEditor::MakeAlarmOutKey(m_site.Channel(SchemeSite::Recorder, MeridLogic::ChannelVideo, 0));
    given << video;
    m_editor->SetLinkAlarmOuts(given);
    QStringList expected{Key(SchemeSite::AlarmHost, 1), Key(SchemeSite::Recorder, 0)};
    expected.sort();
    QCOMPARE(LinkedKeys(), expected);
}

QTEST_MAIN(TestQAlarmOutEditor)
#include "tst_qalarmouteditor.moc"
