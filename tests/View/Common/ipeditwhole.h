#pragma once

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include "View/Common/qipaddredit.h"

// Whether each part of the editor shows its text whole: the text's width and the font's height fit inside
// the rectangle QLineEdit draws its text in (the style's contents box less the text margins and the 2-pixel
// side and 1-pixel line margins QLineEdit keeps), by QLineEdit's own rule. Empty when all fit, else what
// does not.
inline QString IpEditClipping(const QIpAddrEdit* edit)
{
    QStringList clipped;
    for (int i = 0; i < 4; ++i) {
        const QIpPartLineEdit* part = edit->Part(i);
        QStyleOptionFrame option;
        option.initFrom(part);
        option.rect = part->rect();
        option.lineWidth = part->hasFrame() ? part->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, part) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QMargins margins = part->textMargins();
        const QRect text = part->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, part)
                               .adjusted(margins.left() + 2, margins.top() + 1, -margins.right() - 2, -margins.bottom() - 1);
        const QFontMetrics metrics(part->font());
        // QLineEdit's own rule: a text fits (and is aligned, not scrolled) with one pixel to spare.
        const int width = metrics.horizontalAdvance(part->text()) + 1;
        if (width > text.width() || metrics.height() > text.height())
            clipped << QStringLiteral("part %1 \"%2\": %3x%4 text in %5x%6")
                           .arg(i)
                           .arg(part->text())
                           .arg(width)
                           .arg(metrics.height())
                           .arg(text.width())
                           .arg(text.height());
    }
    return clipped.join(QStringLiteral("; "));
}
