#include "ACS/ACSAuthorityManager/multicardusergroupeditwidget.h"

#include <QRegExpValidator>
#include <QStandardItemModel>
#include <QToolTip>

#include "ACS/ACSAuthorityManager/acspromptbox.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/multicardusergroupedithost.h"
#include "ACS/ACSAuthorityManager/multicardusergroupeditwidgetform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"

namespace {
// The authority database's object kind of multi-card user groups.
constexpr int kObjectUserGroup = 9;
} // namespace

MultiCardUserGroupEditWidget::MultiCardUserGroupEditWidget(const ACSServices& services,
                                                           MultiCardUserGroupEditHost* host, QWidget* parent)
    : LXGUI::LXCustomDialog(LXGUI::LXCustomDialog::Ok | LXGUI::LXCustomDialog::Cancel, parent,
                            LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_host(host)
    , m_pUi(new MultiCardUserGroupEditWidgetForm)
{
    InitDialogButtons();
    auto* form = new QWidget(GetCentralWidget());
    m_pUi->SetupUi(form, m_services.personStore);
    AddCentralWidget(form);
    resize(530, 610);
    m_pUi->lineMultiCardUserGroupName->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[^\\\\/:*?\"\\<\\>|]*")), m_pUi->lineMultiCardUserGroupName));
    InitPersonModels();

    ACSUserSelectWidget* picker = m_pUi->wdtSelectUser;
    connect(m_pUi->lineMultiCardUserGroupName, &QLineEdit::textChanged, this,
            &MultiCardUserGroupEditWidget::OnMultiCardUserGroupNameTextChanged);
    connect(picker, &ACSUserSelectWidget::SignalUserKeySearch, this, &MultiCardUserGroupEditWidget::OnBtnSearchClicked);
    connect(picker, &ACSUserSelectWidget::SignalDelUserClicked, this, &MultiCardUserGroupEditWidget::OnDelUserClicked);
    connect(picker, &ACSUserSelectWidget::SignalClearUserClicked, this, &MultiCardUserGroupEditWidget::OnClearClicked);
    connect(picker, &ACSUserSelectWidget::SignalDepartChange, this, &MultiCardUserGroupEditWidget::OnDepartChange);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &MultiCardUserGroupEditWidget::OnOKBtnClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this,
            &MultiCardUserGroupEditWidget::OnBtnCancelClicked);
    ConnectCandidateChanges();

    m_pCandidateModel->ClearSelectedIds();
    SetUserGroupData(nullptr, Nexa::OperatorNone);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("MultiCardUserGroupEditWidget.css"),
                                        QStringLiteral("/theme1/ACS/"));
}

MultiCardUserGroupEditWidget::~MultiCardUserGroupEditWidget()
{
    m_pUi->wdtSelectUser->SetSelectedModel(nullptr);
    m_pUi->wdtSelectUser->SetUnSelectedModel(nullptr);
    delete m_pSelectedProxy;
    delete m_pSelectedModel;
    delete m_pCandidateProxy;
    delete m_pCandidateModel;
    delete m_pUi;
}

void MultiCardUserGroupEditWidget::InitDialogButtons()
{
    SetButtonText(LXGUI::LXCustomDialog::Ok, tr("Save"));
    SetButtonText(LXGUI::LXCustomDialog::Cancel, tr("Cancel"));
}

Facetta::LXLineEditEx* MultiCardUserGroupEditWidget::NameEdit() const
{
    return m_pUi->lineMultiCardUserGroupName;
}

ACSUserSelectWidget* MultiCardUserGroupEditWidget::UserSelect() const
{
    return m_pUi->wdtSelectUser;
}

void MultiCardUserGroupEditWidget::SetUserGroupData(const Nexa::AcsMultiCardOpenDoorUserGroup_t* record,
                                                    Nexa::OperatorRight_e operation)
{
    m_operation = operation;
    m_pSelectedModel->removeRows(0, m_pSelectedModel->rowCount());
    m_pCandidateModel->removeRows(0, m_pCandidateModel->rowCount());
    m_group = Nexa::AcsMultiCardOpenDoorUserGroup_t();
    m_group.OpenType = 1;
    if (record) {
        m_group.KeyID = record->KeyID;
        m_group.OpenType = record->OpenType;
        m_group.UserGroupName = record->UserGroupName;
        if (m_services.rightManager)
            m_services.rightManager->QueryMultiCardGroupUsers(m_group.KeyID, m_group.vecUsers);
        m_group.nUserCount = int32_t(m_group.vecUsers.size());
        DisplaySelGroupUserInfoToList(m_group.vecUsers);
    } else {
        m_pCandidateModel->ClearSelectedIds();
    }
    m_pUi->lineMultiCardUserGroupName->setText(m_group.UserGroupName);

    const bool editable = operation != Nexa::OperatorNone;
    m_pUi->lineMultiCardUserGroupName->setEnabled(editable);
    SetButtonVisible(LXGUI::LXCustomDialog::Ok, editable);
    SetButtonVisible(LXGUI::LXCustomDialog::Cancel, editable);
    SetTitle(operation == Nexa::OperatorAdd ? tr("UserGroup Add") : tr("UserGroup Edit"));
    m_pUi->wdtSelectUser->ReloadDepartment();
    update();
}

