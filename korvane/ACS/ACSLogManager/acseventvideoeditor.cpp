#include "ACS/ACSLogManager/acseventvideoeditor.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QResizeEvent>

#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/linkvideobinder.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/qstyletableview.h"
#include "meridcomponent/grouptreectrl.h"

namespace {
// Where a half's tree sits in the device column.
const QRect kTreeGeometry(10, 15, 180, 505);
} // namespace

ACSEventVideoEditor::ACSEventVideoEditor(const ACSServices& services, QWidget* parent)
    : QWidget(parent), m_ui(new Form), m_services(services)
{
    qRegisterMetaType<SplitInfo_t>("SplitInfo_t");
    m_ui->setupUi(this);
    m_videoModel = new QAlarmVideoModel(this);
    m_ui->tableView->setModel(m_videoModel);
    m_ui->tableView->setColumnWidth(QAlarmVideoModel::ColWindow, 75);
    m_ui->tableView->setColumnWidth(QAlarmVideoModel::ColName, 200);
    m_ui->tableView->setColumnWidth(QAlarmVideoModel::ColStream, 120);

    m_binder = new LinkVideoBinder(m_ui->wndSplitWindow, m_ui->tableView, m_videoModel, m_services.deviceManager,
                                   m_services.groupTreeModel, this);

    m_ui->wndSplitWindow->SetDblClickMaximize(false);
    connect(m_ui->wndSplitWindow, &QVideoWindow::sgnChangeWndOrder, this, &ACSEventVideoEditor::OnWndChangeOrder);
    connect(m_ui->wndSplitWindow, &QVideoWindow::sgnAcceptDropEvent, this,
            &ACSEventVideoEditor::OnAcceptDropSplitWnd);
    connect(m_ui->wndSplitWindow, &QVideoWindow::sgnRClick, this, &ACSEventVideoEditor::OnSplitWndRClick);
    connect(m_ui->tableView, &QAlarmVideoView::SignalDelBtnClicked, this, &ACSEventVideoEditor::OnDeleteChannel);
    connect(m_ui->wndSplitToolBar, &QSplitControl::SignalChangeSplit, this, &ACSEventVideoEditor::OnUpdateSplit);
    connect(this, &ACSEventVideoEditor::SignalLoadLinkDoorInfo, this, &ACSEventVideoEditor::OnLoadLinkDoorInfo,
            Qt::QueuedConnection);

    CreateDoorTable();
    SetupSwitch();
    RetranslateUi();
}

ACSEventVideoEditor::~ACSEventVideoEditor()
{
    // The model works on the record this page holds; let it go first.
    m_videoModel->ClearLinkVideoMap();
    delete m_ui;
}

void ACSEventVideoEditor::RetranslateUi()
{
    m_ui->btnVideo->setText(QStringLiteral("    ") + tr("Video"));
    m_ui->btnDoor->setText(QStringLiteral("    ") + tr("Door"));
}

// --- the editor's side --------------------------------------------------------------------------------------

int ACSEventVideoEditor::GetLinkVideoInfo(LinkVideoInfo_t& info) const
{
    m_binder->GetInfo(info);
    return 0;
}

void ACSEventVideoEditor::SetDoorPageEnabled(bool enabled)
{
    m_doorPageEnabled = enabled;
    SetupSwitch();
}

// --- the Video/Door switch ----------------------------------------------------------------------------------

void ACSEventVideoEditor::SetupSwitch()
{
    if (m_doorPageEnabled) {
        if (m_switchGroup == nullptr) {
            m_switchGroup = new QButtonGroup(this);
            m_switchGroup->setExclusive(true);
            m_switchGroup->addButton(m_ui->btnVideo, 0);
            m_switchGroup->addButton(m_ui->btnDoor, 1);
            connect(m_switchGroup, &QButtonGroup::idClicked, this,
                    &ACSEventVideoEditor::OnBtnGroupClicked);
        }
        m_ui->btnVideo->setCheckable(true);
        m_ui->btnDoor->setCheckable(true);
        m_ui->btnVideo->setChecked(true);
        m_ui->btnVideo->show();
        m_ui->btnDoor->show();
    } else {
        m_ui->btnVideo->hide();
        m_ui->btnDoor->hide();
    }
    OnBtnGroupClicked(0);
}

void ACSEventVideoEditor::OnBtnGroupClicked(int id)
{
    if (m_currentTree != nullptr)
        m_currentTree->hide();
    if (id == 0)
        ShowVideoHalf();
    else
        ShowDoorHalf();
    if (m_currentTree != nullptr) {
        m_currentTree->setGeometry(kTreeGeometry);
        m_currentTree->show();
    }
}

void ACSEventVideoEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The door table lies exactly over the linked-video table.
    m_doorTable->setGeometry(m_ui->tableView->geometry());
    if (m_doorTree != nullptr && m_deviceTree != nullptr)
        m_doorTree->setGeometry(m_deviceTree->geometry());
}
