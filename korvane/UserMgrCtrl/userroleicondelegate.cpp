#include "UserMgrCtrl/userroleicondelegate.h"

#include <QPainter>

UserRoleIconDelegate::UserRoleIconDelegate(QObject* parent)
    : QNoFocusItemDelegate(parent),
      m_role(QStringLiteral("./Skin/theme1/UserMgr/TreeRole.png")),
      m_user(QStringLiteral("./Skin/theme1/UserMgr/TreeUser.png"))
{
}

void UserRoleIconDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QNoFocusItemDelegate::paint(painter, option, index);
    const int h = m_role.height();
    if (m_role.isNull() || m_user.isNull() || m_role.width() != 3 * h || m_user.width() != 3 * m_user.height() ||
        m_role.width() != m_user.width())
        return;
    if (option.rect.height() < h || option.rect.width() < h)
        return;
    const int x = (option.state & QStyle::State_Enabled) ? 0 : 2 * h;
    const QPixmap& strip = index.parent().isValid() ? m_user : m_role;
    const int d = (option.rect.height() - h) / 2;
    painter->drawPixmap(option.rect.left() + d, option.rect.top() + d, strip, x, 0, h, h);
}
