#pragma once

#include <memory>

#include <QFile>
#include <QString>

#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "View/wndsplitconfig.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

// What the live-view pages reach through the application object, lent to it for as long as the loan
// lives: the live-play fixture's SDK entity, stream and render components, and by choice the default split
// store of a program folder, an empty plan store, and group and region tree models of the device manager.
class LiveAppLoan
{
public:
    enum Part { SplitStore = 1, PlanStore = 2, TreeModels = 4 };

    // programDir holds the default split store (BackupCfgFiles/WndSplit.xml), read with SplitStore.
    LiveAppLoan(const LivePlayFixture& live, int parts, const QString& programDir = QString())
    {
        QTalClientApp& app = TalClientApp();
        app.m_pSdkEntity = live.login.entity;
        app.m_pRealStreamComponent = live.stream;
        app.m_pRenderComponent = live.render;
        if (parts & SplitStore) {
            m_splits.reset(new CWndSplitConfig);
            m_loaded = m_splits->LoadConfig(QFile::encodeName(programDir + "/BackupCfgFiles/WndSplit.xml"));
            app.m_pWndSplitConfig = m_splits.get();
        }
        if (parts & PlanStore) {
            m_plans.reset(new TaskPlanSchemeManager);
            app.m_pTaskPlanSchemeManager = m_plans.get();
        }
        if (parts & TreeModels) {
            m_trees = true;
            app.m_pGroupTreeModel = new MeridModel::GroupTreeModel(LivePlayFixture::Devices(), 1, nullptr);
            app.m_pRegionTreeModel = new MeridModel::RegionTreeModel(LivePlayFixture::Devices(), 1, nullptr);
        }
    }

    ~LiveAppLoan()
    {
        QTalClientApp& app = TalClientApp();
        if (m_trees) {
            delete app.m_pGroupTreeModel;
            app.m_pGroupTreeModel = nullptr;
            delete app.m_pRegionTreeModel;
            app.m_pRegionTreeModel = nullptr;
        }
        app.m_pSdkEntity = nullptr;
        app.m_pRealStreamComponent = nullptr;
        app.m_pRenderComponent = nullptr;
        if (m_splits)
            app.m_pWndSplitConfig = nullptr;
        if (m_plans)
            app.m_pTaskPlanSchemeManager = nullptr;
    }

    LiveAppLoan(const LiveAppLoan&) = delete;
    LiveAppLoan& operator=(const LiveAppLoan&) = delete;

    // False when the split store was asked for and did not load.
    bool Loaded() const { return !m_splits || m_loaded; }
    CWndSplitConfig* Splits() const { return m_splits.get(); }
    TaskPlanSchemeManager* Plans() const { return m_plans.get(); }

private:
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<TaskPlanSchemeManager> m_plans;
    bool m_loaded = false;
    bool m_trees = false;
};
