// The trees that feed the composition canvas by drag: the decoder tree lists decoders, matrices and wall
// controllers with their outputs (all of them for a new wall, the wall's own device otherwise), and an output
// dragged from it onto a screen binds it under the canvas's rules; the wall tree lists the configured walls.

#include <memory>

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qtreewidgetctrlex.h"
#include "TVWall/qtreewidgetex.h"
#include "TVWall/qttvwallinfo.h"
#include "TVWall/qwidgetnormalwnd.h"
#include "TVWall/tvwalltreectr.h"
#include "decodertreerig.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "meridlogic/ilogicmodules.h"
#include "support/videowallsite.h"
#include "tvwallcanvasrig.h"

using namespace DecoderTreeRig;
using namespace TvWallRig;

namespace {

// The site's wall devices, added under their addresses.
const QString kDecoder = QStringLiteral("192.168.1.150");
const QString kController = QStringLiteral("192.168.1.160");

QStringList Outputs(const QString& device, int count)
{
    QStringList lines{device};
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1/Output %2").arg(device).arg(i);
    return lines;
}

} // namespace

class TestQTreeWidgetCtrlEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsWallDevicesWithTheirOutputs();
    void existingWallShowsItsDeviceOnly();
    void droppedOutputBindsTheScreen();
    void wallTreeListsTheConfiguredWalls();

private:
    std::unique_ptr<VideoWallSite> m_site;
};

void TestQTreeWidgetCtrlEx::init()
{
    // Outputs of a decoder that drives several walls are bound screen by screen.
    m_site.reset(new VideoWallSite(true));
    QVERIFY(m_site->Ready());
    // A camera: no wall device, so no node of the decoder tree.
    QVERIFY(m_site->AddOnline("192.168.1.108") > 0);
    m_site->UseGroupTreeModel();
}

void TestQTreeWidgetCtrlEx::cleanup()
{
    m_site.reset();
}

