/*
 * Edits the traffic events of one channel on one of two stacked pages, for a single scene or for
 * several, as m_nCategoryMode says. The load fills the shared records, derives the mode from the
 * stored category and prepares that page; ShowCurrentScene then brings it to the front. Choosing
 * another category empties the scene, global, module and rule records and starts its page afresh.
 * Before a save, GetConfigFromUI gathers the active page's values into the records and SaveConfig
 * writes them one after another. The pages hold addresses of records owned here, so the form must
 * go before the records do.
 */
#include "Traffic/qivsintellitracktrafficeventconfigwidget.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qivsvideooperator.h"
#include "Editors/ivsloadreads.h"
#include "Editors/ivssavewrites.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsscenecaps.h"
#include "Traffic/qipctrafficeventwidget.h"
#include "Traffic/qsdtrafficeventwidget.h"
#include "Vudeve/ivsformchild.h"
#include "orbsdk/orbsdk_c.h"

namespace {
constexpr int kReadWaitMs = 3000;
constexpr int kWriteWaitMs = 7000;
constexpr int kGroupLoadWaitMs = 10000;

// Progress items the base names.
enum InfoItem {
    kItemFlowStat = 12,
    kItemSceneInfo = 14,
    kItemSceneRules = 15,
};

const char kMultiSceneText[] = "MultiScene";
const char kSingleSceneText[] = "SingleScene";

template <typename T>
void Zero(T* record)
{
    static_assert(std::is_trivially_copyable<T>::value, "a device record");
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}

// Copies at most N - 1 characters into a cleared field, so the last byte stays zero. An 8-byte
// field given MultiScene would hold MultiSc. Taking the array by reference lets the compiler find
// N and refuses a plain pointer.
template <size_t N>
void SetText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}
} // namespace

QIvsIntelliTrackTrafficEventConfigWidget::QIvsIntelliTrackTrafficEventConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    InitMembers();
}

QIvsIntelliTrackTrafficEventConfigWidget::~QIvsIntelliTrackTrafficEventConfigWidget()
{
    // The load task may still fill the records and the pages' objects.
    ClosePlayRegion();
    CloseVideo();
    if (CheckUI()) {
        SetReady(false);
        m_widIPCConfig->ClearConfigUI();
        m_widSDConfig->ClearConfigUI();
    }
    // The pages point into the records: they go first, after the video that draws over their canvases.
    DropVideoOperators();
    DropForm();
    ClearChildren();
    FreeRuleBuffer(&m_ruleRecord);
}

void QIvsIntelliTrackTrafficEventConfigWidget::InitMembers()
{
    // The load reports steps 0 to 10 and the save 0 to 4, so each range ends one past its last
    // step.
    m_loadDialog.setRange(0, 11);
    m_saveDialog.setRange(0, 5);
    ClearChildren();
    m_pRuleConfigDialog = nullptr;
    m_nPlatformHandle = 0;
    std::memset(m_szChannelId, 0, sizeof m_szChannelId);
    Zero(&m_eventCaps);
    Zero(m_splitCaps.get());
    ResetGlobal(m_global.get());
    // Freed before Zero, which would null the pointer and lose the buffer; the flow lists below
    // follow the same order.
    FreeRuleBuffer(&m_ruleRecord);
    Zero(&m_ruleRecord);
    FreeTrafficFlowLists(m_flowStat.get());
    Zero(m_flowStat.get());
}

void QIvsIntelliTrackTrafficEventConfigWidget::ClearChildren()
{
    m_cmbCategory = nullptr;
    m_stackedConfigWidget = nullptr;
    m_widIPCConfig = nullptr;
    m_widSDConfig = nullptr;
}

void QIvsIntelliTrackTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
    // Given after the form: the pages take it as well.
    if (CheckUI()) {
        m_widIPCConfig->SetRuleConfigDialog(dialog);
        m_widSDConfig->SetRuleConfigDialog(dialog);
    }
}

