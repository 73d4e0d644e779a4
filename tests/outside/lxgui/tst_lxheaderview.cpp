// The header view's check box in section 0: shown from the model's header check state, usable while the
// section's role 367 is true, and reporting the state asked for without changing anything itself.
#include <QtTest>

#include <QSignalSpy>
#include <QStandardItemModel>

#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxstandarditemmodel.h"
#include "lxgui/lxtreeviewdata.h"


namespace {
constexpr int kHeaderCheckRole = LXGUI::struTreeViewData::HeaderCheckRole;
}

class TestLXHeaderView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickAsksForTheOtherState_data();
    void clickAsksForTheOtherState();
    void boxIsShownAndUsableByTheModel();
    void clicksBesideTheBoxAreSectionClicks();
    void labelStartsAfterTheBox();

private:
    LXGUI::LXStandardItemModel* m_model = nullptr;
    LXGUI::LXTableView* m_view = nullptr;
    LXGUI::LXHeaderView* m_header = nullptr;
};

void TestLXHeaderView::init()
{
    qRegisterMetaType<Qt::CheckState>();
    m_view = new LXGUI::LXTableView;
    m_header = new LXGUI::LXHeaderView(Qt::Horizontal, m_view);
    m_view->setHeader(m_header);
    // The tree view makes its header unclickable while it is not sorted; pages switch it back on.
    m_header->setSectionsClickable(true);
    m_model = new LXGUI::LXStandardItemModel(2, 3, m_view);
    m_model->setHeaderData(0, Qt::Horizontal, QStringLiteral(" "));
    m_model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Name"));
    m_model->setHeaderData(0, Qt::Horizontal, true, kHeaderCheckRole);
    m_model->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    m_view->setModel(m_model);
    m_view->setColumnWidth(0, 40);
    m_view->resize(400, 200);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void TestLXHeaderView::cleanup()
{
    delete m_view;
}

void TestLXHeaderView::clickAsksForTheOtherState_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("asked");
    QTest::newRow("unchecked") << int(Qt::Unchecked) << int(Qt::Checked);
    QTest::newRow("partially checked") << int(Qt::PartiallyChecked) << int(Qt::Checked);
    QTest::newRow("checked") << int(Qt::Checked) << int(Qt::Unchecked);
}

void TestLXHeaderView::clickAsksForTheOtherState()
{
    QFETCH(int, shown);
    QFETCH(int, asked);
    m_model->setHeaderData(0, Qt::Horizontal, shown, Qt::CheckStateRole);
    QSignalSpy heads(m_header, &LXGUI::LXHeaderView::SignalHeadClicked);
    QSignalSpy sections(m_header, &QHeaderView::sectionClicked);
    const QRect box = m_header->CheckBoxRect();
    QVERIFY(!box.isEmpty());
    QTest::mouseClick(m_header->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(heads.count(), 1);
    QCOMPARE(int(heads.at(0).at(0).value<Qt::CheckState>()), asked);
    QCOMPARE(sections.count(), 0);
    // The owner decides; the header leaves the model alone.
    QCOMPARE(m_model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), shown);
}

void TestLXHeaderView::boxIsShownAndUsableByTheModel()
{
    QSignalSpy heads(m_header, &LXGUI::LXHeaderView::SignalHeadClicked);
    const QPoint onBox = m_header->CheckBoxRect().center();

    m_model->setHeaderData(0, Qt::Horizontal, false, kHeaderCheckRole);
    QVERIFY(m_header->HasCheckBox());
    QVERIFY(!m_header->IsCheckBoxEnabled());
    QTest::mouseClick(m_header->viewport(), Qt::LeftButton, {}, onBox);
    QCOMPARE(heads.count(), 0);

    m_model->setHeaderData(0, Qt::Horizontal, true, kHeaderCheckRole);
    QTest::mouseClick(m_header->viewport(), Qt::RightButton, {}, onBox);
    QCOMPARE(heads.count(), 0);
    QTest::mouseClick(m_header->viewport(), Qt::LeftButton, {}, onBox);
    QCOMPARE(heads.count(), 1);

    // A model whose header carries no check state shows no box.
    QStandardItemModel plain(1, 2);
    plain.setHeaderData(0, Qt::Horizontal, true, kHeaderCheckRole);
    m_view->setModel(&plain);
    QVERIFY(!m_header->HasCheckBox());
    QVERIFY(m_header->CheckBoxRect().isEmpty());
    QTest::mouseClick(m_header->viewport(), Qt::LeftButton, {}, onBox);
    QCOMPARE(heads.count(), 1);
    m_view->setModel(m_model);
}

void TestLXHeaderView::clicksBesideTheBoxAreSectionClicks()
{
    QSignalSpy heads(m_header, &LXGUI::LXHeaderView::SignalHeadClicked);
    QSignalSpy sections(m_header, &QHeaderView::sectionClicked);
    const QRect box = m_header->CheckBoxRect();
    QTest::mouseClick(m_header->viewport(), Qt::LeftButton, {}, QPoint(box.right() + 8, box.center().y()));
    const int nameX = m_header->sectionViewportPosition(1) + 20;
    QTest::mouseClick(m_header->viewport(), Qt::LeftButton, {}, QPoint(nameX, box.center().y()));
    QCOMPARE(heads.count(), 0);
    QCOMPARE(sections.count(), 2);
    // Pressed on the box, released beside it: no report.
    QTest::mousePress(m_header->viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseRelease(m_header->viewport(), Qt::LeftButton, {}, QPoint(nameX, box.center().y()));
    QCOMPARE(heads.count(), 0);
}

void TestLXHeaderView::labelStartsAfterTheBox()
{
    m_view->setColumnWidth(0, 120);
    const QRect box = m_header->CheckBoxRect();
    // Up to the box's right edge the section looks the same with a label as without one.
    const QRect besideBox(0, 0, box.right() + 1, m_header->height());
    const QImage bare = m_header->grab().toImage();
    m_model->setHeaderData(0, Qt::Horizontal, QStringLiteral("WWWWWW"));
    const QImage labelled = m_header->grab().toImage();
    QVERIFY(labelled != bare);
    QCOMPARE(labelled.copy(besideBox), bare.copy(besideBox));
}

QTEST_MAIN(TestLXHeaderView)
#include "tst_lxheaderview.moc"
