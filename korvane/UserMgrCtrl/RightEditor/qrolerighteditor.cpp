/*
 * Shows one role in a read-only panel and swaps in an edit panel to add or change it. Adding first
 * creates a provisional role in the user store and then edits it like an existing one, so leaving
 * without a save has to delete it again. Saving runs in three stages: the input is checked, the
 * form is copied into m_role, and m_role is written to the store. The word m_role.info.rights is
 * shared with MenuRightChecks, which reads and changes it through a pointer. Save, cancel and a
 * failed start all leave edit mode through EndEdit.
 */
#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"

#include <vector>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/RightEditor/menurightchecks.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/lengthvalidator.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
// The one menu right offered just for the admin role; see IsRightAllowed.
constexpr int kUserMgrRight = 0x4000;
constexpr int kSingleButton = 16384;

// Read afresh at each call, so a manager that is set later is picked up. The result can be null.
OrbSdk::IORBSDKUserManager* Users()
{
    return TalClientApp().m_pSdkUserManager;
}
} // namespace

QRoleRightEditor::QRoleRightEditor(QWidget* parent) : QWidget(parent)
{
    // Must come first: the two helpers and the connections below take pointers to controls that
    // SetupUi creates.
    SetupUi();
    m_menuRights = new MenuRightChecks(m_form.wndMenuRightLabel, m_form.wndMenuRightChk, m_form.chkAll,
                                       m_form.wndChannelRight, &m_role.info.rights,
                                       [this](int bit) { return IsRightAllowed(bit); }, this);
    m_remark = new RemarkLengthKeeper(m_form.edtRemark, this);
    connect(m_form.btnSave, &QPushButton::clicked, this, &QRoleRightEditor::OnSave);
    connect(m_form.btnCancel, &QPushButton::clicked, this, &QRoleRightEditor::OnCancel);
    connect(m_form.chkAll, &QCheckBox::clicked, m_menuRights, &MenuRightChecks::OnCheckAll);
    m_form.wndRoleInfoEdit->hide();
    m_form.wndMenuRightEdit->hide();
    m_form.wndBtns->hide();
    // One less than the 60 that SaveToMember passes for the name buffer.
    m_form.edtName->setMaxLength(59);
}

// EndEdit clears m_adding after a successful save, so a saved role is not deleted here.
QRoleRightEditor::~QRoleRightEditor()
{
    // A provisional role never outlives the editor that created it.
    if (m_adding && m_roleId >= 0 && Users())
        Users()->DeleteRole(m_roleId);
}

