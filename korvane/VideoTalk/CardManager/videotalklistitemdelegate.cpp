#include "VideoTalk/CardManager/videotalklistitemdelegate.h"

#include <QRegExp>

#include "ACS/ACSUserManager/nameitemeditor.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"

namespace {
constexpr int kNameMaxBytes = 20;
} // namespace

VideoTalkListItemDelegate::VideoTalkListItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* VideoTalkListItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex&) const
{
    // Unlike a department name, an organisation name may hold a semicolon.
    const QRegExp pattern(QStringLiteral("[^\\\\/:*?\"\\<\\>|]*"), Qt::CaseSensitive, QRegExp::RegExp);
    LXGUI::LXLineEdit* editor = AccessControlUI::NewNameItemEditor(parent, pattern);
    connect(editor, &QLineEdit::textChanged, this, &VideoTalkListItemDelegate::OnEditChanged);
    return editor;
}

void VideoTalkListItemDelegate::OnEditChanged(QString)
{
    auto* editor = qobject_cast<QLineEdit*>(sender());
    if (!editor)
        return;
    // The cursor goes back where it was even when the text fits, which also drops a selection.
    const int cursor = editor->cursorPosition();
    TruncateEditByLocal8BitBytes(editor, kNameMaxBytes);
    editor->setCursorPosition(cursor);
}
