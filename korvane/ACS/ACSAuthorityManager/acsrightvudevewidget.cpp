/*
 * Pads button texts of middling width with blanks, measured in the button's own font.
 */
#include "ACS/ACSAuthorityManager/acsrightvudevewidget.h"

#include <QAbstractButton>
#include <QFontMetrics>

namespace {
constexpr int kShortest = 26;
constexpr int kLongest = 50;
constexpr int kWidest = 74;
constexpr int kShrink = 18;
} // namespace

AcsRightVudeveWidget::AcsRightVudeveWidget()
    : QObject(nullptr)
{
}

void PadButtonText(QAbstractButton* button)
{
    if (!button)
        return;
    // The metrics a painter on the button would use, without painting outside a paint event.
    const QFontMetrics metrics(button->font());
    auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text) + 1; };
    // Blanks from an earlier call are dropped before measuring, so repeated calls do not pile up
    // padding.
    const QString trimmed = button->text().trimmed();
    const int original = width(trimmed);
    if (original <= kShortest || original >= kLongest)
        return;
    // A 41 px text gives 2 * 20 - 18 = 22, so blanks are added until it has grown by 22 px; the
    // loop ends sooner once the width reaches 74.
    const int target = 2 * (original / 2) - kShrink;
    QString padded = trimmed + QLatin1Char(' ');
    while (width(padded) - original < target && width(padded) < kWidest)
        padded += QLatin1Char(' ');
    button->setText(padded);
}
