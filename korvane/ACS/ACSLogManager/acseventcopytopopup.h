#pragma once

#include <QString>

#include "ACS/ACSMainControl/acsservices.h"
#include "AlarmCtrl/AlarmSchemeData/schemecopytopopup.h"

namespace MeridModel {
class ACSGroupTreeModel;
}

// The small window the event linkage editor opens from "Copy to": the controllers' doors (copy type 1) or
// their alarm inputs (copy type 2) with check boxes. OK hands the source identifiers of the checked targets
// whose controller is online to the editor in one signal and closes; the window deletes itself on close and
// never touches a scheme.
class ACSEventCopyToPopup : public SchemeCopyToPopup
{
    Q_OBJECT
public:
    ACSEventCopyToPopup(const ACSServices& services, int copyType, QWidget* parent);
    ~ACSEventCopyToPopup() override;

    int GetCopyType() const { return m_copyType; }

protected:
    QString SourceOf(int nodeKind, qint64 nodeId) const override;

private:
    void InitTree();

    ACSServices m_services;
    int m_copyType;
    MeridModel::ACSGroupTreeModel* m_model = nullptr;
};
