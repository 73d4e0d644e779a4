/*
 * Shows one user and adds or edits users with their password, role, menu rights and channel
 * rights. The role limits what can be granted: m_role filters the menu-right boxes, and its
 * channel rights mask the user's at save. Two things reach the store before Save is pressed, a
 * newly added user and a changed role, so OnCancel and the destructor both have to undo them. Save
 * checks the form, copies it into m_user, writes that to the store, renews the user's check value
 * and then saves the users. The rights word in m_user.info is shared with MenuRightChecks through
 * a pointer.
 */
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"

#include <cstring>
#include <vector>

#include <QComboBox>
#include <QEvent>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QRegExp>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ClientInitCtrl/userpasswordsettingwidget.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "UserMgrCtrl/baselineedit.h"
#include "UserMgrCtrl/RightEditor/menurightchecks.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/lengthvalidator.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
constexpr int kUserMgrRight = 0x4000;
constexpr int kSingleButton = 16384;
// Combo items keep their role id under this data role, since list position and role id are
// unrelated.
constexpr int kRoleIdRole = Qt::UserRole + 1;

// Can be null; the methods that write to the store test it before use.
OrbSdk::IORBSDKUserManager* Users()
{
    return TalClientApp().m_pSdkUserManager;
}

int Occurrences(const QString& text, const char* pattern)
{
    return text.count(QRegExp(QString::fromLatin1(pattern)));
}
} // namespace

QUserRightEditor::QUserRightEditor(QWidget* parent) : QWidget(parent)
{
    // Creates the controls whose pointers the helpers and connections below receive.
    SetupUi();
    m_menuRights = new MenuRightChecks(m_form.wndMenuRightLabel, m_form.wndMenuRightChk, m_form.chkAll,
                                       m_form.wndChannelRight, &m_user.info.rights,
                                       [this](int bit) { return IsRightAllowed(bit); }, this);
    m_remark = new RemarkLengthKeeper(m_form.edtRemark, this);
    connect(m_form.btnSave, &QPushButton::clicked, this, &QUserRightEditor::OnSave);
    connect(m_form.btnCancel, &QPushButton::clicked, this, &QUserRightEditor::OnCancel);
    connect(m_form.chkAll, &QCheckBox::clicked, m_menuRights, &MenuRightChecks::OnCheckAll);
    connect(m_form.edtPassWord, &BaseLineEdit::SignalChanged, this, &QUserRightEditor::OnKeyEdit);
    m_form.wndUserInfoEdit->hide();
    m_form.wndMenuRightEdit->hide();
    m_form.wndBtns->hide();
    // Lets this editor draw the strength bar on a plain label: a password change calls OnKeyEdit,
    // which asks for a repaint, and eventFilter answers it with PaintStrength.
    m_form.lblKeyLevel->installEventFilter(this);
    m_form.edtName->setMaxLength(59);
}

// Closing the page counts as a cancel without the question. After a save EndEdit has cleared
// m_adding and left edit mode, so neither branch applies.
QUserRightEditor::~QUserRightEditor()
{
    OrbSdk::IORBSDKUserManager* users = Users();
    if (m_adding) {
        if (m_userId >= 0 && users)
            users->DeleteUser(m_userId);
        emit SignalAddCanceled();
    } else if (IsEditing() && users) {
        // The page closed during an edit: a role change already written is undone, as Cancel does.
        OrbSdk::UserInfo stored;
        if (users->GetUserInfo(m_userId, &stored) == 0 && stored.roleId != m_roleAtEditStart &&
            m_roleAtEditStart >= 0) {
            // Just the role of the freshly read record is changed, so the other fields go back as
            // the store holds them and unsaved input is not written.
            stored.roleId = m_roleAtEditStart;
            users->ModifyUser(m_userId, &stored);
        }
    }
    // The label is destroyed later, by the QWidget base destructor, so the filter is detached
    // while this editor is still whole.
    m_form.lblKeyLevel->removeEventFilter(this);
}

