#pragma once

#include <QPixmap>

#include "View/Common/qnofocusitemdelegate.h"

// Paints a role or user icon over the left end of each row of the user and role tree: the first frame of a
// three-frame strip for an enabled row, the third for a disabled one.
class UserRoleIconDelegate : public QNoFocusItemDelegate
{
    Q_OBJECT
public:
    explicit UserRoleIconDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap m_role;
    QPixmap m_user;
};
