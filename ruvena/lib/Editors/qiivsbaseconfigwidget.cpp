/*
 * Drives a scenario editor through loading and saving, with virtual steps for a subclass to fill
 * in. StartLoad disables and clears the form and runs LoadCapability and LoadConfig on a pool
 * thread; these post their progress in atomics, which a timer copies to the load dialog.
 * LoadComplete then fills the form and opens the video on the GUI thread. Apply and Save run
 * wholly on the GUI thread: check, read the controls, write, then emit the result. The ready flag
 * keeps the channel combo's signals from starting a load while the list is being filled or a load
 * is under way.
 */
#include "qiivsbaseconfigwidget.h"

#include <algorithm>
#include <cstring>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtConcurrent>

#include "Vudeve/ivsmessage.h"
#include "Vudeve/qivsuiloader.h"

namespace {
constexpr int kRefreshIntervalMs = 10;

// Dialog | FramelessWindowHint.
constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::FramelessWindowHint;

// The index is the item number that loads and saves report, so entries must keep their places: 9
// is the global configuration, 11 the rules. Entry 0 stands for no item and is never translated.
const char* const kInfoItems[] = {
    nullptr,
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "device configuration type"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "device capability set"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "device analyse mode capability set"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "video analyse capability set"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "current scene capability set"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "alarm message capability set"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "split capability set"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "master-slave capability set"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "global configuration information"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "module configuration information"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "rule configuration information"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "traffic flow state configuration information"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "scene configuration information"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "scene information"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "scene rule information"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "master-slave calibration point"),
    QT_TRANSLATE_NOOP("QIIvsBaseConfigWidget", "master-slave global configuration information"),
};
constexpr int kInfoItemCount = int(sizeof kInfoItems / sizeof kInfoItems[0]);
// Must stay the index of "scene information" above; LoadComplete treats a load that stops at this
// item differently.
constexpr int kMultiSceneItem = 14;

void SetUpProgressDialog(QProgressDialog& dialog)
{
    dialog.setWindowFlags(kDialogFlags);
    dialog.setModal(true);
    // With no minimum duration the dialog comes up as soon as progress is set. The reset stops the
    // timer that QProgressDialog starts in its constructor, which would otherwise show the dialog
    // with no work going on.
    dialog.setMinimumDuration(0);
    dialog.reset();
}
} // namespace

// The load task, on a pool thread: the editor's data and the device only.
bool RunIvsEditorLoad(QIIvsBaseConfigWidget* editor)
{
    // The flag goes back on after a failed load too, so that the user can still choose another
    // channel. LoadConfig is skipped when the capabilities fail, leaving the failed item in the
    // progress fields for the message.
    editor->m_ready = false;
    const bool ok = editor->LoadCapability() && editor->LoadConfig();
    editor->m_ready = true;
    return ok;
}

QIIvsBaseConfigWidget::QIIvsBaseConfigWidget(QWidget* parent)
    : QWidget(parent)
    , m_loadDialog(this)
    , m_saveDialog(this)
{
    // Virtual calls from a constructor reach this class's own InitMembers.
    InitMembers();
}

QIIvsBaseConfigWidget::~QIIvsBaseConfigWidget()
{
    // The subclass part is already destroyed here, so a subclass whose load uses its own members
    // must stop the task in its own destructor.
    StopLoadTask();
    DeleteVideoOperators();
}