void QIvsIntelliTrackTrafficEventConfigWidget::SetWebDeviceInfo(int platformHandle, QStringList channelIds)
{
    m_nPlatformHandle = platformHandle;
    m_channelIds = channelIds;
    // Handle 0 or an empty channel list means there is no platform, and ShowCurrentScene then
    // steers the dome through the device login.
    if (m_nPlatformHandle == 0 || m_channelIds.isEmpty())
        return;
    // The platform's device groups, so that its channels answer PTZ; neither result is needed here.
    int groupLength = 0;
    ORBSDK_LoadDGroupInfo(m_nPlatformHandle, &groupLength, kGroupLoadWaitMs);
}

// All or nothing: one missing widget counts as no form, so after this test both pages can be used
// without further checks.
bool QIvsIntelliTrackTrafficEventConfigWidget::CheckUI()
{
    return m_form && m_cmbChls && m_cmbCategory && m_stackedConfigWidget && m_widIPCConfig && m_widSDConfig;
}

void QIvsIntelliTrackTrafficEventConfigWidget::DropVideoOperators()
{
    // The operators know the pages' canvases: they go with the form whose canvases they draw on.
    for (QIvsVideoOperator* video : qAsConst(m_videoOperators)) {
        video->ClosePlayRegion();
        video->CloseVideo();
        video->ClearVideoWindows();
    }
    qDeleteAll(m_videoOperators);
    // The empty list lets CreateVideoOperators make a new operator for the next form; with old
    // entries it would return early and the new pages would get none.
    m_videoOperators.clear();
}

bool QIvsIntelliTrackTrafficEventConfigWidget::LoadUI(QString uiDir)
{
    // On a reload the old pages are cleared first, then the operators drawing on them go, then the
    // form itself. Another order would leave an operator or a clear call with deleted widgets.
    if (m_form) {
        if (CheckUI()) {
            SetReady(false);
            ClearConfigUI();
        }
        DropVideoOperators();
        DropForm();
    }
    ClearChildren();
    if (!LoadForm(uiDir, QStringLiteral("QIvsIntelliTrackTrafficEventConfigWidget.ui")))
        return false;
    FindFormChild(m_form, m_cmbCategory, "m_cmbCategory");
    FindFormChild(m_form, m_stackedConfigWidget, "m_stackedConfigWidget");
    FindFormChild(m_form, m_widIPCConfig, "m_widIPCConfig");
    FindFormChild(m_form, m_widSDConfig, "m_widSDConfig");
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QIvsIntelliTrackTrafficEventConfigWidget::InitUI()
{
    CreateVideoOperators();
    if (!CheckUI())
        return;
    m_widIPCConfig->SetCapabilities(m_analyseCaps.get(), m_splitCaps.get(), m_sceneCaps.get());
    m_widIPCConfig->SetGlobalRecord(m_global.get());
    m_widIPCConfig->SetModuleRecord(m_module.get());
    m_widIPCConfig->SetRuleRecord(&m_ruleRecord);
    m_widIPCConfig->SetRuleConfigDialog(m_pRuleConfigDialog);
    // The speed-dome page gets the other records while the editor loads.
    m_widSDConfig->SetCapabilities(m_analyseCaps.get(), m_splitCaps.get(), m_sceneCaps.get());
    m_widSDConfig->SetSceneRecord(m_sceneRecord.get());
    m_widSDConfig->SetRuleConfigDialog(m_pRuleConfigDialog);

    m_cmbChls->setView(new QListView(m_cmbChls));
    m_cmbCategory->setView(new QListView(m_cmbCategory));
    // Filling the combo changes its index. If the slot took that for a choice, it would empty the
    // records through ResetRecordsForCategory, so it is muted meanwhile.
    const bool ready = IsReady();
    SetReady(false);
    m_cmbCategory->clear();
    // The order must match kSingleScene and kMultiScene, because the index is used directly as
    // m_nCategoryMode and the other way round.
    m_cmbCategory->addItem(tr("SingleScene"), QString::fromLatin1(kSingleSceneText));
    m_cmbCategory->addItem(tr("MultiScene"), QString::fromLatin1(kMultiSceneText));
    SetReady(ready);
}

void QIvsIntelliTrackTrafficEventConfigWidget::CreateVideoOperators()
{
    if (!m_videoOperators.isEmpty())
        return;
    auto* video = new QIvsVideoOperator(1);
    m_videoOperators.append(video);
    if (CheckUI()) {
        m_widIPCConfig->SetVideoOperator(video);
        m_widSDConfig->SetVideoOperator(video);
    }
    ConnectVideoOperators();
}

// ---- load (worker thread) -----------------------------------------------------------------------------------

bool QIvsIntelliTrackTrafficEventConfigWidget::LoadCapability()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.AnalyseCaps(0, m_analyseCaps.get())
        || !reads.LinkageCaps(1, &m_eventCaps, m_splitCaps.get(), IvsLoadReads::EventCapsStart::Zeroed))
        return false;
    return reads.SceneCaps(3, *m_analyseCaps, QByteArrayLiteral("Traffic"), m_sceneCaps.get());
}

