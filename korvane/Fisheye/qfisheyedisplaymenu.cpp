#include "Fisheye/qfisheyedisplaymenu.h"

#include <QGridLayout>
#include <QPixmap>
#include <QSpacerItem>

#include "Fisheye/qfisheyeinstallmenu.h"
#include "View/Common/pixmapbuttonex.h"

namespace {

const char* const kSheet = "./Skin/theme1/real/fisheye.png";

// Normal look of each display mode's icon in the sheet.
QPoint ModeIcon(int displayMode)
{
    static const QPoint kIcons[] = {{0, 151},   {0, 403},   {0, 193}, {0, 235}, {0, 319},   {168, 403},
                                    {168, 361}, {168, 193}, {0, 445}, {168, 235}, {168, 277}, {0, 487}};
    return displayMode >= 0 && displayMode < 12 ? kIcons[displayMode] : QPoint();
}

// Creation order of the groups: mount type 1, 0, then 2.
const int kGroupOrder[] = {1, 0, 2};

} // namespace

// --- QFisheyeDisplayMenu ---------------------------------------------------------------------------------------

QList<int> QFisheyeDisplayMenu::GroupModes(int installType)
{
    switch (installType) {
    case 0: return {0, 1, 5, 8, 11};
    case 1: return {0, 2, 3, 6, 4, 7, 9, 10};
    case 2: return {0, 2, 3, 4, 7, 9, 10};
    default: return {};
    }
}

QFisheyeDisplayMenu::QFisheyeDisplayMenu(QWidget* parent) : QDlgSkin(parent)
{
    const QPixmap sheet(QString::fromLatin1(kSheet));
    for (int installType : kGroupOrder) {
        for (int mode : GroupModes(installType)) {
            const QPoint icon = ModeIcon(mode);
            ModeButton entry;
            entry.button = CreateFisheyeButton(this, sheet, icon.x(), icon.y());
            entry.installType = installType;
            entry.displayMode = mode;
            connect(entry.button, &PixmapButtonEx::clicked, this, &QFisheyeDisplayMenu::OnBtnClicked);
            m_buttons << entry;
        }
    }
    m_layout = new QGridLayout(this);
    m_layout->setSpacing(2);
    m_layout->setContentsMargins(2, 2, 0, 2);
    setFixedSize(166, 166);
}

QList<PixmapButtonEx*> QFisheyeDisplayMenu::GroupButtons(int installType) const
{
    QList<PixmapButtonEx*> buttons;
    for (const ModeButton& entry : m_buttons) {
        if (entry.installType == installType)
            buttons << entry.button;
    }
    return buttons;
}

void QFisheyeDisplayMenu::SetInstallType(int installType)
{
    m_installType = installType;
    if (installType >= 0 && installType <= 2) {
        // The grid is laid out anew for the shown group.
        while (QLayoutItem* item = m_layout->takeAt(0))
            delete item;
        int index = 0;
        for (const ModeButton& entry : m_buttons) {
            const bool shown = entry.installType == installType;
            entry.button->setVisible(shown);
            if (shown) {
                m_layout->addWidget(entry.button, index / 3, index % 3);
                ++index;
            }
        }
        // Five buttons fill two rows; the third keeps the panel's height.
        if (installType == 0)
            m_layout->addItem(new QSpacerItem(20, 42, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    }
    if (layout() != m_layout)
        setLayout(m_layout);
}

void QFisheyeDisplayMenu::SetCurrentMode(int displayMode)
{
    if (m_installType < 0 || m_installType > 2)
        return;
    for (const ModeButton& entry : m_buttons) {
        if (entry.installType == m_installType)
            entry.button->SetCheckedState(entry.displayMode == displayMode);
    }
}

void QFisheyeDisplayMenu::SetButtonsEnabled(bool enabled)
{
    for (const ModeButton& entry : m_buttons)
        entry.button->setEnabled(enabled);
}

void QFisheyeDisplayMenu::OnBtnClicked()
{
    for (const ModeButton& entry : m_buttons) {
        if (sender() == entry.button) {
            emit sgnDisplayMenuClicked(entry.displayMode);
            return;
        }
    }
}

void QFisheyeDisplayMenu::resizeEvent(QResizeEvent* /*event*/)
{
    // The panel keeps its fixed layout; the skin's own resize handling does not apply.
}
