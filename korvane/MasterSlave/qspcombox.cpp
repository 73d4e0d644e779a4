#include "MasterSlave/qspcombox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItem>
#include <QVBoxLayout>

#include "System/qsystem.h"
#include "facetta/vudevefun.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"

namespace {

constexpr int kNodeDevice = 2;
constexpr int kNodeChannel = 3;
constexpr int kKindCamera = 1;       // a camera addressed as a whole
constexpr int kChannelVideo = 1;
constexpr int kPopupHeight = 330;

// Device types whose nodes never hold a speed dome: the device manager's numbering.
constexpr int kExcludedDeviceTypes[] = {14, 10, 11, 16, 12};

} // namespace

QSpComBox::QSpComBox(MeridLogic::IDeviceManager* devices, MeridModel::GroupTreeModel* model, QWidget* parent)
    : Facetta::VoComboBox(parent), m_devices(devices)
{
    m_popupWidget = new QWidget(this);
    m_popupWidget->setObjectName(QStringLiteral("m_popupWidget"));
    // A list, as a combo's own: the window order keeps it in front while it is open, and a pop-up that
    // comes meanwhile neither covers nor closes it. A press beside it closes it; one on the combo only closes.
    m_popupWidget->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    m_popupWidget->setAttribute(Qt::WA_NoMouseReplay);
    m_popupWidget->hide();
    m_popupWidget->installEventFilter(this);

    m_tree = new MeridComponent::GroupTreeCtrl(m_popupWidget);
    m_tree->HideNodeEmap(true);
    for (int type : kExcludedDeviceTypes)
        m_tree->AddDeviceBlackList(type);
    m_tree->SetDeviceManager(devices);
    m_tree->SetModel(model);
    connect(m_tree, &MeridComponent::GroupTreeCtrl::SignalClicked, this, &QSpComBox::onItemClicked);

    auto* layout = new QVBoxLayout(m_popupWidget);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(m_tree);

    m_iconOffset = 6;
    setFont(QSystem::GetInstance()->m_AppFont);
    SetShowWidget(m_popupWidget);
    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QSpComBox.css"), QStringLiteral("theme1/real"));
}

QSpComBox::~QSpComBox()
{
    delete m_popupWidget;
}

void QSpComBox::SetCurrentChannel(const QIcon& icon, const QByteArray& channelId, const QString& text)
{
    m_icon = icon;
    m_channelId = channelId;
    m_text = text;
    update();
}

QString QSpComBox::GetShownText() const
{
    return m_channelId.isEmpty() ? tr("Selecet A Device") : m_text;
}

bool QSpComBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popupWidget) {
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (event->type() == QEvent::WindowDeactivate || escape) {
            event->accept();
            onPopupHide();
            return true;
        }
    }
    return Facetta::VoComboBox::eventFilter(watched, event);
}

QSize QSpComBox::sizeHint() const
{
    return QSize(150, 21);
}

void QSpComBox::showPopup()
{
    const QPoint bottomLeft = mapToGlobal(QPoint(0, height()));
    m_popupWidget->resize(width(), kPopupHeight);
    m_popupWidget->move(bottomLeft);
    // Shown, it takes the mouse and the keyboard.
    if (m_popupWidget->isHidden())
        m_popupWidget->show();
    // The base shows the tree window instead of a list of items.
    Facetta::VoComboBox::showPopup();
}

void QSpComBox::hidePopup()
{
    m_popupWidget->hide();
    Facetta::VoComboBox::hidePopup();
}

void QSpComBox::onPopupHide()
{
    if (m_popupWidget->isVisible())
        hidePopup();
}

void QSpComBox::onItemClicked(QModelIndex index, int button)
{
    QStandardItem* item = m_tree->GetItem(index);
    if (item == nullptr || button != 1 || m_devices == nullptr)
        return;
    const qint64 nodeId = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    const int nodeKind = item->data(MeridModel::TreeRoleNodeKind).toInt();

    bool taken = false;
    if (nodeKind == kNodeDevice)
        taken = TakeDevice(nodeId, item->icon());
    else if (nodeKind == kNodeChannel)
        taken = TakeChannel(nodeId, item->icon());
    if (!taken)
        return;
    hidePopup();
    update();
}

bool QSpComBox::TakeDevice(qint64 deviceId, const QIcon& icon)
{
    MeridLogic::IDevice* device = m_devices->GetDevice(deviceId);
    if (device == nullptr)
        return false;
    const bool suitable = device->GetType() == kKindCamera && m_devices->GetChannelCount(deviceId, kChannelVideo) <= 1 &&
                          device->GetAttribute50();
    if (suitable) {
        m_text = QString::fromStdString(device->GetName());
        m_channelId = QByteArray::number(deviceId) + QByteArrayLiteral("$1$0$0");
        m_icon = icon;
    }
    device->Release();
    return suitable;
}

bool QSpComBox::TakeChannel(qint64 channelId, const QIcon& icon)
{
    MeridLogic::ChannelRecord channel;
    if (m_devices->GetChannel(channelId, channel) != 0)
        return false;
    MeridLogic::LogicDeviceInfo device;
    if (m_devices->GetDeviceInfo(channel.m_deviceId, device) != 0)
        return false;
    m_text = QStringLiteral("%1-%2").arg(QString::fromStdString(device.m_name), QString::fromStdString(channel.m_name));
    m_channelId = QByteArray::number(qint64(channel.m_deviceId)) + QByteArrayLiteral("$1$0$") +
                  QByteArray::number(channel.m_number);
    m_icon = icon;
    return true;
}

void QSpComBox::paintEvent(QPaintEvent* event)
{
    Facetta::VoComboBox::paintEvent(event);

    QPainter painter(this);
    if (!m_channelId.isEmpty())
        painter.drawPixmap(m_iconOffset, height() / 2 - 8, m_icon.pixmap(16, 16));

    const int margin = (height() - painter.fontMetrics().height()) / 2 - 1;
    QRect textRect(1, 1, width() - 16, height() - 2);
    textRect.setLeft(3);
    textRect.adjust(m_iconOffset + 20, margin, -20, -margin);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, GetShownText());
}
