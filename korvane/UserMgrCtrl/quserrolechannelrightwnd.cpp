/*
 * Shows one user's or role's channel rights as a device tree with five buttons that choose which
 * right the tree displays. LoadUser and LoadRole fetch the record, hide the buttons whose module
 * right is missing, and hand the id to the tree. Clicks, by the operator or from code, pass
 * through OnBtnClicked, which sets the tree's right index. m_displaced remembers a checked button
 * that had to be hidden, so that it can be selected again once it is back. GetChannelRights
 * depends on the same hidden buttons when it clears rights.
 */
#include "UserMgrCtrl/quserrolechannelrightwnd.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "RealPlayCtrl/showchannelmodemap.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/usermgrgrouptree.h"
#include "UserMgrCtrl/userrolevudeve.h"
#include "meridmodel/grouptreemodel.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
// The values index m_buttons and are also passed to SetRightIndex, so they must match the order of
// the names and texts in SetupUi.
enum Column { Preview = 0, Playback = 1, Export = 2, Ptz = 3, EFocus = 4 };
// Bits of the module rights of users and roles, not of the channel rights that GetChannelRights
// returns.
constexpr int kLiveViewModule = 1;
constexpr int kPlaybackModule = 2;
} // namespace

QUserRoleChannelRightWnd::QUserRoleChannelRightWnd(QWidget* parent) : QWidget(parent)
{
    // Comes first, since it creates the button group and the m_wndTree that the rest of the
    // constructor uses.
    SetupUi();
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    m_model = new MeridModel::GroupTreeModel(devices, 1, this);
    m_tree = new UserMgrGroupTree(this);
    GroupTreeWithChannelRight* tree = m_tree->GetTreeCtrl();
    tree->SetDeviceManager(devices);
    tree->SetModel(m_model);
    tree->EnableCheckBox(false);
    tree->HideNodeEmap(true);
    for (const int type : {7, 10, 12, 16})
        tree->AddDeviceBlackList(type);
    // Alarm controllers have no channels to grant; only those present now are left out.
    tree->HideNodeDevice(ShowChannelModeMap::CollectAlarmControllers(devices));

    auto* layout = new QHBoxLayout(m_wndTree);
    layout->setContentsMargins(37, 10, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tree);
    layout->addStretch();
    // buttonClicked is overloaded in the group, so the variant that passes the button has to be
    // picked.
    connect(m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &QUserRoleChannelRightWnd::OnBtnClicked);
}

void QUserRoleChannelRightWnd::SetupUi()
{
    // A name the object already has is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QUserRoleChannelRightWnd"));
    resize(584, 416);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("horizontalLayout"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    auto* wndBtns = new QWidget(frame);
    wndBtns->setObjectName(QStringLiteral("wndBtns"));
    wndBtns->setMinimumWidth(140);
    auto* buttons = new QVBoxLayout(wndBtns);
    buttons->setObjectName(QStringLiteral("verticalLayout"));
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    // Checking one button unchecks the others, so checkedButton() identifies the current column.
    m_buttonGroup->setExclusive(true);
    const char* const names[] = {"btnPreview", "btnPlayback", "btnExport", "btnPTZ", "btnEFocus"};
    const QString texts[] = {tr("Preview"), tr("Playback"), tr("Export"), tr("PTZ"), tr("E-focus")};
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(texts[i], wndBtns);
        button->setObjectName(QString::fromLatin1(names[i]));
        button->setFixedSize(150, 40);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(button);
        m_buttonGroup->addButton(button);
        m_buttons[i] = button;
    }
    m_buttons[Preview]->setChecked(true);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    frameLayout->addWidget(wndBtns);
    m_wndTree = new QWidget(frame);
    m_wndTree->setObjectName(QStringLiteral("wndTree"));
    m_wndTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    frameLayout->addWidget(m_wndTree);
}

QPushButton* QUserRoleChannelRightWnd::Button(int column) const
{
    // A column outside 0 to 4 gives null, which the caller must expect.
    return column >= 0 && column < 5 ? m_buttons[column] : nullptr;
}

void QUserRoleChannelRightWnd::LoadUser(int userId)
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    OrbSdk::UserInfo user;
    // An unknown user leaves the page on whatever it showed before.
    if (users == nullptr || users->GetUserInfo(userId, &user) != 0)
        return;
    m_userId = userId;
    m_roleId = user.roleId;
    // Buttons are hidden or shown only outside editing; while editing they stay as last set.
    if (!m_tree->IsEditable()) {
        UserRightInfo userRights;
        RoleRightInfo roleRights;
        if (UserRoleVudeve::QueryUserAndRights(userId, userRights) &&
            UserRoleVudeve::QueryRoleAndRights(user.roleId, roleRights)) {
            // A module counts only if user and role both hold it: user 3 and role 1 give 1, so
            // Preview shows while Playback and Export are hidden.
            const int both = userRights.rights & roleRights.rights;
            HidePreviewRight((both & kLiveViewModule) == 0);
            HidePlaybackRights((both & kPlaybackModule) == 0);
        }
    }
    m_tree->SetUser(userId);
}

