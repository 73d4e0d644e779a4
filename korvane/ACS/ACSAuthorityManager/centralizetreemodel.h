#pragma once

#include "lxgui/lxstandarditemmodel.h"

namespace AccessControlUI {

// The centralized controller tree's items. With the check guard on, the operator cannot change the check
// of a node that may not be checked (role 1061 false); the widget's own changes on the items do not pass
// through here and are never refused.
class CentralizeTreeModel : public LXGUI::LXStandardItemModel
{
    Q_OBJECT
public:
    explicit CentralizeTreeModel(QObject* parent = nullptr);

    void SetCheckGuard(bool on) { m_checkGuard = on; }
    bool CheckGuard() const { return m_checkGuard; }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool m_checkGuard = false;
};

} // namespace AccessControlUI