void MultiCardUserGroupEditWidget::OnMultiCardUserGroupNameTextChanged(const QString& strText)
{
    Q_UNUSED(strText);
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (edit && edit == m_pUi->lineMultiCardUserGroupName)
        TruncateEditByLocal8BitBytes(edit, kNameLength);
}

void MultiCardUserGroupEditWidget::OnOKBtnClicked()
{
    m_group.UserGroupName = m_pUi->lineMultiCardUserGroupName->text().trimmed();
    RightManagerAnalyse* rights = m_services.rightManager;
    if (m_group.UserGroupName.isEmpty()) {
        PromptAtName(tr("UserGroup name can't be null"));
        return;
    }
    if (rights && rights->IsNameExist(kObjectUserGroup, m_group.UserGroupName, QString::number(m_group.KeyID))) {
        PromptAtName(tr("UserGroup name can't be repeat"));
        return;
    }
    if (m_group.UserGroupName.size() > kNameLength) {
        PromptAtName(tr("The length of usergroup name cannot be more than 20!"));
        return;
    }
    const int rows = m_pSelectedModel->rowCount();
    if (rows > kGroupUserLimit) {
        Notify(tr("The count of user cannot be more than 50!"));
        return;
    }
    if (rows == 0) {
        Notice(tr("Please add user!"));
        return;
    }
    m_group.vecUsers.clear();
    for (int row = 0; row < rows; ++row) {
        Nexa::AcsMultiCardUserGroupUser_t user;
        const QStandardItem* number = m_pSelectedModel->item(row, SelNumber);
        const QStandardItem* name = m_pSelectedModel->item(row, SelName);
        const QStandardItem* department = m_pSelectedModel->item(row, SelDepartment);
        user.UserCodeID = number ? uint32_t(number->data(Qt::UserRole).toULongLong()) : 0;
        user.strOwnerID = number ? number->text() : QString();
        user.strOwnerName = name ? name->text() : QString();
        user.strDepartment = department ? department->text() : QString();
        user.OperatorType = 1;
        user.UserGroupID = m_group.KeyID;
        m_group.vecUsers.push_back(user);
    }
    m_group.nUserCount = int32_t(m_group.vecUsers.size());
    if (rights && rights->ExceedsMultiCardUserLimit(m_group.KeyID, m_group.nUserCount)) {
        Notice(tr("The number of  user who user this usergroup will be more than 200!"));
        return;
    }
    hide();
    if (m_host)
        m_host->SaveMultiCardUserGroup(&m_group, m_operation);
    accept();
}

void MultiCardUserGroupEditWidget::OnBtnCancelClicked()
{
    // Escape and the title bar's close button come here too; the host hears of one cancel only.
    if (m_cancelling)
        return;
    m_cancelling = true;
    if (m_host)
        m_host->OnUserGroupEditCancelled();
    reject();
    m_cancelling = false;
}

void MultiCardUserGroupEditWidget::OnCloseBtmClicked()
{
    OnBtnCancelClicked();
}

void MultiCardUserGroupEditWidget::PromptAtName(const QString& text)
{
    QToolTip::showText(m_pUi->lineMultiCardUserGroupName->mapToGlobal(QPoint(0, 0)), text,
                       m_pUi->lineMultiCardUserGroupName);
}

void MultiCardUserGroupEditWidget::Notify(const QString& text)
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->AddTextNotification(text);
}

void MultiCardUserGroupEditWidget::Notice(const QString& text)
{
    ShowPromptNotice(this, tr("Prompt"), text);
}

bool MultiCardUserGroupEditWidget::Confirm(const QString& text)
{
    return ConfirmPrompt(this, tr("Prompt"), text);
}
