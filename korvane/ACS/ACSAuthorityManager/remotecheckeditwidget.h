#pragma once

#include <cstdint>

#include <QPointer>
#include <QScopedPointer>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcustomdialog.h"

class AcsComboBoxTreeCtrl;
class RemoteCheckListWidget;
struct RemoteCheckEditWidgetForm;
namespace LXGUI {
class LXComboBox;
}

// The dialog in which the operator adds the remote check of a door or changes its time zone. It checks
// the choice and hands the rule to its owner, the remote-check page that is its parent, which downloads
// and stores it; without such a parent Save only closes.
class RemoteCheckEditWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    RemoteCheckEditWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~RemoteCheckEditWidget() override;

    // The rule to edit (null: a new record) and the mode (1 add, 2 modify).
    void SetRemoteCheck(const Nexa::AcsRemoteCheck_t* rule, int mode);
    // Every stored time zone, after the all-day one.
    void LoadTimeZones();

    // What a test reads and drives.
    AcsComboBoxTreeCtrl* DoorPicker() const;
    LXGUI::LXComboBox* TimeZoneChoice() const;
    const Nexa::AcsRemoteCheck_t& Rule() const { return m_rule; }
    int Mode() const { return m_mode; }

public slots:
    void OnOKBtnClicked();
    void OnBtnCancelClicked();
    void OnCloseBtmClicked() override;
    void OnSeletedDoorNode(int64_t UniqueID);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Refuse(const QString& text);

    ACSServices m_services;
    QScopedPointer<RemoteCheckEditWidgetForm> m_pUi;
    QPointer<RemoteCheckListWidget> m_pOwner;
    Nexa::AcsRemoteCheck_t m_rule;
    int m_mode = 0;
};
