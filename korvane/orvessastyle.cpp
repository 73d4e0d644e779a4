#include "orvessastyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace ORVESSASTYLE {

void OrvessaStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const
{
    if (text.isEmpty())
        return;
    QString shown = text;
    QWidget* widget = painter ? dynamic_cast<QWidget*>(painter->device()) : nullptr;
    const bool fitsKind = widget
        && (qobject_cast<QLabel*>(widget) || qobject_cast<QPushButton*>(widget) || qobject_cast<QCheckBox*>(widget)
            || qobject_cast<QRadioButton*>(widget));
    if (fitsKind && !text.contains(QLatin1Char('\n')) && !(flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere))
        && !widget->property("bSkipTextFix").toBool()) {
        shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width(), flags | Qt::TextShowMnemonic);
        widget->setToolTip(shown != text ? text : QString());
        if (qobject_cast<QAbstractButton*>(widget) && shown.contains(QLatin1Char('&'))
            && !shown.contains(QStringLiteral("&&")))
            shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    }
    QCommonStyle::drawItemText(painter, rect, flags, pal, enabled, shown, textRole);
}

} // namespace ORVESSASTYLE
