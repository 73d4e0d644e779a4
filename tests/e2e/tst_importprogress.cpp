// End to end: a long import shows its progress. The operator opens the intercom module's card list from the
// home page and imports a list of 5,000 residents; while it runs, its progress panel is over the window in
// front and takes the operator's input, and its bar moves on. The picture is taken while the import runs.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkpersonmanager.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/windoworder.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxtoollistview.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/screengrab.h"

namespace {

constexpr int kResidents = 5000;

QString WriteResidentsCsv(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("residents.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "Department,RoomCode,Name,Card No.,CardType\n";
    for (int i = 1; i <= kResidents; ++i)
        out << QStringLiteral("Block %1").arg(1 + i % 5) << ',' << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))
            << ',' << QStringLiteral("Res %1").arg(i, 4, 10, QLatin1Char('0')) << ','
            << QStringLiteral("5%1").arg(i, 7, 10, QLatin1Char('0')) << ",Normal Card\n";
    return file.error() == QFile::NoError ? path : QString();
}

// What the panel showed at one moment of the run.
struct Sample
{
    int percent = -1;          // as its text tells, -1 before its first report
    int fill = 0;
    bool active = false;       // the operator's input is with the panel
    bool overFront = false;    // it stands over the main window and the window beneath it, whose own it is
};

// "Importting Person35%" gives 35; -1 for any other text.
int PercentOf(const QString& text)
{
    static const QRegularExpression percent(QStringLiteral("^Importting Person(\\d+)%$"));
    const QRegularExpressionMatch match = percent.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestImportProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aLongImportShowsItsProgressOnTop();

private:
    std::unique_ptr<E2EClient> m_client;
    VideoTalkPersonManager* m_page = nullptr;
};

void TestImportProgress::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    auto* module = qobject_cast<VideoTalkMainWidget*>(E2EClient::ClickHomeTile(VDP_MODULE));
    QVERIFY(module != nullptr);
    LXGUI::LXToolListView* tools = module->GetToolList();
    QTRY_VERIFY(tools->isVisible());
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->ItemRect(VideoTalkMainWidget::ToolCardManager).center());
    m_page = qobject_cast<VideoTalkPersonManager*>(module->GetStack()->currentWidget());
    QVERIFY(m_page != nullptr);
    QTRY_VERIFY(m_page->isVisible());
}

void TestImportProgress::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestImportProgress::aLongImportShowsItsProgressOnTop()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString csv = WriteResidentsCsv(folder.path());
    QVERIFY(!csv.isEmpty());
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        files->selectFile(csv);
        return int(QDialog::Accepted);
    });
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();

    // The run processes the operator's events as it goes: a look at the panel now and then, and the picture
    // once the bar is well under way.
    QSingleMainDlg* main = E2EClient::MainWindow();
    QVERIFY(main != nullptr);
    RightManagerAnalyse* rights = TalClientApp().m_pRightManagerAnalyse;
    QList<Sample> samples;
    QImage shot;
    QTimer look;
    look.setInterval(40);
    connect(&look, &QTimer::timeout, [&] {
        RightDownProcessWidget* panel = rights->GetDownloadProgress(m_page);
        if (panel == nullptr || !panel->isVisible() || !panel->IsRowVisible(0))
            return;
        Sample sample;
        sample.percent = PercentOf(panel->RowText(0));
        sample.fill = panel->RowFillWidth(0);
        sample.active = QApplication::activeWindow() == panel;
        const QWindow* handle = panel->windowHandle();
        // The client's window order, bottom first: the panel above the main window, transient for a window
        // beneath it (whatever dialog the operator had open), never for one above it.
        const QList<QWidget*> order = WindowOrder::Instance()->Order();
        int below = -1;
        for (int i = 0; handle != nullptr && i < order.size(); ++i) {
            if (order.at(i)->windowHandle() == handle->transientParent())
                below = i;
        }
        const int at = order.indexOf(panel);
        sample.overFront = below >= 0 && below < at && order.indexOf(main) < at;
        samples << sample;
        if (shot.isNull() && sample.percent >= 35 && sample.percent < 100)
            shot = GrabScreen(main->geometry().united(panel->geometry()));
    });
    look.start();
    QTest::mouseClick(Named<QAbstractButton>(m_page, "m_btnImport"), Qt::LeftButton);
    look.stop();

    QVERIFY2(!boxes.ShownTexts().filter(QStringLiteral("It's successful to import.")).isEmpty(),
             qPrintable(boxes.ShownTexts().join(QLatin1String(" | ")) +
                        (boxes.Shown().isEmpty() ? QString() : boxes.Shown().last().details.mid(0, 3).join(" / "))));
    QCOMPARE(int(VideoTalkPersonDataManage::Instance()->GetAllPersonCount()), kResidents);

    // The bar moved on while the operator watched, its text with it, from the start towards the end.
    QList<Sample> reports;
    for (const Sample& sample : samples) {
        if (sample.percent >= 0)
            reports << sample;
    }
    QVERIFY2(reports.size() >= 3, qPrintable(QString::number(reports.size())));
    QVERIFY(reports.first().percent < 35 && reports.last().percent > 35);
    for (int i = 1; i < reports.size(); ++i) {
        QVERIFY(reports[i].percent >= reports[i - 1].percent);
        QVERIFY(reports[i].fill >= reports[i - 1].fill);
    }
    QVERIFY(reports.last().fill > reports.first().fill);
    // Over the main window, which the run brings to the front, and with the operator's input, from its first
    // report to its end.
    int beneath = 0;
    for (const Sample& sample : reports)
        beneath += sample.active && sample.overFront ? 0 : 1;
    QCOMPARE(beneath, 0);
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_importprogress.png")));
}

QTEST_MAIN(TestImportProgress)
#include "tst_importprogress.moc"
