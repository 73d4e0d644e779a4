/*
 * Keeps three favourite split types, shows them on the tool bar as window counts, and turns a
 * choice from the bar, the popup or the editor dialog into a SplitInfo_t for SignalChangeSplit.
 * Three numberings meet here and must not be mixed: split type (0 to 8), window count, and split
 * mode, the index into the store's normalSplits. Custom layouts come as ids from 100 on.
 * Favourites are read from the system configuration at construction and written back when they
 * change.
 */
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>

#include "System/qsystem.h"
#include "View/Split/customsplit.h"
#include "View/Split/qcustomsplitdlg.h"
#include "View/wndsplitconfig.h"
#include "meridcomponent/splittoolbar.h"
#include "qtalclientapp.h"

namespace {
constexpr int kTypeCount = 9;
// Indexed by split type: type 3 has 8 windows, type 5 has 16.
const int kWindowCountOfType[kTypeCount] = {1, 4, 6, 8, 9, 16, 25, 36, 64};
// Counts offered here and the store's normal layout (split mode) each stands for.
const int kModeCounts[][2] = {{1, 0}, {4, 1}, {6, 2}, {8, 3}, {9, 4}, {16, 6}, {25, 8}, {36, 9}, {64, 11}};
// Favourites when the stored ones are unusable: 4, 9 and 16 windows, the settings' own defaults.
const int kDefaultLikes[QSplitControl::kFavouriteCount] = {1, 4, 5};
// An id minus 100 is the index into the store's customSplits, so the range covers the entries 0 to
// 11.
constexpr int kFirstCustomId = 100;
constexpr int kLastCustomId = 111;
} // namespace

QSplitControl::QSplitControl(QWidget* parent) : QWidget(parent)
{
    // Lets the signal's argument travel through queued connections, which need the type
    // registered.
    qRegisterMetaType<SplitInfo_t>("SplitInfo_t");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new MeridComponent::SplitToolBar(this);
    layout->addWidget(m_toolBar);

    m_popup = new CustomSplit(this);
    m_popup->setWindowFlags(Qt::Popup);
    // One popup serves the control for its whole life, so closing it must not delete it.
    m_popup->setAttribute(Qt::WA_DeleteOnClose, false);
    m_popup->setFixedSize(200, 260);
    m_popup->hide();

    LoadFavourites();
    ShowFavourites();
    m_popup->RefreshLikeMarks(false);

    // Connected last, so nothing the set-up calls above may emit reaches the slots.
    connect(m_popup, &CustomSplit::SignalLikeSplit, this, &QSplitControl::OnLikeSplit);
    connect(m_popup, &CustomSplit::SignalEditSplit, this, &QSplitControl::OnEditSplit);
    connect(m_popup, &CustomSplit::SignalNormalSplit, this, &QSplitControl::OnNormalSplit);
    connect(m_popup, &CustomSplit::SignalCustomSplit, this, &QSplitControl::OnCustomSplit);
    connect(m_toolBar, &MeridComponent::SplitToolBar::SignalSplit, this, &QSplitControl::OnNormalSplit);
    connect(m_toolBar, &MeridComponent::SplitToolBar::SignalCustom, this, &QSplitControl::OnShowPopup);
}

QSplitControl::~QSplitControl() = default;

int QSplitControl::GetWndCountOfType(int splitType)
{
    return splitType >= 0 && splitType < kTypeCount ? kWindowCountOfType[splitType] : 4;
}

// The modes have gaps, so a table is searched instead of computing them: 9 windows is mode 4, 16
// windows is mode 6.
int QSplitControl::GetSplitModeOfCount(int windowCount)
{
    for (const auto& pair : kModeCounts) {
        if (pair[0] == windowCount)
            return pair[1];
    }
    return -1;
}

void QSplitControl::LoadFavourites()
{
    QSystem* system = QSystem::GetInstance();
    m_likes.clear();
    bool valid = true;
    for (int i = 0; i < kFavouriteCount; ++i) {
        const int type = system->m_SystemConfig.LikeSplite[i];
        // One bad entry discards all three: a stored 1, 12, 5 is replaced by the defaults as a
        // whole, and these are saved at once.
        valid = valid && type >= 0 && type < kTypeCount;
        m_likes.append(type);
    }
    if (valid)
        return;
    // Every value of the reset lies in the range checked above, so the next control keeps it.
    m_likes.clear();
    for (const int type : kDefaultLikes)
        m_likes.append(type);
    SaveFavourites();
}

