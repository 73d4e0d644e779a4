#pragma once

#include <cstdint>
#include <memory>
#include <QObject>
#include <QString>
#include <QStringList>

#include "meridlogic/imeridlogic.h"
#include "wkl/dmutex.h"

// The plan tour of one wall (layout) as last reported.
struct PlanTourInfo
{
    int64_t iDevID = -1;
    int iLayoutID = 0;
    int iInterval = 0;          // seconds each plan stays
    QStringList lstPlanNames;   // in tour order
};

// The plan a running plan tour shows.
struct CyclePlanInfo
{
    int64_t iDevID = -1;
    int iLayoutID = 0;
    QString strPlanName;
};

// Turns the video-wall module's answers about plans, plan tours and the plan cycle into signals, and keeps
// the plan names of the wall last loaded, the tour last reported and the plan the cycle shows, each under
// its own lock.
class PlanManager : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit PlanManager(QObject* parent = nullptr);
    ~PlanManager() override;

    void GetPlanNames(QStringList& names);
    bool HasPlanName(const QString& name);
    void GetPlanTourInfo(PlanTourInfo& info);
    QString GetCyclePlanName();
    QString GetFirstTourPlan();
    void ClearPlanNames();
    int GetDeviceType(int64_t iDevID);

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

signals:
    void SignalLoadPlanNames(int iResult, int64_t iDevID, int iLayoutID);
    void SignalUpdatePlanCycleStatus(int iResult, int64_t iDevID, int iLayoutID, bool bEnable, QString strPlanName);
    void SignalSavePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName);
    void SignalDeletePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName);
    void SignalRenamePlan(int iResult, int64_t iDevID, int iLayoutID, QString strName, QString strNewName);
    void SignalNotifyChangePlan(int64_t iDevID, int iLayoutID, QString strName);
    void SignalEnablePlanTour(int iResult, int64_t iDevID, int iLayoutID, bool bEnable);
    void SignalGetPlanTour(int iResult, int64_t iDevID, int iLayoutID);
    void SignalSetPlanTour(int iResult);

private:
    QStringList m_lstPlanNames;
    std::unique_ptr<wkl::DMutex> m_pNamesMutex;
    PlanTourInfo m_stTourInfo;
    std::unique_ptr<wkl::DMutex> m_pTourMutex;
    CyclePlanInfo m_stCyclePlan;
    std::unique_ptr<wkl::DMutex> m_pCycleMutex;
};