void TestQTreeWidgetCtrlEx::listsWallDevicesWithTheirOutputs()
{
    QTreeWidgetCtrlEx tree(nullptr, 0, false);
    tree.show();
    QCOMPARE(tree.objectName(), QStringLiteral("QTreeWidgetCtrlEx"));
    QCOMPARE(tree.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Channel"));
    QCOMPARE(tree.findChild<QWidget*>(QStringLiteral("m_widgetChanel"))->height(), 30);
    QCOMPARE(tree.TreeCtrl()->dragDropMode(), QAbstractItemView::DragOnly);
    // Input channels, alarm channels and the camera stay out; the controller carries a 3 x 3 wall.
    QTRY_COMPARE(ShownNodes(tree.TreeCtrl()),
                 Outputs(kDecoder, 4) + Outputs(kController, 9));

    // The client's other trees over the same model list sources, never a decoder's outputs.
    MeridComponent::GroupTreeCtrl plain(nullptr);
    plain.SetDeviceManager(m_site->Devices());
    plain.SetModel(TalClientApp().m_pGroupTreeModel);
    const QStringList shown = ShownNodes(&plain);
    QVERIFY(shown.contains(kDecoder + QStringLiteral("/Local Input 1")));
    QVERIFY(shown.filter(QStringLiteral("/Output ")).isEmpty());
}

void TestQTreeWidgetCtrlEx::existingWallShowsItsDeviceOnly()
{
    QTreeWidgetCtrlEx tree(nullptr, m_site->Controller(), true);
    QTRY_COMPARE(ShownNodes(tree.TreeCtrl()), Outputs(kController, 9));
    // The flag alone decides: a device id with the flag cleared hides nothing.
    QTreeWidgetCtrlEx all(nullptr, m_site->Controller(), false);
    QTRY_COMPARE(ShownNodes(all.TreeCtrl()).size(), 15);
}

void TestQTreeWidgetCtrlEx::droppedOutputBindsTheScreen()
{
    QTreeWidgetCtrlEx tree(nullptr, 0, false);
    QtMatrixWidgetCompostition canvas;
    canvas.show();
    PlaceGrid(canvas, 1, 2, QPoint(0, 0));
    canvas.SetBindMode(true);
    QWidgetNormalWnd* second = canvas.Screens().value(1);
    QVERIFY(second);

    QModelIndex output;
    QTRY_VERIFY((output = OutputNode(tree.TreeCtrl(), m_site->Decoder(), QStringLiteral("Output 2"))).isValid());
    QVERIFY(DropNode(tree.TreeCtrl(), output, second));
    const QTSCREENTSHOW_INFO* info = canvas.ScreenInfo(1);
    QCOMPARE(QByteArray(info->szDeviceId), QByteArray::number(qint64(m_site->Decoder())));
    QCOMPARE(info->nOutput, 1);
    QCOMPARE(info->nBindType, 1);
    QCOMPARE(TvWallText(info->szName), QStringLiteral("Screen2\n%1-Output 2").arg(kDecoder));

    // The same output on the other screen, and a device node, bind nothing.
    QWidgetNormalWnd* first = canvas.Screens().value(0);
    QVERIFY(DropNode(tree.TreeCtrl(), output, first));
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("One decode device can only binded to one screen!"));
    QVERIFY(DropNode(tree.TreeCtrl(), output.parent(), first));
    QVERIFY(!canvas.ScreenInfo(0)->szDeviceId[0]);

    // A controller that is not the large model drives fused screens only (its stored wall removed first,
    // since while it keeps that one it takes no binding of a new wall at all).
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    m_site->Module()->GetDeviceVideoWalls(m_site->Controller(), walls);
    for (const MeridLogic::VideoWallSingleWall_t& wall : walls)
        m_site->Module()->DeleteVideoWall(m_site->Controller(), wall.iLayoutID);
    QTRY_VERIFY([&] {
        m_site->Module()->GetDeviceVideoWalls(m_site->Controller(), walls);
        return walls.empty();
    }());
    canvas.OnRightMenuAction(4, 1);
    const QModelIndex controllerOutput = OutputNode(tree.TreeCtrl(), m_site->Controller(), QStringLiteral("Output 9"));
    QVERIFY(DropNode(tree.TreeCtrl(), controllerOutput, first));
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("The ordinary screen cannot bind BigScreen!"));
    QVERIFY(!canvas.ScreenInfo(0)->szDeviceId[0]);
}

void TestQTreeWidgetCtrlEx::wallTreeListsTheConfiguredWalls()
{
    TVWallTreeCtr walls;
    QTreeWidgetItem* top = walls.Tree()->topLevelItem(0);
    QVERIFY(top);
    QCOMPARE(walls.Tree()->topLevelItemCount(), 1);
    QCOMPARE(QTreeWidgetEx::WallDragText(top), QStringLiteral("TV Wall\n0\n0"));
    QStringList texts;
    for (int i = 0; i < top->childCount(); ++i)
        texts << QTreeWidgetEx::WallDragText(top->child(i));
    texts.sort();
    QCOMPARE(texts, QStringList({QStringLiteral("Control Room 2x2\n%1\n1").arg(m_site->Decoder()),
                                 QStringLiteral("Lobby 2x3\n%1\n1").arg(m_site->Controller())}));

    // A device id past 32 bits is carried whole.
    QTreeWidgetItem far;
    far.setText(0, QStringLiteral("Far"));
    far.setData(0, Qt::UserRole, QVariant::fromValue<qint64>(qint64(1) << 40));
    far.setData(0, Qt::UserRole + 1, 3);
    QCOMPARE(QTreeWidgetEx::WallDragText(&far), QStringLiteral("Far\n1099511627776\n3"));
}

QTEST_MAIN(TestQTreeWidgetCtrlEx)
#include "tst_qtreewidgetctrlex.moc"
