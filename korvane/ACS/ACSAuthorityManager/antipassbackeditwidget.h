#pragma once

#include <cstdint>
#include <memory>

#include <QList>

#include "ACS/ACSAuthorityManager/acsantipassbackuser.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "lxgui/lxcustomdialog.h"

class AntiPassBackRuleOwner;
class RightManagerAnalyse;
struct ACSServices;
struct AntiPassBackEditWidgetForm;
namespace AccessControlUI {
class CentralizeAntiPassBackWidget;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
}

// The add and edit dialog of one anti-passback rule. An ordinary controller gets a name and one of the
// fixed reader routes; a centralized controller gets name, reset time, time zone and remark, then reader
// groups and, in a second step, the persons. On OK the dialog hides itself and hands its copy of the rule
// to its owner, the parent page, which sends and stores it; the dialog itself stores and sends nothing.
class AntiPassBackEditWidget : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    // The parent is the owner when it takes rules (AntiPassBackRuleOwner). The device manager, the tree
    // model, the authority database and the person store of the services are used; none is owned.
    explicit AntiPassBackEditWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~AntiPassBackEditWidget() override;

    // Mode 1 adds (no rule), 2 edits the given rule (its DeviceName filled, a local rule's route text in
    // AntiPassRemark).
    void SetAntiPassBack(const Nexa::AcsAntiPassBack_t* rule, int mode);
    void MoveToCenter();

    // What a test reads and drives.
    const AntiPassBackEditWidgetForm& Form() const { return *m_form; }
    AccessControlUI::CentralizeAntiPassBackWidget* Panel() const;
    const Nexa::AcsAntiPassBack_t& Rule() const { return m_rule; }
    int64_t SelectedController() const { return m_selectedDevice; }
    int Mode() const { return m_mode; }

public slots:
    void OnOKBtnClicked();
    void OnBtnCancelClicked();
    void OnPreBtnClicked();
    void OnSelCboItem(int64_t deviceId);
    void OnEditChanged(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void LoadTimeZones();
    void ShowReadRoutes(const Nexa::AcsAntiPassBack_t& rule, int mode);
    // The routes of the chosen route choice: its first and second readers; none without a choice.
    void GetReadRoutes(std::vector<Nexa::AcsAntiPassBackRoute_t>& routes) const;
    // How many reader pairs n an ordinary controller offers its routes for: shows and selects its choices.
    void ShowRouteChoices(int pairs);
    void SetCentralRowsVisible(bool visible);
    void SetTopRowsVisible(bool visible);
    bool CentralShown() const;
    bool RoutesShown() const;
    // Step A of OK on a centralized controller: the reader groups checked, on to the persons.
    void NextStep();
    // Step B: the rule written and handed to the owner.
    void SaveRule();
    void ShowNameRequired();
    void Prompt(const QString& text);
    void Notify(const QString& text);

    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    RightManagerAnalyse* m_rightManager = nullptr;
    AntiPassBackRuleOwner* m_owner = nullptr;
    std::unique_ptr<AntiPassBackEditWidgetForm> m_form;

    int m_mode = 1;
    Nexa::AcsAntiPassBack_t m_rule;
    int64_t m_selectedDevice = 0;
    uint32_t m_preselectedTimeZone = 0;
    // One entry per stored rule: a controller with three rules is listed three times.
    QList<qint64> m_usedDevices;
};