void QUserRoleChannelRightWnd::LoadRole(int roleId)
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    OrbSdk::RoleInfo role;
    if (users == nullptr || users->GetRoleInfo(roleId, &role) != 0)
        return;
    m_roleId = roleId;
    // No user is selected while a role is shown.
    m_userId = -1;
    RoleRightInfo roleRights;
    // A role stands alone here, so its own module bits decide without a user's.
    if (!m_tree->IsEditable() && UserRoleVudeve::QueryRoleAndRights(roleId, roleRights)) {
        HidePreviewRight((roleRights.rights & kLiveViewModule) == 0);
        HidePlaybackRights((roleRights.rights & kPlaybackModule) == 0);
    }
    m_tree->SetRole(roleId);
}

void QUserRoleChannelRightWnd::BeginEdit()
{
    m_tree->SetEditable(true);
}

void QUserRoleChannelRightWnd::EndEdit()
{
    m_tree->SetEditable(false);
}

void QUserRoleChannelRightWnd::HidePreviewRight(bool hide)
{
    QPushButton* preview = m_buttons[Preview];
    // isHidden() reports the explicit hide, so this also works while the page itself is not on
    // screen; isVisible() would be false then.
    if (preview->isHidden() == hide)
        return;
    if (!hide) {
        preview->show();
        ReselectDisplaced();
        return;
    }
    preview->hide();
    // The selection must move to a button that is shown: Playback, or PTZ if Playback is hidden
    // too. click() is used because setChecked() would not run OnBtnClicked, and the tree would
    // stay on the old right.
    if (preview->isChecked()) {
        (m_buttons[Playback]->isHidden() ? m_buttons[Ptz] : m_buttons[Playback])->click();
        // The first displaced button wins: hiding a checked Preview selects Playback, hiding
        // Playback then selects PTZ, and Preview remains the one to restore.
        if (m_displaced == nullptr)
            m_displaced = preview;
    }
}

void QUserRoleChannelRightWnd::HidePlaybackRights(bool hide)
{
    QPushButton* playback = m_buttons[Playback];
    QPushButton* exportButton = m_buttons[Export];
    // Playback and Export change together, so the call is skipped only when both are already in
    // the wanted state.
    if (playback->isHidden() == hide && exportButton->isHidden() == hide)
        return;
    if (!hide) {
        playback->show();
        exportButton->show();
        ReselectDisplaced();
        return;
    }
    playback->hide();
    exportButton->hide();
    // Notes which of the two was selected before the click below moves the selection.
    QPushButton* was = playback->isChecked() ? playback : (exportButton->isChecked() ? exportButton : nullptr);
    if (was != nullptr) {
        (m_buttons[Preview]->isHidden() ? m_buttons[Ptz] : m_buttons[Preview])->click();
        if (m_displaced == nullptr)
            m_displaced = was;
    }
}

void QUserRoleChannelRightWnd::ReselectDisplaced()
{
    // Called when either module comes back, so the remembered button may still be hidden by the
    // other one; it then goes on waiting.
    if (m_displaced == nullptr || m_displaced->isHidden())
        return;
    QPushButton* button = m_displaced;
    // Forgotten before the click, because click() runs OnBtnClicked at once and that reads
    // m_displaced.
    m_displaced = nullptr;
    button->click();
}

QMap<QString, int> QUserRoleChannelRightWnd::GetChannelRights() const
{
    // Works on a copy, so the tree's own rights keep the bits cleared here.
    QMap<QString, int> rights = m_tree->GetRightMap();
    int cleared = 0;
    if (m_buttons[Preview]->isHidden())
        cleared |= 16;
    if (m_buttons[Playback]->isHidden())
        cleared |= 64 | 128;
    // With Playback hidden, 64 and 128 are cleared: a right of 208 (128 + 64 + 16) becomes 16.
    // With Preview hidden as well it becomes 0.
    for (auto it = rights.begin(); it != rights.end(); ++it)
        *it &= ~cleared;
    return rights;
}

void QUserRoleChannelRightWnd::OnBtnClicked()
{
    QAbstractButton* checked = m_buttonGroup->checkedButton();
    // Once the remembered button is selected again there is nothing left to restore.
    if (checked == m_displaced)
        m_displaced = nullptr;
    for (int column = 0; column < 5; ++column) {
        if (checked != nullptr && checked == m_buttons[column]) {
            m_tree->SetRightIndex(column);
            return;
        }
    }
}
