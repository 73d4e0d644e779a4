#pragma once

#include <QByteArray>
#include <QIcon>
#include <QModelIndex>
#include <QString>

#include "facetta/vocombobox.h"

namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}

// The speed-dome picker of the calibration plans: a combo without items whose drop-down is a frameless list
// window (a pop-up, as a combo's own list) holding the installation's device tree. A left click on a
// single-channel PTZ camera or on a channel makes it the current channel, shown with the node's icon and a
// readable name. The dialogs preset a row through SetCurrentChannel and read the choice back with
// GetCurrentChannel. GUI thread only.
class QSpComBox : public Facetta::VoComboBox
{
    Q_OBJECT
public:
    QSpComBox(MeridLogic::IDeviceManager* devices, MeridModel::GroupTreeModel* model, QWidget* parent = nullptr);
    ~QSpComBox() override;

    // Stored as given (the identifier is not checked) and repainted.
    void SetCurrentChannel(const QIcon& icon, const QByteArray& channelId, const QString& text);
    // Empty while nothing is chosen.
    QByteArray GetCurrentChannel() const { return m_channelId; }
    // What the picker shows: the chosen channel's name, or the prompt while none is chosen.
    QString GetShownText() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint() const override;
    void showPopup() override;
    void hidePopup() override;

    QWidget* GetPopupWidget() const { return m_popupWidget; }
    MeridComponent::GroupTreeCtrl* GetTree() const { return m_tree; }

public slots:
    void onItemClicked(QModelIndex index, int button);
    void onPopupHide();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The device node's channel when the device is a camera of one video channel with a PTZ head.
    bool TakeDevice(qint64 deviceId, const QIcon& icon);
    bool TakeChannel(qint64 channelId, const QIcon& icon);

    MeridLogic::IDeviceManager* m_devices = nullptr;
    int m_iconOffset = 6;
    QByteArray m_channelId;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    QWidget* m_popupWidget = nullptr;
    QIcon m_icon;
    QString m_text;
};
