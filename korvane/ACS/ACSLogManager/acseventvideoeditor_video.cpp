// The Video half of the event linkage page: the shared device tree whose nodes are bound to the windows of
// the preview; the binding itself, the table of bound windows and the layouts are the binder's.

#include <QCursor>

#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/linkvideobinder.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/qstyletableview.h"
#include "lxgui/lxmenu.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"

void ACSEventVideoEditor::CreateDeviceTree()
{
    m_deviceTree = new MeridComponent::GroupTreeCtrl(m_ui->wndDev);
    m_deviceTree->setObjectName(QStringLiteral("deviceTree"));
    m_deviceTree->SetDeviceManager(m_services.deviceManager);
    if (m_services.groupTreeModel != nullptr)
        m_deviceTree->SetModel(m_services.groupTreeModel);
    m_deviceTree->SetDragDropMode(1);
    m_deviceTree->HideNodeEmap(false);
    m_deviceTree->EnableCheckBox(false);
    for (const int type : {1, 2, 3})
        m_deviceTree->AddDeviceWhiteList(type);
    // The shared tree also carries alarm inputs and outputs, which show no picture.
    m_deviceTree->AddChannelWhiteList(MeridLogic::ChannelVideo);
    connect(m_deviceTree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this,
            &ACSEventVideoEditor::OnGroupTreeDBClick);
    connect(m_deviceTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this,
            &ACSEventVideoEditor::OnGroupTreeClick);
    connect(m_deviceTree, &MeridComponent::DeviceTreeCtrl::SignalSearchChanged, this,
            &ACSEventVideoEditor::OnSearchChanged);
    m_ui->verticalLayout_2->addWidget(m_deviceTree);
    m_binder->SetTree(m_deviceTree);
}

void ACSEventVideoEditor::ShowVideoHalf()
{
    if (m_deviceTree == nullptr)
        CreateDeviceTree();
    m_currentTree = m_deviceTree;
    m_ui->btnVideo->setChecked(true);
    m_ui->btnDoor->setChecked(false);
    m_doorTable->stackUnder(m_ui->tableView);
}

// --- loading ------------------------------------------------------------------------------------------------

void ACSEventVideoEditor::SetLinkVideoInfo(const LinkVideoInfo_t& info)
{
    m_binder->SetInfo(info);
}

// --- the device tree ----------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnGroupTreeDBClick(const QModelIndex& index)
{
    m_binder->BindDoubleClicked(index);
}

// --- the preview --------------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnAcceptDropSplitWnd(void* data, void* kind)
{
    m_binder->BindDropped(data, kind);
}

void ACSEventVideoEditor::OnFocusChanged(int previous, int current)
{
    m_binder->OnFocusChanged(previous, current);
}

void ACSEventVideoEditor::OnTableViewRowChanged()
{
    m_binder->OnTableViewRowChanged();
}

void ACSEventVideoEditor::OnWndChangeOrder(int a, int b)
{
    m_binder->SwapWindows(a, b);
}

void ACSEventVideoEditor::OnSplitWndRClick(int /*window*/, int /*x*/, int /*y*/)
{
    auto* menu = new LXGUI::LXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Remove Bind"), this, &ACSEventVideoEditor::OnRemoveBinds);
    menu->addAction(tr("Remove All Binds"), this, &ACSEventVideoEditor::OnRemoveAllBinds);
    menu->exec(QCursor::pos());
}

void ACSEventVideoEditor::OnRemoveBinds()
{
    m_binder->RemoveSelectedBind();
}

void ACSEventVideoEditor::OnRemoveAllBinds()
{
    m_binder->RemoveAllBinds();
}

void ACSEventVideoEditor::OnDeleteChannel(int row)
{
    m_binder->DeleteRow(row);
}

// --- the layout ---------------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnUpdateSplit(SplitInfo_t info)
{
    m_binder->ChangeSplit(info);
}
