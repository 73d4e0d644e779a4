#pragma once

#include <cstdint>

#include <QList>
#include <QScopedPointer>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxcustomdialog.h"

class IMultiDoorEditOwner;
class QLineEdit;
class QMouseEvent;
struct MultiDoorEditWidgetForm;
namespace MeridLogic {
class IDevice;
}

// The add and edit dialog of one multi-door interlock rule. On a controller without sub-controllers the
// operator picks one of five fixed lock kinds; on one with sub-controllers he builds door groups and
// chooses a time zone. OK checks the input and hands the rule to the page that opened the dialog, which
// sends and stores it; the dialog itself writes and sends nothing.
class MultiDoorEditWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // The page that opens the dialog is its parent and, when it takes rules, its owner.
    explicit MultiDoorEditWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~MultiDoorEditWidget() override;

    // Loads a copy of the rule (null: a rule without controller) for mode 1 add or 2 edit and lays the
    // dialog out for its controller.
    void SetMultiDoorLock(const Nexa::AcsMultiDoorLock_t* rule, int mode);

    // What a test reads and drives.
    const MultiDoorEditWidgetForm& Form() const { return *m_form; }
    const Nexa::AcsMultiDoorLock_t& Rule() const { return m_record; }
    int64_t CurrentDevice() const { return m_curDeviceId; }

public slots:
    void OnOKBtnClicked();
    void OnBtnCancelClicked();
    void OnLoadCurDevice(int64_t id);
    // Lays the dialog out for the current controller; true when it has sub-controllers.
    bool IsCentralizeDevice(const MeridLogic::IDevice* device);
    void InitTimeZone();
    void OnEditChanged(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    enum Layout { NoController, PlainController, CentralController };
    // A controller with sub-controllers holds up to three interlocks, any other one.
    static constexpr int kCentralLocks = 3;
    void ApplyLayout(Layout layout);
    void ShowLockKinds(int doorCount);
    void CheckLockKindOfQueues();
    void PrepareNewRulePicker();
    bool IsZrnType(int64_t deviceId) const;
    void RefillTimeZones(int64_t id);
    bool IsCentralPanelShown() const;
    // The checks of OK that concern the controller and the name; false after a refusal.
    bool CheckControllerAndName();
    // The door queues, time zone and remark from the widgets; false after a refusal.
    bool CollectLock();
    void ShowToolTip(QWidget* widget, const QString& text);

    ACSServices m_services;
    QScopedPointer<MultiDoorEditWidgetForm> m_form;
    IMultiDoorEditOwner* m_owner = nullptr;
    int m_mode = 0;
    Nexa::AcsMultiDoorLock_t m_record;
    int64_t m_curDeviceId = -1;
    uint32_t m_preTimeZoneId = 0;
    // The controller of every stored interlock, once per rule.
    QList<qint64> m_usedDevices;
};
