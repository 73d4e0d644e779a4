#pragma once

#include <cstdint>

#include <QWidget>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"
#include "ACS/ACSMainControl/acsservices.h"

class AcsStandardItemModel;
class QLabel;
struct FirstEnterDetailWidgetForm;
namespace LXGUI {
class LXTableView;
}

// The persons of the first-card rule chosen on the list beside it: number, name, card number (in the form
// the person store shows cards) and department. It only reads, and reads again each time a rule is given.
class FirstEnterDetailWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColNumber = 0, ColName, ColCardNo, ColDepartment, ColCount };

    // Uses the services' authority database and person store; none is owned.
    explicit FirstEnterDetailWidget(const ACSServices& services, QWidget* parent = nullptr);
    ~FirstEnterDetailWidget() override;

    // Shows the persons of the rule, or with null empties the view and forgets the rule.
    void SetFirstEnterInfo(const Nexa::AcsFirstEnterCard_t* stuInfo, Nexa::OperatorRight_e emOper);
    void ShowFirstEnterUsers(uint32_t iKeyID);

    // What a test reads.
    const Nexa::AcsFirstEnterCard_t& ShownRule() const { return m_rule; }
    int Operation() const { return m_emOper; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const;
    QLabel* Title() const;

private:
    void InitTable();

    ACSServices m_services;
    FirstEnterDetailWidgetForm* m_pUi = nullptr;
    AcsStandardItemModel* m_pModel = nullptr;
    Nexa::AcsFirstEnterCard_t m_rule;
    int m_emOper = 0;
};
