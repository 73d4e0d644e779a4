// The speed-dome picker over the simulated site's device tree, offscreen: the drop-down opens under the
// combo, a left click on a single-channel PTZ camera or on a channel takes it, every other node leaves the
// choice and the window as they were, and Escape or a click elsewhere closes the window.

#include <QStandardItem>
#include <QTreeView>
#include <QtTest>

#include "MasterSlave/qspcombox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "support/logicsite.h"
#include "support/shownnode.h"

namespace {

const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Beta NVR" serial="SPC-NVR-1" address="10.7.0.5" port="37777" typeCode="3"
          ptzChannels="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="3" prefix="Cam"/>
  </Device>
  <Device kind="speeddome" name="Parking Dome" serial="SPC-SD-2" address="10.7.0.6" port="37777" typeCode="1"
          ptz="true">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Parking"/>
  </Device>
  <Device kind="ipcamera" name="Yard Bullet" serial="SPC-IPC-3" address="10.7.0.7" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
  <Device kind="doorcontroller" name="Office Doors" serial="SPC-AC-4" address="10.7.0.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
  </Device>
</SimSite>
)";

} // namespace

class TestQSpComBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newPickerPromptsWithoutChannel();
    void dropDownOpensUnderTheCombo();
    void unsuitableNodesChangeNothing_data();
    void unsuitableNodesChangeNothing();
    void ptzCameraIsTaken();
    void channelIsTakenWithDeviceName();
    void escapeAndClickElsewhereClose();

private:
    // Opens the drop-down as the operator does, by clicking the combo.
    void Open();
    // Clicks the node shown with the text (expanding the tree so that channels can be reached).
    void ClickNode(const QString& text, Qt::MouseButton button = Qt::LeftButton);
    QWidget* Popup() const { return m_picker->GetPopupWidget(); }

    LogicSite m_site;
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
    std::unique_ptr<QWidget> m_host;
    QSpComBox* m_picker = nullptr;
};

void TestQSpComBox::initTestCase()
{
    // Ids beyond 32 bits (ten digits): every identifier the picker builds must carry them whole.
    m_site.StartIdsAt(4294967297LL);
    QVERIFY(m_site.StartLogic(kSite,
                              {{"Beta NVR", "10.7.0.5"}, {"Parking Dome", "10.7.0.6"}, {"Yard Bullet", "10.7.0.7"},
                               {"Office Doors", "10.7.0.8"}},
                              false));
    QCOMPARE(m_site.Id(0), 4294967297LL);
    m_model.reset(new MeridModel::GroupTreeModel(LogicSite::Logic(), 1));
}

void TestQSpComBox::cleanupTestCase()
{
    m_model.reset();
    m_site.StopLogic();
}

void TestQSpComBox::init()
{
    m_host.reset(new QWidget);
    m_host->resize(400, 120);
    m_host->move(100, 100);
    m_picker = new QSpComBox(LogicSite::Logic(), m_model.get(), m_host.get());
    m_picker->setGeometry(20, 30, 180, 24);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestQSpComBox::cleanup()
{
    m_host.reset();
    m_picker = nullptr;
}

void TestQSpComBox::Open()
{
    QTest::mouseClick(m_picker, Qt::LeftButton);
    QTRY_VERIFY(Popup()->isVisible());
    m_picker->GetTree()->expandAll();
}

void TestQSpComBox::ClickNode(const QString& text, Qt::MouseButton button)
{
    MeridComponent::GroupTreeCtrl* tree = m_picker->GetTree();
    const QModelIndex node = WaitForShownNode(tree->model(), text);
    QVERIFY2(node.isValid(), qPrintable(text));
    tree->expandAll();
    tree->scrollTo(node);
    const QRect cell = tree->visualRect(node);
    QVERIFY(cell.isValid());
    QTest::mouseClick(tree->viewport(), button, Qt::NoModifier, cell.center());
}

void TestQSpComBox::newPickerPromptsWithoutChannel()
{
    QCOMPARE(m_picker->GetShownText(), QStringLiteral("Selecet A Device"));
    QVERIFY(m_picker->GetCurrentChannel().isEmpty());
    QCOMPARE(m_picker->sizeHint(), QSize(150, 21));
    QCOMPARE(m_picker->count(), 0);
    QVERIFY(!Popup()->isVisible());

    // A preset row shows what the dialog gave, unchecked.
    m_picker->SetCurrentChannel(QIcon(), "77$1$0$3", QStringLiteral("Stored Dome"));
    QCOMPARE(m_picker->GetCurrentChannel(), QByteArray("77$1$0$3"));
    QCOMPARE(m_picker->GetShownText(), QStringLiteral("Stored Dome"));
}

void TestQSpComBox::dropDownOpensUnderTheCombo()
{
    Open();
    QCOMPARE(Popup()->objectName(), QStringLiteral("m_popupWidget"));
    QCOMPARE(m_picker->ShowWidget(), Popup());
    QVERIFY(Popup()->isWindow());
    QCOMPARE(Popup()->geometry().topLeft(), m_picker->mapToGlobal(QPoint(0, m_picker->height())));
    QCOMPARE(Popup()->size(), QSize(m_picker->width(), 330));

    // E-maps and the excluded device types (a door controller) are not offered.
    MeridComponent::GroupTreeCtrl* tree = m_picker->GetTree();
    QVERIFY(WaitForShownNode(tree->model(), QStringLiteral("Parking Dome")).isValid());
    QVERIFY(!ShownNode(tree->model(), QStringLiteral("Office Doors")).isValid());
}

void TestQSpComBox::unsuitableNodesChangeNothing_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<int>("button");
    QTest::newRow("group") << QStringLiteral("DefaultGroup") << int(Qt::LeftButton);
    QTest::newRow("device of three channels") << QStringLiteral("Beta NVR") << int(Qt::LeftButton);
    QTest::newRow("camera without PTZ head") << QStringLiteral("Yard Bullet") << int(Qt::LeftButton);
    QTest::newRow("right click on a PTZ camera") << QStringLiteral("Parking Dome") << int(Qt::RightButton);
}

