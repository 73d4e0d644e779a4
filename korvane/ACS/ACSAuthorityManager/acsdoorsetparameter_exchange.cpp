// Reading a door's record from its controller and showing it. The controller answers on the
// configuration module's thread; the callback only copies the answer and queues it to the dialog, so
// everything below runs on the GUI thread.
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QComboBox>

#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/waitingwidget.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxswitchbutton.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkacsconfig.h"

namespace {
constexpr int kMsgConfigRead = OrbSdk::ORBSDK_MSG_DEVCONFIG_GET;
constexpr int kMsgConfigWritten = OrbSdk::ORBSDK_MSG_DEVCONFIG_SET;
constexpr int kUnopenedItem = 0;

// A record copied for the dialog, given back unless the dialog took it.
class KeptCopy
{
public:
    explicit KeptCopy(OrbSdk::DevConfigEx_Base* record) : m_record(record) {}
    ~KeptCopy()
    {
        if (m_record)
            m_record->Release();
    }
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;
    OrbSdk::DevConfigEx_Base* Take() { return std::exchange(m_record, nullptr); }

private:
    OrbSdk::DevConfigEx_Base* m_record;
};
} // namespace

int AcsDoorSetParameter::OnDevConfigCallback(int /*reserved*/, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* dialog = static_cast<AcsDoorSetParameter*>(user);
    const auto* answer = dynamic_cast<const OrbSdk::ORBSDKDevConfigMsg*>(message);
    if (!dialog || !answer)
        return 0;
    if (answer->nMsgType != kMsgConfigRead && answer->nMsgType != kMsgConfigWritten)
        return 0;
    // The answer's record lives only as long as the message: the dialog gets a copy of its own. The copy is
    // held until the dialog takes it on the GUI thread; a dialog closed before that never takes it, and the
    // holder gives it back then.
    auto held = std::make_shared<KeptCopy>(answer->pConfig ? answer->pConfig->Clone() : nullptr);
    const bool read = answer->nMsgType == kMsgConfigRead;
    const int cfgType = answer->nCfgType;
    const int64_t device = answer->DeviceId();
    const int channel = answer->nChannel;
    const int result = answer->nResult;
    QMetaObject::invokeMethod(
        dialog,
        [dialog, held, read, cfgType, device, channel, result] {
            if (read)
                dialog->OnGetCfg(cfgType, device, channel, held->Take(), result);
            else
                dialog->OnSetCfg(device, channel, held->Take(), result);
        },
        Qt::QueuedConnection);
    return 0;
}

void AcsDoorSetParameter::RequestDoorCfg()
{
    if (!m_services.devConfig)
        return;
    m_bReadPending = true;
    if (m_services.devConfig->QueryConfig(m_nDeviceId, m_nDoorIndex, OrbSdk::DevConfigEx_Type_DoorCfg) == 0) {
        m_pWaiting->SetTimeout(m_services.readTimeoutSeconds);
        m_pWaiting->StartWaiting();
    }
    // Still pending: the module refused the request or the controller never answered in time.
    if (m_bReadPending) {
        m_bReadPending = false;
        ReadFailed();
    }
}

void AcsDoorSetParameter::ReadFailed()
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Get door Cfg data failed!"), LXGUI::LXMessageBox::Yes);
    SetOkButtonEnable(true);
    close();
}

void AcsDoorSetParameter::OnGetCfg(int iCfgType, int64_t iUniqueID, int iChannel, OrbSdk::DevConfigEx_Base* pCfgData,
                                   int retVal)
{
    const bool forThisDoor = iUniqueID == m_nDeviceId && iChannel == m_nDoorIndex;
    auto* record = dynamic_cast<OrbSdk::DevConfigEx_DoorCfg*>(pCfgData);
    const bool doorRecord = iCfgType == OrbSdk::DevConfigEx_Type_DoorCfg && retVal == 0 && record;
    // Whatever read it answers, the door's record tells which write the door follows.
    if (doorRecord)
        SettleByRecord(iUniqueID, iChannel, *record);
    const auto check = std::find(m_checkReads.begin(), m_checkReads.end(), std::make_pair(iUniqueID, iChannel));
    const bool checked = iCfgType == OrbSdk::DevConfigEx_Type_DoorCfg && check != m_checkReads.end();
    if (checked)
        m_checkReads.erase(check);
    // The answer to a read back of an unanswered write shows nothing, unless the dialog waits for that door.
    if (checked && !(m_bReadPending && forThisDoor)) {
        if (pCfgData)
            pCfgData->Release();
        return;
    }

    if (!m_bReadPending) {
        // A late answer of a read that gave up still shows the door, but never over a dialog that is
        // already showing or writing one.
        const bool show = iCfgType == OrbSdk::DevConfigEx_Type_DoorCfg && forThisDoor && retVal == 0 && record
                          && !isVisible() && !m_bWritePending;
        if (show)
            ShowReadRecord(record);
        if (pCfgData)
            pCfgData->Release();
        return;
    }

    // An answer for another door belongs to an earlier read: this one is still coming.
    if (!forThisDoor) {
        if (pCfgData)
            pCfgData->Release();
        return;
    }

    m_bReadPending = false;
    m_pWaiting->StopWaiting(true);
    if (iCfgType != OrbSdk::DevConfigEx_Type_DoorCfg) {
        if (pCfgData)
            pCfgData->Release();
        return;
    }
    if (retVal != 0 || !record) {
        if (pCfgData)
            pCfgData->Release();
        ReadFailed();
        return;
    }
    ShowReadRecord(record);
    pCfgData->Release();
}

