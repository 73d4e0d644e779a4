#include "facetta/lxlineeditex.h"

#include <QLabel>
#include <QStyle>

namespace Facetta {

LXLineEditEx::LXLineEditEx(QWidget* parent)
    : LXGUI::LXLineEdit(parent)
{
}

LXLineEditEx::~LXLineEditEx()
{
    delete m_hint;
}

void LXLineEditEx::setErrorState(bool error)
{
    if (m_errorState == error)
        return;
    // The style sheet reads the state through the property.
    m_errorState = error;
    style()->unpolish(this);
    style()->polish(this);
}

void LXLineEditEx::showErrorHint(bool show, const QString& text)
{
    m_hintWanted = show;
    m_hintText = show ? text : QString();
    if (!show) {
        if (m_hint)
            m_hint->hide();
        return;
    }
    if (!m_hint) {
        // A child of the window, not of the edit, so the note is not clipped to the field.
        m_hint = new QLabel(window());
        m_hint->setObjectName(QStringLiteral("LXLineEditExHint"));
        m_hint->setStyleSheet(QStringLiteral("QLabel#LXLineEditExHint{color:#ff6b6b;background:#2a1d1f;"
                                             "border:1px solid #d64545;padding:1px 4px;}"));
    }
    m_hint->setText(text);
    m_hint->adjustSize();
    PlaceHint();
    m_hint->show();
    m_hint->raise();
}

bool LXLineEditEx::IsErrorHintVisible() const
{
    return m_hintWanted && m_hint && !m_hint->isHidden();
}

void LXLineEditEx::PlaceHint()
{
    if (!m_hint || !m_hint->parentWidget())
        return;
    const QPoint below = mapTo(m_hint->parentWidget(), QPoint(0, height()));
    m_hint->move(below);
}

void LXLineEditEx::moveEvent(QMoveEvent* event)
{
    LXGUI::LXLineEdit::moveEvent(event);
    PlaceHint();
}

void LXLineEditEx::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXLineEdit::resizeEvent(event);
    PlaceHint();
}

void LXLineEditEx::hideEvent(QHideEvent* event)
{
    LXGUI::LXLineEdit::hideEvent(event);
    if (m_hint)
        m_hint->hide();
    m_hintWanted = false;
}

} // namespace Facetta
