// Add and edit: the editor is made once and reused; it calls the page's save operations itself.
#include "ACS/ACSAuthorityManager/antipassbacklistwidget.h"

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/antipassbackeditwidget.h"
#include "meridlogic/idevice.h"

namespace {
constexpr int kAddMode = 1;
constexpr int kEditMode = 2;
} // namespace

void AntiPassBackListWidget::OnBnClickedBtnAdd()
{
    if (m_pAnswerWait->IsBusy())
        return;
    OpenEditor(nullptr, kAddMode);
}

void AntiPassBackListWidget::OnClickListEditBtn()
{
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button || !button->parentWidget() || m_pAnswerWait->IsBusy())
        return;
    const int row = SenderRow();
    if (row < 0)
        return;
    const int64_t deviceId = RowDeviceId(row);
    const uint32_t keyId = RowKeyId(row);
    const QString remark = m_pModel->index(row, ColRemark).data(Qt::EditRole).toString();
    MeridLogic::IDevice* device = TakeDevice(deviceId);
    if (!device)
        return;
    Nexa::AcsAntiPassBack_t rule;
    if (const Nexa::AcsAntiPassBack_t* cached = CachedRule(keyId))
        rule = *cached;
    rule.strDeviceName = QString::fromStdString(device->GetName());
    if (rule.AntiPassBackType == 0)
        rule.AntiPassRemark = remark;
    OpenEditor(&rule, kEditMode);
    device->Release();
}

void AntiPassBackListWidget::OpenEditor(const Nexa::AcsAntiPassBack_t* rule, int mode)
{
    // A child of the page, so it goes with it.
    if (!m_pEditWidget)
        m_pEditWidget = new AntiPassBackEditWidget(m_services, this);
    m_pEditWidget->SetAntiPassBack(rule, mode);
    m_pEditWidget->MoveToCenter();
    // The editor hands the rule to the save operations before its modal run ends; the result says nothing.
    m_pEditWidget->exec();
}