bool QIvsIntelliTrackTrafficEventConfigWidget::LoadConfig()
{
    const long login = long(m_login);
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.TrackScene(4, m_sceneRecord.get(), false) || !reads.Global(5, m_global.get()))
        return false;

    if (!reads.Module(6, m_module.get()) || !reads.Rules(7, &m_ruleRecord, kIvsRuleBufferLarge))
        return false;

    SetCurrentInfoState(kItemFlowStat, true, 8);
    // The record has to be prepared before the read. A result of 0 counts as a failure just like a
    // negative one.
    if (!PrepareTrafficFlowRead(m_flowStat.get())
        || DeviceSdk().GetConfig(login, "TrafficFlowStat", m_channel, m_flowStat.get(),
                                 int(sizeof(IvsTrafficFlowStat)), nullptr, kReadWaitMs)
               <= 0)
        return false;

    if (!CheckUI())
        return false;
    const IvsIntelliTrackScene& scene = *m_sceneRecord;
    // The field size bounds the comparison in case the text has no terminator. Case matters:
    // multiscene would be treated as a single scene.
    const bool multiScene = qstrncmp(scene.szCategory, kMultiSceneText, sizeof scene.szCategory) == 0;
    if (!multiScene) {
        // Anything but a multi-scene category (none stored included) is one fixed scene; the single-scene
        // page reads the other records itself when it shows them.
        m_nCategoryMode = kSingleScene;
        m_widIPCConfig->LoadFlowStatRules(m_flowStat.get());
        return true;
    }

    m_nCategoryMode = kMultiScene;
    SetCurrentInfoState(kItemSceneInfo, true, 9);
    // The mode is already multi-scene here, and only the count and the scenes are cleared, so the
    // stored category text survives the failed load.
    if (!CheckSceneInfo()) {
        // The stored scenes do not belong together: the operator configures them again from none.
        m_sceneRecord->nSceneCount = 0;
        for (IvsTrackScene& element : m_sceneRecord->scenes)
            Zero(&element);
        return false;
    }
    m_widSDConfig->LoadLanes(m_global.get());
    m_widSDConfig->LoadCalibrations(m_global.get());
    m_widSDConfig->LoadDayNightTimes(m_global.get());
    m_widSDConfig->LoadDetectRegions(m_module.get());
    m_widSDConfig->LoadReferenceSizes(m_module.get());
    SetCurrentInfoState(kItemSceneRules, true, 10);
    // A flow-state entry whose rule cannot be built fails the rules as a stored rule does.
    return m_widSDConfig->LoadRules(&m_ruleRecord) && m_widSDConfig->LoadTrafficFlowStat(m_flowStat.get());
}

bool QIvsIntelliTrackTrafficEventConfigWidget::CheckSceneInfo() const
{
    // The first scene is kept outside the further-scene lists, so three scenes need a further
    // count of 2 and two filled entries each for day and night times and calibrations. No scenes
    // at all is valid, whatever the lists hold.
    const int scenes = m_sceneRecord->nSceneCount;
    if (scenes <= 0)
        return true;
    const int further = m_global->nFurtherSceneCount;
    return scenes == further + 1 && m_global->dayNightList.nFilled == further
           && m_global->calibrationList.nFilled == further;
}

