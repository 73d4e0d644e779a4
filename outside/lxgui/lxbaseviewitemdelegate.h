#pragma once

#include <QStyledItemDelegate>

namespace LXGUI {

// The delegate base of the library's views: a QStyledItemDelegate constructed with its parent object.
class LXBaseViewItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LXBaseViewItemDelegate(QObject* parent = nullptr);
};

} // namespace LXGUI