void QSplitControl::SaveFavourites()
{
    QSystem* system = QSystem::GetInstance();
    for (int i = 0; i < kFavouriteCount && i < m_likes.size(); ++i)
        system->m_SystemConfig.LikeSplite[i] = m_likes.at(i);
    system->SaveLikeSplits();
}

void QSplitControl::ShowFavourites()
{
    QList<int> counts;
    for (const int type : qAsConst(m_likes))
        counts.append(GetWndCountOfType(type));
    m_toolBar->ShowSplit(counts);
}

void QSplitControl::OnNormalSplit(int windowCount)
{
    const int mode = GetSplitModeOfCount(windowCount);
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    if (mode < 0 || store == nullptr)
        return;
    // The choice may come from the tool bar, so the popup is told the mode as well.
    m_popup->SetNormalSplitMode(mode);
    emit SignalChangeSplit(store->normalSplits[mode]);
}

void QSplitControl::OnCustomSplit(int customId)
{
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    // Ids outside the range are dropped before they can index past the array; 100 reads entry 0
    // and 111 entry 11.
    if (customId < kFirstCustomId || customId > kLastCustomId || store == nullptr)
        return;
    emit SignalChangeSplit(store->customSplits[customId - kFirstCustomId]);
}

void QSplitControl::OnLikeSplit(int splitType, int /*windowCount*/)
{
    // The newest favourite goes to the front and the oldest drops out: liking type 7 with 1, 4, 5
    // stored gives 7, 1, 4. Liking the first one again leaves the list as it is.
    if (m_likes.isEmpty() || m_likes.first() != splitType) {
        m_likes.prepend(splitType);
        while (m_likes.size() > kFavouriteCount)
            m_likes.removeLast();
    }
    SaveFavourites();
    ShowFavourites();
    m_popup->RefreshLikeMarks(false);
}

void QSplitControl::OnEditSplit()
{
    m_popup->close();
    // With WA_DeleteOnClose the dialog can be gone when exec returns. The QPointer then reads
    // null, where a plain pointer would dangle.
    QPointer<QCustomSplitDlg> dialog = new QCustomSplitDlg(TalClientApp().m_pWndSplitConfig, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The editor starts from the layout selected in the popup. These ids are 100 plus the split
    // mode, so 106 is mode 6 with 16 windows. Other values leave the dialog at its own initial
    // state.
    switch (m_popup->GetSelectIndex()) {
    case 100: dialog->OnSplit_1(); break;
    case 101: dialog->OnSplit_4(); break;
    case 102: dialog->OnSplit_6(); break;
    case 103: dialog->OnSplit_8(); break;
    case 104: dialog->OnSplit_9(); break;
    case 106: dialog->OnSplit_16(); break;
    case 108: dialog->OnSplit_25(); break;
    case 109: dialog->OnSplit_36(); break;
    case 111: dialog->OnSplit_64(); break;
    default: break;
    }
    // An edited layout takes the same path as one picked in the popup, whose selection follows it.
    connect(dialog, &QCustomSplitDlg::sgnOnCustomSplit, this, &QSplitControl::OnCustomSplit);
    connect(dialog, &QCustomSplitDlg::sgnOnCustomSplit, m_popup, &CustomSplit::SetSelectIndex);
    connect(dialog, &QCustomSplitDlg::sgnOnOK, m_popup, &CustomSplit::OnOKSplit);
    dialog->exec();
    // A dialog that was answered without being closed goes as well.
    if (dialog)
        dialog->deleteLater();
}

void QSplitControl::OnShowPopup()
{
    // Centres the popup over the control, 10 pixels above it. For a control 300 wide at (500, 800)
    // and the 200 by 260 popup, this gives (550, 530).
    QPoint at = mapToGlobal(QPoint(0, 0));
    at.rx() += width() / 2 - m_popup->width() / 2;
    at.ry() -= m_popup->height() + 10;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The virtual geometry spans all screens, so the popup is held back only at the right edge
        // of the whole desktop. With a desktop 1920 wide starting at 0, x is at most 1710.
        const QRect desktop = screen->virtualGeometry();
        at.setX(qMin(at.x(), desktop.x() + desktop.width() - m_popup->width() - 10));
    }
    m_popup->move(at);
    m_popup->show();
}