// ---- after a load (GUI thread) ------------------------------------------------------------------------------

void QIvsIntelliTrackTrafficEventConfigWidget::UpdateCapabilityUI()
{
    if (!m_pRuleConfigDialog)
        return;
    m_pRuleConfigDialog->SetTimeSectionCount(m_analyseCaps->nTimeSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageCaps(&m_eventCaps, m_splitCaps.get());
    m_pRuleConfigDialog->SetAlarmOutNum(-1, m_analyseChannelCount);
}

void QIvsIntelliTrackTrafficEventConfigWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    // Both pages are updated, not just the visible one, as the combo can bring up the other
    // without a new load.
    m_widIPCConfig->UpdateConfigUI();
    m_widSDConfig->UpdateConfigUI();
}

void QIvsIntelliTrackTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    m_widIPCConfig->ClearConfigUI();
    m_widSDConfig->ClearConfigUI();
}

void QIvsIntelliTrackTrafficEventConfigWidget::ResetUI()
{
    if (!CheckUI())
        return;
    m_widIPCConfig->ResetUI();
    m_widSDConfig->ResetUI();
}

void QIvsIntelliTrackTrafficEventConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    m_widIPCConfig->SetDeviceInfo(long(m_login), m_channel);
    m_widSDConfig->SetDeviceInfo(long(m_login), m_channel);

    if (m_nPlatformHandle != 0 && !m_channelIds.isEmpty()) {
        // The dome is steered through the platform, which knows the channel by its identifier.
        // An identifier the text cannot hold whole stays empty: cut short it could name another channel.
        std::memset(m_szChannelId, 0, sizeof m_szChannelId);
        if (m_channel >= 0 && m_channel < m_channelIds.size()) {
            const QByteArray id = m_channelIds.at(m_channel).toLocal8Bit();
            // The length is counted in local 8-bit bytes, not characters. An identifier of exactly
            // kChannelIdLength bytes is refused too, which leaves room for the closing zero.
            if (id.size() < kChannelIdLength)
                std::memcpy(m_szChannelId, id.constData(), size_t(id.size()));
        }
        // Here the second argument carries the address of m_szChannelId, while below it is a
        // channel number. The text sits in a member so that the address stays valid after this
        // method returns.
        m_widSDConfig->SetPtzDevice(long(m_nPlatformHandle), reinterpret_cast<long>(m_szChannelId));
    } else {
        m_widSDConfig->SetPtzDevice(long(m_login), m_channel);
    }

    // The loaded records are on display now; an unmuted change of index would run the slot and
    // replace them with empty ones.
    const bool ready = IsReady();
    SetReady(false);
    m_cmbCategory->setCurrentIndex(m_nCategoryMode);
    SetReady(ready);

    if (m_nCategoryMode == kMultiScene) {
        // The stack index depends on the page order in the form: 1 is the multi-scene page, and 0
        // shows for every other mode.
        m_stackedConfigWidget->setCurrentIndex(1);
        m_widSDConfig->ShowScenes();
    } else {
        m_stackedConfigWidget->setCurrentIndex(0);
        m_widIPCConfig->ShowConfig();
    }
}

void QIvsIntelliTrackTrafficEventConfigWidget::OpenVideo()
{
    if (m_videoOperators.isEmpty() || !CheckUI())
        return;
    m_videoOperators.first()->OpenVideo(
        m_login, m_channel, reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(m_channel))), 0, false);
    ShowActivePageVideo();
}

void QIvsIntelliTrackTrafficEventConfigWidget::ShowActivePageVideo()
{
    if (m_nCategoryMode == kMultiScene)
        m_widSDConfig->OpenVideo();
    else
        m_widIPCConfig->OpenVideo();
}

// ---- the scene category ------------------------------------------------------------------------------------

