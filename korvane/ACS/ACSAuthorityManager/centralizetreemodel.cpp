#include "ACS/ACSAuthorityManager/centralizetreemodel.h"

namespace AccessControlUI {

namespace {
constexpr int kRoleMayCheck = 1061;
}

CentralizeTreeModel::CentralizeTreeModel(QObject* parent)
    : LXGUI::LXStandardItemModel(parent)
{
}

bool CentralizeTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (m_checkGuard && role == Qt::CheckStateRole && !index.data(kRoleMayCheck).toBool())
        return false;
    return LXGUI::LXStandardItemModel::setData(index, value, role);
}

} // namespace AccessControlUI
