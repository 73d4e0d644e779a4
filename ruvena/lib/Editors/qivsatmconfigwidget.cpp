/*
 * Implements a scenario editor whose form shows one of three scene pages. On the pool thread the
 * load fills the capability records and the configuration, then picks the capability entry of the
 * configured scene; that entry's key decides which page later steps use. Back on the GUI thread
 * the scene list is filled, the configured scene selected and its page shown. Choosing another
 * scene replaces the configuration in memory and repeats the display steps, while Apply or Save
 * reads the page back and writes it. m_bSceneListReady separates the user's scene choice from the
 * code's own changes to the combo.
 */
#include "Editors/qivsatmconfigwidget.h"

#include <cstring>
#include <type_traits>

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialogs/qruleconfigdialog.h"
#include "Drawing/qivsvideooperator.h"
#include "Pages/qnormalconfigwidget.h"
#include "Vudeve/ivsmessage.h"
#include "Vudeve/ivsnames.h"
#include "netsdk/ivsanalysecaps.h"
#include "netsdk/ivssplitcaps.h"

namespace {
constexpr int kCapsWaitMs = 1000;
// Progress items the base names.
constexpr int kItemAnalyseCaps = 4;
constexpr int kItemSceneCaps = 5;
constexpr int kItemAlarmCaps = 6;
constexpr int kItemSplitCaps = 7;
const QString kSceneDiagnosis = QStringLiteral("VideoDiagnosis");

template <typename T>
void Zero(T* record)
{
    // Zeroing by bytes is valid only for plain records; the assertion stops the build for a type
    // that owns anything.
    static_assert(std::is_trivially_copyable<T>::value, "a device record");
    std::memset(static_cast<void*>(record), 0, sizeof(T));
}

QString FieldText(const char* field, size_t size)
{
    // The field may fill its array without a closing zero, so the length is bounded by the array
    // size.
    return QString::fromLocal8Bit(field, int(strnlen(field, size)));
}
} // namespace

QIvsATMConfigWidget::QIvsATMConfigWidget(QWidget* parent)
    : QIIvsBaseConfigWidget(parent)
    , m_analyseCaps(std::make_unique<IvsAnalyseCaps>())
    , m_splitCaps(std::make_unique<IvsSplitCaps>())
    , m_sceneCaps(std::make_unique<IvsSceneCaps>())
{
    // The layout must exist before LoadUI, because the base's LoadForm adds the form to it.
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The base constructor could reach only its own InitMembers, so this class's version is called
    // here, once the records exist.
    InitMembers();
}

QIvsATMConfigWidget::~QIvsATMConfigWidget()
{
    // The load task may still touch the records.
    ClosePlayRegion();
    // The video and pages are released while the operators and records still live; the base
    // destructor deletes the operators later. The rule area goes last, as the pages were given a
    // pointer to it.
    CloseVideo();
    if (CheckUI())
        m_pages.ClearConfigUI();
    m_config.FreeRuleArea();
}

void QIvsATMConfigWidget::InitMembers()
{
    // The base's own members were set up by its constructor; its timers are connected once only.
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    m_pages.Bind(nullptr);
    m_pRuleConfigDialog = nullptr;
    // The load reports steps 0 to 6, and LoadComplete sets 7, which closes the dialog. The save
    // dialog likewise closes when WriteResult sets 3.
    m_loadDialog.setRange(0, 7);
    m_saveDialog.setRange(0, 3);
    m_alarmCaps = AlarmMessageCaps();
    Zero(m_splitCaps.get());
    m_config.ZeroGlobal();
    m_config.FreeRuleArea();
    m_bSceneListReady = true;
}

// The dialog is only stored here and reaches the pages through Wire, so set it before InitView.
// The editor does not delete it.
void QIvsATMConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleConfigDialog = dialog;
}