void AcsDoorSetParameter::ShowReadRecord(const OrbSdk::DevConfigEx_DoorCfg* record)
{
    auto* held = static_cast<OrbSdk::DevConfigEx_DoorCfg*>(record->Clone());
    if (m_pCfgData)
        m_pCfgData->Release();
    m_pCfgData = held;
    ShowCfgInfo(m_pCfgData);
    SetOkButtonEnable(true);
    show();
}

void AcsDoorSetParameter::ShowTimeZoneChoice(QWidget* box, bool supported, bool enabled, int32_t slotIndex)
{
    auto* combo = qobject_cast<QComboBox*>(box);
    if (!combo)
        return;
    if (!supported) {
        combo->setEnabled(false);
        combo->setCurrentIndex(-1);
        combo->setEditText(tr("Not Support"));
        return;
    }
    if (!enabled) {
        combo->setEnabled(false);
        combo->setCurrentIndex(kUnopenedItem);
        return;
    }
    combo->setEnabled(true);
    if (slotIndex == OrbSdk::DevConfigEx_DoorCfg::kNoTimeZone) {
        combo->setCurrentIndex(kUnopenedItem);
        return;
    }
    combo->setCurrentIndex(-1);
    combo->setEditText(tr("Unknown"));
    // A negative index addresses no slot; slot 0 in the map means the zone has none.
    if (slotIndex < 0)
        return;
    for (int i = kUnopenedItem + 1; i < combo->count(); ++i) {
        if (m_mapTimeZoneSlot.value(combo->itemData(i).toUInt(), 0) == slotIndex + 1) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void AcsDoorSetParameter::ShowCfgInfo(const OrbSdk::DevConfigEx_DoorCfg* record)
{
    if (!record)
        return;
    AcsDoorSetParameterForm& form = *m_pForm;

    unsigned holiday = 0;
    int alwaysOpen = 0;
    int alwaysClose = 0;
    if (m_services.rightManager)
        m_services.rightManager->GetDoorTimeGroups(m_nDoorId, holiday, alwaysOpen, alwaysClose);
    m_nStoredHoliday = holiday;
    m_nStoredAlwaysOpen = static_cast<uint32_t>(alwaysOpen);
    m_nStoredAlwaysClose = static_cast<uint32_t>(alwaysClose);

    const int state = form.cmbDoorStatus->findData(record->DoorState());
    if (state >= 0)
        form.cmbDoorStatus->setCurrentIndex(state);

    form.spinHolderTime->setValue(record->UnlockHoldMs() / 1000);
    form.spinTimeOutTime->setValue(record->CloseTimeoutS());

    const bool normal = record->DoorState() == 0;
    ShowTimeZoneChoice(form.cmbHolidayTimeGroup, record->SupportsHoliday(), true, record->HolidayZone());
    ShowTimeZoneChoice(form.cmbOpenTimeGroup, record->SupportsAlwaysOpen(), normal, record->AlwaysOpenZone());
    ShowTimeZoneChoice(form.cmbCloseTimeGroup, record->SupportsAlwaysClose(), normal, record->AlwaysCloseZone());

    constexpr int32_t kMultiCard = 12;
    if (record->OpenMethod() == kMultiCard) {
        form.cmbDoorOpenStyle->setCurrentIndex(-1);
        form.cmbDoorOpenStyle->setEditText(tr("Multi Card"));
        form.cmbDoorOpenStyle->setEnabled(false);
    } else {
        form.cmbDoorOpenStyle->setEnabled(true);
        form.cmbDoorOpenStyle->setCurrentIndex(-1);
        form.cmbDoorOpenStyle->setEditText(tr("Unknown"));
        const int method = form.cmbDoorOpenStyle->findData(record->OpenMethod());
        if (method >= 0)
            form.cmbDoorOpenStyle->setCurrentIndex(method);
    }

    m_bAlarmEnable = record->BreakInAlarm() || record->TimeOutAlarm() || record->DuressAlarm();
    form.btnAlarmEnable->setToggle(m_bAlarmEnable);
    form.chbBreakIn->setChecked(record->BreakInAlarm());
    form.chbTimeOut->setChecked(record->TimeOutAlarm());
    form.chbDuress->setChecked(record->DuressAlarm());

    m_bSensorEnable = record->SensorEnabled();
    form.btnSensorEnable->setToggle(m_bSensorEnable);
    m_bLockTongueEnable = record->LockTongueEnabled();
    form.btnLockTongueEnable->setToggle(m_bLockTongueEnable);

    if (form.cmbMultiDoorRote->count() > 0) {
        form.cmbMultiDoorRote->setCurrentIndex(kUnopenedItem);
        for (int i = kUnopenedItem + 1; i < form.cmbMultiDoorRote->count(); ++i) {
            if (form.cmbMultiDoorRote->itemData(i).toInt() == record->InterlockIndex()) {
                form.cmbMultiDoorRote->setCurrentIndex(i);
                break;
            }
        }
    }

    SetOkButtonEnable(true);
    SetOkButtonVisible(true);
    update();
}
