#pragma once

#include <QString>
#include <QWidget>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"

class AcsStandardItemModel;
class RightManagerAnalyse;
struct MultiCardDetailWidgetForm;
namespace LXGUI {
class LXTableView;
}

// Beside the multi-card rules: the user groups of one rule, read only, one row per group with its name,
// its person count, how many of its persons the rule needs and how they present themselves.
class MultiCardDetailWidget : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColName = 0, ColUserCount, ColValidCount, ColOpenType, ColCount };

    // The groups come from the authority database (null: the view stays empty).
    explicit MultiCardDetailWidget(RightManagerAnalyse* rights, QWidget* parent = nullptr);
    ~MultiCardDetailWidget() override;

    // Shows the rule's groups, or with null none. The mode is the caller's operation and changes nothing.
    void SetMultiCardInfo(const Nexa::AcsMultiCard_t* rule, int mode);

    // The text of a group's open type; every value but password, fingerprint and face is a card.
    static QString OpenTypeText(int openType);

    // What a test reads.
    const Nexa::AcsMultiCard_t& ShownRule() const { return m_rule; }
    AcsStandardItemModel* Model() const { return m_pModel; }
    LXGUI::LXTableView* Table() const;

private:
    void InitTable();
    void ShowMultiCardGroups();

    RightManagerAnalyse* m_rights = nullptr;
    MultiCardDetailWidgetForm* m_pUi = nullptr;
    AcsStandardItemModel* m_pModel = nullptr;   // no parent; deleted by the destructor
    Nexa::AcsMultiCard_t m_rule;
};
