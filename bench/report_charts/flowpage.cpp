/*
 * Times the one-year flow report on the page widget itself, against a simulated site.
 * RunFlowPageCases writes the site file, brings the client up through BenchClient, registers the
 * person-count callback and then repeats the query until it has enough rounds. One clock serves
 * both figures of a round: the wait dialog's finished signal stamps the end of the query, and the
 * return from the repaint stamps the end of the drawing. ResultShown decides from the page's
 * widgets when there is something to see. The page sits in an inner block because it is built on
 * the device logic that Stop takes down.
 */
#include <cstdio>
#include <vector>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include "os/oswholefile.h"
#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "View/Common/waitingwidget.h"
#include "flowpage.h"
#include "lxgui/lxbaseview.h"
#include "meridcomponent/qlinechart.h"
#include "meridcomponent/taltableview.h"
#include "meridlogic/idevicemanager.h"
#include "support/benchclient.h"
#include "support/benchsupport.h"

namespace {

using Bench::Fail;
using Bench::WaitFor;

const char kRecorderName[] = "Bench Counter";
const char kRecorderAddress[] = "192.168.1.131";
const int kCountingChannels = 6;
const int kMinRepeats = 3;
const int kMaxRepeats = 15;
// This Year in the period list of the flow page.
const int kThisYear = 2;

bool WriteSite(const QString& path)
{
    // The user, the port and the six peopleCount entries must agree with values kept elsewhere:
    // the login that BenchClient::Start passes to AddDevice, and kCountingChannels.
    const QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SimSite version=\"1\">\n"
        "  <Client address=\"192.168.1.100\"/>\n"
        "  <Device kind=\"recorder\" name=\"%1\" serial=\"KVB16P0001\" address=\"%2\"\n"
        "          port=\"37777\" typeCode=\"3\" typeText=\"NVR\" model=\"KV-NVR5216\" peopleCount=\"0,1,2,3,4,5\">\n"
        "    <User name=\"admin\" password=\"pw\"/>\n"
        "    <VideoChannels count=\"16\" prefix=\"Door\"/>\n"
        "  </Device>\n"
        "</SimSite>\n")
                             .arg(QLatin1String(kRecorderName), QLatin1String(kRecorderAddress));
    return Os::WriteWhole(path, text.toUtf8());
}

// What the operator sees once the page has drawn the result: the lines, their legend chips and the first
// table page.
bool ResultShown(FlowStatisticsForm* page)
{
    // The widgets are looked up by object name. A renamed one gives null and so false, which the
    // caller sees as a result that never appears.
    auto* chart = page->findChild<MeridComponent::QLineChart*>(QStringLiteral("lineChart"));
    auto* table = page->findChild<MeridComponent::TalTableView*>(QStringLiteral("tableFlowStatistics"));
    if (!chart || !table || !chart->isVisible() || chart->lineCount() < 2 || !table->isVisible())
        return false;
    QAbstractItemModel* rows = table->GetQtableview()->model();
    if (!rows || rows->rowCount() == 0)
        return false;
    int chips = 0;
    // findChildren also returns hidden chips, so each is tested for visibility before it counts.
    for (MyFlowStatisticsInfo* chip : page->findChildren<MyFlowStatisticsInfo*>())
        chips += chip->isVisible() ? 1 : 0;
    return chips >= 2;
}

} // namespace

int RunFlowPageCases(const QString& configDir, int seconds)
{
    const int waitMs = 30000;
    const QString sitePath = configDir + QStringLiteral("/BenchCountSite.xml");
    if (!WriteSite(sitePath))
        return Fail("cannot write the site");
    // Start-up as the client leaves it, the person-count callback registered as the module page does.
    BenchClient bench;
    const QString started = bench.Start(configDir, sitePath, kRecorderName, kRecorderAddress, waitMs);
    if (!started.isEmpty())
        return Fail(qPrintable(started));
    const qint64 recorder = bench.Recorder();
    if (RegisterPersonCountCallback(bench.Entity()) != 0)
        return Fail("the person-count callback was not registered");

    QStringList channels;
    // Joins the recorder's id and the channel number: for recorder 7 the list runs from "7$1$0$0"
    // to "7$1$0$5".
    for (int n = 0; n < kCountingChannels; ++n)
        channels << QStringLiteral("%1$1$0$%2").arg(recorder).arg(n);

    int result = 0;
    {
        FlowStatisticsForm page(BenchClient::Logic(), nullptr);
        page.resize(1280, 800);
        page.show();
        auto* period = page.findChild<QComboBox*>(QStringLiteral("cmbDateTime"));
        if (!period)
            return Fail("the flow page has no period list");
        period->setCurrentIndex(kThisYear);
        // The query's end is where the wait closes; the drawing follows from there.
        QElapsedTimer clock;
        // Minus one means that the wait has not closed in this round; a real stamp is zero or
        // more.
        qint64 finishedNs = -1;
        QObject::connect(page.Waiting(), &QDialog::finished, [&] { finishedNs = clock.nsecsElapsed(); });

        std::vector<double> queries;
        std::vector<double> draws;
        QElapsedTimer spent;
        spent.start();
        // The time is checked only before a round, so a round once begun runs to its end. With 20
        // seconds and rounds of 8, the third starts at 16 and the loop ends at 24; rounds of one
        // second stop at the cap of 15.
        while (int(queries.size()) < kMaxRepeats
               && (int(queries.size()) < kMinRepeats || spent.elapsed() < qint64(seconds) * 1000)) {
            const QList<QDateTime> range = page.GetQueryTimeRange();
            if (range.size() != 2) {
                result = Fail("This Year gave no period");
                break;
            }
            // Cleared before the query starts, or the stamp of the round before would pass for
            // this one's.
            finishedNs = -1;
            clock.start();
            page.StartQuery(range, channels, 1);
            // Polls every 100 microseconds instead of WaitFor's default 1000, because the gap
            // between two looks is counted in the drawing time.
            const bool shown = ResultShown(&page) || WaitFor([&] { return ResultShown(&page); }, waitMs, 100);
            // A repaint paints at once instead of queueing, so the painting falls before the stamp
            // below.
            page.repaint();
            const qint64 shownNs = clock.nsecsElapsed();
            // Tested before the drawing, so a query that never ended is reported as that and not
            // as a missing result.
            if (finishedNs < 0) {
                result = Fail("the query did not finish");
                break;
            }
            if (!shown) {
                result = Fail("the result was not shown: lines, chips and table");
                break;
            }
            // Nanoseconds become milliseconds: a finish at 412,000,000 and a result shown at
            // 437,500,000 give a query of 412.0 and a drawing of 25.5.
            queries.push_back(double(finishedNs) / 1e6);
            draws.push_back(double(shownNs - finishedNs) / 1e6);
            QCoreApplication::processEvents();
        }
        // A failed round suppresses both figures, even when earlier rounds were good.
        if (result == 0) {
            std::printf("flow_year_query_ms=%.1f\n", Bench::Percentile(queries, 0.5));
            std::printf("flow_year_draw_ms=%.1f\n", Bench::Percentile(draws, 0.5));
            std::fflush(stdout);
        }
        page.ClearResult();
    }
    // Comes before Stop, which releases the entity the callback was registered with.
    UnregisterPersonCountCallback();
    bench.Stop();
    return result;
}
