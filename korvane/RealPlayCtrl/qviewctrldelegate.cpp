#include "RealPlayCtrl/qviewctrldelegate.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QRegExpValidator>
#include <QScrollBar>
#include <QTreeWidget>

#include "RealPlayCtrl/qaddgroup.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxlineeditex.h"
#include "lxgui/lxmessagebox.h"

QViewCtrlDelegate::QViewCtrlDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

QWidget* QViewCtrlDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new Facetta::LXLineEditEx(parent);
    connect(editor, &QLineEdit::textChanged, this, &QViewCtrlDelegate::OnTextChanged);
    editor->setMaxLength(MaxNameBytes);
    editor->setValidator(new QRegExpValidator(QAddGroup::NameRegExp(), parent));
    return editor;
}

void QViewCtrlDelegate::OnTextChanged(QString strText)
{
    auto* editor = qobject_cast<QLineEdit*>(sender());
    if (editor == nullptr)
        return;
    const int cursor = editor->cursorPosition();
    const QString cut = TruncateByUtf8Bytes(strText, editor->maxLength());
    if (cut == strText)
        return;
    editor->setText(cut);
    editor->setCursorPosition(qMin(cursor, cut.size()));
}

void QViewCtrlDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool QViewCtrlDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* tree = qobject_cast<QTreeWidget*>(parent());
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        // Scrolling sideways to see the whole name must not end the edit.
        if (tree != nullptr && under != nullptr && under == tree->horizontalScrollBar()) {
            if (auto* widget = qobject_cast<QWidget*>(editor))
                widget->setFocus();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

void QViewCtrlDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    auto* tree = qobject_cast<QViewListCtrl*>(parent());
    if (edit == nullptr || tree == nullptr)
        return;
    QTreeWidgetItem* item = tree->ItemFromIndex(index);
    if (item == nullptr)
        return;
    const QString text = edit->text();
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    const QString name = QViewListCtrl::TrimSpaces(text);
    const QString prompt = QViewListCtrl::tr("Prompt");
    if (IsBlankString(name)) {
        LXGUI::LXMessageBox::ShowInformation(nullptr, prompt, QViewListCtrl::tr("The group name of view shouldn't be empty!"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    const int kind = item->data(0, ViewDataManager::RoleKind).toInt();
    const int id = item->data(0, ViewDataManager::RoleId).toInt();
    if (kind == ViewDataManager::KindGroup) {
        const int renamed = tree->RenameGroupItem(id, name);
        if (renamed == -1)
            LXGUI::LXMessageBox::ShowInformation(nullptr, prompt, QViewListCtrl::tr("Group name is already exit!"),
                                                 LXGUI::LXMessageBox::Yes);
        if (renamed != 0)
            return;
    } else if (kind == ViewDataManager::KindView) {
        const int group = item->data(0, ViewDataManager::RoleGroupId).toInt();
        const int renamed = tree->RenameViewItem(group, id, name);
        if (renamed == -1)
            LXGUI::LXMessageBox::ShowInformation(nullptr, prompt, QViewListCtrl::tr("View name is already exit!"),
                                                 LXGUI::LXMessageBox::Yes);
        if (renamed != 0)
            return;
    } else {
        return;
    }
    item->setText(0, name);
}