void QIIvsBaseConfigWidget::InitMembers()
{
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
    SetUpProgressDialog(m_loadDialog);
    SetUpProgressDialog(m_saveDialog);
    // A save has no cancel button; it ends by finishing or by a failed write.
    m_saveDialog.setCancelButton(nullptr);
    // The load runs on a pool thread with the editor's controls disabled, all but the channel's, which
    // start the load again. A modal dialog would take the editor's window's activation as it comes (the
    // window manager's, as the editor maps) and keep it once it has gone: Qt then gives every key typed
    // in the editor to the hidden dialog.
    m_loadDialog.setModal(false);
    m_login = 0;
    m_channel = 0;
    std::fill(std::begin(m_players), std::end(m_players), 0LL);
    m_ready = false;
    m_infoItem = 0;
    m_infoLoading = true;
    m_infoStep = 0;
    // These connects must run once per editor: a second call would handle each tick and each
    // result twice.
    connect(&m_refreshTimer, &QTimer::timeout, this, &QIIvsBaseConfigWidget::CheckCurrentInfoState);
    connect(&m_loadWatcher, &QFutureWatcher<bool>::resultReadyAt, this, &QIIvsBaseConfigWidget::LoadComplete);
}

// The form must load before InitUI may use its widgets; when it does not, the view is left without
// operators and style.
void QIIvsBaseConfigWidget::InitView(QString uiDir, const QString& styleSheet)
{
    if (LoadUI(uiDir)) {
        InitUI();
        setStyleSheet(styleSheet);
    }
}

bool QIIvsBaseConfigWidget::LoadUI(QString)
{
    return true;
}

void QIIvsBaseConfigWidget::DropForm()
{
    // Deleting the form deletes the label, combo and button inside it, hence the clearing of all
    // four pointers below.
    if (m_form) {
        if (layout())
            layout()->removeWidget(m_form);
        m_form->setParent(nullptr);
        delete m_form;
    }
    m_form = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;
}

bool QIIvsBaseConfigWidget::LoadForm(const QString& uiDir, const QString& fileName)
{
    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(fileName, this);
    if (!m_form)
        return false;
    // The editor must already have a layout. A missing named child is no failure here: its pointer
    // stays null, and the users of these pointers test for that.
    layout()->addWidget(m_form);
    m_labChlList = m_form->findChild<QLabel*>(QStringLiteral("m_labChlList"));
    m_cmbChls = m_form->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    m_btnBack = m_form->findChild<QPushButton*>(QStringLiteral("m_btnBack"));
    return true;
}

void QIIvsBaseConfigWidget::InitUI()
{
    CreateVideoOperators();
}

void QIIvsBaseConfigWidget::SetDeviceInfo(long login, int channel, long long* players, int count)
{
    // Keeps the low 32 bits with their sign, whatever the width of long: 0x100000005 becomes 5,
    // and -1 stays -1.
    m_login = int64_t(int32_t(login));
    m_channel = channel;
    // A null table with a positive count keeps the former players, though login and channel have
    // changed; null with a count of 0 clears them all.
    if (players == nullptr && count > 0)
        return;
    // Limits the count to the table: 300 keeps 256, -1 keeps none. Entries past the count become
    // 0, so no handle of an earlier device remains.
    const int kept = std::max(0, std::min(count, kMaxPlayers));
    for (int i = 0; i < kMaxPlayers; ++i)
        m_players[i] = i < kept ? players[i] : 0;
}

void QIIvsBaseConfigWidget::SetDeviceCaps(int* record)
{
    if (record != nullptr)
        m_analyseChannelCount = record[0];
}

void QIIvsBaseConfigWidget::ReloadChannel()
{
    InitChannelList();
    StartLoad();
}

void QIIvsBaseConfigWidget::InitChannelList()
{
    if (m_cmbChls == nullptr)
        return;
    // Clearing, adding and selecting all emit currentIndexChanged; with the flag off the slot
    // ignores them and no load starts.
    m_ready = false;
    m_cmbChls->clear();
    for (int i = 0; i < m_analyseChannelCount; ++i)
        m_cmbChls->addItem(tr("Channel%1").arg(i + 1), i);
    // The labels count from 1 and the stored data from 0, so "Channel1" holds channel 0. A channel
    // outside the list gives index -1, which leaves nothing selected.
    m_cmbChls->setCurrentIndex(m_cmbChls->findData(m_channel));
    m_ready = true;
}

