/*
 * Cuts a horizontal image strip into the state images of a button. The three ready-made buttons
 * differ only in the tool tip and strip they hand to SetUp().
 */
#include "ACS/ACSAuthorityManager/acsimagebuttonex.h"

#include <QCoreApplication>

namespace {
constexpr int kFrameSide = 18;

// The tool tip is looked up in the "QObject" context, which has to match the QT_TRANSLATE_NOOP
// marks of the callers, or the translation is not found.
void SetUp(PixmapButtonEx* button, const char* toolTip, const char* strip)
{
    button->setToolTip(QCoreApplication::translate("QObject", toolTip));
    SetFourFramePixmaps(button, QString::fromLatin1(strip));
    button->setMinimumSize(kFrameSide, kFrameSide);
    button->setMaximumSize(kFrameSide, kFrameSide);
}
} // namespace

void SetFourFramePixmaps(PixmapButtonEx* button, const QString& stripPath)
{
    QPixmap strip;
    if (!strip.load(stripPath))
        strip = QPixmap();
    QPixmap frames[4];
    // Frame i starts at x = i * 18, so the fourth covers x 54 to 71.
    if (!strip.isNull()) {
        for (int i = 0; i < 4; ++i)
            frames[i] = strip.copy(i * kFrameSide, 0, kFrameSide, kFrameSide);
    }
    button->SetPixmaps(frames[0], frames[1], frames[2], frames[3], QPixmap());
}

ACSClearButtonEx::ACSClearButtonEx(QWidget* parent)
    : PixmapButtonEx(parent)
{
    SetUp(this, QT_TRANSLATE_NOOP("QObject", "Clear"), "./Skin/theme1/TV-Matrix/ToolbarScreenClean.png");
}

ACSDeleteButtonEx::ACSDeleteButtonEx(QWidget* parent)
    : PixmapButtonEx(parent)
{
    SetUp(this, QT_TRANSLATE_NOOP("QObject", "Delete"), "./Skin/theme1/TV-Matrix/ListDelete.png");
}

ACSSmallAddButtonEx::ACSSmallAddButtonEx(QWidget* parent)
    : PixmapButtonEx(parent)
{
    SetUp(this, QT_TRANSLATE_NOOP("QObject", "Add"), "./Skin/theme1/devmanage/ADD.png");
}
