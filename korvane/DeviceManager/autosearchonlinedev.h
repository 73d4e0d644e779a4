#pragma once

#include <atomic>
#include <set>

#include <QItemSelection>
#include <QList>
#include <QModelIndexList>
#include <QString>

#include "lxgui/lxcustomdialog.h"
#include "meridlogic/imeridlogic.h"

class QHostAddress;
class QLabel;
class QPushButton;
class QIpAddrEdit;
class QListSortFilterProxyModel;
class StyledCopyTableView;
class WaitingWidget;
namespace Facetta {
class LXImpPushButton;
class LXStandardItemModelEx;
}

// The "Auto Search" dialog: lists the devices the LAN search finds inside the device network section,
// adds the checked ones (within the device limits) and changes their IP settings. Logic events arrive on
// the logic library's threads and are handed to the GUI thread as queued signals.
class AutoSearchOnlineDev : public LXGUI::LXCustomDialog, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit AutoSearchOnlineDev(QWidget* parent = nullptr);
    ~AutoSearchOnlineDev() override;

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    struct Form
    {
        QLabel* DeviceNetworkSection = nullptr;
        QIpAddrEdit* edtNetSectionStart = nullptr;
        QIpAddrEdit* edtNetSectionEnd = nullptr;
        Facetta::LXImpPushButton* btnSearchDevice = nullptr;
        QPushButton* btnRefresh = nullptr;
        QPushButton* btnModifyIP = nullptr;
        QLabel* lablDeviceNum = nullptr;
        StyledCopyTableView* tabViewOnlineDev = nullptr;
        WaitingWidget* waiting = nullptr;
    };
    const Form& Ui() const { return m_ui; }
    Facetta::LXStandardItemModelEx* Model() const { return m_model; }
    QListSortFilterProxyModel* Proxy() const { return m_proxy; }
    QString LocalAddress() const { return m_localAddress; }
    // The address whose subnet the dialog searches by default: the last IPv4 address of the list other than
    // 127.0.0.1; empty when there is none.
    static QString ChooseLocalAddress(const QList<QHostAddress>& addresses);

signals:
    void SignalSearchOnlineDev(const QString& ip, const QString& deviceType, const QString& mac, int port);
    void SignalAddDevCallback(int result, const QString& ip, int port);
    void SignalModifyIPCallback(int result, const QString& ip, const QString& newIp);

public slots:
    void OnTableViewOnlineHeaderClicked(int column);
    void OnBtnsClicked();
    void OnBtnAddClicked();
    void OnBtnCancelClicked();
    void OnUpdateSearchOnlineDev(const QString& ip, const QString& deviceType, const QString& mac, int port);
    void OnDBClickOnlineDev(const QModelIndex& index);
    void OnTextEdited(const QString& text);
    void OnDealWithAddDevCallback(int result, const QString& ip, int port);
    void OnDealWithModifyIPCallback(int result, const QString& ip, const QString& newIp);
    void OnCheckBoxStateChanged(const QModelIndex& first, const QModelIndex& last);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct AddDeviceCandidate
    {
        QString ip;
        int port = 37777;
        bool newIp = true;
    };

    void SetupUi();
    void InitTable();
    void SetLocalNetworkSection();
    QString FindLocalAddress() const;
    void StartLocalSearch();
    static bool IsValidIp(const QString& ip);
    bool CheckIP(const QString& ip, bool showMessages);
    void SearchDevice(bool showMessages);
    void RefreshSearch();
    void AddSelectedDevices();
    void ModifySelectedDevicesIP();
    void RenumberRows();
    void ResetSectionToLocalSubnet();
    void ClearRows();
    void Prompt(const QString& text);
    void StopKnownSearch();

    Form m_ui;
    Facetta::LXStandardItemModelEx* m_model = nullptr;
    QListSortFilterProxyModel* m_proxy = nullptr;
    std::atomic<qint64> m_searchHandle{-1};
    bool m_clearPending = true;
    int m_sortColumn = 1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::set<QString> m_pendingModifyIps;
    QString m_localAddress;
    QModelIndexList m_rememberedRows;
    bool m_ctrlHeld = false;
    bool m_shiftHeld = false;
    bool m_pressedOnEmpty = false;
    QString m_sectionPrefix;
    int m_sectionFirst = 0;
    int m_sectionLast = 255;
    bool m_observing = false;
};

// A device of the device list whose name is the text.
bool IsDeviceNameUsed(const QString& name);
// Adds one found device after the login (the double-click add); false when refused or cancelled.
bool AddSearchedDevice(QWidget* parent, const QString& ip, int port, bool showMessage);