void QIIvsBaseConfigWidget::EnableChannelControls()
{
    if (m_labChlList != nullptr)
        m_labChlList->setEnabled(true);
    if (m_cmbChls != nullptr)
        m_cmbChls->setEnabled(true);
    if (m_btnBack != nullptr)
        m_btnBack->setEnabled(true);
}

void QIIvsBaseConfigWidget::StartLoad()
{
    // Disabling takes in the channel controls as well, so they are enabled again straight after;
    // the rest waits for LoadComplete or the video state.
    SetWidgetsEnabled(false);
    EnableChannelControls();
    ClearConfigUI();
    ResetUI();
    m_infoItem = 0;
    m_infoLoading = true;
    m_infoStep = -1;
    // The task clears it too, but the GUI thread may run ahead of it: a channel choice before the task
    // starts would load twice at once.
    m_ready = false;
    m_refreshTimer.start(kRefreshIntervalMs);
    m_loadWatcher.setFuture(QtConcurrent::run(&RunIvsEditorLoad, this));
}

void QIIvsBaseConfigWidget::SetCurrentInfoState(int item, bool loading, int step)
{
    // During a load this runs on the pool thread and may only store the values; the timer brings
    // them to the dialog.
    m_infoItem = item;
    m_infoLoading = loading;
    m_infoStep = step;
    // Saving runs on the GUI thread, where the timer cannot fire meanwhile.
    if (!loading)
        CheckCurrentInfoState();
}

void QIIvsBaseConfigWidget::SetReady(bool ready)
{
    m_ready = ready;
}

QString QIIvsBaseConfigWidget::GetInfoItemName(int item, bool loading)
{
    // An item outside 1 to 17 gives the bare verb. Item 9 with loading false gives "Save global
    // configuration information".
    QString name = loading ? tr("Load ") : tr("Save ");
    if (item > 0 && item < kInfoItemCount)
        name += tr(kInfoItems[item]);
    return name;
}

void QIIvsBaseConfigWidget::StopLoadTask()
{
    if (m_loadWatcher.isRunning()) {
        // Cancelling cannot interrupt a function already running under QtConcurrent::run, so the
        // wait blocks the caller until the current device calls return. It must not be left out:
        // the task works on the editor itself.
        m_loadWatcher.cancel();
        m_loadWatcher.waitForFinished();
    }
}

void QIIvsBaseConfigWidget::CheckCurrentInfoState()
{
    if (m_infoLoading) {
        // Cancelling leaves the form disabled except for the channel controls, from which a new
        // load can start. The reset also clears the cancelled state, which would stop that load at
        // its first tick.
        if (m_loadDialog.wasCanceled()) {
            StopLoadTask();
            m_refreshTimer.stop();
            m_loadDialog.reset();
            return;
        }
        m_loadDialog.setLabelText(GetInfoItemName(m_infoItem, true) + QStringLiteral("..."));
        m_loadDialog.setValue(m_infoStep);
        return;
    }
    m_saveDialog.setLabelText(GetInfoItemName(m_infoItem, false) + QStringLiteral("..."));
    m_saveDialog.setValue(m_infoStep);
}

void QIIvsBaseConfigWidget::LoadComplete(int index)
{
    // Stopped first, so that no late tick brings the dialog back.
    m_refreshTimer.stop();
    // The result is announced a little before the task counts as finished; after the wait nothing
    // else touches the editor's data.
    m_loadWatcher.waitForFinished();
    const bool ok = m_loadWatcher.future().resultAt(index);
    if (ok) {
        // Reaching the maximum makes QProgressDialog reset and hide itself.
        m_loadDialog.setValue(m_loadDialog.maximum());
    } else {
        // QProgressDialog takes a close as a cancel, so the reset has to follow to clear that
        // state before the next load.
        m_loadDialog.close();
        m_loadDialog.reset();
        const int item = m_infoItem;
        const bool loading = m_infoLoading;
        // A failure at this item still falls through to fill and enable the form, so the user can
        // configure the scenes anew. Other failures return with the form disabled.
        if (item == kMultiSceneItem && loading) {
            ShowIvsMessage(2, tr("Multi-scene information error! Please reconfigure!"), parentWidget());
        } else {
            ShowIvsMessage(2, GetInfoItemName(item, loading) + tr(" failed!"), parentWidget());
            return;
        }
    }
    // The order matters to subclasses: capabilities fill the choices first, then the configuration
    // is shown among them, and the video opens last.
    UpdateCapabilityUI();
    UpdateConfigUI();
    ShowCurrentScene();
    OpenVideo();
    SetWidgetsEnabled(true);
}

