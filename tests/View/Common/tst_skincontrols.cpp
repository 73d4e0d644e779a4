#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtTest>

#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxtabwidget.h"
#include "orvessastyle.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

// The skin's look of tabs and check boxes, drawn offscreen with the application style and style sheet as the
// client applies them: states an operator must tell apart have to look apart.
class TestSkinControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tabStatesLookApart();
    void checkedBoxShowsAMark();
    void checkedRowShowsAMarkWhenSelected();
    void browseButtonShowsItsWholeText();

private:
    KorvaneTestEnv* m_env = nullptr;
    QWidget* m_sample = nullptr;
    LXGUI::LXTabWidget* m_tabs = nullptr;
    LXGUI::LXCheckBox* m_off = nullptr;
    LXGUI::LXCheckBox* m_on = nullptr;
    QTableView* m_table = nullptr;
    Facetta::LXLineEditWithDirButton* m_path = nullptr;
};

namespace {

int Luminance(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// The share (0..1) of the pixels of two equally sized pictures whose luminance differs by more than the
// threshold, and the mean of that difference.
struct Difference
{
    double share = 0;
    double mean = 0;
};

Difference Compare(const QImage& a, const QImage& b, int threshold)
{
    const int w = qMin(a.width(), b.width());
    const int h = qMin(a.height(), b.height());
    int differing = 0;
    qint64 sum = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int d = qAbs(Luminance(a.pixel(x, y)) - Luminance(b.pixel(x, y)));
            differing += d > threshold ? 1 : 0;
            sum += d;
        }
    }
    const double count = qMax(1, w * h);
    return {differing / count, sum / count};
}

// How far the brightest pixel (the label's ink) stands out from the most common luminance (the ground).
int InkContrast(const QImage& image)
{
    QVector<int> histogram(256, 0);
    int brightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int l = Luminance(image.pixel(x, y));
            ++histogram[l];
            brightest = qMax(brightest, l);
        }
    }
    const int ground = int(std::max_element(histogram.begin(), histogram.end()) - histogram.begin());
    return brightest - ground;
}

QImage Grab(QWidget* widget, const QRect& area)
{
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QRect IndicatorRect(QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
}

} // namespace

