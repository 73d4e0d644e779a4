// The monitor plans (TaskScheme.xml) as the client's start loads them, with the file's backup copy: read,
// repaired, rewritten in the writer's form and read again, then walked as the plan pages and players walk it. The
// input's pieces (see fuzzpieces.h) are the file and its backup copy, in that order; a file without a piece
// is not there.
#include <cstdlib>

#include <QFile>
#include <QStringList>

#include "RealPlayCtrl/qwndmanager.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

// Every plan and task name, and each task's windows and channels, in order.
QStringList Walk(const TaskPlanSchemeManager& scheme)
{
    QStringList seen;
    QStringList plans;
    scheme.GetAllPlanNames(&plans);
    for (const QString& planName : plans) {
        TaskPlanInfo_t plan;
        scheme.GetTaskPlan(planName, &plan);
        seen << planName << QString::number(plan.lstDayPlan.size());
        QStringList tasks;
        scheme.GetAllTaskNames(planName, &tasks);
        for (const QString& taskName : tasks) {
            MonitorTask_t task;
            scheme.GetTask(planName, taskName, &task);
            seen << taskName << QString::number(task.nWindows);
            // What the plan players ask of a task's split before they put it on the video area.
            if (QWndManager::IsUsableSplit(task.stSplitInfo))
                QWndManager::IsSameSplit(task.stSplitInfo, QWndManager::GetNormalSplit(4));
            for (auto window = task.mapWndChnls.cbegin(); window != task.mapWndChnls.cend(); ++window) {
                // Only the task's own windows are written, and no split has more than MaxWindows.
                if (window.key() < 0 || window.key() >= qMin(task.nWindows, SplitInfo_t::MaxWindows))
                    continue;
                for (const ChnlInfo_t& channel : window.value())
                    seen << QString::number(window.key()) << QString::fromStdString(channel.strChnlId);
            }
        }
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    const QString name = QStringLiteral("TaskScheme.xml");
    FuzzEnv::WriteConfigAndCopy(name, pieces);
    const QByteArray path = QFile::encodeName(FuzzEnv::ConfigDir() + QLatin1Char('/') + name);
    {
        TaskPlanSchemeManager scheme;
        if (scheme.LoadScheme(path.constData()) == 0) {
            const QStringList seen = Walk(scheme);
            // The load rewrote the file; a second load reads what the first one had.
            TaskPlanSchemeManager again;
            if (again.LoadScheme(path.constData()) != 0 || Walk(again) != seen || again.IsDayPlan() != scheme.IsDayPlan())
                abort();
        }
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
