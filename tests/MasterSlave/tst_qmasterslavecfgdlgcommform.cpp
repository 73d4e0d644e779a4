// The master-slave calibration form built into a plain top widget, offscreen: the controls the dialogs
// reach by name, the state after setup, the layout rules a dialog relies on, and the captions translated in
// the context the dialog gives, once.

#include <memory>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include "MasterSlave/qmasterslavecfgdlgcommform.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxslider.h"

namespace {

// Answers "[text]" for one context, except for the texts it is told to lack.
class BracketTranslator : public QTranslator
{
public:
    BracketTranslator(QByteArray context, QSet<QByteArray> missing)
        : m_context(std::move(context)), m_missing(std::move(missing))
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (m_context != context || m_missing.contains(sourceText))
            return QString();
        return QLatin1Char('[') + QLatin1String(sourceText) + QLatin1Char(']');
    }

private:
    QByteArray m_context;
    QSet<QByteArray> m_missing;
};

} // namespace

class TestQMasterSlaveCfgDlgCommForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsTheDialogReachesByName_data();
    void controlsTheDialogReachesByName();
    void stateAfterSetup();
    void layoutKeepsMessageLineAndTrackBlock();
    void captionsInTheDialogsContextOnce();

private:
    // Builds the form into a fresh top widget.
    void Build(const char* context, const QString& objectName = QString());

    std::unique_ptr<QWidget> m_top;
    Ui::QMasterSlaveCfgDlgComm m_ui;
};

void TestQMasterSlaveCfgDlgCommForm::init()
{
    Build("QMasterSlaveCfgDlgCommNew");
}

void TestQMasterSlaveCfgDlgCommForm::cleanup()
{
    m_top.reset();
}

void TestQMasterSlaveCfgDlgCommForm::Build(const char* context, const QString& objectName)
{
    m_top.reset(new QWidget);
    m_top->setObjectName(objectName);
    m_ui = Ui::QMasterSlaveCfgDlgComm();
    m_ui.setupUi(m_top.get(), QSpViewWidget::Components(), context);
}

void TestQMasterSlaveCfgDlgCommForm::controlsTheDialogReachesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("kind");
    const std::pair<const char*, const char*> controls[] = {
        {"m_pWidget", "QSpViewWidget"},         {"widget_ptzview", "QRealPlayCtrl"},
        {"stackedWidget", "QStackedWidget"},    {"page", "QWidget"},
        {"page_2", "QWidget"},                  {"gridLayout", "QGridLayout"},
        {"comboBox", "LXGUI::LXComboBox"},      {"comboBox_Preset", "LXGUI::LXComboBox"},
        {"lineEdit_expectMul", "LXGUI::LXLineEdit"}, {"lineEdit_engleX", "LXGUI::LXLineEdit"},
        {"lineEdit_engleY", "LXGUI::LXLineEdit"},    {"lineEdit_minTime", "LXGUI::LXLineEdit"},
        {"lineEdit_maxTime", "LXGUI::LXLineEdit"},   {"lineEdit_IdleTime", "LXGUI::LXLineEdit"},
        {"checkBox_Idle", "LXGUI::LXCheckBox"},      {"tableWidget", "QTableWidget"},
        {"label", "QLabel"},                         {"frame_colorframe", "QFrame"},
        {"toolButton", "PixmapButtonEx"},            {"pushButton", "PixmapButtonEx"},
        {"pushButton_priority", "LXGUI::LXPushButton"}, {"horizontalSlider", "LXGUI::LXSlider"},
        {"pushButton_5", "PixmapButtonEx"},          {"pushButton_2", "PixmapButtonEx"},
        {"pushButton_prev", "PixmapButtonEx"},       {"label_index", "QLabel"},
        {"pushButton_next", "PixmapButtonEx"},       {"pushButton_confirm", "PixmapButtonEx"},
        {"pushButton_ptz_1", "PixmapButtonEx"},      {"pushButton_ptz_8", "PixmapButtonEx"},
    };
    for (const auto& control : controls)
        QTest::newRow(control.first) << QString::fromLatin1(control.first) << QByteArray(control.second);
}

void TestQMasterSlaveCfgDlgCommForm::controlsTheDialogReachesByName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, kind);
    const QList<QObject*> found = m_top->findChildren<QObject*>(name);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found.first()->inherits(kind.constData()), found.first()->metaObject()->className());
}

