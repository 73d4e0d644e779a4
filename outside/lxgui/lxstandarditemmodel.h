#pragma once

#include <QStandardItemModel>

namespace LXGUI {

// The library's item model: a plain QStandardItemModel (its header keeps data under any role, so the
// header check box of section 0 and role 367 live there).
class LXStandardItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit LXStandardItemModel(QObject* parent = nullptr);
    LXStandardItemModel(int rows, int columns, QObject* parent = nullptr);
};

} // namespace LXGUI