void TestSkinControls::initTestCase()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));

    // One sample of each control, as the export dialog and the device list use them.
    m_sample = new QDialog;
    m_sample->setObjectName(QStringLiteral("SkinSample"));
    auto* column = new QVBoxLayout(m_sample);
    m_tabs = new LXGUI::LXTabWidget(m_sample);
    for (int i = 0; i < 3; ++i)
        m_tabs->addTab(new QWidget(m_tabs), QStringLiteral("Export"));
    m_tabs->setCurrentIndex(0);
    m_tabs->setTabEnabled(2, false);
    m_tabs->setFixedSize(398, 90);
    column->addWidget(m_tabs);
    auto* boxes = new QHBoxLayout;
    m_off = new LXGUI::LXCheckBox(QStringLiteral("Option"), m_sample);
    m_on = new LXGUI::LXCheckBox(QStringLiteral("Option"), m_sample);
    m_on->setChecked(true);
    auto* partial = new LXGUI::LXCheckBox(QStringLiteral("Partial"), m_sample);
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    auto* offDisabled = new LXGUI::LXCheckBox(QStringLiteral("Off"), m_sample);
    offDisabled->setEnabled(false);
    auto* onDisabled = new LXGUI::LXCheckBox(QStringLiteral("On"), m_sample);
    onDisabled->setChecked(true);
    onDisabled->setEnabled(false);
    for (QWidget* box : {static_cast<QWidget*>(m_off), static_cast<QWidget*>(m_on), static_cast<QWidget*>(partial),
                         static_cast<QWidget*>(offDisabled), static_cast<QWidget*>(onDisabled)})
        boxes->addWidget(box);
    column->addLayout(boxes);
    m_path = new Facetta::LXLineEditWithDirButton(m_sample);
    m_path->setFixedSize(260, 24);
    column->addWidget(m_path);
    auto* model = new QStandardItemModel(3, 2, m_sample);
    for (int row = 0; row < 3; ++row) {
        auto* item = new QStandardItem(QStringLiteral("Device"));
        item->setCheckable(true);
        item->setCheckState(row == 1 ? Qt::Unchecked : Qt::Checked);
        model->setItem(row, 0, item);
        model->setItem(row, 1, new QStandardItem(QStringLiteral("192.168.1.%1").arg(row + 10)));
    }
    m_table = new QTableView(m_sample);
    m_table->setModel(model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->selectRow(0);
    m_table->selectionModel()->select(model->index(1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_table->verticalHeader()->hide();
    m_table->setFixedHeight(120);
    column->addWidget(m_table);
    m_sample->resize(420, 310);
    m_sample->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sample));
    QVERIFY(m_sample->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/frame_skin_controls.png")));
}

void TestSkinControls::cleanupTestCase()
{
    delete m_sample;
    qApp->setStyleSheet(QString());
    delete m_env;
}

void TestSkinControls::tabStatesLookApart()
{
    QTabBar* bar = m_tabs->tabBar();
    // Inside each tab's edges, where its ground and its label are.
    const QImage selected = Grab(bar, bar->tabRect(0).adjusted(3, 3, -3, -3));
    const QImage normal = Grab(bar, bar->tabRect(1).adjusted(3, 3, -3, -3));
    const QImage disabled = Grab(bar, bar->tabRect(2).adjusted(3, 3, -3, -3));
    const int threshold = 6;
    const Difference selectedNormal = Compare(selected, normal, threshold);
    const Difference selectedDisabled = Compare(selected, disabled, threshold);
    const Difference normalDisabled = Compare(normal, disabled, threshold);
    const QString figures = QStringLiteral("selected/normal %1 %2, selected/disabled %3 %4, normal/disabled %5 %6")
                                .arg(selectedNormal.share).arg(selectedNormal.mean)
                                .arg(selectedDisabled.share).arg(selectedDisabled.mean)
                                .arg(normalDisabled.share).arg(normalDisabled.mean);
    QVERIFY2(selectedNormal.share > 0.5, qPrintable(figures));
    QVERIFY2(selectedDisabled.share > 0.5, qPrintable(figures));
    QVERIFY2(normalDisabled.share > 0.5, qPrintable(figures));
    // A tab that cannot be chosen does not look like one that can: its label is dim against its ground.
    const int normalInk = InkContrast(normal);
    const int disabledInk = InkContrast(disabled);
    QVERIFY2(disabledInk * 2 < normalInk, qPrintable(QStringLiteral("ink %1 / %2").arg(disabledInk).arg(normalInk)));
}

void TestSkinControls::checkedBoxShowsAMark()
{
    const QRect indicator = IndicatorRect(m_off);
    QCOMPARE(indicator, IndicatorRect(m_on));
    QVERIFY(indicator.width() >= 12);
    // Inside the box's edge the two states differ almost everywhere: one is empty, the other holds the mark.
    const QRect inside = indicator.adjusted(3, 3, -3, -3);
    const Difference d = Compare(Grab(m_off, inside), Grab(m_on, inside), 40);
    QVERIFY2(d.share > 0.6, qPrintable(QStringLiteral("%1 of the inside differs").arg(d.share)));
}

void TestSkinControls::checkedRowShowsAMarkWhenSelected()
{
    QAbstractItemModel* model = m_table->model();
    QVERIFY(m_table->selectionModel()->isRowSelected(0, QModelIndex()));
    QVERIFY(m_table->selectionModel()->isRowSelected(1, QModelIndex()));
    // The check box sits at the cell's left, centred in the row: compare that square of a checked and an
    // unchecked selected row.
    auto boxArea = [this, model](int row) {
        const QRect cell = m_table->visualRect(model->index(row, 0));
        return QRect(cell.left(), cell.center().y() - 8, 24, 16);
    };
    QWidget* viewport = m_table->viewport();
    const Difference d = Compare(Grab(viewport, boxArea(0)), Grab(viewport, boxArea(1)), 40);
    QVERIFY2(d.share > 0.25, qPrintable(QStringLiteral("%1 of the box's square differs").arg(d.share)));
}

void TestSkinControls::browseButtonShowsItsWholeText()
{
    // The application style shortens a text that lacks room and hands the whole text to the tool tip.
    QPushButton* browse = m_path->Button();
    browse->setToolTip(QString());
    browse->grab();
    QCOMPARE(browse->text(), QStringLiteral("..."));
    QVERIFY2(browse->toolTip().isEmpty(), "the browse button's text was shortened");
}

QTEST_MAIN(TestSkinControls)
#include "tst_skincontrols.moc"
