#pragma once

#include <QCommonStyle>

namespace ORVESSASTYLE {

// The application style: translated texts are often longer than the forms allow, so single-line texts of
// labels and buttons are shortened to their room when drawn, with the full text as tool tip.
class OrvessaStyle : public QCommonStyle
{
    Q_OBJECT
public:
    OrvessaStyle() = default;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

} // namespace ORVESSASTYLE
