#include "ACS/ACSAuthorityManager/multidooreditwidget.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QToolTip>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/centralizemultidoorwidget.h"
#include "ACS/ACSAuthorityManager/imultidooreditowner.h"
#include "ACS/ACSAuthorityManager/multidooreditwidgetform.h"
#include "ACS/ACSAuthorityManager/multidoorlockkind.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxradiobutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"

namespace {
// Byte budgets of the name and the remark in the local 8-bit encoding.
constexpr int kNameBytes = 20;
constexpr int kRemarkBytes = 300;
// A rule name or remark holds none of these characters.
const char kRefusedCharacters[] = "[^\\\\/:;*?\"<>|]*";
} // namespace

MultiDoorEditWidget::MultiDoorEditWidget(const ACSServices& services, QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton)
    , m_services(services)
    , m_form(new MultiDoorEditWidgetForm)
{
    m_form->SetupUi(GetCentralWidget());
    m_form->cmbDoorSelect->SetServices(m_services.deviceManager, m_services.treeExpand, m_services.rightManager);
    m_form->CentralizeMDModel->SetServices(m_services.treeExpand, m_services.rightManager);
    m_form->cmbTimeZone->setEditable(false);
    m_owner = dynamic_cast<IMultiDoorEditOwner*>(parent);
    setWindowFlags(windowFlags() | Qt::Dialog);
    setFixedSize(427, 446);

    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &MultiDoorEditWidget::OnOKBtnClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this,
            &MultiDoorEditWidget::OnBtnCancelClicked);
    m_form->cmbDoorSelect->SetTreeType(1, 0);

    const Nexa::AcsMultiDoorLock_t blank;
    SetMultiDoorLock(&blank, 0);
    connect(m_form->cmbDoorSelect, &AcsComboBoxTreeCtrl::SignalSeletedNode, this,
            &MultiDoorEditWidget::OnLoadCurDevice);

    auto* validator = new QRegularExpressionValidator(QRegularExpression(QLatin1String(kRefusedCharacters)), this);
    m_form->EditName->setValidator(validator);
    m_form->lineRemark->setValidator(validator);
    connect(m_form->EditName, &QLineEdit::textChanged, this, &MultiDoorEditWidget::OnEditChanged);
    connect(m_form->lineRemark, &QLineEdit::textChanged, this, &MultiDoorEditWidget::OnEditChanged);
}

MultiDoorEditWidget::~MultiDoorEditWidget() = default;

void MultiDoorEditWidget::SetMultiDoorLock(const Nexa::AcsMultiDoorLock_t* rule, int mode)
{
    m_curDeviceId = -1;
    m_preTimeZoneId = 0;
    m_mode = mode;
    if (!rule) {
        m_record.KeyID = 0;
        m_record.MultiDoorLockName.clear();
        m_record.Remark.clear();
        m_record.vecDoorQueue.clear();
        return;
    }
    m_record = *rule;
    m_record.DoorQueueCount = static_cast<int32_t>(m_record.vecDoorQueue.size());
    m_curDeviceId = m_record.DeviceID;
    m_preTimeZoneId = m_record.TimeZoneID;
    m_form->cmbDoorSelect->SetSelectedId(m_curDeviceId);
    if (m_curDeviceId < 1)
        ApplyLayout(NoController);

    m_form->cmbDoorSelect->SetReadOnly(true);
    m_form->cmbDoorSelect->SetText(QString());
    ShowLockKinds(0);
    SetButtonEnable(Ok, false);
    InitTimeZone();

    if (m_record.DeviceID != 0) {
        MeridLogic::IDeviceManager* devices = m_services.deviceManager;
        MeridLogic::IDevice* device = devices ? devices->GetDevice(m_record.DeviceID) : nullptr;
        if (!device) {
            // A controller the device manager no longer knows: its kinds stay choosable, OK stays off.
            for (LXGUI::LXRadioButton* button :
                 {m_form->rdb12Lock, m_form->rdb34Lock, m_form->rdb123Lock, m_form->rdb1234Lock})
                button->show();
            return;
        }
        if (IsZrnType(m_record.DeviceID)) {
            device->Release();
            return;
        }
        IsCentralizeDevice(device);
        m_form->EditName->setText(m_record.MultiDoorLockName);
        SetButtonEnable(Ok, device->IsOnline());
        MeridLogic::LogicDeviceInfo info;
        if (devices->GetDeviceInfo(m_record.DeviceID, info) == 0)
            m_form->cmbDoorSelect->SetText(QString::fromStdString(device->GetName()));
        if (m_record.LockType != 0) {
            m_form->lineRemark->setText(m_record.Remark);
            m_form->CentralizeMDModel->LoadRule(devices, &m_record);
        } else {
            m_form->lineRemark->clear();
            const int doorCount = device->GetChannelCount(MeridLogic::ChannelDoor);
            if (doorCount < 2) {
                device->Release();
                return;
            }
            ShowLockKinds(doorCount);
        }
        device->Release();
    } else {
        PrepareNewRulePicker();
    }

    if (m_record.LockType == 0)
        CheckLockKindOfQueues();
    SetTitle(m_mode == 1 ? tr("MultiDoor Add") : tr("MultiDoor Edit"));
}

