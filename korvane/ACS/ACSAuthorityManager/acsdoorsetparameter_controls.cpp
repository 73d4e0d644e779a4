// What the door parameter dialog's widgets do while the operator edits, and its OK and Cancel.
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"

#include <QPushButton>
#include <QToolTip>

#include "ACS/ACSAuthorityManager/acsdoorsectionmethodset.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "orbsdk/orbsdkacsconfig.h"

namespace {
constexpr int kDoorNameBytes = 31;
constexpr int kReaderNameBytes = 20;
constexpr int kSectionMethod = 6;
constexpr int kNormalState = 0;

void ShowFieldTip(QWidget* field, const QString& text)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, 0)), text, field);
}
} // namespace

void AcsDoorSetParameter::OnBtnClicked()
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    QObject* from = sender();
    if (from == ui.btnSectionDetail) {
        m_pSectionSet->SetWeekSections(m_pCfgData, this);
        m_pSectionSet->show();
    } else if (from == ui.btnAlarmEnable) {
        m_bAlarmEnable = !m_bAlarmEnable;
        ui.btnAlarmEnable->setToggle(m_bAlarmEnable);
        for (LXGUI::LXCheckBox* box : {ui.chbBreakIn, ui.chbTimeOut, ui.chbDuress})
            box->setChecked(m_bAlarmEnable);
    } else if (from == ui.btnEnable) {
        m_bDoorShown = !m_bDoorShown;
        ShowDoorShown();
    } else if (from == ui.btnSensorEnable) {
        m_bSensorEnable = !m_bSensorEnable;
        ui.btnSensorEnable->setToggle(m_bSensorEnable);
    } else if (from == ui.btnLockTongueEnable) {
        m_bLockTongueEnable = !m_bLockTongueEnable;
        ui.btnLockTongueEnable->setToggle(m_bLockTongueEnable);
    } else if (from == ui.chbBreakIn || from == ui.chbTimeOut || from == ui.chbDuress) {
        // Boxes a kind of device does not have do not count.
        bool anyChecked = false;
        for (LXGUI::LXCheckBox* box : {ui.chbBreakIn, ui.chbTimeOut, ui.chbDuress})
            anyChecked = anyChecked || (!box->isHidden() && box->isChecked());
        if (anyChecked != m_bAlarmEnable) {
            m_bAlarmEnable = anyChecked;
            ui.btnAlarmEnable->setToggle(m_bAlarmEnable);
        }
    } else if (from == ui.btnInIsIn || from == ui.btnOutIsIn) {
        m_bEntryReaderFirst = !m_bEntryReaderFirst;
        ShowReaderDirection();
    }
    update();
}

void AcsDoorSetParameter::OnOpenMethodChanged(int iIndex)
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    if (sender() != ui.cmbDoorOpenStyle || iIndex == -1)
        return;
    ui.btnSectionDetail->setVisible(ui.cmbDoorOpenStyle->itemData(iIndex).toInt() == kSectionMethod);
}

void AcsDoorSetParameter::OnNameTextChanged(const QString& strText)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    const int limit = edit == m_pForm->lineDoorName ? kDoorNameBytes : kReaderNameBytes;
    const QString cut = TruncateByLocal8BitBytes(strText, limit);
    if (cut == strText)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(cut);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(cut.size())));
}

void AcsDoorSetParameter::OnDoorStatusTypeIndexChanged(int index)
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    const int state = index == -1 ? kNormalState : ui.cmbDoorStatus->itemData(index).toInt();
    if (state != kNormalState) {
        ui.cmbOpenTimeGroup->setEnabled(false);
        ui.cmbCloseTimeGroup->setEnabled(false);
        return;
    }
    ui.cmbOpenTimeGroup->setEnabled(m_pCfgData && m_pCfgData->SupportsAlwaysOpen());
    ui.cmbCloseTimeGroup->setEnabled(m_pCfgData && m_pCfgData->SupportsAlwaysClose());
}

void AcsDoorSetParameter::OnClickOKBtn()
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    const QString doorName = ui.lineDoorName->text().trimmed();
    if (doorName.isEmpty()) {
        ShowFieldTip(ui.lineDoorName, tr("Please input door name!"));
        return;
    }
    if (ui.lineInReaderName->text().trimmed().isEmpty()) {
        ShowFieldTip(ui.lineInReaderName, tr("Reader name can't be null"));
        return;
    }
    if (!ui.lineOutReaderName->isHidden() && ui.lineOutReaderName->text().trimmed().isEmpty()) {
        ShowFieldTip(ui.lineOutReaderName, tr("Reader name can't be null"));
        return;
    }
    // The door takes the name with its record, once the controller took it.
    if (!ApplyCfg())
        return;
    m_pSectionSet->close();
}

void AcsDoorSetParameter::OnClickCancelBtn()
{
    m_pSectionSet->close();
    close();
}

void AcsDoorSetParameter::OnbtnNewHolidayEnableClicked(bool on)
{
    m_bNewHolidayEnable = on;
}
