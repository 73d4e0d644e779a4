// The copy popup of the event linkage editor over two simulated controllers: doors or alarm inputs only,
// checked targets of online controllers handed back on OK as source identifiers, nothing on Cancel or
// when nothing is left, and a window that deletes itself when it closes.

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "ACS/ACSLogManager/acseventcopytopopup.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "support/acsreadersite.h"
#include "support/testdeadline.h"
#include "support/treecheckbox.h"

namespace {
const char kOffice[] = "Office Doors";
const char kKiosk[] = "Kiosk Doors";
constexpr int kDeviceNode = 2;
constexpr int kChannelNode = 3;
} // namespace

class TestACSEventCopyToPopup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void doorsOfOnlineControllersAreListed();
    void alarmInputsAreListedAsControllerInputs();
    void nothingLeftOrCancelEmitsNothing();

private:
    // A popup of that copy type above the copy button, once its tree lists the office controller.
    ACSEventCopyToPopup* Open(int copyType);
    QStringList PressOk(ACSEventCopyToPopup* popup);
    qint64 Door(const char* name, int index) const { return m_site->Channel(name, MeridLogic::ChannelDoor, index); }
    qint64 Input(const char* name, int index) const
    {
        return m_site->Channel(name, MeridLogic::ChannelAlarmInput, index);
    }
    QString DoorSource(const char* name, int index) const
    {
        return QStringLiteral("%1$1$0$%2").arg(m_site->Device(name)).arg(Door(name, index));
    }

    std::unique_ptr<AcsReaderSite> m_site;
    std::unique_ptr<QWidget> m_editor;
    QPushButton* m_copyButton = nullptr;
};

void TestACSEventCopyToPopup::initTestCase()
{
    m_site.reset(new AcsReaderSite({kOffice, kKiosk}));
    QVERIFY(m_site->Ready());
}

void TestACSEventCopyToPopup::cleanupTestCase()
{
    m_site.reset();
}

void TestACSEventCopyToPopup::init()
{
    m_editor.reset(new QWidget);
    m_editor->setGeometry(100, 600, 500, 80);
    m_copyButton = new QPushButton(QStringLiteral("Copy to"), m_editor.get());
    m_copyButton->setGeometry(420, 30, 80, 30);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void TestACSEventCopyToPopup::cleanup()
{
    m_editor.reset();
    QVERIFY(m_site->SetOnline(kKiosk, true));
}

ACSEventCopyToPopup* TestACSEventCopyToPopup::Open(int copyType)
{
    auto* popup = new ACSEventCopyToPopup(m_site->Services(), copyType, m_copyButton);
    popup->show();
    if (!QTest::qWaitForWindowExposed(popup))
        return nullptr;
    const qint64 office = m_site->Device(kOffice);
    if (!QTest::qWaitFor([&] { return TreeCheckBox::Shown(popup->Tree(), kDeviceNode, office).isValid(); }, KorvaneTest::WaitMs(5000)))
        return nullptr;
    popup->Tree()->expandAll();
    return popup;
}

QStringList TestACSEventCopyToPopup::PressOk(ACSEventCopyToPopup* popup)
{
    if (popup == nullptr)
        return {QStringLiteral("no popup")};
    QSignalSpy copied(popup, &ACSEventCopyToPopup::SignalCopyTo);
    QPointer<ACSEventCopyToPopup> alive(popup);
    QTest::mouseClick(popup->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    // Closing deletes the window.
    if (!QTest::qWaitFor([&] { return alive.isNull(); }, KorvaneTest::WaitMs(5000)))
        return {QStringLiteral("still open")};
    if (copied.isEmpty())
        return {};
    QStringList targets = copied.takeFirst().at(0).value<QList<QString>>();
    targets.sort();
    return targets;
}

void TestACSEventCopyToPopup::doorsOfOnlineControllersAreListed()
{
    ACSEventCopyToPopup* popup = Open(1);
    QVERIFY(popup);
    QCOMPARE(popup->GetCopyType(), 1);
    QCOMPARE(popup->size(), QSize(222, 500));
    // Above the copy button, right edges flush, 10 pixels clear of its top.
    const QPoint corner = m_copyButton->mapToGlobal(QPoint(m_copyButton->width(), 0));
    QCOMPARE(popup->pos(), QPoint(corner.x() - 222, corner.y() - 510));
    // Doors only: no alarm input is offered.
    QVERIFY(TreeCheckBox::Shown(popup->Tree(), kChannelNode, Door(kOffice, 0)).isValid());
    QVERIFY(!TreeCheckBox::Shown(popup->Tree(), kChannelNode, Input(kOffice, 0)).isValid());

    // The whole controller, less one door; a door of a controller that then goes offline.
    QVERIFY(TreeCheckBox::Click(popup->Tree(), kDeviceNode, m_site->Device(kOffice)));
    QVERIFY(TreeCheckBox::Click(popup->Tree(), kChannelNode, Door(kOffice, 3)));
    QVERIFY(TreeCheckBox::Click(popup->Tree(), kChannelNode, Door(kKiosk, 1)));
    QVERIFY(m_site->SetOnline(kKiosk, false));
    QStringList expected{DoorSource(kOffice, 0), DoorSource(kOffice, 1), DoorSource(kOffice, 2)};
    expected.sort();
    QCOMPARE(PressOk(popup), expected);
}

void TestACSEventCopyToPopup::alarmInputsAreListedAsControllerInputs()
{
    ACSEventCopyToPopup* popup = Open(2);
    QVERIFY(popup);
    QVERIFY(!TreeCheckBox::Shown(popup->Tree(), kChannelNode, Door(kOffice, 0)).isValid());
    QVERIFY(TreeCheckBox::Click(popup->Tree(), kChannelNode, Input(kOffice, 1)));
    QCOMPARE(PressOk(popup), QStringList{QStringLiteral("%1$3$1$%2").arg(m_site->Device(kOffice)).arg(Input(kOffice, 1))});
}

void TestACSEventCopyToPopup::nothingLeftOrCancelEmitsNothing()
{
    // Nothing checked.
    QCOMPARE(PressOk(Open(1)), QStringList());

    // Checked, then unchecked.
    ACSEventCopyToPopup* popup = Open(1);
    QVERIFY(popup);
    QVERIFY(TreeCheckBox::Click(popup->Tree(), kChannelNode, Door(kOffice, 2)));
    QVERIFY(TreeCheckBox::Click(popup->Tree(), kChannelNode, Door(kOffice, 2)));
    QCOMPARE(PressOk(popup), QStringList());

    // Every checked door on an offline controller.
    popup = Open(1);
    QVERIFY(popup);
    QVERIFY(TreeCheckBox::Click(popup->Tree(), kChannelNode, Door(kKiosk, 0)));
    QVERIFY(m_site->SetOnline(kKiosk, false));
    QCOMPARE(PressOk(popup), QStringList());

    // Cancel.
    popup = Open(1);
    QVERIFY(popup);
    QVERIFY(TreeCheckBox::Click(popup->Tree(), kChannelNode, Door(kOffice, 0)));
    QSignalSpy copied(popup, &ACSEventCopyToPopup::SignalCopyTo);
    QPointer<ACSEventCopyToPopup> alive(popup);
    QTest::mouseClick(popup->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(copied.count(), 0);
}

QTEST_MAIN(TestACSEventCopyToPopup)
#include "tst_acseventcopytopopup.moc"
