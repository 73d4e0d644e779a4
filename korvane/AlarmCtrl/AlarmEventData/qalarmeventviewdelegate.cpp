#include "AlarmCtrl/AlarmEventData/qalarmeventviewdelegate.h"

#include <QRegExpValidator>

#include "AlarmCtrl/AlarmEventData/qalarmeventview.h"
#include "View/Common/itemtextcache.h"
#include "lxgui/lxlineedit.h"

namespace {
constexpr int kColumnRemark = 7;
constexpr int kRemarkMaxLength = 256;
}

QAlarmEventViewDelegate::QAlarmEventViewDelegate(QObject* parent)
    : QNoFocusItemDelegate(parent), m_texts(std::make_unique<ItemTextCache>())
{
}

QAlarmEventViewDelegate::~QAlarmEventViewDelegate() = default;

void QAlarmEventViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    auto* view = qobject_cast<QAlarmEventView*>(parent());
    if (view && !view->IsBeingPainted(option.rect))
        return;
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.state &= ~QStyle::State_HasFocus;
    if (ItemTextCache::IsPlainText(cell)) {
        m_texts->Paint(painter, cell);
        return;
    }
    QNoFocusItemDelegate::paint(painter, option, index);
}

QWidget* QAlarmEventViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    if (index.column() != kColumnRemark)
        return QNoFocusItemDelegate::createEditor(parent, option, index);
    auto* editor = new LXGUI::LXLineEdit(parent);
    editor->setMaxLength(kRemarkMaxLength);
    editor->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[^\\\\/:*?\"<>|]*"), Qt::CaseSensitive), editor));
    return editor;
}

void QAlarmEventViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
}

void QAlarmEventViewDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    auto* view = qobject_cast<QAlarmEventView*>(parent());
    if (view && view->KeepCell(editor))
        return;
    QNoFocusItemDelegate::destroyEditor(editor, index);
}
