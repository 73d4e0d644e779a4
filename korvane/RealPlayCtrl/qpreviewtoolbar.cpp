/*
 * Builds the control strip and turns its clicks into signals, while holding the small states its
 * controls need: current page, page count, slice mode, touring and the three remembered layouts.
 * Layout choices from the split bar and its popup are checked here before they are sent on. Page
 * moves either change the page number here or, in slice mode, are only requested, the new number
 * coming back through OnGotoPage. Tour and timed plan lock each other's controls out. The
 * constructor creates the widgets first, fills both lists next and connects their change signals
 * last.
 */
#include "RealPlayCtrl/qpreviewtoolbar.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include "RealPlayCtrl/splitindexofcount.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Split/customsplit.h"
#include "View/Split/qcustomsplitdlg.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/splittoolbar.h"
#include "qtalclientapp.h"

namespace {

// A relative path, so the images are found only while the process's working directory holds the
// Skin folder.
const char* const kImageDir = "./Skin/theme1/real/";

QString Image(const char* name)
{
    return QLatin1String(kImageDir) + QLatin1String(name);
}

PixmapButtonEx* SmallButton(QWidget* parent, const char* name)
{
    auto* button = new PixmapButtonEx(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    button->setText(QString());
    return button;
}

} // namespace

QPreviewToolBar::QPreviewToolBar(QWidget* parent) : QDlgSkin(parent)
{
    // Must come first: everything below uses the widgets it creates.
    SetupUi();

    m_btnFullScreen->SetPixmapStrip(Image("fullscreen.png"), 4);
    m_btnSaveView->SetPixmapStrip(Image("save_view.png"), 4);
    m_btnTourStart->SetPixmapStrip(Image("tour_start.png"), 4);
    m_btnTourStop->SetPixmapStrip(Image("tour_stop.png"), 4);

    // Stays hidden until OnTimedPlayEmpty(false) reports that there is a timed plan to switch on.
    m_wndTimedTaskPlan->hide();
    connect(m_btnTimedTaskPlan, &LXGUI::LXSwitchButton::toggled, this, &QPreviewToolBar::OnBtnTimedTaskPlanClicked);

    connect(m_splitBar, &MeridComponent::SplitToolBar::SignalSplit, this, &QPreviewToolBar::OnNormalSplit);
    connect(m_splitBar, &MeridComponent::SplitToolBar::SignalCustom, this, &QPreviewToolBar::OnCustom);

    m_splitPopup = new CustomSplit(this);
    // The popup flag makes this a window of its own, yet the bar remains its parent and deletes
    // it.
    m_splitPopup->setWindowFlags(Qt::Popup);
    m_splitPopup->hide();
    m_splitPopup->setGeometry(m_splitBar->x() + 60, m_splitBar->y(), 213, 260);

    const QSystem* system = QSystem::GetInstance();
    // The configured layouts replace the defaults 4, 9 and 16 as window counts, the form in which
    // ShowLikeSplits passes them to the split bar.
    for (int i = 0; i < kLikeCount; ++i)
        m_likeSplits[i] = CustomSplit::GetWindowCount(system->m_SystemConfig.LikeSplite[i]);
    ShowLikeSplits();

    connect(m_splitPopup, &CustomSplit::SignalLikeSplit, this, &QPreviewToolBar::OnLikeSplit);
    connect(m_splitPopup, &CustomSplit::SignalEditSplit, this, &QPreviewToolBar::OnEditSplit);
    connect(m_splitPopup, &CustomSplit::SignalNormalSplit, this, &QPreviewToolBar::OnNormalSplit);
    connect(m_splitPopup, &CustomSplit::SignalCustomSplit, this, &QPreviewToolBar::OnCustomSplit);

    m_wgtPage->hide();
    connect(m_btnPage, &QPushButton::clicked, this, &QPreviewToolBar::OnPageClicked);
    connect(m_btnLeft, &QPushButton::clicked, this, &QPreviewToolBar::OnPageLeftClicked);
    connect(m_btnRight, &QPushButton::clicked, this, &QPreviewToolBar::OnPageRightClicked);
    SetPageImages(false);

    m_btnTourStop->hide();

    // The position in this array becomes the entry's data and so the scale value that is sent:
    // "4:3" is entry 3 and sends 3, "16:9" is entry 7 and sends 7. Add new ratios at the end,
    // since one inserted earlier would shift the value of those after it.
    const QString scales[] = {
        QCoreApplication::translate("QObject", "Original Scale"), QCoreApplication::translate("QObject", "Full"),
        QStringLiteral("1:1"), QStringLiteral("4:3"), QStringLiteral("3:4"), QStringLiteral("5:4"),
        QStringLiteral("4:5"), QStringLiteral("16:9"), QStringLiteral("9:16"), QStringLiteral("64:9"),
        QStringLiteral("9:64")};
    for (int value = 0; value < int(sizeof(scales) / sizeof(scales[0])); ++value)
        m_cmbScale->addItem(scales[value], value);
    // Only a configured 1 selects "Full"; any other value falls back to "Original Scale".
    m_cmbScale->setCurrentIndex(system->m_SystemConfig.DefaultVideoScale == 1 ? 1 : 0);

    // Adds at least the placeholder entry, so index 0 exists for the next line.
    FillPlans();
    m_cmbPlans->setCurrentIndex(0);

    // Both lists are filled before these exist, so building the bar emits nothing.
    m_lastConnections[0] = connect(m_cmbScale, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                   &QPreviewToolBar::OnScaleChanged);
    m_lastConnections[1] = connect(m_cmbPlans, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                                   &QPreviewToolBar::OnMonitorPlanChanged);
    m_lastConnections[2] = connect(m_btnFullScreen, &QPushButton::clicked, this, &QPreviewToolBar::sgnOnFullScreen);
    m_lastConnections[3] = connect(m_btnSaveView, &QPushButton::clicked, this, &QPreviewToolBar::OnSaveView);
    m_lastConnections[4] = connect(m_btnTourStart, &QPushButton::clicked, this, &QPreviewToolBar::OnTourStart);
    m_lastConnections[5] = connect(m_btnTourStop, &QPushButton::clicked, this, &QPreviewToolBar::OnTourStop);
}

QPreviewToolBar::~QPreviewToolBar()
{
    // Cut here, before the base destructor deletes the child widgets, so that none of these six
    // signals can reach a bar already partly destroyed. The array holds exactly six connections; a
    // seventh needs a larger array.
    for (const QMetaObject::Connection& connection : m_lastConnections)
        disconnect(connection);
}

// Creates the strip from left to right: the save, plan and tour group, the page control, then the
// scale, split and full screen group. The two expanding spacers share the free width, which holds
// the page control between the groups. Each widget is given a Qt parent, so none is deleted by
// hand.
void QPreviewToolBar::SetupUi()
{
    setObjectName(QStringLiteral("QPreviewToolBar"));
    setWindowTitle(QStringLiteral("QPreviewToolBar"));

    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_4"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    auto* left = new QDlgSkin(this);
    left->setObjectName(QStringLiteral("widgetBk_3"));
    left->setFixedHeight(34);
    auto* leftLayout = new QHBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    leftLayout->setSpacing(6);
    leftLayout->setContentsMargins(0, 3, 8, 0);
    m_btnSaveView = SmallButton(left, "btnSaveView");
    m_btnSaveView->setToolTip(tr("Save View"));
    leftLayout->addWidget(m_btnSaveView);
    leftLayout->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_cmbPlans = new LXGUI::LXComboBox(left);
    // The plan list is named "cmbScale_2", while "cmbScale" is the scale list further down; take
    // care when looking widgets up by object name.
    m_cmbPlans->setObjectName(QStringLiteral("cmbScale_2"));
    m_cmbPlans->setFixedSize(150, 24);
    leftLayout->addWidget(m_cmbPlans);
    leftLayout->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    // Stop and start sit side by side in the layout, but one of them is hidden at a time and a
    // hidden widget takes no room, so they appear to swap in one place.
    m_btnTourStop = SmallButton(left, "btnTour_2");
    m_btnTourStop->setToolTip(tr("stop tour"));
    leftLayout->addWidget(m_btnTourStop);
    m_btnTourStart = SmallButton(left, "btnTour_1");
    m_btnTourStart->setToolTip(tr("start tour"));
    leftLayout->addWidget(m_btnTourStart);
    leftLayout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_wndTimedTaskPlan = new QWidget(left);
    m_wndTimedTaskPlan->setObjectName(QStringLiteral("wndTimedTaskPlan"));
    m_wndTimedTaskPlan->setMinimumHeight(22);
    auto* timedLayout = new QHBoxLayout(m_wndTimedTaskPlan);
    timedLayout->setObjectName(QStringLiteral("horizontalLayout_5"));
    timedLayout->setSpacing(10);
    timedLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Timed TaskPlan:"), m_wndTimedTaskPlan);
    label->setObjectName(QStringLiteral("label"));
    timedLayout->addWidget(label);
    m_btnTimedTaskPlan = new LXGUI::LXSwitchButton(m_wndTimedTaskPlan);
    m_btnTimedTaskPlan->setObjectName(QStringLiteral("btnTimedTaskPlan"));
    m_btnTimedTaskPlan->setFixedWidth(36);
    m_btnTimedTaskPlan->setMaximumHeight(18);
    timedLayout->addWidget(m_btnTimedTaskPlan);
    leftLayout->addWidget(m_wndTimedTaskPlan);
    layout->addWidget(left);

    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_wgtPage = new QWidget(this);
    m_wgtPage->setObjectName(QStringLiteral("wgtPage"));
    m_wgtPage->setFixedSize(80, 24);
    auto* pageLayout = new QHBoxLayout(m_wgtPage);
    pageLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_btnLeft = SmallButton(m_wgtPage, "btnLeft");
    pageLayout->addWidget(m_btnLeft);
    m_btnPage = new QPushButton(m_wgtPage);
    m_btnPage->setObjectName(QStringLiteral("btnPage"));
    m_btnPage->setFlat(true);
    m_btnPage->setFixedSize(44, 24);
    pageLayout->addWidget(m_btnPage);
    m_btnRight = SmallButton(m_wgtPage, "btnRight");
    pageLayout->addWidget(m_btnRight);
    layout->addWidget(m_wgtPage);

    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* right = new QDlgSkin(this);
    right->setObjectName(QStringLiteral("widgetBk_1"));
    right->setMaximumHeight(34);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rightLayout->setSpacing(6);
    rightLayout->setContentsMargins(8, 3, 8, 3);
    m_cmbScale = new LXGUI::LXComboBox(right);
    m_cmbScale->setObjectName(QStringLiteral("cmbScale"));
    m_cmbScale->setFixedSize(90, 24);
    rightLayout->addWidget(m_cmbScale);
    m_splitBar = new MeridComponent::SplitToolBar(right);
    m_splitBar->setObjectName(QStringLiteral("wgtSplitBar"));
    m_splitBar->setFixedSize(125, 30);
    rightLayout->addWidget(m_splitBar);
    m_btnFullScreen = SmallButton(right, "btnFullScreen");
    m_btnFullScreen->setToolTip(tr("Full Screen"));
    rightLayout->addWidget(m_btnFullScreen);
    layout->addWidget(right);

    layout->addSpacerItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void QPreviewToolBar::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
}

// Appends to the list without clearing it, so a caller that refills must clear first. Each entry's
// data is its position among the stored names, which is the plan id sent by OnMonitorPlanChanged.
void QPreviewToolBar::FillPlans()
{
    QStringList names;
    if (TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager)
        store->GetAllPlanNames(&names);
    if (names.isEmpty()) {
        // With no store or no plans the list shows one placeholder whose data is -1, a value no
        // real plan has.
        m_cmbPlans->addItem(QStringLiteral("--"), -1);
        return;
    }
    for (int i = 0; i < names.size(); ++i) {
        m_cmbPlans->addItem(names.at(i), i);
        // The full name is also the tooltip, so one too long for the 150-pixel box can still be
        // read.
        m_cmbPlans->setItemData(i, names.at(i), Qt::ToolTipRole);
    }
}

void QPreviewToolBar::ShowLikeSplits()
{
    m_splitBar->ShowSplit({m_likeSplits[0], m_likeSplits[1], m_likeSplits[2]});
}

int QPreviewToolBar::GetCurrentScale() const
{
    if (m_cmbScale->currentIndex() >= 0)
        return m_cmbScale->currentData().toInt();
    return QSystem::GetInstance()->m_SystemConfig.DefaultVideoScale == 1 ? 1 : 0;
}

// --- layouts ------------------------------------------------------------------------------------------------

void QPreviewToolBar::OnNormalSplit(int iSplit)
{
    // Takes a window count and sends a layout index. A count without an index gives a negative
    // value and is dropped, leaving both popup and page as they were.
    const int index = SplitIndexOfCount(iSplit);
    if (index < 0)
        return;
    if (m_splitPopup != nullptr)
        m_splitPopup->SetNormalSplitMode(index);
    emit sgnOnNormalSplit(index);
}

void QPreviewToolBar::OnCustomSplit(int iIndex)
{
    // Custom layouts are numbered 100 to 111, both included; 99 or 112 is dropped without a
    // signal. Choices made in the layout editor pass this check too.
    if (iIndex >= 100 && iIndex <= 111)
        emit sgnOnCustomSplit(iIndex);
}

void QPreviewToolBar::OnCustom()
{
    m_splitPopup->PopUpAbove(this);
}

void QPreviewToolBar::OnEditSplit()
{
    // The editor's choice is sent through OnCustomSplit, so it is treated like a click in the
    // popup.
    m_splitPopup->EditCustomLayouts(this, [this](int index) { OnCustomSplit(index); });
}

void QPreviewToolBar::OnLikeSplit(int likeType, int windowCount)
{
    // Works on this bar's own list and slot. When it returns false, neither the split bar nor the
    // popup's marks are redrawn.
    if (!RememberLikeSplit(m_likeSplits, m_likeSlot, likeType, windowCount))
        return;
    ShowLikeSplits();
    m_splitPopup->RefreshLikeMarks(false);
}

// --- pages --------------------------------------------------------------------------------------------------

void QPreviewToolBar::SetPageCount(int windowsPerPage, int total)
{
    if (windowsPerPage <= 0 || total <= 0)
        return;
    // Rounds up: 10 windows at 4 per page give 2 full pages and a remainder, so 3 pages; 8 at 4
    // give exactly 2.
    m_pageCount = total / windowsPerPage + (total % windowsPerPage != 0 ? 1 : 0);
    RefreshPageLabel();
}

void QPreviewToolBar::RefreshPageLabel()
{
    // One page or none needs no page control.
    if (m_pageCount <= 1) {
        m_wgtPage->hide();
        return;
    }
    // Pages count from 0 inside and from 1 on the label: page 0 of 3 reads "1/3". The text is kept
    // current during a tour too, although the control stays hidden until the tour has ended.
    m_btnPage->setText(QStringLiteral("%1/%2").arg(m_curPage + 1).arg(m_pageCount));
    m_wgtPage->setVisible(!m_touring);
}

void QPreviewToolBar::SetPageImages(bool slice)
{
    m_btnLeft->SetPixmapStrip(Image(slice ? "page_before.png" : "last_page.png"), 4);
    m_btnRight->SetPixmapStrip(Image(slice ? "page_after.png" : "next_page.png"), 4);
}

// Toggles slice mode. Entering needs more than one page; leaving is possible with any count. The
// signal goes out before m_sliceMode changes, so a directly connected slot that asks IsSliceMode
// still gets the old mode.
void QPreviewToolBar::OnPageClicked()
{
    if (m_sliceMode) {
        emit SignalShowSliceBar(false);
        m_sliceMode = false;
        SetPageImages(false);
    } else if (m_pageCount > 1) {
        emit SignalShowSliceBar(true);
        m_sliceMode = true;
        SetPageImages(true);
    }
}

void QPreviewToolBar::OnPageLeftClicked()
{
    // In slice mode the listener moves the page and m_curPage is not touched here. The new number
    // arrives through OnGotoPage, and the label is then drawn from it.
    if (m_sliceMode) {
        emit SignalPrevPage();
        RefreshPageLabel();
        return;
    }
    // The first page is the end; there is no wrap to the last one.
    if (m_curPage == 0)
        return;
    --m_curPage;
    emit SignalSelectPage(m_curPage);
    RefreshPageLabel();
}

void QPreviewToolBar::OnPageRightClicked()
{
    if (m_sliceMode) {
        emit SignalNextPage();
        RefreshPageLabel();
        return;
    }
    // With 3 pages the last is page 2, and 2 + 1 > 2 stops the move. With no pages the limit is
    // -1, so page 0 stops here as well.
    if (m_curPage + 1 > m_pageCount - 1)
        return;
    ++m_curPage;
    emit SignalSelectPage(m_curPage);
    RefreshPageLabel();
}

// Follows a page change made elsewhere. It emits no signal, so a report from the slice bar ends
// here instead of being sent back to it.
void QPreviewToolBar::OnGotoPage(int iPage)
{
    m_curPage = iPage;
    RefreshPageLabel();
}

// Leaves slice mode without SignalShowSliceBar, unlike OnPageClicked: a caller that also wants the
// slice bar hidden must do that itself. Page number and count are kept.
void QPreviewToolBar::ResetPageMode()
{
    m_sliceMode = false;
    SetPageImages(false);
}

void QPreviewToolBar::SetSliceMode(bool slice)
{
    // Goes through the click handler so that signal, flag and images change together. Asking for
    // slice mode with one page or none therefore has no effect.
    if (slice != m_sliceMode)
        OnPageClicked();
}

// --- tours and the timed task plan ----------------------------------------------------------------------

void QPreviewToolBar::OnTourStart()
{
    // Set before any signal is sent, so that a page count arriving from a listener cannot bring
    // the page control back during the tour.
    m_touring = true;
    m_btnTourStart->hide();
    m_btnTourStop->show();
    m_btnTimedTaskPlan->setEnabled(false);
    m_wgtPage->hide();
    // Sent ahead of the tour signal, so the timed plan is told to stop before the tour takes over
    // the windows. The switch itself keeps its position for OnTourStop to read.
    emit SignalTimedTaskPlanEnabl(false);
    emit sgnOnTourStart();
}

// Runs for the stop button and also when the page finds it has no tour to run. The page control is
// not shown here; the next RefreshPageLabel does that.
void QPreviewToolBar::OnTourStop()
{
    m_touring = false;
    m_btnTourStart->show();
    m_btnTourStop->hide();
    m_btnTimedTaskPlan->setEnabled(true);
    // Gives the timed plan back the state its switch shows, which may be on or off, before the
    // tour's end is announced.
    emit SignalTimedTaskPlanEnabl(m_btnTimedTaskPlan->isToggled());
    emit sgnOnTourStop();
}

void QPreviewToolBar::OnBtnTimedTaskPlanClicked()
{
    m_wgtPage->hide();
    // Read after the toggle, so this is the new position. While it is on, the timed plan chooses
    // what plays, and the plan list and both tour buttons are locked.
    const bool on = m_btnTimedTaskPlan->isToggled();
    m_cmbPlans->setEnabled(!on);
    m_btnTourStop->setEnabled(!on);
    m_btnTourStart->setEnabled(!on);
    emit SignalTimedTaskPlanEnabl(on);
}

void QPreviewToolBar::OnTimedPlayBusy(bool /*busy*/)
{
}

void QPreviewToolBar::OnTimedPlayEmpty(bool isEmpty)
{
    if (!isEmpty) {
        m_wndTimedTaskPlan->show();
        return;
    }
    m_wndTimedTaskPlan->hide();
    // With the switch already off, it was not holding the plan list or the tour locked, so there
    // is nothing to release or announce.
    if (m_btnTimedTaskPlan->isToggled()) {
        m_btnTimedTaskPlan->setToggle(false);
        // The switch is gone with it: the plan list and the tour come back, as when the operator switches off.
        m_cmbPlans->setEnabled(true);
        m_btnTourStop->setEnabled(true);
        m_btnTourStart->setEnabled(true);
        emit SignalTimedTaskPlanEnabl(false);
    }
}

void QPreviewToolBar::OnSetTimedTaskPlanName(const QString& name)
{
    // The whole name must match, letter case included; an unknown name keeps the current
    // selection. A match at another index fires the list's change signal, so the plan is announced
    // just as if the operator had picked it, even while the list is disabled.
    const int index = m_cmbPlans->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_cmbPlans->setCurrentIndex(index);
}

// --- scale and plans ------------------------------------------------------------------------------------

void QPreviewToolBar::OnScaleChanged(int index)
{
    emit sgnOnScaleChanged(m_cmbScale->itemData(index).toInt());
}

void QPreviewToolBar::OnMonitorPlanChanged(int index)
{
    // Sends the entry's data, not its index: the placeholder at index 0 sends -1.
    emit sgnOnMonitorPlanChanged(m_cmbPlans->itemData(index).toInt());
}

void QPreviewToolBar::OnSaveView()
{
    emit sgnOnSaveView();
}

void QPreviewToolBar::RefreshMonitorPlans()
{
    // The selection is kept by position, not by name, so after a plan is added or removed the same
    // position may hold another plan.
    const int position = m_cmbPlans->currentIndex();
    // The change signal stays connected during the rebuild, so listeners hear of selection changes
    // while the list is cleared and refilled.
    m_cmbPlans->clear();
    FillPlans();
    QStringList names;
    if (TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager)
        store->GetAllPlanNames(&names);
    // Checked against the stored names, because the placeholder also counts as a list entry.
    // Position 3 survives if 4 or more names remain; with 3 names it falls back to 0.
    m_cmbPlans->setCurrentIndex(position > 0 && position < names.size() ? position : 0);
}

void QPreviewToolBar::SetMonitorPlanEnabled(bool enabled)
{
    m_cmbPlans->setEnabled(enabled);
}
