/*
 * Loads the scene, global and rule records of one channel, shows them in a form and writes them
 * back in that same order. LoadCapability has to fill the analysis capabilities before LoadConfig
 * runs, because the scene capabilities are read with them and with the scene type found in the
 * global record. That scene type also decides whether the embedded page takes part in showing,
 * checking and collecting values. The page works through addresses of records owned here, so they
 * must outlive its use of them.
 */
#include "Traffic/qivsintellitracksdconfigwidget.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qivsvideooperator.h"
#include "Editors/ivsloadreads.h"
#include "Editors/ivssavewrites.h"
#include "Records/ivsrecordprep.h"
#include "Records/ivsscenecaps.h"
#include "Traffic/qintellitrackparkingwidget.h"
#include "Vudeve/ivsformchild.h"
#include "Vudeve/ivsnames.h"
#include "Vudeve/ivswidgethelpers.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivssplitcaps.h"

namespace {
// Progress items the base names.
enum InfoItem {
    kItemSceneInfo = 14,
    kItemSceneRules = 15,
};

const char kTraffic[] = "Traffic";

// Clears a record byte by byte, which the assertion limits to trivially copyable types and so
// shuts out members such as QString. Pointers inside the record become null without being freed,
// so whatever they own has to be released first.
template <typename T>
void Zero(T* record)
{
    static_assert(std::is_trivially_copyable<T>::value, "a device record");
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}

// Reads a fixed-size device text that may fill its field to the last byte. A 4-byte field holding
// ABCD with no terminator gives four characters, and nothing behind the field is read.
QString FieldText(const char* field, size_t size)
{
    return QString::fromLocal8Bit(field, int(qstrnlen(field, uint(size))));
}
} // namespace

QIvsIntelliTrackSDConfigWidget::QIvsIntelliTrackSDConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_analyseCaps(std::make_unique<IvsAnalyseCaps>())
    , m_splitCaps(std::make_unique<IvsSplitCaps>())
    , m_sceneCaps(std::make_unique<IvsSceneCaps>())
    , m_global(std::make_unique<IvsAnalyseGlobal>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    InitMembers();
}

QIvsIntelliTrackSDConfigWidget::~QIvsIntelliTrackSDConfigWidget()
{
    // The load task may still be filling the records and the page's maps.
    ClosePlayRegion();
    CloseVideo();
    if (CheckUI())
        m_wParkingPage->ClearConfigUI();
    // The smart pointer releases only the global record itself, so the lists hanging from it, like
    // the rule buffer, are released by hand, after the page that works on these records has been
    // cleared.
    FreeRuleBuffer(&m_ruleRecord);
    FreeGlobalLists(m_global.get());
}

void QIvsIntelliTrackSDConfigWidget::InitMembers()
{
    // The load reports steps 0 to 8 and the save 0 to 2, so both ranges end one past the last
    // step. A new step needs a wider range.
    m_loadDialog.setRange(0, 9);
    m_saveDialog.setRange(0, 3);
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    ClearChildren();
    m_pRuleConfigDialog = nullptr;
    Zero(&m_eventCaps);
    Zero(m_splitCaps.get());
    Zero(m_global.get());
    Zero(&m_ruleRecord);
}

// These pointers lead into the form. They have to be null once it is dropped, or CheckUI could
// accept widgets that no longer exist.
void QIvsIntelliTrackSDConfigWidget::ClearChildren()
{
    m_ckTrackEnable = nullptr;
    m_cmbSceneType = nullptr;
    m_cmbCategory = nullptr;
    m_stackedConfigWidget = nullptr;
    m_wParkingPage = nullptr;
}

void QIvsIntelliTrackSDConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

bool QIvsIntelliTrackSDConfigWidget::CheckUI()
{
    return m_form && m_ckTrackEnable && m_cmbSceneType && m_cmbCategory && m_stackedConfigWidget && m_wParkingPage;
}