// The view and the edit panel sit in the same info stack and the menu-right pair in the main
// column; the constructor hides the edit half of each, and SetEditMode swaps them later.
void QRoleRightEditor::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QRoleRightEditor"));
    resize(767, 591);
    setWindowTitle(tr("Form"));
    QVBoxLayout* main = RightEditorForm::NewColumn(this, "verticalLayout_3");
    QVBoxLayout* infoLayout = RightEditorForm::NewInfoStack(main);

    m_form.wndRoleInfo = new QWidget(infoLayout->parentWidget());
    QGridLayout* view = RightEditorForm::CaptionedGrid(
        m_form.wndRoleInfo, "wndRoleInfo", QMargins(),
        RightEditorForm::Caption(tr("Role Name:"), "label", m_form.wndRoleInfo, Qt::AlignVCenter));
    m_form.lblName = new QLabel(QStringLiteral("TextLabel"), m_form.wndRoleInfo);
    m_form.lblName->setObjectName(QStringLiteral("lblName"));
    m_form.lblName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_form.lblName->setMinimumWidth(200);
    view->addWidget(m_form.lblName, 0, 1);
    view->addWidget(RightEditorForm::Caption(tr("Remark:"), "label_2", m_form.wndRoleInfo, Qt::AlignTop), 1, 0);
    m_form.lblRemark = new QLabel(m_form.wndRoleInfo);
    m_form.lblRemark->setObjectName(QStringLiteral("lblRemark"));
    m_form.lblRemark->setWordWrap(true);
    m_form.lblRemark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->addWidget(m_form.lblRemark, 1, 1);
    infoLayout->addWidget(m_form.wndRoleInfo);

    m_form.wndRoleInfoEdit = new QWidget(infoLayout->parentWidget());
    QGridLayout* edit = RightEditorForm::CaptionedGrid(
        m_form.wndRoleInfoEdit, "wndRoleInfoEdit", QMargins(),
        RightEditorForm::Caption(tr("Role Name:"), "label_4", m_form.wndRoleInfoEdit, Qt::AlignVCenter));
    m_form.edtName = new LXGUI::LXLineEdit(m_form.wndRoleInfoEdit);
    m_form.edtName->setObjectName(QStringLiteral("edtName"));
    m_form.edtName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_form.edtName->setMinimumWidth(200);
    edit->addWidget(m_form.edtName, 0, 1);
    edit->addItem(new QSpacerItem(586, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    edit->addWidget(RightEditorForm::Caption(tr("Remark:"), "label_8", m_form.wndRoleInfoEdit, Qt::AlignTop), 1, 0);
    m_form.edtRemark = new QTextEdit(m_form.wndRoleInfoEdit);
    m_form.edtRemark->setObjectName(QStringLiteral("edtRemark"));
    m_form.edtRemark->setFixedHeight(48);
    m_form.edtRemark->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Spans columns 1 and 2, so the remark runs under both the name field and the spacer beside
    // it.
    edit->addWidget(m_form.edtRemark, 1, 1, 1, 2);
    infoLayout->addWidget(m_form.wndRoleInfoEdit);

    m_form.wndMenuRight = new QWidget(this);
    QGridLayout* rightsView = RightEditorForm::CaptionedGrid(
        m_form.wndMenuRight, "wndMenuRight", QMargins(0, 13, 2, 13),
        RightEditorForm::Caption(tr("Menu Rights:"), "label_11", m_form.wndMenuRight, Qt::AlignTop));
    m_form.wndMenuRightLabel = new FlowContainer(m_form.wndMenuRight);
    m_form.wndMenuRightLabel->setObjectName(QStringLiteral("wndMenuRightLabel"));
    rightsView->addWidget(m_form.wndMenuRightLabel, 0, 1);
    main->addWidget(m_form.wndMenuRight);

    m_form.BuildMenuRightEdit(this, tr("Menu Rights:"), Qt::AlignTop, tr("Check All"));
    main->addWidget(m_form.wndMenuRightEdit);

    QBoxLayout* bottom = m_form.BuildChannelRightRow(this, 423, tr("Save"), tr("Cancel"));
    // The row arrives with the channel tree and buttons already in it; index 0 puts the caption in
    // front of them.
    bottom->insertWidget(
        0, RightEditorForm::Caption(tr("Channel Right:"), "label_10", bottom->parentWidget(), Qt::AlignTop));
    main->addWidget(bottom->parentWidget());

    // Each call places its second widget after its first, which gives the chain Save, name,
    // remark, Check All, Cancel.
    setTabOrder(m_form.btnSave, m_form.edtName);
    setTabOrder(m_form.edtName, m_form.edtRemark);
    setTabOrder(m_form.edtRemark, m_form.chkAll);
    setTabOrder(m_form.chkAll, m_form.btnCancel);
}

bool QRoleRightEditor::IsEditing() const
{
    return m_form.IsEditing();
}

// A role that cannot be read leaves the earlier selection and the channel tree as they were. The
// labels are not refreshed here; ShowRoleInfo does that from m_roleId.
void QRoleRightEditor::SelectRole(int roleId)
{
    OrbSdk::RoleInfo role;
    if (!Users() || Users()->GetRoleInfo(roleId, &role) != 0)
        return;
    m_form.wndChannelRight->LoadRole(roleId);
    m_roleId = roleId;
}

void QRoleRightEditor::ShowRoleInfo()
{
    // Fills m_role.info, whose rights word FillLabels then reads through its pointer, so the query
    // has to come before it.
    if (!UserRoleVudeve::QueryRoleAndRights(m_roleId, m_role.info))
        return;
    m_form.lblName->setText(UserRoleVudeve::FromBuffer(m_role.info.role.name));
    m_form.lblRemark->setText(UserRoleVudeve::FromBuffer(m_role.info.role.desc));
    m_menuRights->FillLabels();
}

void QRoleRightEditor::BeginAdd()
{
    emit SignalEditStarted();
    SetEditMode(true);
    m_adding = true;
    // Taken before CreateRole overwrites m_roleId; OnCancel selects this role again.
    m_previousRoleId = m_roleId;
    if (!CreateRole() || !LoadEditData()) {
        EndEdit();
        return;
    }
    if (IsAdminRole())
        LockFields();
    // The tree still shows the earlier role and must be bound to the new id before its editing
    // starts.
    m_form.wndChannelRight->LoadRole(m_role.info.role.id);
    m_form.wndChannelRight->BeginEdit();
}

// Adds a role under a free default name with every module right except 0x4000, and makes it the
// current role. It fails when no role exists yet or one of them cannot be read, because the names
// in use would then be incomplete.
bool QRoleRightEditor::CreateRole()
{
    std::vector<int> ids;
    QStringList names;
    if (!UserRoleVudeve::ReadIdList(true, ids) || ids.empty())
        return false;
    for (const int id : ids) {
        OrbSdk::RoleInfo role;
        if (Users()->GetRoleInfo(id, &role) != 0)
            return false;
        names.append(UserRoleVudeve::FromBuffer(role.name));
    }
    QString name;
    // With k names taken, k + 1 candidates are tried, so at least one is free. If "Role 1", "Role
    // 3" and "Admin" exist, n = 2 gives "Role 2" and the loop stops.
    for (int n = 1; n <= names.size() + 1; ++n) {
        name = tr("Role") + QStringLiteral(" %1").arg(n);
        if (!names.contains(name))
            break;
    }
    OrbSdk::RoleInfo record;
    UserRoleVudeve::CopyToBuffer(name, record.name, 60);
    const int id = Users()->AddRole(&record);
    if (id < 0)
        return false;
    // Kept as soon as the store has the role, because OnCancel and the destructor delete the
    // provisional role by this id.
    m_roleId = id;
    // If the table held 0x1, 0x2 and 0x4000, the new role would start with 0x3.
    uint32_t rights = 0;
    for (const int bit : UserRoleVudeve::GetModuleRights()) {
        if (bit != kUserMgrRight)
            rights |= uint32_t(bit);
    }
    Users()->SetRoleRights(id, rights);
    return true;
}

// Works on the role that SelectRole chose, whose channel rights the tree already shows, so no new
// load is needed.
void QRoleRightEditor::BeginEdit()
{
    emit SignalEditStarted();
    SetEditMode(true);
    m_adding = false;
    if (!LoadEditData()) {
        EndEdit();
        return;
    }
    // The admin role can be opened but not changed: its fields are disabled and Save is hidden.
    if (IsAdminRole())
        LockFields();
    m_form.wndChannelRight->BeginEdit();
}

// The query must succeed before anything is shown: the role's name decides through the filter
// which boxes exist, and its rights decide which are ticked. The remark goes through
// RemarkLengthKeeper so that its fallback text matches the field.
bool QRoleRightEditor::LoadEditData()
{
    if (!UserRoleVudeve::QueryRoleAndRights(m_roleId, m_role.info))
        return false;
    m_form.edtName->setText(UserRoleVudeve::FromBuffer(m_role.info.role.name));
    m_remark->SetText(UserRoleVudeve::FromBuffer(m_role.info.role.desc));
    m_menuRights->FillChecks(true);
    return true;
}

// The admin role is known by its name alone, which equals the admin user's name. The answer
// depends on the record last put into m_role.
bool QRoleRightEditor::IsAdminRole() const
{
    return UserRoleVudeve::FromBuffer(m_role.info.role.name) == UserRoleVudeve::AdminUserName();
}

bool QRoleRightEditor::IsRightAllowed(int bit) const
{
    return IsAdminRole() || bit != kUserMgrRight;
}

void QRoleRightEditor::Prompt(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"), text, kSingleButton);
}

bool QRoleRightEditor::CheckInput()
{
    const QString name = m_form.edtName->text();
    if (name.isEmpty()) {
        Prompt(tr("Role name can not be empty."));
        return false;
    }
    if (UserRoleVudeve::IsNameTaken(true, m_roleId, name)) {
        Prompt(tr("Role name existed."));
        return false;
    }
    // The summary box stands for the whole row: Unchecked means no box is ticked, while the
    // partial state already passes.
    if (m_form.chkAll->checkState() == Qt::Unchecked) {
        Prompt(tr("Please select at least 1 menu right."));
        return false;
    }
    return true;
}

// SaveRole reads m_role and not the form, so this has to run before it. The rights word is
// replaced as a whole by the ticked boxes.
void QRoleRightEditor::SaveToMember()
{
    UserRoleVudeve::CopyToBuffer(m_form.edtName->text(), m_role.info.role.name, 60);
    UserRoleVudeve::CopyToBuffer(m_form.edtRemark->toPlainText(), m_role.info.role.desc, 256);
    m_role.info.rights = m_menuRights->CheckedRights();
    m_role.channels = m_form.wndChannelRight->GetChannelRights();
}

// Writes the role, narrows its users to it, then saves users and roles. The first refused write
// returns its code, and later steps do not run.
int QRoleRightEditor::SaveRole()
{
    OrbSdk::IORBSDKUserManager* users = Users();
    if (users == nullptr)
        return -1;
    if (m_adding && !RestoreProvisionalRole())
        return -1;
    // Users whose stored role is this one. A user that cannot be read is left out and keeps its
    // rights unchanged.
    std::vector<int> members;
    std::vector<int> ids;
    if (UserRoleVudeve::ReadIdList(false, ids)) {
        for (const int id : ids) {
            OrbSdk::UserInfo user;
            if (users->GetUserInfo(id, &user) == 0 && user.roleId == m_roleId)
                members.push_back(id);
        }
    }
    // Every write is checked: a refused one ends the save, and the operator is told instead of being shown
    // a save that did not happen.
    if (const int rc = users->ModifyRole(m_roleId, &m_role.info.role); rc != 0)
        return rc;
    if (const int rc = users->SetRoleRights(m_roleId, uint32_t(m_role.info.rights)); rc != 0)
        return rc;
    for (const int id : members) {
        uint32_t rights = 0;
        if (users->GetUserRights(id, &rights) != 0)
            continue;
        // The AND can take rights away but not add any: a user with 0x6 in a role now holding 0x3
        // keeps 0x2.
        if (const int rc = users->SetUserMenuRights(id, rights & uint32_t(m_role.info.rights)); rc != 0)
            return rc;
    }
    for (auto it = m_role.channels.constBegin(); it != m_role.channels.constEnd(); ++it) {
        const QByteArray channel = it.key().toUtf8();
        if (const int rc = users->SetRoleChannelRight(m_roleId, channel.constData(), uint32_t(it.value())); rc != 0)
            return rc;
        for (const int id : members) {
            int rights = 0;
            if (users->GetUserChannelRight(id, channel.constData(), &rights) != 0)
                continue;
            // The same narrowing per channel: user rights 0x3 under a role value of 0x1 become
            // 0x1.
            if (const int rc = users->SetUserChannelRight(id, channel.constData(), uint32_t(rights & it.value()));
                rc != 0)
                return rc;
        }
    }
    // The check value covers menu and channel rights, so it is computed after both have been
    // narrowed and before the users are saved. A stale value would make the members' password
    // checks fail.
    for (const int id : members) {
        if (UpdateUserCheckSum(id) != 0)
            return -1;
    }
    // Without members no user record was touched, so just the roles need saving.
    if (!members.empty()) {
        if (const int rc = users->SaveUsers(0); rc != 0)
            return rc;
    }
    if (const int rc = users->SaveRoles(0); rc != 0)
        return rc;
    // Logged for a new role, and not before both saves have succeeded.
    if (m_adding)
        ClientLogCtrl::GetInstance()->WriteOperateLog(17, -1, -1,
                                                      UserRoleVudeve::FromBuffer(m_role.info.role.name).toStdString());
    return 0;
}

// A refused write takes the store back to what it last wrote, and a role added since is gone with it: the
// role being added is added again under the edited record, so that the retry after the store can take it
// again saves it.
bool QRoleRightEditor::RestoreProvisionalRole()
{
    OrbSdk::IORBSDKUserManager* users = Users();
    OrbSdk::RoleInfo stored;
    // The role is still there, as on a first attempt to save, so nothing has to be added.
    if (users->GetRoleInfo(m_roleId, &stored) == 0)
        return true;
    const int id = users->AddRole(&m_role.info.role);
    if (id < 0)
        return false;
    // The channel-right tree keeps the operator's ticks; it is bound to the new id at the next load.
    m_roleId = id;
    // The store may hand out a different id; the record and m_roleId must agree for the writes
    // that follow and for a later delete.
    m_role.info.role.id = id;
    return true;
}

// A failure returns without EndEdit, so the page stays in edit mode with the operator's input and
// Save can be pressed again.
void QRoleRightEditor::OnSave()
{
    if (!CheckInput())
        return;
    SaveToMember();
    const int saved = SaveRole();
    if (saved == UserRoleVudeve::StoreRefused) {
        Prompt(tr("The role is not saved: the user store %1 could not be written. Check that the configuration "
                  "folder can be written and the disk has room, then save again.")
                   .arg(UserRoleVudeve::UserStoreShownPath()));
        return;
    }
    if (saved != 0) {
        Prompt(tr("Save failed."));
        return;
    }
    EndEdit();
}

void QRoleRightEditor::OnCancel()
{
    // No question for the admin role: its fields are locked, so there is no input to lose.
    if (!IsAdminRole()) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"), tr("Exit without save?"),
                                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        if (answer != LXGUI::LXMessageBox::Ok)
            return;
    }
    if (m_adding) {
        // The delete has to precede SelectRole, which replaces m_roleId. By the time EndEdit emits
        // its signal, the id is the earlier role's if that could be read.
        if (m_roleId >= 0 && Users())
            Users()->DeleteRole(m_roleId);
        m_adding = false;
        SelectRole(m_previousRoleId);
        emit SignalAddCanceled();
    }
    EndEdit();
}

// The common way out of edit mode. Clearing m_adding ends the role's provisional state, and
// unlocking here lets the next role start with usable fields. The -1 stands in the place of a user
// id.
void QRoleRightEditor::EndEdit()
{
    m_form.wndChannelRight->EndEdit();
    SetEditMode(false);
    m_adding = false;
    UnlockFields();
    emit SignalEditFinished(m_roleId, -1);
}

void QRoleRightEditor::SetEditMode(bool edit)
{
    m_form.SetEditMode(m_form.wndRoleInfo, m_form.wndRoleInfoEdit, edit);
}

// With Save hidden, Cancel is the way out. UnlockFields must undo both steps.
void QRoleRightEditor::LockFields()
{
    m_form.SetFieldsEnabled(false);
    m_form.btnSave->hide();
}

void QRoleRightEditor::UnlockFields()
{
    m_form.SetFieldsEnabled(true);
    m_form.btnSave->show();
}
