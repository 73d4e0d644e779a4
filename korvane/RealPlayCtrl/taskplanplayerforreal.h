#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "RealPlayCtrl/monitorplaninfo.h"

class QRealPlayCtrl;
class TaskPlanPlayer;

// How both live-view plan players put a plan's scene on the video area.
namespace TaskPlanScene {
// Applies the task's split when the area shows another one, closing the windows the new split drops.
void ApplySplit(QRealPlayCtrl* ctrl, const SplitInfo_t& split);
// The split, then every window of it: its scene entry opened (unless it already plays just that) or, without
// an entry, closed.
void Play(QRealPlayCtrl* ctrl, const SplitInfo_t& split, const TaskScene_t& scene);
// Windows of the split whose single channel has had its time.
void CloseEnded(QRealPlayCtrl* ctrl, const SplitInfo_t& split, const QList<int>& windows);
} // namespace TaskPlanScene

// The live view's manual tour: plays a stored plan on the page's video area.
class TaskPlanPlayerForReal : public QObject
{
    Q_OBJECT
public:
    explicit TaskPlanPlayerForReal(QObject* parent = nullptr);
    ~TaskPlanPlayerForReal() override;

    int SetPlayCtrl(QRealPlayCtrl* ctrl);
    // -1 without a video area; else the engine's answer.
    int LoadPlan(const QString& planName);
    int Start();
    int Stop();

    TaskPlanPlayer* GetPlayer() const { return m_pPlayer; }

public slots:
    void OnNextTask(QString strTaskName, SplitInfo_t stSplitInfo, TaskScene_t scene);
    void OnNextScene(TaskScene_t scene);
    void OnPlayEnd();
    void OnPlayEnd(QList<int> listWndInfo);

private:
    TaskPlanPlayer* m_pPlayer = nullptr;
    QPointer<QRealPlayCtrl> m_pPlayCtrl;
    SplitInfo_t m_stSplitInfo;
};
