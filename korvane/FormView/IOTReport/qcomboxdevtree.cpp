#include "FormView/IOTReport/qcomboxdevtree.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include "meridcomponent/grouptreectrl.h"
#include "meridmodel/grouptreemodel.h"
#include "ui_qcomboxdevtree.h"

namespace {
// Device types the picker offers (the tree's white list).
constexpr int kWhiteListTypes[] = {1, 3};
} // namespace

QComboxDevTree::QComboxDevTree(MeridLogic::IDeviceManager* devices, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::QComboxDevTree)
{
    ui->setupUi(this);
    m_pGroupTreeModel = new MeridModel::GroupTreeModel(devices, 1, this);
    m_pGroupTreeCtrl = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTreeCtrl->SetDeviceManager(devices);
    m_pGroupTreeCtrl->SetModel(m_pGroupTreeModel);
    m_pGroupTreeCtrl->EnableCheckBox(true);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    for (const int type : kWhiteListTypes)
        m_pGroupTreeCtrl->AddDeviceWhiteList(type);
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalClicked, this, &QComboxDevTree::OnGroupTreeClicked);
    connect(m_pGroupTreeCtrl, &MeridComponent::GroupTreeCtrl::SignalChecked, this, &QComboxDevTree::OnGroupTreeChecked);
    m_pGroupTreeCtrl->show();
    connect(ui->btnOK, &QPushButton::clicked, this, &QComboxDevTree::OnBtnOKClicked);
}

QComboxDevTree::~QComboxDevTree()
{
    // The control goes before the model it shows.
    delete m_pGroupTreeCtrl;
    delete m_pGroupTreeModel;
    delete ui;
}

QWidget* QComboxDevTree::OkButton() const
{
    return ui->btnOK;
}

void QComboxDevTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pGroupTreeCtrl)
        m_pGroupTreeCtrl->setGeometry(ui->wgtDevTreeCtrl->geometry());
}

void QComboxDevTree::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5, Qt::RelativeSize);
    setMask(QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill));
    QPalette shade = palette();
    if (shade.color(QPalette::Window) != QColor(42, 46, 51)) {
        shade.setColor(QPalette::Window, QColor(42, 46, 51));
        setPalette(shade);
    }
}

void QComboxDevTree::OnGroupTreeChecked(const QModelIndex& index, bool checked)
{
    if (QStandardItem* item = m_pGroupTreeCtrl->GetItem(index))
        m_pGroupTreeCtrl->UpdateSelectedState(item, checked);
}

void QComboxDevTree::OnGroupTreeClicked(const QModelIndex& index, int button)
{
    if (button == 2 || !m_pGroupTreeCtrl->GetItem(index))
        return;
    KeepCheckedChannelsWithin(m_pGroupTreeCtrl, m_mapCheckedChannel, kMaxChecked);
}

void QComboxDevTree::OnBtnOKClicked()
{
    m_listChannels.clear();
    std::vector<CheckedChannel> checked;
    GetCheckedChannelIds(m_pGroupTreeCtrl, checked);
    for (const CheckedChannel& channel : checked) {
        if (channel.kind == 0 || channel.kind == 1)
            m_listChannels.push_back(channel.channelId);
    }
    SetCheckedItemsState(m_pGroupTreeCtrl, false);
    m_mapCheckedChannel.clear();
    emit sgnOK(m_listChannels);
}