bool QIvsIntelliTrackSDConfigWidget::LoadUI(QString uiDir)
{
    if (m_form && CheckUI())
        ClearConfigUI();
    DropForm();
    ClearChildren();
    if (!LoadForm(uiDir, QStringLiteral("QIvsIntelliTrackSDConfigWidget.ui")))
        return false;
    FindFormChild(m_form, m_ckTrackEnable, "m_ckTrackEnable");
    FindFormChild(m_form, m_cmbSceneType, "m_cmbSceneType");
    FindFormChild(m_form, m_cmbCategory, "m_cmbCategory");
    FindFormChild(m_form, m_stackedConfigWidget, "m_stackedConfigWidget");
    FindFormChild(m_form, m_wParkingPage, "m_wParkingPage");
    if (!CheckUI())
        return false;
    // Connects on_m_cmbCategory_currentIndexChanged by the combo's object name, so the form must
    // be loaded by now and neither name can change alone.
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QIvsIntelliTrackSDConfigWidget::InitUI()
{
    CreateVideoOperators();
    if (!CheckUI())
        return;
    m_wParkingPage->SetCaps(m_analyseCaps.get(), m_splitCaps.get(), m_sceneCaps.get());
    m_wParkingPage->SetSceneRecord(&m_sceneRecord);
    m_wParkingPage->SetGlobalRecord(m_global.get());
    m_wParkingPage->SetRuleRecord(&m_ruleRecord);
    m_wParkingPage->SetRuleConfigDialog(m_pRuleConfigDialog);
    m_cmbCategory->setView(new QListView(m_cmbCategory));
}

void QIvsIntelliTrackSDConfigWidget::CreateVideoOperators()
{
    if (!m_videoOperators.isEmpty())
        return;
    auto* video = new QIvsVideoOperator(1);
    m_videoOperators.append(video);
    if (CheckUI())
        m_wParkingPage->SetVideoOperator(video);
    ConnectVideoOperators();
}

bool QIvsIntelliTrackSDConfigWidget::LoadCapability()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    return reads.AnalyseCaps(0, m_analyseCaps.get())
           && reads.LinkageCaps(1, &m_eventCaps, m_splitCaps.get(), IvsLoadReads::EventCapsStart::AsHeld);
}

bool QIvsIntelliTrackSDConfigWidget::LoadConfig()
{
    const IvsLoadReads reads(*this, DeviceSdk());
    if (!reads.TrackScene(3, &m_sceneRecord, true) || !reads.Global(4, m_global.get())
        || !reads.Rules(5, &m_ruleRecord, kIvsRuleBufferLarge))
        return false;

    // The scene type comes from the global record read just above, so this read cannot move ahead
    // of it. The length is bounded because the field may lack a terminator.
    if (!reads.SceneCaps(6, *m_analyseCaps,
                         QByteArray(m_global->szSceneType, int(qstrnlen(m_global->szSceneType, sizeof m_global->szSceneType))),
                         m_sceneCaps.get()))
        return false;

    SetCurrentInfoState(kItemSceneInfo, true, 7);
    const int scenes = m_sceneRecord.nSceneCount;
    // The first scene is not part of nFurtherSceneCount. Three scenes therefore need a count of at
    // least 2: with 1, the test 1 < 2 empties the scenes and fails the load, while a single scene
    // passes with 0.
    if (scenes > 0 && m_global->nFurtherSceneCount < scenes - 1) {
        // The global record cannot hold the lanes of that many scenes: the operator configures them again.
        m_sceneRecord.nSceneCount = 0;
        for (IvsTrackScene& scene : m_sceneRecord.scenes)
            Zero(&scene);
        return false;
    }
    if (!CheckUI())
        return false;
    // The page stays not ready while its lanes and rules are built, and also when a rule fails,
    // since only the successful end sets it ready again.
    m_wParkingPage->SetReady(false);
    m_wParkingPage->LoadLanes(m_global.get());

    SetCurrentInfoState(kItemSceneRules, true, 8);
    if (!m_wParkingPage->LoadRules(&m_ruleRecord))
        return false;
    m_wParkingPage->SetReady(true);
    return true;
}

