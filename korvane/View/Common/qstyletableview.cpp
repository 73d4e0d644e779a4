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

QTextEditEx::QTextEditEx(QWidget* parent) : QTextEdit(parent)
{
}

void QTextEditEx::focusOutEvent(QFocusEvent* event)
{
    // The window lost activation or a pop-up opened: the operator is still here, keep the place.
    if (QApplication::focusWidget() == this)
        return;
    QTextEdit::focusOutEvent(event);
    QTextCursor cursor = textCursor();
    cursor.setPosition(0, QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}
