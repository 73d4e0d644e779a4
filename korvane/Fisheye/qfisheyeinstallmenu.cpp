#include "Fisheye/qfisheyeinstallmenu.h"

#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include "View/Common/pixmapbuttonex.h"

namespace {

const char* const kSheet = "./Skin/theme1/real/fisheye.png";
constexpr int kIcon = 42;

// Creation order of the groups: mount type 1, 0, then 2.
const int kGroupOrder[] = {1, 0, 2};

} // namespace

PixmapButtonEx* CreateFisheyeButton(QDlgSkin* owner, const QPixmap& sheet, int x, int y)
{
    // Normal, hover, pressed, disabled; the checked look is the hover look again.
    const QRect rects[5] = {QRect(x, y, kIcon, kIcon), QRect(x + kIcon, y, kIcon, kIcon),
                            QRect(x + 2 * kIcon, y, kIcon, kIcon), QRect(x + 3 * kIcon, y, kIcon, kIcon),
                            QRect(x + kIcon, y, kIcon, kIcon)};
    PixmapButtonEx* button = owner->CreateSkinButton(sheet, rects, QString());
    button->setFixedSize(kIcon, kIcon);
    return button;
}

// --- QFisheyeInstallMenu ---------------------------------------------------------------------------------------

QFisheyeInstallMenu::QFisheyeInstallMenu(QWidget* parent) : QDlgSkin(parent)
{
    const QPixmap sheet(QString::fromLatin1(kSheet));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(2, 0, 2, 0);
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = CreateFisheyeButton(this, sheet, 0, i * kIcon);
        connect(m_buttons[i], &PixmapButtonEx::clicked, this, &QFisheyeInstallMenu::OnBtnClicked);
        row->addWidget(m_buttons[i]);
    }
    setFixedSize(166, 48);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->setContentsMargins(0, 0, 0, 2);
    column->addLayout(row);
    setLayout(column);
}

PixmapButtonEx* QFisheyeInstallMenu::Button(int installType) const
{
    for (int i = 0; i < 3; ++i) {
        if (kGroupOrder[i] == installType)
            return m_buttons[i];
    }
    return nullptr;
}

void QFisheyeInstallMenu::SetInstallType(int installType)
{
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->SetCheckedState(kGroupOrder[i] == installType);
}

void QFisheyeInstallMenu::SetRestricted(bool restricted)
{
    Button(1)->setEnabled(!restricted);
    Button(2)->setEnabled(!restricted);
}

void QFisheyeInstallMenu::OnBtnClicked()
{
    for (int i = 0; i < 3; ++i) {
        if (sender() == m_buttons[i]) {
            emit sgnInstallMenuClicked(kGroupOrder[i]);
            return;
        }
    }
}

void QFisheyeInstallMenu::resizeEvent(QResizeEvent* /*event*/)
{
    // The panel keeps its fixed layout; the skin's own resize handling does not apply.
}

