#include "VideoTalk/CardManager/videotalklistitemdelegate.h"

#include <QRegExp>
#include <QRegExpValidator>

#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"

namespace {
constexpr int kNameMaxBytes = 20;
} // namespace

VideoTalkListItemDelegate::VideoTalkListItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* VideoTalkListItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex&) const
{
    auto* editor = new LXGUI::LXLineEdit(parent);
    const QRegExp pattern(QStringLiteral("[^\\\\/:*?\"\\<\\>|]*"), Qt::CaseSensitive, QRegExp::RegExp);
    editor->setValidator(new QRegExpValidator(pattern, editor));
    connect(editor, &QLineEdit::textChanged, this, &VideoTalkListItemDelegate::OnEditChanged);
    return editor;
}

void VideoTalkListItemDelegate::OnEditChanged(QString strText)
{
    auto* editor = qobject_cast<QLineEdit*>(sender());
    if (!editor)
        return;
    const int cursor = editor->cursorPosition();
    const QString kept = TruncateByLocal8BitBytes(strText, kNameMaxBytes);
    if (kept != editor->text())
        editor->setText(kept);
    editor->setCursorPosition(cursor);
}
