// The dialog that links door stations to an intercom organisation, over the simulated intercom site: the
// tree's check boxes and the table's rows both follow one map of device states, and the result is what the
// person data store knows, in ascending order.

#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acstableoperateitemwidget.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/CardManager/videotalkrelatedevicedlg.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/intercomresidentssite.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"

namespace {
constexpr int kDeviceNode = 2;
constexpr int kGroupNode = 1;
constexpr qint64 kUnknownDevice = 987654321;
using State = VideoTalkRelateDeviceDlg::RelateState;
} // namespace

class TestVideoTalkRelateDeviceDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fillsKeptRowsAndChecksTheirStations();
    void checkingAndUncheckingMovesTheStates();
    void deletingRowsKeepsNumbersAndUnchecksTheTree();
    void resultIsAscendingAndFiltered();
    void okAndCancelTellTheOrganization();

private:
    MeridComponent::GroupTreeCtrl* Tree() const
    {
        return m_dlg->findChild<MeridComponent::GroupTreeCtrl*>(QStringLiteral("tvDevice"));
    }
    LXGUI::LXTableView* Table() const
    {
        return m_dlg->findChild<LXGUI::LXTableView*>(QStringLiteral("tbvSelectedDevices"));
    }
    // The rows as "No. name".
    QStringList Rows() const;
    bool Checked(qint64 deviceId) const { return TreeCheckBox::Mark(Tree(), kDeviceNode, deviceId) == Qt::Checked; }
    void ClickCheck(int kind, qint64 id) { QVERIFY(TreeCheckBox::Click(Tree(), kind, id)); }
    void DeleteRow(int row);
    qint64 Gate() const { return m_site->Id(IntercomResidentsSite::Gate); }
    qint64 Yard() const { return m_site->Id(IntercomResidentsSite::Yard); }
    qint64 Desk() const { return m_site->Id(IntercomResidentsSite::Desk); }
    qint64 Annex() const { return m_site->Id(IntercomResidentsSite::Annex); }
    qint64 Tower() const { return m_site->Id(IntercomResidentsSite::Tower); }

    std::unique_ptr<IntercomResidentsSite> m_site;
    std::unique_ptr<VideoTalkRelateDeviceDlg> m_dlg;
};

void TestVideoTalkRelateDeviceDlg::init()
{
    m_site.reset(new IntercomResidentsSite);
    QVERIFY(m_site->Start());
    VideoTalkPersonDataManage::Instance(m_site->Services());
    m_dlg.reset(new VideoTalkRelateDeviceDlg(nullptr));
    m_dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
    Tree()->expandAll();
    QTRY_VERIFY(TreeCheckBox::Shown(Tree(), kDeviceNode, Yard()).isValid());
}

void TestVideoTalkRelateDeviceDlg::cleanup()
{
    m_dlg.reset();
    VideoTalkPersonDataManage::ReleaseInstance();
    m_site->Stop();
    m_site.reset();
}

QStringList TestVideoTalkRelateDeviceDlg::Rows() const
{
    const QAbstractItemModel* model = Table()->model();
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + QLatin1Char(' ') + model->index(row, 1).data().toString();
    return rows;
}

void TestVideoTalkRelateDeviceDlg::DeleteRow(int row)
{
    auto* cell = qobject_cast<ACSTableOperateItemWidget*>(Table()->indexWidget(Table()->model()->index(row, 2)));
    QVERIFY(cell);
    QPushButton* button = cell->GetOperateButton(ACSTableOperateItemWidget::BtnDelete);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestVideoTalkRelateDeviceDlg::fillsKeptRowsAndChecksTheirStations()
{
    m_dlg->SetRelateDeviceInfo({}, 5, QStringLiteral("Estate"));
    QCOMPARE(Rows(), QStringList());
    QVERIFY(!Checked(Gate()) && !Checked(Yard()));
    QCOMPARE(m_dlg->findChild<QLabel*>(QStringLiteral("lineOstGroupNameReadOnly"))->text(), QStringLiteral("Estate"));

    // A station the device logic does not know gets no row but stays chosen; a repeated one a row each.
    m_dlg->SetRelateDeviceInfo({Yard(), kUnknownDevice, Yard()}, 5, QStringLiteral("Estate"));
    QCOMPARE(Rows(), (QStringList{"1 Yard", "2 Yard"}));
    QCOMPARE(m_dlg->StateOf(Yard()), int(State::Kept));
    QCOMPARE(m_dlg->StateOf(kUnknownDevice), int(State::Kept));
    QVERIFY(Checked(Yard()) && !Checked(Gate()));

    // Deleting one of the repeated rows takes the station away; the other row stays.
    DeleteRow(0);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("Are you sure to delete the device?"));
    QCOMPARE(Rows(), QStringList{"2 Yard"});
    QCOMPARE(m_dlg->StateOf(Yard()), int(State::Removed));
    QVERIFY(!Checked(Yard()));

    // Filling again starts afresh.
    m_dlg->SetRelateDeviceInfo({Gate()}, 6, QStringLiteral("Park"));
    QCOMPARE(Rows(), QStringList{"1 Gate"});
    QCOMPARE(m_dlg->StateOf(Yard()), -1);
    QVERIFY(Checked(Gate()) && !Checked(Yard()));
}

