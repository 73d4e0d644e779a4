// The widget tree of the fisheye linkage configuration dialog, built on a plain host widget: what the dialog
// and the operator rely on right after the build, and the sizes that hold whatever the host's size.

#include <memory>

#include <QHeaderView>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include "Fisheye/qfishlinkcfgdialogform.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxpushbutton.h"
#include "lxgui/lxslider.h"
#include "support/korvanetestenv.h"

class TestQFishLinkCFGDialogForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stateRightAfterTheBuild();
    void hostWithANameKeepsIt();
    void fixedSizesHoldAtAnyHostSize();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QWidget> m_host;
    QFishLinkCFGDialogForm m_ui;
};

void TestQFishLinkCFGDialogForm::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_host.reset(new QWidget);
    m_ui = QFishLinkCFGDialogForm();
}

void TestQFishLinkCFGDialogForm::cleanup()
{
    m_host.reset();
    m_env.reset();
}

void TestQFishLinkCFGDialogForm::stateRightAfterTheBuild()
{
    m_ui.setupUi(m_host.get(), QSpViewWidget::Components());
    QCOMPARE(m_host->objectName(), QStringLiteral("QFishLinkCFGDialog"));
    QCOMPARE(m_host->size(), QSize(1058, 597));
    QVERIFY(m_host->windowTitle().isEmpty());

    // The page added last is shown; the dialog switches to the plan page itself.
    QCOMPARE(m_ui.stackedWidget->count(), 2);
    QCOMPARE(m_ui.stackedWidget->currentWidget(), m_ui.page_2);
    QCOMPARE(m_ui.stackedWidget->widget(0), m_ui.page);

    QCOMPARE(m_ui.gridLayout->count(), 0);
    QCOMPARE(m_ui.comboBox->count(), 0);
    QCOMPARE(m_ui.horizontalSlider->value(), 4);
    QCOMPARE(m_ui.horizontalSlider->minimum(), 1);
    QCOMPARE(m_ui.horizontalSlider->maximum(), 8);
    QVERIFY(m_ui.pushButton_ptz_4->isCheckable() && !m_ui.pushButton_ptz_4->isChecked());
    QVERIFY(m_ui.pushButton_ptz_8->isCheckable() && !m_ui.pushButton_ptz_8->isChecked());
    QVERIFY(!m_ui.pushButton_ptz_1->isCheckable());
    QVERIFY(m_ui.label->text().isEmpty());
    QCOMPARE(m_ui.label_6->text(), QStringLiteral("1"));
    QCOMPARE(m_ui.label_7->text(), QStringLiteral("8"));
    QCOMPARE(m_ui.pushButton->text(), QStringLiteral("Expected Rate"));
    QCOMPARE(m_ui.toolButton->toolTip(), QStringLiteral("Speed dome management"));

    // The points table: no row numbers, a blank first header, the captions of the others.
    QTableWidget* table = m_ui.tableWidget;
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 5);
    QVERIFY(!table->verticalHeader()->isVisible() && !table->verticalHeader()->isVisibleTo(m_host.get()));
    QVERIFY(table->horizontalHeaderItem(0)->text().isEmpty());
    const QStringList captions{"Fisheye", "Speed dome", "Zoom", "Operation"};
    for (int column = 1; column <= 4; ++column)
        QCOMPARE(table->horizontalHeaderItem(column)->text(), captions.at(column - 1));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
}

void TestQFishLinkCFGDialogForm::hostWithANameKeepsIt()
{
    m_host->setObjectName(QStringLiteral("host"));
    m_host->setWindowTitle(QStringLiteral("old"));
    m_ui.setupUi(m_host.get(), QSpViewWidget::Components());
    QCOMPARE(m_host->objectName(), QStringLiteral("host"));
    QCOMPARE(m_host->size(), QSize(1058, 597));
    QVERIFY(m_host->windowTitle().isEmpty());
}

void TestQFishLinkCFGDialogForm::fixedSizesHoldAtAnyHostSize()
{
    m_ui.setupUi(m_host.get(), QSpViewWidget::Components());
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    for (const QSize& size : {QSize(1058, 597), QSize(1400, 1000), QSize(900, 640)}) {
        m_host->resize(size);
        QTRY_COMPARE(m_ui.widget_ptzview->height(), 285);
        QCOMPARE(m_ui.label->height(), 24);
        QVERIFY(m_ui.m_pWidget->width() >= 550 && m_ui.m_pWidget->height() >= 550);
        // The spacer below the fisheye video takes the rest of the left column.
        QVERIFY(m_ui.m_pWidget->height() <= qMax(550, m_ui.m_pWidget->sizeHint().height()));
    }
    QVERIFY(m_ui.label->styleSheet().contains(QStringLiteral("#BB0000")));
}

QTEST_MAIN(TestQFishLinkCFGDialogForm)
#include "tst_qfishlinkcfgdialogform.moc"