void TestQSpComBox::unsuitableNodesChangeNothing()
{
    QFETCH(QString, node);
    QFETCH(int, button);
    Open();
    ClickNode(node, Qt::MouseButton(button));
    // The tree reports the click at once: nothing happened.
    QVERIFY(Popup()->isVisible());
    QVERIFY(m_picker->GetCurrentChannel().isEmpty());
    QCOMPARE(m_picker->GetShownText(), QStringLiteral("Selecet A Device"));
}

void TestQSpComBox::ptzCameraIsTaken()
{
    Open();
    ClickNode(QStringLiteral("Parking Dome"));
    QCOMPARE(m_picker->GetShownText(), QStringLiteral("Parking Dome"));
    QCOMPARE(m_picker->GetCurrentChannel(), QByteArray("4294967298$1$0$0"));
    QVERIFY(!Popup()->isVisible());
}

void TestQSpComBox::channelIsTakenWithDeviceName()
{
    Open();
    ClickNode(QStringLiteral("Cam 3"));
    QCOMPARE(m_picker->GetShownText(), QStringLiteral("Beta NVR-Cam 3"));
    QCOMPARE(m_picker->GetCurrentChannel(), QByteArray("4294967297$1$0$2"));
    QVERIFY(!Popup()->isVisible());

    // The next choice replaces it.
    Open();
    ClickNode(QStringLiteral("Parking Dome"));
    QCOMPARE(m_picker->GetCurrentChannel(), QByteArray::number(m_site.Id(1)) + "$1$0$0");
}

void TestQSpComBox::escapeAndClickElsewhereClose()
{
    m_picker->SetCurrentChannel(QIcon(), "5$1$0$0", QStringLiteral("Kept"));
    Open();
    QTest::keyClick(m_picker->GetTree(), Qt::Key_Escape);
    QTRY_VERIFY(!Popup()->isVisible());

    // A press beside the list, where the window system delivers it: the list closes, and one on the combo
    // itself closes it without opening it again.
    QWidget elsewhere;
    elsewhere.setGeometry(m_host->geometry().right() + 50, m_host->geometry().top(), 100, 100);
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    Open();
    QTest::mouseClick(elsewhere.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTRY_VERIFY(!Popup()->isVisible());
    Open();
    QTest::mouseClick(m_picker->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      m_picker->mapTo(m_picker->window(), m_picker->rect().center()));
    QTRY_VERIFY(!Popup()->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!Popup()->isVisible());
    QCOMPARE(m_picker->GetCurrentChannel(), QByteArray("5$1$0$0"));
    QCOMPARE(m_picker->GetShownText(), QStringLiteral("Kept"));
}

QTEST_MAIN(TestQSpComBox)
#include "tst_qspcombox.moc"