void QIvsIntelliTrackSDConfigWidget::UpdateCapabilityUI()
{
    if (!CheckUI())
        return;
    FillSceneTypeCombo();
    if (!m_pRuleConfigDialog)
        return;
    m_pRuleConfigDialog->SetTimeSectionCount(m_analyseCaps->nTimeSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageCaps(&m_eventCaps, m_splitCaps.get());
    m_pRuleConfigDialog->SetAlarmOutNum(-1, m_analyseChannelCount);
}

void QIvsIntelliTrackSDConfigWidget::UpdateConfigUI()
{
    if (!CheckUI())
        return;
    FillCategoryCombo(FieldText(m_sceneCaps->szSceneType, sizeof m_sceneCaps->szSceneType));
    m_wParkingPage->UpdateConfigUI();
}

void QIvsIntelliTrackSDConfigWidget::ClearConfigUI()
{
    if (CheckUI())
        m_wParkingPage->ClearConfigUI();
}

void QIvsIntelliTrackSDConfigWidget::ResetUI()
{
    if (CheckUI())
        m_wParkingPage->ResetUI();
}

void QIvsIntelliTrackSDConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    m_ckTrackEnable->setChecked(m_sceneRecord.bEnable != 0);
    const int sceneType = m_cmbSceneType->findData(CurrentSceneType(), Qt::UserRole,
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (sceneType < 0)
        return;
    m_cmbSceneType->setCurrentIndex(sceneType);

    const QString category = FieldText(m_sceneRecord.szCategory, sizeof m_sceneRecord.szCategory);
    // Selecting by code must not reach the page as a choice of the operator, so the slot is muted.
    // A category that is not offered gives index -1, an empty selection for which GetConfigFromUI
    // keeps the stored text.
    SetReady(false);
    m_cmbCategory->setCurrentIndex(
        m_cmbCategory->findData(category, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    SetReady(true);

    if (!IsTrafficScene())
        return;
    m_wParkingPage->SetDevice(int(m_login), m_channel);
    m_wParkingPage->SetSceneCategory(category);
    m_wParkingPage->ShowConfig();
}

void QIvsIntelliTrackSDConfigWidget::OpenVideo()
{
    if (m_videoOperators.isEmpty())
        return;
    m_videoOperators.first()->OpenVideo(
        m_login, m_channel, reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(m_channel))), 0, false);
    if (CheckUI() && IsTrafficScene())
        m_wParkingPage->OpenVideo();
}

bool QIvsIntelliTrackSDConfigWidget::CheckConfig()
{
    // Only the traffic page can check and write the scenes; other scene types have nothing to save here.
    return CheckUI() && IsTrafficScene() && m_wParkingPage->CheckConfig();
}

void QIvsIntelliTrackSDConfigWidget::GetConfigFromUI()
{
    if (!CheckUI())
        return;
    if (IsTrafficScene()) {
        // The page fills the records first; the tracking switch and the category are the editor's
        // own and are written over its result.
        m_wParkingPage->GetSceneFromUI(&m_sceneRecord);
        m_wParkingPage->GetGlobalFromUI(m_global.get());
        m_wParkingPage->GetRulesFromUI(&m_ruleRecord);
    }
    m_sceneRecord.bEnable = m_ckTrackEnable->isChecked() ? 1 : 0;
    // A stored category the combo does not offer stays as it was rather than being cleared.
    if (m_cmbCategory->currentIndex() >= 0) {
        // Without clearing, going from SingleScene to the shorter FullScene could leave old
        // characters behind the new text.
        std::memset(m_sceneRecord.szCategory, 0, sizeof m_sceneRecord.szCategory);
        CopyTextToField(m_cmbCategory->currentData().toString(), m_sceneRecord.szCategory,
                        int(sizeof m_sceneRecord.szCategory));
    }
}

bool QIvsIntelliTrackSDConfigWidget::SaveConfig()
{
    const IvsSaveWrites writes(*this, DeviceSdk());
    // A failed write stops the chain: if the global record is refused, the rules are not sent, but
    // the scene record has already gone out and is not taken back.
    return writes.TrackScene(0, &m_sceneRecord) && writes.Global(1, m_global.get()) && writes.Rules(2, &m_ruleRecord);
}

void QIvsIntelliTrackSDConfigWidget::on_m_cmbCategory_currentIndexChanged(int index)
{
    if (!IsReady() || !CheckUI() || !IsTrafficScene())
        return;
    if (index == 0)
        m_wParkingPage->SetSceneCategory(QStringLiteral("SingleScene"));
    else if (index == 1)
        m_wParkingPage->SetSceneCategory(QStringLiteral("MultiScene"));
}

QString QIvsIntelliTrackSDConfigWidget::CurrentSceneType() const
{
    return FieldText(m_global->szSceneType, sizeof m_global->szSceneType);
}

bool QIvsIntelliTrackSDConfigWidget::IsTrafficScene() const
{
    return CurrentSceneType() == QLatin1String(kTraffic);
}

void QIvsIntelliTrackSDConfigWidget::FillSceneTypeCombo()
{
    m_cmbSceneType->clear();
    // The count comes from the device and is held to the size of the array: -1 gives no entries,
    // and a count that is too high stops at kIvsMaxSceneTypes.
    const int count = std::clamp(m_analyseCaps->nSceneTypeCount, 0, kIvsMaxSceneTypes);
    for (int i = 0; i < count; ++i) {
        const char* name = m_analyseCaps->szSceneTypes[i];
        const QString key = FieldText(name, sizeof m_analyseCaps->szSceneTypes[i]);
        // The untranslated key is kept as item data, which is what ShowCurrentScene searches for.
        m_cmbSceneType->addItem(TranslateSceneType(key.toLocal8Bit().constData()), key);
    }
}

void QIvsIntelliTrackSDConfigWidget::FillCategoryCombo(const QString& sceneType)
{
    // Clearing the combo and adding the first entry change its index and so call the category
    // slot, which returns at once while the editor is not ready. The former state is restored
    // afterwards.
    const bool ready = IsReady();
    SetReady(false);
    m_cmbCategory->clear();
    m_cmbCategory->addItem(tr("SingleScene"), QStringLiteral("SingleScene"));
    m_cmbCategory->addItem(tr("MultiScene"), QStringLiteral("MultiScene"));
    // A traffic dome follows one scene or tours its scenes; it cannot watch the whole view at once.
    if (sceneType != QLatin1String(kTraffic))
        m_cmbCategory->addItem(tr("FullScene"), QStringLiteral("FullScene"));
    SetReady(ready);
}