bool QIvsATMConfigWidget::LoadUI(QString uiDir)
{
    // The pages are cleared while they still exist, then the form is deleted, then the page
    // pointers into it are reset.
    if (m_form && CheckUI())
        ClearConfigUI();
    DropForm();
    m_pages.Bind(nullptr);

    if (!LoadForm(uiDir, QStringLiteral("QIvsConfigWidget.ui")))
        return false;
    m_pages.Bind(m_form);
    if (!CheckUI())
        return false;
    // Connects the slots called on_<object name>_<signal>, so it needs the form's children in
    // place, and a renamed widget loses its slot. The old form's connections ended with its
    // widgets.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIvsATMConfigWidget::CheckUI()
{
    return m_form && m_cmbChls && m_pages.CheckUI();
}

void QIvsATMConfigWidget::InitUI()
{
    // The operator is created and given to the pages before Wire hands them their records.
    CreateVideoOperators();
    if (CheckUI())
        m_pages.Wire(this, m_analyseCaps.get(), m_splitCaps.get(), m_sceneCaps.get(), m_config, m_pRuleConfigDialog);
    SetComboViews();
    if (m_form) {
        // This editor neither imports nor exports configurations, whatever the form holds.
        for (const char* name : {"m_btnImportConfiguration", "m_btnExportConfiguration"})
            if (QWidget* button = m_form->findChild<QWidget*>(QLatin1String(name)))
                button->hide();
    }
}

void QIvsATMConfigWidget::SetComboViews()
{
    if (m_cmbChls)
        m_cmbChls->setView(new QListView(m_cmbChls));
    if (QComboBox* scenes = m_pages.SceneCombo())
        scenes->setView(new QListView(scenes));
}

QByteArray QIvsATMConfigWidget::CurrentKey() const
{
    // The key comes from the selected capability entry and not from the combo, so the page always
    // fits the capabilities in use.
    return QByteArray(m_sceneCaps->szSceneType, int(qstrnlen(m_sceneCaps->szSceneType, sizeof m_sceneCaps->szSceneType)));
}

bool QIvsATMConfigWidget::LoadCapability()
{
    // Runs on the pool thread, so it fills records and touches no widgets. Each step is reported
    // before its query, so that a failure is named after it.
    SetCurrentInfoState(kItemAnalyseCaps, true, 0);
    if (DeviceSdk().QuerySystemInfo(long(m_login), "devVideoAnalyse.getCaps", m_channel, m_analyseCaps.get(),
                                    int(sizeof(IvsAnalyseCaps)), nullptr, kCapsWaitMs)
        <= 0)
        return false;

    SetCurrentInfoState(kItemAlarmCaps, true, 1);
    IvsEventHandlerCaps shortCaps;
    const int shortResult =
        DeviceSdk().QuerySystemInfo(long(m_login), "capsManager.get&EventManagerEventHandler", m_channel, &shortCaps,
                                    int(sizeof(shortCaps)), nullptr, kCapsWaitMs);
    // The short answer fills only the front of the record, so the record is made fresh first and
    // values from a former channel do not remain. It carries no message word here, so that takes
    // the value of the alarm-out word.
    if (shortResult == 1) {
        m_alarmCaps = AlarmMessageCaps();
        std::memcpy(m_alarmCaps.words, shortCaps.words, sizeof(shortCaps.words));
        m_alarmCaps.words[kIvsCapsMessage] = m_alarmCaps.words[kIvsCapsAlarmOut];
    } else {
        const int fullResult = DeviceSdk().QuerySystemInfo(long(m_login), "eventManager.getCaps", m_channel,
                                                           &m_alarmCaps, int(sizeof(m_alarmCaps)), nullptr,
                                                           kCapsWaitMs);
        // Here -1 fails the load, while 0 is accepted: the record is then replaced by a fresh one
        // with only the time section turned on.
        if (fullResult == -1)
            return false;
        if (fullResult == 0) {
            m_alarmCaps = AlarmMessageCaps();
            m_alarmCaps.words[kIvsCapsTimeSection] = 1;
        }
    }

    SetCurrentInfoState(kItemSplitCaps, true, 2);
    // Zeroed even when the query is skipped, so a channel without tour does not keep the split
    // capabilities of the one before.
    Zero(m_splitCaps.get());
    if (m_alarmCaps.words[kIvsCapsTour] != 0
        && !DeviceSdk().GetSplitCaps(long(m_login), m_channel, m_splitCaps.get(), kCapsWaitMs))
        return false;
    // Voice files are asked for only when the voice word is set; a failed query then fails the
    // whole load.
    if (m_alarmCaps.words[kIvsCapsVoice] != 0 && !DeviceSdk().QueryVoiceFiles(long(m_login), m_voiceFiles, kCapsWaitMs))
        return false;
    return true;
}

bool QIvsATMConfigWidget::LoadConfig()
{
    // LoadCapability used steps 0 to 2, so the read is given 3, and 6 is left for the scene
    // capabilities below.
    if (!m_config.Read(DeviceSdk(), long(m_login), m_channel, 3,
                       [this](int item, int step) { SetCurrentInfoState(item, true, step); }))
        return false;
    SetCurrentInfoState(kItemSceneCaps, true, 6);
    // The load fails when the configured scene has no capability entry, since no page could be
    // driven from it.
    return SelectSceneCaps(QString::fromLocal8Bit(m_config.SceneKey()));
}

bool QIvsATMConfigWidget::SelectSceneCaps(const QString& key)
{
    // The diagnosis scene is refused even if the device lists it, in line with the scene list,
    // which ends there.
    if (key == kSceneDiagnosis)
        return false;
    return IvsScenePages::SelectSceneCaps(*m_analyseCaps, key.toLocal8Bit(), m_sceneCaps.get());
}

void QIvsATMConfigWidget::FillSceneTypeList()
{
    QComboBox* scenes = m_pages.SceneCombo();
    if (!scenes)
        return;
    // Filling the combo emits index changes; with the flag on, its slot would replace the
    // configuration just loaded with an empty one.
    m_bSceneListReady = false;
    scenes->clear();
    // The device's count is held to the array's size, and a negative one gives an empty list.
    const int count = std::clamp(m_analyseCaps->nSceneTypeCount, 0, kIvsMaxSceneTypes);
    for (int i = 0; i < count; ++i) {
        const char* field = m_analyseCaps->szSceneTypes[i];
        const QString name = FieldText(field, sizeof(m_analyseCaps->szSceneTypes[i]));
        // The list ends at the diagnosis scene; the flag stays off until the scene is shown.
        if (name == kSceneDiagnosis)
            return;
        // The text is translated for display while the item data keeps the device's key, which is
        // what ShowCurrentScene searches for.
        scenes->addItem(TranslateSceneType(QByteArray(field, int(strnlen(field, sizeof m_analyseCaps->szSceneTypes[i]))).constData()),
                        name);
    }
    m_bSceneListReady = true;
}

void QIvsATMConfigWidget::UpdateCapabilityUI()
{
    FillSceneTypeList();
    // Without a rule dialog just the scene list is filled.
    if (!m_pRuleConfigDialog)
        return;
    m_pRuleConfigDialog->SetTimeSectionCount(m_analyseCaps->nTimeSectionsPerDay);
    m_pRuleConfigDialog->SetAlarmMessageCapsEx(&m_alarmCaps, m_splitCaps.get(), &m_voiceFiles);
    m_pRuleConfigDialog->SetAlarmOutNum(-1, m_analyseChannelCount);
}

void QIvsATMConfigWidget::UpdateConfigUI()
{
    if (CheckUI())
        m_pages.UpdateConfigUI(CurrentKey());
}

void QIvsATMConfigWidget::ClearConfigUI()
{
    if (CheckUI())
        m_pages.ClearConfigUI();
}

void QIvsATMConfigWidget::ResetUI()
{
    if (CheckUI())
        m_pages.ResetUI();
}

void QIvsATMConfigWidget::ShowCurrentScene()
{
    if (!CheckUI())
        return;
    // Selecting the scene in code must not run the slot for a user's choice, which would reset the
    // configuration.
    m_bSceneListReady = false;
    QComboBox* scenes = m_pages.SceneCombo();
    const int index = scenes->findData(QString::fromLocal8Bit(m_config.SceneKey()));
    // A scene missing from the list leaves the combo and the shown page as they are.
    if (index >= 0) {
        scenes->setCurrentIndex(index);
        m_pages.ShowScene(CurrentKey(), long(m_login), m_channel);
    }
    // Also ends the time the flag was left off by a list that stopped early.
    m_bSceneListReady = true;
}

bool QIvsATMConfigWidget::CheckConfig()
{
    return CheckUI() && m_pages.CheckConfig(CurrentKey());
}

void QIvsATMConfigWidget::GetConfigFromUI()
{
    // Writes into the same records the pages were wired to, which SaveConfig then sends.
    if (CheckUI())
        m_pages.GetConfigFromUI(CurrentKey(), m_config);
}

bool QIvsATMConfigWidget::SaveConfig()
{
    // Progress is reported as saving, so the dialog is redrawn directly; call this on the GUI
    // thread. The second callback clears the normal page's calibration-changed mark at the point
    // Write chooses.
    return m_config.Write(
        DeviceSdk(), long(m_login), m_channel, [this](int item, int step) { SetCurrentInfoState(item, false, step); },
        [this] {
            if (QNormalConfigWidget* normal = m_pages.NormalPage())
                normal->SetCalibrationChanged(false);
        });
}

void QIvsATMConfigWidget::CreateVideoOperators()
{
    auto* video = new QIvsVideoOperator(1);
    // The base's list owns the operator and deletes it; the pages only borrow the pointer.
    m_videoOperators.append(video);
    if (CheckUI())
        m_pages.SetVideoOperator(video);
    ConnectVideoOperators();
}

void QIvsATMConfigWidget::OpenVideo()
{
    if (m_videoOperators.isEmpty() || !CheckUI())
        return;
    m_videoOperators.first()->OpenVideo(
        m_login, m_channel, reinterpret_cast<CSonaPlayer*>(static_cast<intptr_t>(PlayerHandle(m_channel))), 0, false);
    m_pages.OpenVideo(CurrentKey());
}

void QIvsATMConfigWidget::on_m_cmbSceneType_currentIndexChanged(int index)
{
    QComboBox* scenes = m_pages.SceneCombo();
    if (!m_bSceneListReady || !scenes)
        return;
    const QString key = scenes->itemData(index).toString();
    // The pages are emptied before the records behind them are replaced.
    ClearConfigUI();
    ResetUI();
    // A fresh configuration of the new scene, with no rules; it reaches the device only on Apply or Save.
    m_config.ResetToScene(key.toLocal8Bit());
    // Must come before the display steps, because CurrentKey takes the page from the capabilities
    // selected here.
    SelectSceneCaps(key);
    UpdateConfigUI();
    ShowCurrentScene();
    if (CheckUI())
        m_pages.OpenVideo(CurrentKey());
}

void QIvsATMConfigWidget::on_m_btnRedrawBG_clicked()
{
    // Acts on the device at once, with no use of the configuration, Apply or Save.
    if (DeviceSdk().SetModuleState(long(m_login), m_channel, 1, -1, kCapsWaitMs))
        ShowIvsMessage(1, tr("Redraw Background Success!"), nullptr);
    else
        ShowIvsMessage(2, tr("Redraw Background Failed!"), nullptr);
}