void QIvsIntelliTrackTrafficEventConfigWidget::on_m_cmbCategory_currentIndexChanged(int index)
{
    if (!IsReady() || !CheckUI())
        return;
    // From here the new mode holds for everything below. The pages are cleared before the records
    // are emptied, since they were built from them, and only then does ShowCurrentScene show the
    // empty state.
    m_nCategoryMode = index;
    ClearConfigUI();
    ResetRecordsForCategory();
    // The single-scene page keeps the flow-state rules it read at the load apart from the records: it starts
    // without them too (the traffic-flow record itself stays as it was read).
    m_widIPCConfig->LoadFlowStatRules(nullptr);
    ResetUI();
    ShowCurrentScene();
    ShowActivePageVideo();
}

void QIvsIntelliTrackTrafficEventConfigWidget::ResetRecordsForCategory()
{
    // The chosen category starts empty; the device keeps its records until the operator applies or saves.
    InitIntelliTrackSceneRecord(m_sceneRecord.get(), false);
    PrepareGlobalRead(m_global.get());
    // Set after PrepareGlobalRead, which prepares the same record and could undo them. The night
    // runs from 20 to 4, across midnight, so its end is the smaller number.
    m_global->dayPeriod = {9, 0, 0, 16, 0, 0};
    m_global->nightPeriod = {20, 0, 0, 4, 0, 0};
    PrepareModuleRead(m_module.get());
    PrepareRuleRead(&m_ruleRecord, kIvsRuleBufferLarge);
}

// ---- apply and save ----------------------------------------------------------------------------------------

bool QIvsIntelliTrackTrafficEventConfigWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    switch (m_nCategoryMode) {
    case kSingleScene: return m_widIPCConfig->CheckConfig();
    case kMultiScene: return m_widSDConfig->CheckConfig();
    default: return true;
    }
}

void QIvsIntelliTrackTrafficEventConfigWidget::GetConfigFromUI()
{
    if (!CheckUI())
        return;
    if (m_nCategoryMode == kSingleScene) {
        // Only the category of the scene record changes in this mode; its stored scenes and count
        // are left alone.
        SetText(m_sceneRecord->szCategory, kSingleSceneText);
        m_widIPCConfig->GetGlobalFromUI(m_global.get());
        m_widIPCConfig->GetModuleFromUI(m_module.get());
        m_widIPCConfig->GetRulesFromUI(&m_ruleRecord);
        m_widIPCConfig->GetFlowStatFromUI(m_flowStat.get());
    } else if (m_nCategoryMode == kMultiScene) {
        SetText(m_sceneRecord->szCategory, kMultiSceneText);
        m_widSDConfig->GetSceneRecord(m_sceneRecord.get());
        m_widSDConfig->GetGlobalConfig(m_global.get());
        m_widSDConfig->GetModuleConfig(m_module.get());
        m_widSDConfig->GetRuleConfig(&m_ruleRecord);
        m_widSDConfig->GetTrafficFlowStat(m_flowStat.get());
    }
}

bool QIvsIntelliTrackTrafficEventConfigWidget::SaveConfig()
{
    const long login = long(m_login);
    const IvsSaveWrites writes(*this, DeviceSdk());
    // Each write runs only if the one before it succeeded. Nothing takes back records already
    // sent, so a failure midway leaves the device with a mix of new and old.
    if (!writes.TrackScene(0, m_sceneRecord.get()) || !writes.Global(1, m_global.get()))
        return false;
    // The calibration is stored now.
    if (CheckUI()) {
        // Cleared at once after the global record, not at the end, so that a failing module or
        // rule write does not leave the pages reporting a calibration change that has been stored.
        m_widIPCConfig->SetCalibrationChanged(false);
        m_widSDConfig->SetCalibrationChanged(false);
    }

    if (!writes.Module(2, m_module.get()) || !writes.Rules(3, &m_ruleRecord))
        return false;

    SetCurrentInfoState(kItemFlowStat, false, 4);
    // Goes last; as with the read, only a positive result is a success.
    return DeviceSdk().SetConfig(login, "TrafficFlowStat", m_channel, m_flowStat.get(),
                                 int(sizeof(IvsTrafficFlowStat)), nullptr, kWriteWaitMs)
           > 0;
}
