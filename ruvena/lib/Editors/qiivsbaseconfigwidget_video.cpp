/*
 * Acts on the editor's whole list of video operators and ties the form's usability to them:
 * whenever one reports a change, the form is enabled if all have video and otherwise left with
 * just the channel controls. The subclass fills the list and then calls ConnectVideoOperators
 * once, as a repeat would double the signals.
 */
#include "qiivsbaseconfigwidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "Drawing/qivsvideooperator.h"

// The editor's video operators: closing, the has-video state and their deletion.

void QIIvsBaseConfigWidget::ClosePlayRegionOfOperators()
{
    for (QIvsVideoOperator* op : qAsConst(m_videoOperators))
        op->ClosePlayRegion();
}

void QIIvsBaseConfigWidget::CloseVideo()
{
    for (QIvsVideoOperator* op : qAsConst(m_videoOperators))
        op->CloseVideo();
}

void QIIvsBaseConfigWidget::ConnectVideoOperators()
{
    for (QIvsVideoOperator* op : qAsConst(m_videoOperators))
        connect(op, &QIvsVideoOperator::CurrentVideoStateChanged, this,
                &QIIvsBaseConfigWidget::VideoCurrentStateChanged);
}

bool QIIvsBaseConfigWidget::AllOperatorsHaveVideo() const
{
    // An empty list counts as all having video.
    for (QIvsVideoOperator* op : m_videoOperators) {
        if (!op->HasVideo())
            return false;
    }
    return true;
}

void QIIvsBaseConfigWidget::DeleteVideoOperators()
{
    qDeleteAll(m_videoOperators);
    // The list would otherwise keep pointers to deleted operators.
    m_videoOperators.clear();
}

void QIIvsBaseConfigWidget::VideoCurrentStateChanged(int, bool hasVideo)
{
    // The signal speaks for one operator, so the others are asked too: with two operators and one
    // picture the form stays disabled.
    if (hasVideo && AllOperatorsHaveVideo()) {
        SetWidgetsEnabled(true);
        return;
    }
    SetWidgetsEnabled(false);
    EnableChannelControls();
}
