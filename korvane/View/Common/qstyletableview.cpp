#include "View/Common/qstyletableview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>

#include "lxgui/lxmenu.h"

QStyleTableView::QStyleTableView(QWidget* parent) : LXGUI::LXTableView(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &QStyleTableView::OnRightMenu);
}

void QStyleTableView::setModel(QAbstractItemModel* model)
{
    QTreeView::setModel(model);
}

QString QStyleTableView::CurrentText() const
{
    if (model() == nullptr)
        return QString();
    return model()->data(currentIndex(), Qt::DisplayRole).toString();
}

void QStyleTableView::OnRightMenu(const QPoint& /*pos*/)
{
    const QString text = CurrentText();
    if (text.isEmpty())
        return;
    LXGUI::LXMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"));
    if (menu.exec(QCursor::pos()) == copy)
        QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QTableOperateWidget::QTableOperateWidget(QWidget* parent) : CTableOperWidget(parent)
{
}
