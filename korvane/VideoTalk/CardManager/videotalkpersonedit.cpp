#include "VideoTalk/CardManager/videotalkpersonedit.h"

#include "View/Common/vudevefunc.h"

#include <QMouseEvent>
#include <QRegExp>
#include <QRegExpValidator>

namespace {

struct EditTypeRule {
    int32_t maxLength;
    const char* pattern;
};

// Names end up in file names and exported sheets, so the characters a file name refuses are refused here.
const char kNamePattern[] = "^[^\\\\/:*?\"<>|]*$";

EditTypeRule RuleOf(int32_t editType)
{
    switch (editType) {
    case VideoTalkPersonEdit::CardNumberType:
        return {8, "^[0-9a-fA-F]*$"};
    case VideoTalkPersonEdit::PersonNameType:
        return {10, kNamePattern};
    case VideoTalkPersonEdit::RoomNumberType:
        return {4, "^[0-9]*$"};
    case VideoTalkPersonEdit::LongNameType:
        return {20, kNamePattern};
    default:
        return {800, ""};
    }
}

} // namespace

VideoTalkPersonEdit::VideoTalkPersonEdit(QWidget* parent, int32_t editType)
    : LXGUI::LXLineEdit(parent)
    , m_editType(editType)
{
    SetEditType(editType);
    connect(this, &QLineEdit::textEdited, this, &VideoTalkPersonEdit::OnTextChanged);
    connect(this, &QLineEdit::editingFinished, this, &VideoTalkPersonEdit::OnEditEnd);
}

void VideoTalkPersonEdit::SetEditType(int32_t editType)
{
    m_editType = editType;
    const EditTypeRule rule = RuleOf(editType);
    m_maxLength = rule.maxLength;
    setMaxLength(m_maxLength);

    QValidator* old = const_cast<QValidator*>(validator());
    // An empty expression would match only an empty text; the types without a rule take any text.
    auto* next = rule.pattern[0] == '\0'
                     ? new QRegExpValidator(this)
                     : new QRegExpValidator(QRegExp(QString::fromLatin1(rule.pattern), Qt::CaseSensitive), this);
    setValidator(next);
    if (old && old->parent() == this)
        delete old;
}

void VideoTalkPersonEdit::OnTextChanged(QString strText)
{
    const int cursor = cursorPosition();
    if (m_editType == CardNumberType)
        setText(TruncateByUtf8Bytes(strText, m_maxLength).toUpper());
    setCursorPosition(cursor);
}

void VideoTalkPersonEdit::OnEditEnd()
{
    const QString trimmed = text().trimmed();
    if (m_editType == CardNumberType) {
        if (trimmed.isEmpty())
            return;
        bool ok = false;
        const qulonglong value = trimmed.toULongLong(&ok, 16);
        // Text set by the program skips the validator, so a value that is not hexadecimal reads as 0 too.
        if (!ok || value == 0) {
            clear();
            return;
        }
        setText(trimmed.rightJustified(m_maxLength, QLatin1Char('0'), true));
        return;
    }
    if (m_editType == RoomNumberType) {
        if (trimmed.isEmpty())
            return;
        bool ok = false;
        const qulonglong value = trimmed.toULongLong(&ok, 10);
        if (!ok || value == 0) {
            clear();
            return;
        }
        setText(trimmed);
        return;
    }
    setText(trimmed);
}

void VideoTalkPersonEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The release is taken here for every button: the line edit's own handling (selection end, paste on the
    // middle button) is not wanted in these dialogs.
    if (event->button() == Qt::LeftButton)
        emit SignalClickEdit(text());
}
