#pragma once

#include <QString>

#include "AlarmCtrl/AlarmSchemeData/schemecopytopopup.h"

namespace MeridModel {
class GroupTreeModel;
}

// The small dialog in which the operator picks the alarm sources, of the same kind as the one being edited,
// to which its schemes are copied. It opens above its parent (the editor's copy button) and hands the
// identifiers of the checked sources of online devices to the editor on OK; it never touches schemes.
class QAlarmCopyToPopup : public SchemeCopyToPopup
{
    Q_OBJECT
public:
    // mode: 1 video channels of recorders, 2 recorders as a whole, 3 IP cameras, 4 alarm hosts, 5 alarm
    // inputs. parent must not be null.
    QAlarmCopyToPopup(int mode, QWidget* parent);
    ~QAlarmCopyToPopup() override;

    int GetMode() const { return m_mode; }

protected:
    // The identifier the copy mode makes of a checked node, empty when it makes none.
    QString SourceOf(int kind, qint64 id) const override;

private:
    void InitTree();

    int m_mode;
    MeridModel::GroupTreeModel* m_model = nullptr;
};
