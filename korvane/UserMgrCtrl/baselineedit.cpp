#include "UserMgrCtrl/baselineedit.h"

#include <QRegExpValidator>

BaseLineEdit::BaseLineEdit(QWidget* parent) : LXGUI::LXLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[\\x20-\\x7e]{0,32}$")), this));
    setMaxLength(32);
    Reset();
}

void BaseLineEdit::Watch(bool on)
{
    m_watching = on;
    disconnect(this, &QLineEdit::textChanged, this, &BaseLineEdit::OnTextChanged);
    if (on)
        connect(this, &QLineEdit::textChanged, this, &BaseLineEdit::OnTextChanged);
}

void BaseLineEdit::Reset()
{
    Watch(false);
    m_enteredText.clear();
    m_newMode = false;
    m_changed = false;
    setText(Placeholder());
}

void BaseLineEdit::SetNewMode(bool on)
{
    if (on != m_newMode && m_enteredText.isEmpty() && !hasFocus()) {
        if (on) {
            setText(QString());
            m_changed = true;
        } else {
            setText(Placeholder());
        }
    }
    m_newMode = on;
}

void BaseLineEdit::OnTextChanged()
{
    QString shown = text();
    const QString cleaned = QString(shown).remove(QRegExp(QStringLiteral("[:;'\"&]")));
    if (cleaned != shown) {
        Watch(false);
        setText(cleaned);
        Watch(true);
        shown = cleaned;
    }
    if (shown != m_enteredText) {
        m_enteredText = shown;
        emit SignalChanged(m_enteredText);
    }
}

void BaseLineEdit::focusInEvent(QFocusEvent* event)
{
    m_changed = true;
    setText(m_enteredText);
    emit SignalChanged(m_enteredText);
    Watch(true);
    LXGUI::LXLineEdit::focusInEvent(event);
}

void BaseLineEdit::focusOutEvent(QFocusEvent* event)
{
    // Only an edit since focus in is taken: after a Reset the field shows the placeholder, which must never
    // become the entered text.
    if (m_watching)
        m_enteredText = text();
    Watch(false);
    LXGUI::LXLineEdit::focusOutEvent(event);
}