void MultiDoorEditWidget::ApplyLayout(Layout layout)
{
    const bool central = layout == CentralController;
    m_form->CentralizeMDModel->setVisible(central);
    m_form->frmOldMDModel->setVisible(!central);
    for (QWidget* row : {static_cast<QWidget*>(m_form->lblTimeZone), static_cast<QWidget*>(m_form->cmbTimeZone),
                         static_cast<QWidget*>(m_form->lblRemark), static_cast<QWidget*>(m_form->lineRemark)})
        row->setVisible(central);
    switch (layout) {
    case NoController: setFixedSize(427, 446); break;
    case PlainController: setFixedSize(446, 427); break;
    case CentralController: setFixedSize(580, 550); break;
    }
}

void MultiDoorEditWidget::ShowLockKinds(int doorCount)
{
    // Two doors allow only the first pair; more allow every kind.
    m_form->rdb12Lock->setVisible(doorCount >= 2);
    for (LXGUI::LXRadioButton* button :
         {m_form->rdb34Lock, m_form->rdb12And34Lock, m_form->rdb123Lock, m_form->rdb1234Lock})
        button->setVisible(doorCount > 2);
}

void MultiDoorEditWidget::CheckLockKindOfQueues()
{
    MultiDoorLockKind::Kind kind = MultiDoorLockKind::Lock12;
    if (!MultiDoorLockKind::KindOfQueues(m_record.vecDoorQueue, kind))
        return;
    LXGUI::LXRadioButton* const buttons[] = {m_form->rdb12Lock, m_form->rdb34Lock, m_form->rdb12And34Lock,
                                             m_form->rdb123Lock, m_form->rdb1234Lock};
    buttons[kind]->setChecked(true);
}

bool MultiDoorEditWidget::IsCentralPanelShown() const
{
    return !m_form->CentralizeMDModel->isHidden();
}

void MultiDoorEditWidget::OnBtnCancelClicked()
{
    if (m_owner)
        m_owner->CancelMultiDoorLock();
    reject();
}

void MultiDoorEditWidget::OnEditChanged(const QString& text)
{
    if (text.isEmpty())
        return;
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    // Each field keeps its own text within its own budget.
    const int budget = edit == m_form->EditName ? kNameBytes : kRemarkBytes;
    const QString cut = TruncateByLocal8BitBytes(text, budget);
    if (cut == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(cut);
    edit->setCursorPosition(qMin(cursor, cut.size()));
}

void MultiDoorEditWidget::ShowToolTip(QWidget* widget, const QString& text)
{
    QToolTip::showText(widget->mapToGlobal(QPoint(0, 0)), text, widget);
}

void MultiDoorEditWidget::mousePressEvent(QMouseEvent* event)
{
    m_form->cmbDoorSelect->ShowTreePopup(false);
    LXGUI::LXCustomDialog::mousePressEvent(event);
}