void TestVideoTalkRelateDeviceDlg::checkingAndUncheckingMovesTheStates()
{
    m_dlg->SetRelateDeviceInfo({Gate()}, 5, QStringLiteral("Estate"));

    // Unchecked and checked again: kept, with a new row at the end.
    ClickCheck(kDeviceNode, Gate());
    QCOMPARE(m_dlg->StateOf(Gate()), int(State::Removed));
    QCOMPARE(Rows(), QStringList());
    ClickCheck(kDeviceNode, Yard());
    ClickCheck(kDeviceNode, Gate());
    QCOMPARE(m_dlg->StateOf(Gate()), int(State::Kept));
    QCOMPARE(Rows(), (QStringList{"1 Yard", "2 Gate"}));

    // A station chosen here and unchecked again leaves no trace.
    ClickCheck(kDeviceNode, Yard());
    QCOMPARE(m_dlg->StateOf(Yard()), -1);
    QCOMPARE(Rows(), QStringList{"2 Gate"});

    // Checking the group adds the shown stations not yet chosen, in the tree's order; the management
    // station is not shown and stays out.
    const QModelIndex gate = TreeCheckBox::Shown(Tree(), kDeviceNode, Gate());
    const qint64 group = gate.parent().data(MeridModel::TreeRoleNodeId).toLongLong();
    QCOMPARE(gate.parent().data(MeridModel::TreeRoleNodeKind).toInt(), kGroupNode);
    ClickCheck(kGroupNode, group);
    QCOMPARE(Rows(), (QStringList{"2 Gate", "2 Yard", "3 Annex", "4 Tower"}));
    QCOMPARE(m_dlg->StateOf(Gate()), int(State::Kept));
    QCOMPARE(m_dlg->StateOf(Yard()), int(State::Added));
    QCOMPARE(m_dlg->StateOf(Desk()), -1);
    QVERIFY(Checked(Tower()));
    ClickCheck(kGroupNode, group);
    QCOMPARE(Rows(), QStringList());
    QCOMPARE(m_dlg->StateOf(Gate()), int(State::Removed));
    QCOMPARE(m_dlg->StateOf(Yard()), -1);
    QCOMPARE(m_dlg->StateOf(Annex()), -1);
}

void TestVideoTalkRelateDeviceDlg::deletingRowsKeepsNumbersAndUnchecksTheTree()
{
    m_dlg->SetRelateDeviceInfo({Gate()}, 5, QStringLiteral("Estate"));
    ClickCheck(kDeviceNode, Yard());
    QCOMPARE(Rows(), (QStringList{"1 Gate", "2 Yard"}));

    // Anything but the confirming answer leaves everything.
    m_site->Env().Boxes().QueueAnswer(8192);
    DeleteRow(0);
    QCOMPARE(Rows(), (QStringList{"1 Gate", "2 Yard"}));
    QVERIFY(Checked(Gate()));

    DeleteRow(0);
    QCOMPARE(Rows(), QStringList{"2 Yard"});
    QCOMPARE(m_dlg->StateOf(Gate()), int(State::Removed));
    QVERIFY(!Checked(Gate()) && Checked(Yard()));
    // Numbers are given when a row comes and never renumbered: the next row repeats one still shown.
    ClickCheck(kDeviceNode, Gate());
    QCOMPARE(Rows(), (QStringList{"2 Yard", "2 Gate"}));
    DeleteRow(0);
    QCOMPARE(m_dlg->StateOf(Yard()), -1);
    QVERIFY(!Checked(Yard()));
}

void TestVideoTalkRelateDeviceDlg::resultIsAscendingAndFiltered()
{
    QVERIFY(Yard() > Gate() && Tower() > Yard());
    QVERIFY(m_site->SetOnline(IntercomResidentsSite::Tower, false));
    m_dlg->SetRelateDeviceInfo({Tower(), Yard(), kUnknownDevice, Desk()}, 5, QStringLiteral("Estate"));
    ClickCheck(kDeviceNode, Gate());
    std::vector<int64_t> result{42};
    m_dlg->GetRelateDevices(result);
    // Gate first though added last; the unknown id and the online management station dropped, the
    // offline station kept.
    QCOMPARE(result, (std::vector<int64_t>{Gate(), Yard(), Tower()}));
}

void TestVideoTalkRelateDeviceDlg::okAndCancelTellTheOrganization()
{
    m_dlg->SetRelateDeviceInfo({Gate()}, 77, QStringLiteral("Estate"));
    QSignalSpy saved(m_dlg.get(), &VideoTalkRelateDeviceDlg::SignalSaveOK);
    QSignalSpy cancelled(m_dlg.get(), &VideoTalkRelateDeviceDlg::SignalCancel);
    QTest::mouseClick(m_dlg->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    QCOMPARE(m_dlg->result(), 0);
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(cancelled.first().first().value<int64_t>(), int64_t(77));
    m_dlg->show();
    QTest::mouseClick(m_dlg->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    QCOMPARE(m_dlg->result(), 1);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().value<int64_t>(), int64_t(77));
}

QTEST_MAIN(TestVideoTalkRelateDeviceDlg)
#include "tst_videotalkrelatedevicedlg.moc"
