#pragma once

#include <QFrame>

class QFormLayout;
class QLabel;
class QVBoxLayout;
namespace MeridComponent {
class GroupTreeCtrl;
}

// The decoder tree of the wall wizard's binding step: decoders, matrices and wall controllers with their
// video outputs, under a "Channel" strip. An output dragged from it onto a screen tile binds it there. For an
// existing wall only the wall's own device is shown.
class QTreeWidgetCtrlEx : public QFrame
{
    Q_OBJECT
public:
    QTreeWidgetCtrlEx(QWidget* parent, qint64 deviceId, bool onlyThisDevice);

    MeridComponent::GroupTreeCtrl* TreeCtrl() const { return m_widgetTreeCtrl; }
    qint64 DeviceId() const { return m_nDeviceId; }
    bool OnlyThisDevice() const { return m_bOnlyThisDevice; }

private:
    void SetupUi();
    void ConfigureTree();

    // 64 bits: a device id is never narrowed.
    qint64 m_nDeviceId = 0;
    bool m_bOnlyThisDevice = false;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* m_widgetChanel = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* label = nullptr;
    QWidget* Bottomwidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    MeridComponent::GroupTreeCtrl* m_widgetTreeCtrl = nullptr;
};