void QIIvsBaseConfigWidget::on_m_cmbChls_currentIndexChanged(int index)
{
    if (!m_ready || index < 0 || m_cmbChls == nullptr)
        return;
    // The load is stopped and the old video closed before m_channel changes, since the task reads
    // that plain field.
    ClosePlayRegion();
    CloseVideo();
    m_channel = m_cmbChls->itemData(index, Qt::UserRole).toInt();
    StartLoad();
}

void QIIvsBaseConfigWidget::ClosePlayRegion()
{
    StopLoadTask();
    m_refreshTimer.stop();
    m_loadDialog.reset();
    ClosePlayRegionOfOperators();
}

// The failure text comes from the last progress report, so it names the write that stopped the
// save. The signal goes out last, after the dialog and message are dealt with.
void QIIvsBaseConfigWidget::WriteResult(bool saved, int okCode, int failedCode)
{
    if (saved) {
        m_saveDialog.setValue(m_saveDialog.maximum());
        ShowIvsMessage(1, tr("Save Success!"), parentWidget());
        emit IvsConfigResult(IvsSettingResult(okCode));
        return;
    }
    m_saveDialog.close();
    m_saveDialog.reset();
    ShowIvsMessage(3, GetInfoItemName(m_infoItem, m_infoLoading) + tr(" failed!"), parentWidget());
    emit IvsConfigResult(IvsSettingResult(failedCode));
}

void QIIvsBaseConfigWidget::on_m_btnApply_clicked()
{
    // A refused check leaves the records untouched and emits nothing. Apply and Save do the same
    // work and differ only in the result code.
    if (!CheckConfig())
        return;
    GetConfigFromUI();
    WriteResult(SaveConfig(), IvsResultApplyOk, IvsResultApplyFailed);
}

void QIIvsBaseConfigWidget::on_m_btnSave_clicked()
{
    if (!CheckConfig())
        return;
    GetConfigFromUI();
    WriteResult(SaveConfig(), IvsResultSaveOk, IvsResultSaveFailed);
}

void QIIvsBaseConfigWidget::on_m_btnBack_clicked()
{
    emit IvsConfigResult(IvsResultBack);
}

void QIIvsBaseConfigWidget::SetWidgetsEnabled(bool enabled)
{
    // Only the form's direct children are switched; Qt disables what lies inside them along with
    // them.
    if (m_form == nullptr)
        return;
    for (QWidget* child : m_form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

// Defaults for steps a subclass does not need: checks, loads and saves succeed, and the rest does
// nothing.
bool QIIvsBaseConfigWidget::LoadCapability() { return true; }
bool QIIvsBaseConfigWidget::LoadConfig() { return true; }
void QIIvsBaseConfigWidget::UpdateCapabilityUI() {}
void QIIvsBaseConfigWidget::UpdateConfigUI() {}
void QIIvsBaseConfigWidget::ClearConfigUI() {}
void QIIvsBaseConfigWidget::ResetUI() {}
void QIIvsBaseConfigWidget::ShowCurrentScene() {}
bool QIIvsBaseConfigWidget::CheckConfig() { return true; }
void QIIvsBaseConfigWidget::GetConfigFromUI() {}
bool QIIvsBaseConfigWidget::SaveConfig() { return true; }
void QIIvsBaseConfigWidget::CreateVideoOperators() {}
void QIIvsBaseConfigWidget::OpenVideo() {}
