#include "VideoTalk/videotalkqueryselecttree.h"

#include <QDir>
#include <QResizeEvent>
#include <QStandardItem>

#include "View/Common/vudevefunc.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "ui_videotalkqueryselecttree.h"

namespace {
constexpr int kDeviceNode = 2;
constexpr int kDeviceTypeDoorStation = 10;
constexpr int kSortByType = 2;
} // namespace

VideoTalkQuerySelectTree::VideoTalkQuerySelectTree(MeridLogic::IDeviceManager* deviceManager,
                                                   MeridModel::GroupTreeModel* groupTreeModel, QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::VideoTalkQuerySelectTree)
{
    m_pUi->setupUi(this);

    // A missing skin file leaves the popup unstyled.
    QString style;
    ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkQuerySelectTree.css"), style);
    setStyleSheet(style);

    InitGroupTree(deviceManager, groupTreeModel);
}

VideoTalkQuerySelectTree::~VideoTalkQuerySelectTree()
{
    delete m_pUi;
}

void VideoTalkQuerySelectTree::InitGroupTree(MeridLogic::IDeviceManager* deviceManager,
                                             MeridModel::GroupTreeModel* groupTreeModel)
{
    // Not in a layout: laid over the form's placeholder on every resize.
    if (m_pGroupTreeCtrl == nullptr)
        m_pGroupTreeCtrl = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTreeCtrl->setObjectName(QStringLiteral("GroupTreeCtrl"));
    m_pGroupTreeCtrl->SetDeviceManager(deviceManager);
    m_pGroupTreeCtrl->SetModel(groupTreeModel);
    m_pGroupTreeCtrl->SetSortType(kSortByType);
    m_pGroupTreeCtrl->SetTopDevice(kDeviceTypeDoorStation);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    m_pGroupTreeCtrl->HideNodeChannel(true);
    m_pGroupTreeCtrl->AddDeviceWhiteList(kDeviceTypeDoorStation);
    m_pGroupTreeCtrl->setGeometry(m_pUi->wgtGroupTreeCtrl->geometry());
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalClicked, this,
            &VideoTalkQuerySelectTree::OnGroupTreeClicked);
}

void VideoTalkQuerySelectTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pGroupTreeCtrl != nullptr)
        m_pGroupTreeCtrl->setGeometry(m_pUi->wgtGroupTreeCtrl->geometry());
}

void VideoTalkQuerySelectTree::OnGroupTreeClicked(QModelIndex iIndex, int iMouseButton)
{
    Q_UNUSED(iIndex);
    Q_UNUSED(iMouseButton);
    const QStandardItem* item = m_pGroupTreeCtrl->GetSelectedItem();
    if (item == nullptr)
        return;
    if (item->data(MeridModel::TreeRoleNodeKind).toInt() != kDeviceNode)
        return;
    emit SignalDeviceSelected(item->data(MeridModel::TreeRoleNodeId).toLongLong());
}
