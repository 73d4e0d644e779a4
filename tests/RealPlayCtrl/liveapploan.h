#pragma once

#include <memory>

#include <QFile>
#include <QString>

#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "View/wndsplitconfig.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "nexa/imagiopicrec.h"
#include "nexa/repliocomponents.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"

// What the live-view pages reach through the application object, lent to it for as long as the loan
// lives: the live-play fixture's SDK entity, stream and render components, and by choice the default split
// store of a program folder, an empty plan store, group and region tree models of the device manager, and
// the components a page's window commands play through (overlays and picture splits, local records over the
// configuration folder, and the record query and playback of instant replay).
class LiveAppLoan
{
public:
    enum Part { SplitStore = 1, PlanStore = 2, TreeModels = 4, PlayComponents = 8 };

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
        if (parts & PlayComponents) {
            app.m_pIvsDrawComponent = m_ivsInstance.CreateIvsDrawInstance();
            m_record = m_recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
            m_query.reset(new Nexa::CQueryComponent);
            m_playback = m_playbackInstance.CreatePlaybackInstance();
            m_playing = m_record != nullptr &&
                        m_record->Init(live.login.env.ConfigDir().toLocal8Bit().constData(), 0) == 0 &&
                        m_playback->Init(live.login.entity, m_query.get()) == 0;
            app.m_pRecordAccessComponent = m_record;
            app.m_pQueryComponent = m_query.get();
            app.m_pPlaybackComponent = m_playback;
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
        if (m_playback != nullptr) {
            app.m_pIvsDrawComponent = nullptr;
            app.m_pRecordAccessComponent = nullptr;
            app.m_pQueryComponent = nullptr;
            app.m_pPlaybackComponent = nullptr;
            m_playback->UnInit();
            if (m_record != nullptr)
                m_record->UnInit();
        }
    }

    LiveAppLoan(const LiveAppLoan&) = delete;
    LiveAppLoan& operator=(const LiveAppLoan&) = delete;

    // False when the split store or the play components were asked for and did not load.
    bool Loaded() const { return (!m_splits || m_loaded) && (m_playback == nullptr || m_playing); }
    CWndSplitConfig* Splits() const { return m_splits.get(); }
    TaskPlanSchemeManager* Plans() const { return m_plans.get(); }

private:
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<TaskPlanSchemeManager> m_plans;
    bool m_loaded = false;
    bool m_trees = false;
    Nexa::CIvsDrawInstance m_ivsInstance;
    Nexa::CRecordAccessInstance m_recordInstance;
    Nexa::IRecordAccessComponent* m_record = nullptr;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    Nexa::CPlaybackInstance m_playbackInstance;
    Nexa::IPlaybackComponent* m_playback = nullptr;
    bool m_playing = false;
};
