/*
 * Builds the playback toolbar and turns clicks on it into signals for its owner. SetupUi creates
 * the widgets first, since the constructor's connections, event filter and popup placement all use
 * them. Window layout choices come from the split bar or from the popup and meet in the same
 * slots, which drop invalid values before emitting. The favourite layouts live in m_likeSplits,
 * which is filled from the system configuration and pushed to the bar after each accepted change.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QToolTip>

#include "RealPlayCtrl/splitindexofcount.h"
#include "System/qsystem.h"
#include "View/Split/customsplit.h"
#include "View/Split/qcustomsplitdlg.h"
#include "meridcomponent/splittoolbar.h"
#include "qtalclientapp.h"

PlayCtrlToolBar::PlayCtrlToolBar(QWidget* parent) : QFrame(parent)
{
    SetupUi();

    connect(ui.wgtSplitBar, &MeridComponent::SplitToolBar::SignalSplit, this, &PlayCtrlToolBar::OnNormalSplit);
    connect(ui.wgtSplitBar, &MeridComponent::SplitToolBar::SignalCustom, this, &PlayCtrlToolBar::OnCustom);

    m_splitPopup = new CustomSplit(this);
    m_splitPopup->hide();
    // Qt::Popup makes it a window of its own that closes when the user clicks outside it.
    m_splitPopup->setWindowFlags(Qt::Popup);
    m_splitPopup->setGeometry(ui.wgtSplitBar->x() + 60, ui.wgtSplitBar->y(), 213, 260);

    ui.btnSmartSearch->setToolTip(tr("Smart Search"));
    connect(ui.btnSmartSearch, &QPushButton::clicked, this, &PlayCtrlToolBar::SignalBtnSSClick);
    ui.btnExitSearch->setToolTip(tr("Exit Search"));
    ui.btnExitSearch->hide();
    connect(ui.btnExitSearch, &QPushButton::clicked, this, &PlayCtrlToolBar::SignalBtnExitSSClick);
    // Replaces the tip that SetupUi gave this button.
    ui.btnModifySearch->setToolTip(tr("Reselect Area"));
    ui.btnModifySearch->hide();
    connect(ui.btnModifySearch, &QPushButton::clicked, this, &PlayCtrlToolBar::SignalBtnSSModifyClick);

    // The filter lets eventFilter see the mouse entering the speed button, whose tip depends on
    // its current text.
    ui.btnFastPlay->installEventFilter(this);

    const QSystem* system = QSystem::GetInstance();
    // The configuration stores layouts in its own form; GetWindowCount turns each into the window
    // count that the bar displays. All entries have to be filled before ShowLikeSplits reads them.
    for (int i = 0; i < kLikeCount; ++i)
        m_likeSplits[i] = CustomSplit::GetWindowCount(system->m_SystemConfig.LikeSplite[i]);
    ShowLikeSplits();

    connect(m_splitPopup, &CustomSplit::SignalLikeSplit, this, &PlayCtrlToolBar::OnLikeSplit);
    connect(m_splitPopup, &CustomSplit::SignalEditSplit, this, &PlayCtrlToolBar::OnEditSplit);
    connect(m_splitPopup, &CustomSplit::SignalNormalSplit, this, &PlayCtrlToolBar::OnNormalSplit);
    connect(m_splitPopup, &CustomSplit::SignalCustomSplit, this, &PlayCtrlToolBar::OnCustomSplit);

    connect(ui.btnSyncPlay, &QPushButton::clicked, this, &PlayCtrlToolBar::SignalSyncPlay);
    connect(ui.btnDaofang, &QPushButton::clicked, this, &PlayCtrlToolBar::SignalPlaybackResverse);
    connect(ui.btnStop, &QPushButton::clicked, this, &PlayCtrlToolBar::SignalStop);
    connect(ui.btnPreviousFrame, &QPushButton::clicked, this, &PlayCtrlToolBar::SignalPreviousFrame);
    connect(ui.btnFullScreen, &QPushButton::clicked, this, &PlayCtrlToolBar::SignalFullScreen);
}

PlayCtrlToolBar::~PlayCtrlToolBar()
{
    // The speed button goes with the form; it must not report to a half-destroyed toolbar.
    ui.btnFastPlay->removeEventFilter(this);
}

// Lays out one row in three sections: export and search buttons on the left, play controls in the
// middle, split bar and full screen on the right. The two expanding spacers share the free width
// and so keep the middle section apart from both sides.
void PlayCtrlToolBar::SetupUi()
{
    setObjectName(QStringLiteral("PlayCtrlToolBar"));
    resize(934, 50);
    setMinimumHeight(50);
    setMaximumHeight(50);

    ui.horizontalLayout_3 = new QHBoxLayout(this);
    ui.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    ui.horizontalLayout_3->setContentsMargins(11, 11, 11, 11);
    ui.horizontalLayout_3->setSpacing(6);
    // Created without a parent; addLayout below hands it to the outer layout.
    ui.horizontalLayout = new QHBoxLayout;
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->setSpacing(6);
    ui.horizontalLayout_2 = new QHBoxLayout;
    ui.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    ui.horizontalLayout_2->setSpacing(6);

    // Creates a square button and appends it to the given row. A size of 0 leaves the dimensions
    // open, which the speed button uses to fix its width alone. The object name is what style
    // sheet selectors match.
    auto button = [this](QHBoxLayout* row, const char* name, int size, const QString& tip) {
        auto* created = new QPushButton(this);
        created->setObjectName(QLatin1String(name));
        // Clicking a button must not take the keyboard focus away from the widget that holds it.
        created->setFocusPolicy(Qt::NoFocus);
        if (size > 0)
            created->setFixedSize(size, size);
        created->setToolTip(tip);
        row->addWidget(created);
        return created;
    };
    ui.btnDownloadDlg = button(ui.horizontalLayout, "btnDownloadDlg", 18, tr("Export Progress"));
    ui.btnCutDownload = button(ui.horizontalLayout, "btnCutDownload", 18, tr("Time Clip"));
    ui.btnSmartSearch = button(ui.horizontalLayout, "btnSmartSearch", 18, tr("Smart Search"));
    ui.btnModifySearch = button(ui.horizontalLayout, "btnModifySearch", 18, tr("Smart Search"));
    ui.btnExitSearch = button(ui.horizontalLayout, "btnExitSearch", 18, tr("Exit Search"));
    ui.btnSave = button(ui.horizontalLayout, "btnSave", 18, tr("Export"));
    ui.btnOpenLocalRecord = button(ui.horizontalLayout, "btnOpenLocalRecord", 18, tr("Open File"));
    ui.horizontalLayout_3->addLayout(ui.horizontalLayout);
    ui.horizontalLayout_3->addSpacerItem(new QSpacerItem(260, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    ui.btnSyncPlay = button(ui.horizontalLayout_2, "btnSyncPlay", 18, QString());
    ui.btnSyncPlay->setCheckable(true);
    ui.btnDaofang = button(ui.horizontalLayout_2, "btnDaofang", 24, QString());
    // This has to precede setChecked, which has no effect on a button that is not checkable.
    // setChecked does not emit clicked, so the initial state is not reported as a user action.
    ui.btnDaofang->setCheckable(true);
    ui.btnDaofang->setChecked(true);
    ui.btnPalyPause = button(ui.horizontalLayout_2, "btnPalyPause", 30, QString());
    ui.btnPalyPause->setCheckable(true);
    ui.btnPalyPause->setChecked(true);
    ui.btnStop = button(ui.horizontalLayout_2, "btnStop", 24, tr("Stop"));
    ui.btnPreviousFrame = button(ui.horizontalLayout_2, "btnPreviousFrame", 24, tr("Frame By Frame Backward"));
    ui.btnNextFrame = button(ui.horizontalLayout_2, "btnNextFrame", 24, tr("Frame By Frame Forward"));
    // Created without a tip on purpose for eventFilter, which derives one from the text as long as
    // the tip is empty.
    ui.btnFastPlay = button(ui.horizontalLayout_2, "btnFastPlay", 0, QString());
    ui.btnFastPlay->setFixedWidth(30);
    ui.btnFastPlay->setText(QStringLiteral("1X"));
    ui.btnVoice = button(ui.horizontalLayout_2, "btnVoice", 18, QString());
    ui.btnVoice->setCheckable(true);
    ui.btnVoice->setChecked(true);
    ui.horizontalLayout_3->addLayout(ui.horizontalLayout_2);
    ui.horizontalLayout_3->addSpacerItem(new QSpacerItem(260, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    ui.wgtSplitBar = new MeridComponent::SplitToolBar(this);
    ui.wgtSplitBar->setObjectName(QStringLiteral("wgtSplitBar"));
    ui.wgtSplitBar->setMaximumHeight(34);
    ui.horizontalLayout_3->addWidget(ui.wgtSplitBar);
    ui.horizontalLayout_3->addSpacerItem(new QSpacerItem(4, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    ui.btnFullScreen = button(ui.horizontalLayout_3, "btnFullScreen", 18, tr("Full Screen"));

    ui.buttonGroup = new QButtonGroup(this);
    ui.buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    ui.buttonGroup->addButton(ui.btnSmartSearch);
    ui.buttonGroup->addButton(ui.btnModifySearch);
    ui.buttonGroup->addButton(ui.btnExitSearch);
}

void PlayCtrlToolBar::ShowLikeSplits()
{
    // Reads slots 0 to 2 directly, so m_likeSplits must hold at least three entries.
    ui.wgtSplitBar->ShowSplit({m_likeSplits[0], m_likeSplits[1], m_likeSplits[2]});
}

void PlayCtrlToolBar::SetPlayPauseEnabled(bool enabled)
{
    ui.btnPalyPause->setEnabled(enabled);
}

void PlayCtrlToolBar::SetStopEnabled(bool enabled)
{
    ui.btnStop->setEnabled(enabled);
}

void PlayCtrlToolBar::SetPreviousFrameEnabled(bool enabled)
{
    ui.btnPreviousFrame->setEnabled(enabled);
}

void PlayCtrlToolBar::SetNextFrameEnabled(bool enabled)
{
    ui.btnNextFrame->setEnabled(enabled);
}

// Receives a window count from the split bar or the popup and emits the matching mode index. A
// count without a mode gives a negative index and is ignored.
void PlayCtrlToolBar::OnNormalSplit(int iSplit)
{
    const int mode = SplitIndexOfCount(iSplit);
    if (mode < 0)
        return;
    // The popup is updated as well, so that it shows the same mode when the choice was made on the
    // bar.
    m_splitPopup->SetNormalSplitMode(mode);
    emit sgnOnNormalSplit(mode);
}

void PlayCtrlToolBar::OnCustomSplit(int iIndex)
{
    // Custom layouts occupy the twelve indices 100 to 111. Anything outside, 99 or 112 for
    // instance, is dropped without a signal.
    if (iIndex >= 100 && iIndex <= 111)
        emit sgnOnCustomSplit(iIndex);
}

void PlayCtrlToolBar::OnCustom()
{
    m_splitPopup->PopUpAbove(this);
}

void PlayCtrlToolBar::OnEditSplit()
{
    // The editor's choice goes through OnCustomSplit, so it meets the same range check as a choice
    // made in the popup.
    m_splitPopup->EditCustomLayouts(this, [this](int index) { OnCustomSplit(index); });
}

void PlayCtrlToolBar::OnLikeSplit(int likeType, int windowCount)
{
    // When the choice is not taken over, the bar and the popup's marks stay as they are.
    if (!RememberLikeSplit(m_likeSplits, m_likeSlot, likeType, windowCount))
        return;
    ShowLikeSplits();
    m_splitPopup->RefreshLikeMarks(false);
}

QString PlayCtrlToolBar::SpeedToolTip(const QString& speedText)
{
    // Surrounding blanks are ignored, so " 2X " still matches "2X". The comparison is otherwise
    // exact, and an unknown text gives an empty tip.
    const QString text = speedText.trimmed();
    if (text == QLatin1String("1/8X"))
        return tr("1/8 times normal playback speed");
    if (text == QLatin1String("1/4X"))
        return tr("1/4 times normal playback speed");
    if (text == QLatin1String("1/2X"))
        return tr("1/2 times normal playback speed ");
    if (text == QLatin1String("1X"))
        return tr("Normal playback speed");
    if (text == QLatin1String("2X"))
        return tr("2 times normal playback speed");
    if (text == QLatin1String("4X"))
        return tr("4 times normal playback speed");
    if (text == QLatin1String("8X"))
        return tr("8 times normal playback speed");
    return QString();
}

bool PlayCtrlToolBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched == ui.btnFastPlay) {
        QString tip = ui.btnFastPlay->toolTip();
        // A tip set explicitly on the button wins over the one derived from its text.
        if (tip.isEmpty())
            tip = SpeedToolTip(ui.btnFastPlay->text());
        // Shown at once on entering, without Qt's usual delay. An empty text hides a tip that is
        // still visible.
        QToolTip::showText(ui.btnFastPlay->mapToGlobal(QPoint(0, 0)), tip);
    }
    // The event is passed on instead of being consumed, so the button still gets its hover state.
    return QFrame::eventFilter(watched, event);
}

void PlayCtrlToolBar::ShowAboveSpeedButton(QWidget* popup) const
{
    const QPoint topLeft = ui.btnFastPlay->mapToGlobal(QPoint(0, 0));
    // With the button at (400, 700) and a popup 120 high, the popup goes to (405, 578), leaving a
    // gap of 2 pixels. These are global coordinates, so the popup has to be a top-level window,
    // and its height must be final before this call.
    popup->move(topLeft.x() + 5, topLeft.y() - popup->height() - 2);
    popup->show();
}

void PlayCtrlToolBar::ShowAboveVoiceButton(QWidget* popup) const
{
    const QPoint topLeft = ui.btnVoice->mapToGlobal(QPoint(0, 0));
    // Same placement without the shift to the right: a button at (500, 700) and a popup 100 high
    // give (500, 598). Moving before showing avoids a visible jump.
    popup->move(topLeft.x(), topLeft.y() - popup->height() - 2);
    popup->show();
}