void TestQMasterSlaveCfgDlgCommForm::stateAfterSetup()
{
    QCOMPARE(m_top->objectName(), QStringLiteral("QMasterSlaveCfgDlgCommNew"));
    QCOMPARE(m_top->size(), QSize(1107, 796));
    QVERIFY(m_top->windowTitle().isEmpty());

    // Page 0 shows although page 1 was added last.
    QCOMPARE(m_ui.stackedWidget->count(), 2);
    QCOMPARE(m_ui.stackedWidget->widget(0), m_ui.page);
    QCOMPARE(m_ui.stackedWidget->widget(1), m_ui.page_2);
    QCOMPARE(m_ui.stackedWidget->currentIndex(), 0);

    const QStringList track = {m_ui.lineEdit_expectMul->text(), m_ui.lineEdit_engleX->text(),
                               m_ui.lineEdit_engleY->text(),    m_ui.lineEdit_minTime->text(),
                               m_ui.lineEdit_maxTime->text(),   m_ui.lineEdit_IdleTime->text()};
    QCOMPARE(track, QStringList({"30", "0", "400", "5", "300", ""}));
    QVERIFY(!m_ui.checkBox_Idle->isChecked());
    QCOMPARE(m_ui.checkBox_Idle->focusPolicy(), Qt::NoFocus);
    QCOMPARE(m_ui.comboBox->count(), 0);
    QCOMPARE(m_ui.comboBox_Preset->count(), 0);
    QCOMPARE(m_ui.gridLayout->count(), 0);
    QCOMPARE(m_ui.horizontalSlider->value(), 4);
    QCOMPARE(m_ui.horizontalSlider->minimum(), 1);
    QCOMPARE(m_ui.horizontalSlider->maximum(), 8);
    QVERIFY(m_ui.label->text().isEmpty());

    // Only the two mode buttons toggle.
    const QList<PixmapButtonEx*> ptz = m_ui.widget_2->findChildren<PixmapButtonEx*>();
    QCOMPARE(ptz.size(), 8);
    for (PixmapButtonEx* button : ptz) {
        const bool mode = button == m_ui.pushButton_ptz_4 || button == m_ui.pushButton_ptz_8;
        QCOMPARE(button->isCheckable(), mode);
    }

    // The point table: four columns, no rows, no row numbers, a blank first header.
    QTableWidget* table = m_ui.tableWidget;
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!table->verticalHeader()->isVisible());
    QVERIFY(table->horizontalHeaderItem(0)->text().isEmpty());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);

    // A top widget that already has a name keeps it.
    Build("QMasterSlaveCfgDlgCommNew", QStringLiteral("centralWidget"));
    QCOMPARE(m_top->objectName(), QStringLiteral("centralWidget"));
    QCOMPARE(m_top->size(), QSize(1107, 796));
    QVERIFY(m_top->windowTitle().isEmpty());
}

void TestQMasterSlaveCfgDlgCommForm::layoutKeepsMessageLineAndTrackBlock()
{
    // Column 0 of the plan grid: link rows, spacer, priority row, track configuration.
    QGridLayout* grid = m_ui.gridLayout_6;
    QCOMPARE(grid->itemAtPosition(0, 0)->layout(), m_ui.gridLayout);
    QVERIFY(grid->itemAtPosition(1, 0)->spacerItem() != nullptr);
    QCOMPARE(grid->itemAtPosition(2, 0)->layout(), m_ui.horizontalLayout_2);
    QCOMPARE(grid->itemAtPosition(3, 0)->widget(), m_ui.widget_3);

    // The message line is 24 high at any size; the track block never below 200.
    for (const QSize& size : {QSize(1107, 796), QSize(1600, 1100), QSize(700, 500)}) {
        m_top->resize(size);
        m_top->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_top.get()));
        QTRY_COMPARE(m_ui.label->height(), 24);
        QVERIFY(m_ui.widget_3->height() >= 200);
    }
    QCOMPARE(m_ui.label->styleSheet(), QStringLiteral("QLabel{color:#BB0000}"));
    // The top layout keeps no bottom margin; its other margins are the style's.
    const QMargins margins = m_ui.gridLayout_3->contentsMargins();
    QCOMPARE(margins.bottom(), 0);
    QCOMPARE(margins.left(), m_top->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, m_top.get()));
}

void TestQMasterSlaveCfgDlgCommForm::captionsInTheDialogsContextOnce()
{
    // An older dialog's context: its translations apply, another dialog's context does not.
    BracketTranslator translator("QMasterSlaveCfgDlgComm", {"Cali"});
    QVERIFY(QCoreApplication::installTranslator(&translator));
    Build("QMasterSlaveCfgDlgComm");
    QCOMPARE(m_top->objectName(), QStringLiteral("QMasterSlaveCfgDlgComm"));
    QCOMPARE(m_ui.label_3->text(), QStringLiteral("[Track Config]"));
    QCOMPARE(m_ui.checkBox_Idle->text(), QStringLiteral("[Enable]"));
    QCOMPARE(m_ui.toolButton->toolTip(), QStringLiteral("[Link Speed dome]"));
    QVERIFY(m_ui.toolButton->text().isEmpty());
    QCOMPARE(m_ui.tableWidget->horizontalHeaderItem(3)->text(), QStringLiteral("[Operation]"));
    QVERIFY(m_ui.tableWidget->horizontalHeaderItem(0)->text().isEmpty());
    // A caption the translation lacks shows the English text; the literals are never translated.
    QCOMPARE(m_ui.pushButton_confirm->text(), QStringLiteral("Cali"));
    const QStringList literals = {m_ui.label_index->text(), m_ui.label_18->text(), m_ui.label_10->text(),
                                  m_ui.label_6->text(), m_ui.lineEdit_expectMul->text()};
    QCOMPARE(literals, QStringList({"n/n", "(0 ~ 3600)", "-", "1", "30"}));

    // The language changes after the dialog was built: the form keeps what it showed.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_top.get(), &change);
    QCoreApplication::processEvents();
    QCOMPARE(m_ui.label_3->text(), QStringLiteral("[Track Config]"));

    // The new dialog's own context is not the older one's.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    Build("QMasterSlaveCfgDlgCommNew");
    QCOMPARE(m_ui.label_3->text(), QStringLiteral("Track Config"));
    QCOMPARE(m_ui.pushButton_next->text(), QStringLiteral("NextArray"));
    QVERIFY(QCoreApplication::removeTranslator(&translator));
}

QTEST_MAIN(TestQMasterSlaveCfgDlgCommForm)
#include "tst_qmasterslavecfgdlgcommform.moc"