// The edit panel is a grid: captions in column 0, text fields in 1, the role caption in 3 and the
// role list in 4, with stretching spacers in 2 and 5.
void QUserRightEditor::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QUserRightEditor"));
    resize(1051, 784);
    setWindowTitle(tr("Form"));
    QVBoxLayout* main = RightEditorForm::NewColumn(this, "verticalLayout_4");
    QVBoxLayout* infoLayout = RightEditorForm::NewInfoStack(main);

    m_form.wndUserInfo = new QWidget(infoLayout->parentWidget());
    m_form.wndUserInfo->setObjectName(QStringLiteral("wndUserInfo"));
    auto* view = new QVBoxLayout(m_form.wndUserInfo);
    view->setSpacing(10);
    view->setContentsMargins(0, 0, 0, 0);
    auto* row3 = new QHBoxLayout;
    row3->setSpacing(10);
    QLabel* nameCaption = RightEditorForm::Caption(tr("User Name:"), "label", m_form.wndUserInfo);
    nameCaption->setMinimumHeight(24);
    row3->addWidget(nameCaption);
    m_form.lblName = new QLabel(QStringLiteral("TextLabel"), m_form.wndUserInfo);
    m_form.lblName->setObjectName(QStringLiteral("lblName"));
    m_form.lblName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_form.lblName->setMinimumWidth(200);
    row3->addWidget(m_form.lblName);
    row3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row3->addWidget(RightEditorForm::Caption(tr("Role:"), "label_3", m_form.wndUserInfo));
    m_form.lblRole = new QLabel(QStringLiteral("TextLabel"), m_form.wndUserInfo);
    m_form.lblRole->setObjectName(QStringLiteral("lblRole"));
    m_form.lblRole->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_form.lblRole->setMinimumWidth(200);
    row3->addWidget(m_form.lblRole);
    row3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    view->addLayout(row3);
    auto* row4 = new QHBoxLayout;
    row4->setSpacing(10);
    row4->addWidget(RightEditorForm::Caption(tr("Remark:"), "label_2", m_form.wndUserInfo, Qt::AlignTop));
    m_form.lblRemark = new QLabel(QStringLiteral("It's very long."), m_form.wndUserInfo);
    m_form.lblRemark->setObjectName(QStringLiteral("lblRemark"));
    // The remark takes the row, so its caption stays in the caption column.
    m_form.lblRemark->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_form.lblRemark->setWordWrap(true);
    m_form.lblRemark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row4->addWidget(m_form.lblRemark);
    view->addLayout(row4);
    infoLayout->addWidget(m_form.wndUserInfo);

    m_form.wndUserInfoEdit = new QWidget(infoLayout->parentWidget());
    QGridLayout* edit = RightEditorForm::CaptionedGrid(
        m_form.wndUserInfoEdit, "wndUserInfoEdit", QMargins(),
        RightEditorForm::Caption(tr("User Name:"), "label_4", m_form.wndUserInfoEdit));
    auto* edits = new QVBoxLayout;
    edits->setSpacing(10);
    m_form.edtName = new LXGUI::LXLineEdit(m_form.wndUserInfoEdit);
    m_form.edtName->setObjectName(QStringLiteral("edtName"));
    m_form.edtPassWord = new BaseLineEdit(m_form.wndUserInfoEdit);
    m_form.edtPassWord->setObjectName(QStringLiteral("edtPassWord"));
    m_form.edtConfirm = new BaseLineEdit(m_form.wndUserInfoEdit);
    m_form.edtConfirm->setObjectName(QStringLiteral("edtConfirm"));
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QLineEdit* line : {m_form.edtName, static_cast<QLineEdit*>(m_form.edtPassWord),
                            static_cast<QLineEdit*>(m_form.edtConfirm)}) {
        line->setMinimumWidth(200);
        edits->addWidget(line);
    }
    // The three fields form one cell over rows 0 to 2, beside the captions placed in those rows of
    // column 0.
    edit->addLayout(edits, 0, 1, 3, 1);
    edit->addItem(new QSpacerItem(124, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    edit->addWidget(RightEditorForm::Caption(tr("Role:"), "label_5", m_form.wndUserInfoEdit), 0, 3);
    m_form.comboRole = new LXGUI::LXComboBox(m_form.wndUserInfoEdit);
    m_form.comboRole->setObjectName(QStringLiteral("comboRole"));
    m_form.comboRole->setMinimumWidth(200);
    edit->addWidget(m_form.comboRole, 0, 4);
    edit->addItem(new QSpacerItem(123, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    QLabel* passwordCaption = RightEditorForm::Caption(tr("Password:"), "label_6", m_form.wndUserInfoEdit);
    passwordCaption->setMinimumHeight(24);
    edit->addWidget(passwordCaption, 1, 0);
    auto* strength = new QHBoxLayout;
    strength->setObjectName(QStringLiteral("horizontalLayout_6"));
    m_form.lblKeyLevel = new QLabel(m_form.wndUserInfoEdit);
    m_form.lblKeyLevel->setObjectName(QStringLiteral("lblKeyLevel"));
    // The width fits PaintStrength exactly: three segments 60 wide at steps of 70 end at 140 + 60
    // = 200.
    m_form.lblKeyLevel->setFixedSize(200, 10);
    strength->addWidget(m_form.lblKeyLevel);
    strength->addItem(new QSpacerItem(245, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Starts right of the password field in row 1 and spans columns 2 to 5, leaving the columns'
    // own widths to the rows above and below.
    edit->addLayout(strength, 1, 2, 1, 4);
    edit->addWidget(RightEditorForm::Caption(tr("Confirm Password:"), "label_7", m_form.wndUserInfoEdit), 2, 0);
    edit->addItem(new QSpacerItem(123, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    edit->addWidget(RightEditorForm::Caption(tr("Remark:"), "label_8", m_form.wndUserInfoEdit), 3, 0);
    m_form.edtRemark = new QTextEdit(m_form.wndUserInfoEdit);
    m_form.edtRemark->setObjectName(QStringLiteral("edtRemark"));
    m_form.edtRemark->setFixedHeight(48);
    m_form.edtRemark->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edit->addWidget(m_form.edtRemark, 3, 1, 1, 5);
    infoLayout->addWidget(m_form.wndUserInfoEdit);

    m_form.wndMenuRight = new QWidget(this);
    m_form.wndMenuRight->setObjectName(QStringLiteral("wndMenuRight"));
    auto* rightsView = new QHBoxLayout(m_form.wndMenuRight);
    rightsView->setObjectName(QStringLiteral("horizontalLayout_5"));
    rightsView->setSpacing(10);
    rightsView->setContentsMargins(0, 13, 0, 13);
    rightsView->addWidget(RightEditorForm::Caption(tr("Menu Rights:"), "label_11", m_form.wndMenuRight, Qt::AlignTop));
    m_form.wndMenuRightLabel = new FlowContainer(m_form.wndMenuRight);
    m_form.wndMenuRightLabel->setObjectName(QStringLiteral("wndMenuRightLabel"));
    rightsView->addWidget(m_form.wndMenuRightLabel);
    main->addWidget(m_form.wndMenuRight);

    m_form.BuildMenuRightEdit(this, tr("Menu Rights:"), Qt::AlignVCenter, tr("Check All"));
    m_form.wndMenuRightEdit->layout()->setObjectName(QStringLiteral("gridLayout_3"));
    main->addWidget(m_form.wndMenuRightEdit);

    QBoxLayout* bottom = m_form.BuildChannelRightRow(this, 132, tr("Save"), tr("Cancel"));
    auto* captionColumn = new QVBoxLayout;
    captionColumn->setObjectName(QStringLiteral("verticalLayout_3"));
    captionColumn->addWidget(RightEditorForm::Caption(tr("Channel Right:"), "label_10", bottom->parentWidget()));
    // The expanding spacer pushes the caption to the top of the tall channel-right row.
    captionColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    bottom->insertLayout(0, captionColumn);
    main->addWidget(bottom->parentWidget());

    // Continues from the confirm field: remark, Save, Cancel, role, Check All. The individual
    // right boxes stay out, because this editor fills them with takeFocus false.
    setTabOrder(m_form.edtConfirm, m_form.edtRemark);
    setTabOrder(m_form.edtRemark, m_form.btnSave);
    setTabOrder(m_form.btnSave, m_form.btnCancel);
    setTabOrder(m_form.btnCancel, m_form.comboRole);
    setTabOrder(m_form.comboRole, m_form.chkAll);
}

bool QUserRightEditor::IsEditing() const
{
    return m_form.IsEditing();
}

// Takes the user and its stored role together, so m_roleId matches m_userId. A user that cannot be
// read leaves the earlier selection in place.
void QUserRightEditor::SelectUser(int userId)
{
    OrbSdk::UserInfo user;
    if (!Users() || Users()->GetUserInfo(userId, &user) != 0)
        return;
    m_form.wndChannelRight->LoadUser(userId);
    m_userId = userId;
    m_roleId = user.roleId;
}

void QUserRightEditor::ShowUserInfo()
{
    // Both records are read into locals first, so a failure of either leaves m_user and m_role as
    // a consistent pair.
    UserRightInfo user;
    RoleRightInfo role;
    if (!UserRoleVudeve::QueryUserAndRights(m_userId, user) || !UserRoleVudeve::QueryRoleAndRights(m_roleId, role))
        return;
    m_user.info = user;
    m_role = role;
    m_form.lblName->setText(UserRoleVudeve::FromBuffer(user.user.name));
    m_form.lblRole->setText(UserRoleVudeve::FromBuffer(role.role.name));
    m_form.lblRemark->setText(UserRoleVudeve::FromBuffer(user.user.desc));
    // Needs both members set above: the ticks come from the user's rights word, the filter from
    // the role's rights and name.
    m_menuRights->FillLabels();
}

void QUserRightEditor::BeginAdd(int roleId)
{
    emit SignalEditStarted();
    SetEditMode(true);
    m_adding = true;
    // Taken before CreateUser replaces m_userId; OnCancel goes back to this user.
    m_previousUserId = m_userId;
    m_form.edtPassWord->Reset();
    m_form.edtConfirm->Reset();
    m_form.edtPassWord->SetNewMode(true);
    m_form.edtConfirm->SetNewMode(true);
    if (!CreateUser(roleId) || !LoadEditData()) {
        EndEdit();
        return;
    }
    if (UserRoleVudeve::FromBuffer(m_user.info.user.name) == UserRoleVudeve::AdminUserName())
        LockFields();
    // The channel window still shows the earlier user and must be loaded with the new id before
    // its editing starts.
    m_form.wndChannelRight->LoadUser(m_user.info.user.id);
    m_form.wndChannelRight->BeginEdit();
    // Filling the boxes does not touch the channel columns, so they are matched to the live-view
    // and playback boxes here, after the load.
    m_menuRights->UpdateChannelRightColumns();
}

// Adds a user with a free default name to the store and makes it current. It starts with the menu
// rights of its role and gets no password here.
bool QUserRightEditor::CreateUser(int roleId)
{
    OrbSdk::IORBSDKUserManager* users = Users();
    if (users == nullptr)
        return false;
    QStringList names;
    std::vector<int> ids;
    if (UserRoleVudeve::ReadIdList(false, ids)) {
        for (const int id : ids) {
            OrbSdk::UserInfo user;
            if (users->GetUserInfo(id, &user) != 0) {
                // An unreadable user does not stop the add, unlike in the role editor: the names
                // are dropped and the default becomes "User 1". CheckInput looks at the name again
                // before a save.
                names.clear();
                break;
            }
            names.append(UserRoleVudeve::FromBuffer(user.name));
        }
    }
    QString name;
    // One more candidate than there are names, so one is free: with "User 1" and "User 2" taken, n
    // = 3 is chosen.
    for (int n = 1; n <= names.size() + 1; ++n) {
        name = tr("User") + QStringLiteral(" %1").arg(n);
        if (!names.contains(name))
            break;
    }
    OrbSdk::UserInfo record;
    UserRoleVudeve::CopyToBuffer(name, record.name, 60);
    std::vector<int> roles;
    if (!UserRoleVudeve::ReadIdList(true, roles) || roles.empty())
        return false;
    // The requested role is used if it still exists; otherwise the first role in the list takes
    // its place, so the new user has a role.
    const bool known = std::find(roles.begin(), roles.end(), roleId) != roles.end();
    record.roleId = known ? roleId : roles.front();
    const int id = users->AddUser(&record);
    if (id < 0)
        return false;
    // Recorded at once, because from here on a cancel or a closed page has to delete this user by
    // its id.
    m_userId = id;
    m_roleId = record.roleId;
    RoleRightInfo role;
    // A role that cannot be read gives the user no menu rights instead of failing the add.
    const int32_t rights = UserRoleVudeve::QueryRoleAndRights(record.roleId, role) ? role.rights : 0;
    users->SetUserMenuRights(id, uint32_t(rights));
    return true;
}

void QUserRightEditor::BeginEdit()
{
    emit SignalEditStarted();
    m_form.edtPassWord->Reset();
    m_form.edtConfirm->Reset();
    m_form.edtPassWord->SetNewMode(false);
    m_form.edtConfirm->SetNewMode(false);
    SetEditMode(true);
    m_adding = false;
    if (!LoadEditData()) {
        EndEdit();
        return;
    }
    // Neither the admin user nor the operator's own account may have its locked fields changed,
    // which keeps operators from altering their own role here.
    if (UserRoleVudeve::FromBuffer(m_user.info.user.name) == UserRoleVudeve::AdminUserName() ||
        m_user.info.user.id == UserRoleVudeve::GetLoginUserId())
        LockFields();
    m_form.wndChannelRight->BeginEdit();
    // The role to return to. OnChangeRole writes a new role to the store at once, and OnCancel and
    // the destructor compare the stored role with this one.
    m_roleAtEditStart = m_roleId;
}

bool QUserRightEditor::LoadEditData()
{
    // Reads the user and the role named by m_roleId into the members; the filter and the combo
    // selection below depend on both.
    if (!UserRoleVudeve::QueryUserAndRights(m_userId, m_user.info) ||
        !UserRoleVudeve::QueryRoleAndRights(m_roleId, m_role))
        return false;
    std::vector<int> roles;
    if (!UserRoleVudeve::ReadIdList(true, roles) || roles.empty())
        return false;
    m_form.edtName->setText(UserRoleVudeve::FromBuffer(m_user.info.user.name));
    // Filling the list changes the current index. The first addItem selects row 0 before its id is
    // attached, so a connected OnChangeRole would read role id 0 and act on it.
    disconnect(m_form.comboRole, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &QUserRightEditor::OnChangeRole);
    m_form.comboRole->clear();
    for (const int id : roles) {
        OrbSdk::RoleInfo role;
        if (Users()->GetRoleInfo(id, &role) != 0)
            return false;
        const QString name = UserRoleVudeve::FromBuffer(role.name);
        m_form.comboRole->addItem(name);
        const int index = m_form.comboRole->count() - 1;
        m_form.comboRole->setItemData(index, name, Qt::ToolTipRole);
        // The id travels with the item; OnChangeRole and SaveToMember read it back instead of
        // looking the role up by its text.
        m_form.comboRole->setItemData(index, id, kRoleIdRole);
    }
    // findText gives -1 for a name not in the list, which leaves no role selected; CheckInput then
    // refuses the save.
    m_form.comboRole->setCurrentIndex(
        m_form.comboRole->findText(UserRoleVudeve::FromBuffer(m_role.role.name), Qt::MatchExactly));
    // Connected once the selection is in place, so from here on index changes reach OnChangeRole.
    connect(m_form.comboRole, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QUserRightEditor::OnChangeRole);
    m_remark->SetText(UserRoleVudeve::FromBuffer(m_user.info.user.desc));
    m_menuRights->FillChecks(false);
    return true;
}

bool QUserRightEditor::IsAdminRoleLoaded() const
{
    return UserRoleVudeve::FromBuffer(m_role.role.name) == UserRoleVudeve::AdminUserName();
}

// A user can be offered no more than the role has: under a role with 0x5, bit 0x4 gets a box and
// 0x2 does not. The bit 0x4000 also needs the admin role.
bool QUserRightEditor::IsRightAllowed(int bit) const
{
    if ((uint32_t(m_role.rights) & uint32_t(bit)) == 0)
        return false;
    return bit != kUserMgrRight || IsAdminRoleLoaded();
}

void QUserRightEditor::OnChangeRole()
{
    const int index = m_form.comboRole->currentIndex();
    if (index < 0)
        return;
    const int roleId = m_form.comboRole->itemData(index, kRoleIdRole).toInt();
    // Choosing the role already loaded would just rewrite the same value.
    if (roleId == m_role.role.id)
        return;
    if (!UserRoleVudeve::QueryRoleAndRights(roleId, m_role))
        return;
    // The boxes follow the new role, the ticks the user's own word. With rights 0x7 and a role of
    // 0x3 the box for 0x4 disappears, but its bit stays in the word, so going back to a role with
    // 0x4 shows it ticked again.
    m_menuRights->FillChecks(false);
    // The channel rights window reads the user's role from the store, so the change is written now;
    // Cancel, or closing the page mid-edit, writes the role at edit start back.
    m_user.info.user.roleId = roleId;
    m_roleId = roleId;
    const int changed = Users() == nullptr ? -1 : Users()->ModifyUser(m_userId, &m_user.info.user);
    if (changed != 0)
        PromptNotSaved(changed);
    // Has to follow the ModifyUser call, since the window takes the role from the store. The
    // columns are matched to the new boxes after the load.
    m_form.wndChannelRight->LoadUser(m_userId);
    m_menuRights->UpdateChannelRightColumns();
}

void QUserRightEditor::OnKeyEdit()
{
    m_form.lblKeyLevel->update();
}

// Counts the kinds of character present: lower case, upper case, digit, and other printable ASCII
// including the space. "abcdefgh" has one kind and fails; "abcd1234" has two and passes.
// Characters outside ASCII count for no kind.
bool QUserRightEditor::IsPasswordComplex(const QString& password)
{
    if (password.isEmpty())
        return false;
    const int classes = (Occurrences(password, "[a-z]") > 0 ? 1 : 0) + (Occurrences(password, "[A-Z]") > 0 ? 1 : 0) +
        (Occurrences(password, "[0-9]") > 0 ? 1 : 0) +
        (Occurrences(password, "((?=[\\x20-\\x7e])[^0-9a-zA-Z])") > 0 ? 1 : 0);
    return classes >= 2;
}

// Maps the score to lit segments: 0 or less gives none, 1 to 49 one, 50 to 69 two, and 70 or more
// three.
int QUserRightEditor::StrengthSegments(const QString& password)
{
    const int score = UserPasswordSettingWidget::CalcPasswordScore(password);
    if (score <= 0)
        return 0;
    return score < 50 ? 1 : (score < 70 ? 2 : 3);
}

bool QUserRightEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Until the password is changed the label paints itself. Afterwards returning true stops its
    // own painting, which would otherwise run after the bar is drawn.
    if (watched == m_form.lblKeyLevel && event->type() == QEvent::Paint && m_form.edtPassWord->IsChanged()) {
        PaintStrength();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QUserRightEditor::PaintStrength()
{
    // Qt lets a widget be painted just during its paint event, so this may be called from
    // eventFilter but not directly from OnKeyEdit.
    QPainter painter(m_form.lblKeyLevel);
    const int height = m_form.lblKeyLevel->height();
    for (int i = 0; i < 3; ++i)
        painter.fillRect(i * 70, 0, 60, height, QColor(QStringLiteral("#222429")));
    const int segments = StrengthSegments(m_form.edtPassWord->GetText());
    // Indexed by the number of lit segments, so all lit ones share a colour: a score of 60 gives
    // two segments in the second colour, at x = 0 and x = 70. Entry 0 is a filler, as the loop
    // does not run for zero segments.
    const char* const colours[] = {"", "#ED4602", "#F49018", "#60A003"};
    for (int i = 0; i < segments; ++i)
        painter.fillRect(i * 70, 0, 60, height, QColor(QString::fromLatin1(colours[segments])));
}

void QUserRightEditor::Prompt(const QString& text, QWidget* parent)
{
    LXGUI::LXMessageBox::ShowInformation(parent, tr("Prompt"), text, kSingleButton);
}

// Stops at the first problem and prompts for that one. It reads the form without changing m_user,
// so a refusal leaves the record as it was.
bool QUserRightEditor::CheckInput()
{
    const QString name = m_form.edtName->text();
    if (name.isEmpty()) {
        Prompt(tr("User name can not be empty."), parentWidget());
        return false;
    }
    if (UserRoleVudeve::IsNameTaken(false, m_userId, name)) {
        Prompt(tr("User name existed."), parentWidget());
        return false;
    }
    if (m_form.comboRole->currentIndex() < 0) {
        Prompt(tr("Please select a role."), parentWidget());
        return false;
    }
    // Touching either field triggers the password checks. If both are unchanged they are skipped,
    // and SaveToMember keeps the stored password.
    if (m_form.edtPassWord->IsChanged() || m_form.edtConfirm->IsChanged()) {
        const QString password = m_form.edtPassWord->GetText();
        if (password.isEmpty()) {
            Prompt(tr("Password can not be empty."), parentWidget());
            return false;
        }
        if (password.size() < 8) {
            Prompt(tr("Password should not be less than 8 letters!"), this);
            return false;
        }
        if (m_form.edtConfirm->GetText() != password) {
            Prompt(tr("Passwords are not same."), parentWidget());
            return false;
        }
        if (!IsPasswordComplex(password)) {
            Prompt(tr("Please enter 2 different types of character/number or symbol!"), this);
            return false;
        }
    }
    // The summary box is Unchecked when no right box is ticked, which includes a role that allows
    // none.
    if (m_form.chkAll->checkState() == Qt::Unchecked) {
        Prompt(tr("Please select at least 1 menu right."), parentWidget());
        return false;
    }
    return true;
}

// Encryption comes first because it is the step that can fail; on failure the record's other
// fields have not been touched.
bool QUserRightEditor::SaveToMember()
{
    OrbSdk::UserInfo& record = m_user.info.user;
    if (m_form.edtPassWord->IsChanged()) {
        // The stored form must fit its field whole: a cut form could never be checked at login.
        QByteArray stored;
        // The limit counts UTF-8 bytes, not characters: 40 two-byte characters make 80 bytes, of
        // which the first 59 are encrypted.
        const QByteArray plain = m_form.edtPassWord->GetText().toUtf8().left(59);
        if (UserPwdEncFactory::CreateEncryption(QString())->Encrypt(plain, stored) != 0 || stored.size() > 255) {
            WKL_ERROR("QUserRightEditor::SaveToMember: Encryption failed!");
            return false;
        }
        // Clears the whole field first, so a shorter stored form does not keep the tail of a
        // longer earlier one.
        std::memset(record.pwd, 0, sizeof(record.pwd));
        std::memcpy(record.pwd, stored.constData(), size_t(stored.size()));
    }
    UserRoleVudeve::CopyToBuffer(m_form.edtName->text(), record.name, 60);
    const int roleId = m_form.comboRole->currentData(kRoleIdRole).toInt();
    record.roleId = roleId;
    m_roleId = roleId;
    UserRoleVudeve::CopyToBuffer(m_form.edtRemark->toPlainText(), record.desc, 256);
    // Rights without a box under the chosen role drop out here, including bits the word still
    // carried from an earlier role.
    m_user.info.rights = m_menuRights->CheckedRights();
    m_user.channels = m_form.wndChannelRight->GetChannelRights();
    return true;
}

// Returns 0 when everything was written, otherwise the code of the step that failed, which
// PromptNotSaved turns into a message.
int QUserRightEditor::SaveUser()
{
    OrbSdk::IORBSDKUserManager* users = Users();
    if (users == nullptr)
        return -1;
    // Every write is checked: a refused one ends the save, and the operator is told instead of being shown
    // a save that did not happen.
    if (const int rc = RestoreUnwrittenUser(*users); rc != 0)
        return rc;
    if (const int rc = users->ModifyUser(m_userId, &m_user.info.user); rc != 0)
        return rc;
    if (const int rc = users->SetUserMenuRights(m_userId, uint32_t(m_user.info.rights)); rc != 0)
        return rc;
    for (auto it = m_user.channels.constBegin(); it != m_user.channels.constEnd(); ++it) {
        const QByteArray channel = it.key().toUtf8();
        int roleRights = 0;
        // An unreadable role right counts as 0, so the user gets nothing on that channel.
        if (users->GetRoleChannelRight(m_user.info.user.roleId, channel.constData(), &roleRights) != 0)
            roleRights = 0;
        // The user's rights stay within the role's: ticks worth 0x3 under a role value of 0x1 are
        // stored as 0x1.
        if (const int rc = users->SetUserChannelRight(m_userId, channel.constData(), uint32_t(it.value() & roleRights));
            rc != 0)
            return rc;
    }
    // The check value is worked out from the record in the store, so the record, menu rights and
    // channel rights must all be written before it, and SaveUsers must follow it.
    if (UpdateUserCheckSum(m_userId) != 0)
        return -1;
    if (const int rc = users->SaveUsers(0); rc != 0)
        return rc;
    // A new user is logged after the save has succeeded; changes to an existing one are not logged
    // here.
    if (m_adding)
        ClientLogCtrl::GetInstance()->WriteOperateLog(19, -1, -1,
                                                      UserRoleVudeve::FromBuffer(m_user.info.user.name).toStdString());
    return 0;
}

int QUserRightEditor::RestoreUnwrittenUser(OrbSdk::IORBSDKUserManager& users)
{
    // A store that could not write itself takes back everything it had not written, so a new user whose
    // first save was refused is gone from it: the retry adds the user again.
    OrbSdk::UserInfo stored;
    // An edited user needs no adding, and a new one that is still in the store is left alone.
    if (!m_adding || users.GetUserInfo(m_userId, &stored) == 0)
        return 0;
    const int id = users.AddUser(&m_user.info.user);
    if (id < 0)
        return id;
    // The new id can differ from the old one. SaveUser goes on with it, and a later cancel deletes
    // by it.
    m_userId = id;
    m_user.info.user.id = id;
    return 0;
}

// Shared by save, role change and cancel. A store that could not be written gets its own text with
// the path, so the operator can act on it; any other code gives the general message.
void QUserRightEditor::PromptNotSaved(int rc)
{
    if (rc == UserRoleVudeve::StoreRefused)
        Prompt(tr("The user is not saved: the user store %1 could not be written. Check that the configuration "
                  "folder can be written and the disk has room, then save again.")
                   .arg(UserRoleVudeve::UserStoreShownPath()),
               parentWidget());
    else
        Prompt(tr("Save failed."), parentWidget());
}

// Each failure returns before EndEdit, so the page keeps the operator's input and Save can be
// tried again.
void QUserRightEditor::OnSave()
{
    if (!CheckInput())
        return;
    if (!SaveToMember()) {
        Prompt(tr("Encryption failed!"), parentWidget());
        return;
    }
    if (const int rc = SaveUser(); rc != 0) {
        PromptNotSaved(rc);
        return;
    }
    EndEdit();
}

void QUserRightEditor::OnCancel()
{
    const int answer = LXGUI::LXMessageBox::ShowInformation(parentWidget(), tr("Prompt"), tr("Exit without save?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    if (answer != LXGUI::LXMessageBox::Ok)
        return;
    if (m_adding) {
        // Deletes before SelectUser, which replaces m_userId with the earlier user.
        if (m_userId >= 0 && Users())
            Users()->DeleteUser(m_userId);
        m_adding = false;
        SelectUser(m_previousUserId);
        emit SignalAddCanceled();
    } else if (Users()) {
        // Undoes a role change that was written when it was chosen.
        m_user.info.user.roleId = m_roleAtEditStart;
        m_roleId = m_roleAtEditStart;
        OrbSdk::UserInfo stored;
        // Compares with the store, not the form, so nothing is written if the role was never
        // changed or was already changed back.
        if (Users()->GetUserInfo(m_userId, &stored) == 0 && stored.roleId != m_roleAtEditStart) {
            stored.roleId = m_roleAtEditStart;
            if (const int rc = Users()->ModifyUser(m_userId, &stored); rc != 0) {
                PromptNotSaved(rc);
                // A refused write leaves the page in edit mode, so the operator can cancel again
                // once the store accepts it.
                return;
            }
        }
    }
    EndEdit();
}

// The common exit of save, cancel and a failed start. Clearing m_adding makes a new user permanent
// as far as the destructor is concerned. The signal carries the ids current at this point, which
// after a canceled add are the earlier user's if it could be selected.
void QUserRightEditor::EndEdit()
{
    m_form.wndChannelRight->EndEdit();
    SetEditMode(false);
    m_adding = false;
    UnlockFields();
    emit SignalEditFinished(m_roleId, m_userId);
}

void QUserRightEditor::SetEditMode(bool edit)
{
    m_form.SetEditMode(m_form.wndUserInfo, m_form.wndUserInfoEdit, edit);
}

// The role list is this editor's own control and is handled beside the form's shared fields. Save
// stays visible here, unlike in the role editor.
void QUserRightEditor::LockFields()
{
    m_form.SetFieldsEnabled(false);
    m_form.comboRole->setEnabled(false);
}

// Must reverse both steps of LockFields, or the next user edited would start with a disabled role
// list.
void QUserRightEditor::UnlockFields()
{
    m_form.SetFieldsEnabled(true);
    m_form.comboRole->setEnabled(true);
}
