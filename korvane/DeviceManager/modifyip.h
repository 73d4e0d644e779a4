#pragma once

#include <QList>
#include <QString>

#include "lxgui/lxcustomdialog.h"
#include "meridlogic/meridlogicevents.h"

class QLabel;
namespace Facetta {
class LXLineEditEx;
}

// The network record exchanged with the device manager.
using DevNetInfo_t = MeridLogic::DeviceNetConfig;

// One device ticked in the LAN search: its network record, then the login for the request and its port.
struct SearchDevInfo_t : DevNetInfo_t
{
    QString userName;
    QString password;
    quint32 port = 0;
};
// The LAN search's name for the same record.
using ModifyIPEntry = SearchDevInfo_t;

// New network settings for one or several devices found by the LAN search: an address (for several, the
// start of consecutive addresses), a subnet mask and a gateway. The dialog only checks them; after it was
// accepted the LAN search writes the login into every entry and calls ApplyModify.
class ModifyIP : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit ModifyIP(QWidget* parent = nullptr);
    ~ModifyIP() override;

    // The caller's list, kept (not copied) until ApplyModify has run; null closes the dialog.
    void SetDevices(QList<SearchDevInfo_t>* devices);
    // One ModifyDeviceIP request per listed device, the i-th with the start address's fourth part plus i.
    void ApplyModify();

    bool CheckInput();

    struct Form
    {
        QLabel* label = nullptr;       // the selection count
        QLabel* lblIP = nullptr;
        QLabel* lblSubMask = nullptr;
        QLabel* lblGateway = nullptr;
        Facetta::LXLineEditEx* editStartIp = nullptr;
        Facetta::LXLineEditEx* editSubMask = nullptr;
        Facetta::LXLineEditEx* editGateWay = nullptr;
    };
    const Form& Ui() const { return m_ui; }

public slots:
    void OnSaveClicked();
    void OnCloseClicked();

private:
    void SetupUi();
    void InitSingleMode();
    void InitMultiMode();
    void SetSelectedCount(int count);
    void Refuse(const QString& text);

    Form m_ui;
    QList<SearchDevInfo_t>* m_devices = nullptr;
};
