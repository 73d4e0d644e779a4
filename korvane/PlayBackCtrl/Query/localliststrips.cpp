#include "PlayBackCtrl/Query/localliststrips.h"

#include <QPixmap>

#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxsearchedit.h"

namespace {
// Normal, hover, pressed, disabled and checked pieces: their left edges in the strip.
void CutStrip(PixmapButtonEx* button, const QString& path, const int (&left)[5])
{
    const QPixmap strip(path);
    QPixmap pieces[5];
    for (int i = 0; i < 5; ++i)
        pieces[i] = strip.isNull() ? QPixmap() : strip.copy(left[i], 0, 18, 18);
    button->SetPixmaps(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]);
}
} // namespace

PixmapButtonEx* MakeListToolButton(QWidget* parent, const QString& name, bool checkable)
{
    auto* button = new PixmapButtonEx(parent);
    button->setObjectName(name);
    button->setFixedSize(18, 18);
    button->setCheckable(checkable);
    button->setText(QString());
    return button;
}

LXGUI::LXSearchEdit* MakeListSearchEdit(QWidget* parent)
{
    auto* edit = new LXGUI::LXSearchEdit(parent);
    edit->setObjectName(QStringLiteral("pSearchBarWdt"));
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    edit->setMinimumSize(120, 0);
    edit->setMaximumSize(120, 16777215);
    return edit;
}

void CutListStrips(PixmapButtonEx* thumbnail, PixmapButtonEx* fileList, PixmapButtonEx* refresh)
{
    CutStrip(thumbnail, QStringLiteral("./Skin/theme1/playback/thumbnail.png"), {54, 36, 18, 0, 18});
    CutStrip(fileList, QStringLiteral("./Skin/theme1/playback/list.png"), {54, 36, 18, 0, 18});
    CutStrip(refresh, QStringLiteral("./Skin/theme1/Vaultor/ToolbarRefresh.png"), {0, 36, 18, 0, 18});
}
