// The record queries' device picker over the intercom test site: what its tree lists, and which clicks
// report a device.

#include <memory>

#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

#include "VideoTalk/videotalkqueryselecttree.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "support/intercomsite.h"
#include "support/shownnode.h"

namespace {
// Ids past 32 bits, as a grown installation has: the reported id must not be narrowed.
constexpr qint64 kFirstId = 6000000001LL;
} // namespace

class TestVideoTalkQuerySelectTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsGroupsAndDoorStationsOnly();
    void aDeviceClickReportsItsIdEveryTime();
    void aGroupClickReportsNothingAndKeepsThePopupOpen();

private:
    MeridComponent::GroupTreeCtrl* Tree() const { return m_picker->findChild<MeridComponent::GroupTreeCtrl*>(); }
    // A left click on the shown node of that text; false when the tree does not show it.
    bool Click(const QString& text)
    {
        const QModelIndex node = WaitForShownNode(Tree()->model(), text);
        if (!node.isValid())
            return false;
        Tree()->scrollTo(node);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, Tree()->visualRect(node).center());
        return true;
    }
    QString DefaultGroupText() const { return m_site.Model()->GetItem(1, 1)->text(); }

    IntercomSite m_site;
    std::unique_ptr<QWidget> m_page;
    VideoTalkQuerySelectTree* m_picker = nullptr;
};

void TestVideoTalkQuerySelectTree::initTestCase()
{
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkQuerySelectTree::init()
{
    m_site.StartIdsAt(kFirstId);
    QVERIFY(m_site.Start());
    // As a query page holds it: its child, turned into a popup, shown under the page's device field.
    m_page.reset(new QWidget);
    m_page->resize(600, 400);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_picker = new VideoTalkQuerySelectTree(IntercomSite::Logic(), m_site.Model(), m_page.get());
    m_picker->setWindowFlags(Qt::Popup);
    m_picker->hide();
    m_picker->move(m_page->mapToGlobal(QPoint(20, 40)));
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
    Tree()->expandAll();
}

void TestVideoTalkQuerySelectTree::cleanup()
{
    m_page.reset();
    m_picker = nullptr;
    m_site.Stop();
}

void TestVideoTalkQuerySelectTree::listsGroupsAndDoorStationsOnly()
{
    QCOMPARE(m_picker->objectName(), QStringLiteral("VideoTalkQuerySelectTree"));
    QCOMPARE(m_picker->size(), QSize(200, 300));
    QCOMPARE(m_picker->minimumSize(), QSize(200, 300));
    QCOMPARE(m_picker->maximumSize(), QSize(200, 300));
    auto* placeholder = m_picker->findChild<QWidget*>(QStringLiteral("wgtGroupTreeCtrl"));
    QVERIFY(placeholder);
    QTRY_COMPARE(Tree()->geometry(), placeholder->geometry());
    QVERIFY(m_picker->styleSheet().contains(QStringLiteral("VideoTalkQuerySelectTree")));

    QVERIFY(WaitForShownNode(Tree()->model(), QStringLiteral("Gate")).isValid());
    std::vector<QStandardItem*> shown;
    Tree()->GetAllVisibleItem(shown);
    QList<qint64> devices;
    for (const QStandardItem* item : shown) {
        const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
        // Neither channels nor e-maps.
        QVERIFY2(kind == 1 || kind == 2, qPrintable(item->text()));
        if (kind == 2)
            devices << item->data(MeridModel::TreeRoleNodeId).toLongLong();
    }
    // The two door stations; the management station (type 11) is left out.
    std::sort(devices.begin(), devices.end());
    QCOMPARE(devices, (QList<qint64>{m_site.Id(IntercomSite::Gate), m_site.Id(IntercomSite::Yard)}));
    QVERIFY(!ShownNode(Tree()->model(), QStringLiteral("Desk")).isValid());
}

void TestVideoTalkQuerySelectTree::aDeviceClickReportsItsIdEveryTime()
{
    QSignalSpy picked(m_picker, &VideoTalkQuerySelectTree::SignalDeviceSelected);
    QVERIFY(Click(QStringLiteral("Yard")));
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).value<int64_t>(), int64_t(m_site.Id(IntercomSite::Yard)));
    QVERIFY(m_site.Id(IntercomSite::Yard) > qint64(INT32_MAX));

    // The same device again: the page is told again (it may have hidden the popup in between).
    m_picker->hide();
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker));
    QVERIFY(Click(QStringLiteral("Yard")));
    QTRY_COMPARE(picked.count(), 2);
    QCOMPARE(picked.at(1).at(0).value<int64_t>(), int64_t(m_site.Id(IntercomSite::Yard)));

    QVERIFY(Click(QStringLiteral("Gate")));
    QTRY_COMPARE(picked.count(), 3);
    QCOMPARE(picked.at(2).at(0).value<int64_t>(), int64_t(m_site.Id(IntercomSite::Gate)));
}

void TestVideoTalkQuerySelectTree::aGroupClickReportsNothingAndKeepsThePopupOpen()
{
    QSignalSpy picked(m_picker, &VideoTalkQuerySelectTree::SignalDeviceSelected);
    QSignalSpy clicked(Tree(), &MeridComponent::GroupTreeCtrl::SignalClicked);
    QVERIFY(Click(DefaultGroupText()));
    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(picked.count(), 0);
    QVERIFY(m_picker->isVisible());
    // A click on no node leaves nothing selected and reports nothing either.
    Tree()->setCurrentIndex(QModelIndex());
    Tree()->clearSelection();
    emit Tree()->SignalClicked(QModelIndex(), 1);
    QCOMPARE(picked.count(), 0);
}

QTEST_MAIN(TestVideoTalkQuerySelectTree)
#include "tst_videotalkqueryselecttree.moc"
