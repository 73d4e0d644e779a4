/*
 * Builds a dark side panel with a channel strip on top and a device tree below, then restricts
 * what the tree shows. The constructor creates the widgets first and configures the tree second,
 * because the configuration uses the tree and its container. The tree works on the client
 * application's shared device manager and group model. When the panel is limited to one device,
 * the other devices known at that moment are collected and hidden.
 */
#include "TVWall/qtreewidgetctrlex.h"

#include <vector>

#include <QFormLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"

QTreeWidgetCtrlEx::QTreeWidgetCtrlEx(QWidget* parent, qint64 deviceId, bool onlyThisDevice)
    : QFrame(parent)
    , m_nDeviceId(deviceId)
    , m_bOnlyThisDevice(onlyThisDevice)
{
    // SetupUi has to run first: ConfigureTree dereferences m_widgetTreeCtrl and Bottomwidget,
    // which are null until then.
    SetupUi();
    ConfigureTree();
}

void QTreeWidgetCtrlEx::SetupUi()
{
    setObjectName(QStringLiteral("QTreeWidgetCtrlEx"));
    setWindowTitle(QStringLiteral("QTreeWidgetCtrlEx"));
    resize(231, 958);

    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    // Only the side margins are cleared, so strip and tree reach the panel's edges; top and bottom
    // keep the style's own values.
    const QMargins margins = verticalLayout_2->contentsMargins();
    verticalLayout_2->setContentsMargins(0, margins.top(), 0, margins.bottom());

    m_widgetChanel = new QWidget(this);
    m_widgetChanel->setObjectName(QStringLiteral("m_widgetChanel"));
    m_widgetChanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_widgetChanel->setFixedHeight(30);
    // The selector matches the object name set above, so the colour stays off the child label.
    // Renaming the object without changing this text would lose the background.
    m_widgetChanel->setStyleSheet(QStringLiteral("QWidget#m_widgetChanel{background-color:rgb(103,107,112);}"));
    formLayout = new QFormLayout(m_widgetChanel);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setHorizontalSpacing(0);
    formLayout->setVerticalSpacing(0);
    formLayout->setContentsMargins(10, 0, 0, 0);
    label = new QLabel(tr("Channel"), m_widgetChanel);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setFixedHeight(30);
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    verticalLayout_2->addWidget(m_widgetChanel);

    Bottomwidget = new QWidget(this);
    Bottomwidget->setObjectName(QStringLiteral("Bottomwidget"));
    Bottomwidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(Bottomwidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_widgetTreeCtrl = new MeridComponent::GroupTreeCtrl(Bottomwidget);
    m_widgetTreeCtrl->setObjectName(QStringLiteral("m_widgetTreeCtrl"));
    m_widgetTreeCtrl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout->addWidget(m_widgetTreeCtrl);
    verticalLayout_2->addWidget(Bottomwidget);
}

void QTreeWidgetCtrlEx::ConfigureTree()
{
    QTalClientApp& app = TalClientApp();
    m_widgetTreeCtrl->SetDeviceManager(app.m_pDeviceManager);
    // The model is handed over only if the application has one; the filters below are set either
    // way.
    if (app.m_pGroupTreeModel)
        m_widgetTreeCtrl->SetModel(app.m_pGroupTreeModel);
    // Drag only: the tree hands outputs out and takes nothing in.
    m_widgetTreeCtrl->SetDragDropMode(1);
    m_widgetTreeCtrl->HideNodeEmap(true);
    // Device and channel types are filtered separately: 7, 8 and 9 join the device list, while
    // among channels 1, 5 and 6 are taken off and 2 is put on.
    for (const int deviceType : {7, 8, 9})
        m_widgetTreeCtrl->AddDeviceWhiteList(deviceType);
    for (const int channelType : {1, 5, 6})
        m_widgetTreeCtrl->DelChannelWhiteList(channelType);
    m_widgetTreeCtrl->AddChannelWhiteList(2);
    Bottomwidget->setStyleSheet(QStringLiteral("QWidget#Bottomwidget{background-color:rgb(42,46,51);}"));

    // An unrestricted panel is finished here. The restriction also needs the device manager, since
    // it works by naming the devices to hide.
    if (!m_bOnlyThisDevice || !app.m_pDeviceManager)
        return;
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    app.m_pDeviceManager->GetDeviceMap(devices);
    QSet<qint64> others;
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        // With devices 5, 8 and 12 known and m_nDeviceId 8, the set becomes 5 and 12. If the
        // wanted id is not in the map, every listed device ends up hidden.
        if (device.m_id != m_nDeviceId)
            others.insert(device.m_id);
    }
    // The set is built once, during construction, so it does not cover a device added later.
    m_widgetTreeCtrl->HideNodeDevice(others);
}
