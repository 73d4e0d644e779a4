/*
 * Runs a dialog that composes a wall in two steps or, for certain devices, on one page. The
 * constructor creates both pages, the decoder tree and the buttons once; SwitchStep() then only
 * shows, hides and repositions them, and refuses step 2 until the layout and name checks pass.
 * Button clicks meet in one slot, which changes the step, toggles the screen ids, asks before
 * discarding, or finishes. Finish applies the composition through the layout page and closes the
 * dialog only on success. Geometry is computed in resizeEvent(), which has to run before a step is
 * arranged because the steps read the layout page's position.
 */
#include "TVWall/qtmatrxicompositionconfigdlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>

#include "TVWall/qtmatrixcompositionbaseinfo.h"
#include "TVWall/qtmatrixwndcomposition.h"
#include "TVWall/qtreewidgetctrlex.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"

namespace {

// The manager can be null, so callers test the result before using it.
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

PixmapButtonEx* StepButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new PixmapButtonEx(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    // NoFocus keeps the step titles out of the tab order. The style rule below selects the button
    // by its object name, so it reaches this button and leaves other buttons alone.
    button->setFocusPolicy(Qt::NoFocus);
    // A step title, not a push button: the application's button frame, padding and text colour stay off it.
    button->setStyleSheet(QStringLiteral("QPushButton#%1{background:transparent;border:none;padding:0px 2px;"
                                         "color:rgb(124,124,124);text-align:left;}")
                              .arg(name));
    button->SetTextPosition(1, 0, 0);
    // The same grey also stands in the style sheet above; change both together.
    button->SetNormalTextColor(QColor(124, 124, 124));
    return button;
}

// A width that never cuts the widget's text: the style in force (an application style sheet may widen the
// font and the padding) can ask for more than the layout's nominal width.
int FittedWidth(QWidget* widget, int nominal)
{
    // Before the first show the style sheet's font and padding may not be applied yet, and
    // sizeHint() would be too small. With a nominal 80, a hint of 96 gives 96 and a hint of 60
    // gives 80.
    widget->ensurePolished();
    return qMax(nominal, widget->sizeHint().width());
}

// A text 60 pixels wide asks for 80. From 100 pixels on the nominal width is fixed at 100, and
// FittedWidth() widens it when the size hint needs more. The font is measured after polishing for
// the same reason as there.
int StepButtonWidth(PixmapButtonEx* button)
{
    button->ensurePolished();
    const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
    return FittedWidth(button, text < 100 ? text + 20 : 100);
}

} // namespace

QtMatrxiCompositionConfigDlg::QtMatrxiCompositionConfigDlg(QWidget* parent, qint64 deviceId, bool onlyThisDevice)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    resize(1000, 740);
    SetTitle(tr("TV-Matrix Composition Config"));
    SetCloseAnimaEnable(false);

    // No step is active yet. SwitchStep() returns early for the current step, so starting at 1
    // would make the first SwitchStep(1) skip its setup.
    m_nCurrentStep = 0;
    m_pixNum1.load(QStringLiteral("./Skin/theme1/TV-Matrix/Num1.png"), "PNG");
    m_pixNum2.load(QStringLiteral("./Skin/theme1/TV-Matrix/Num2.png"), "PNG");

    if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
        m_bRegistered = module->AddObserver(this) == 0;

    m_nDeviceId = deviceId;
    MeridLogic::IDeviceManager* devices = Devices();
    // The single page needs both a device of type 7 and a decoder that is not multi-wall. Without
    // a device manager the dialog falls back to the two steps.
    m_bSinglePage = devices && devices->GetDeviceType(deviceId) == 7 && !devices->IsMultiWallDecoder(deviceId);

    m_lblStep1 = new QLabel(this);
    m_lblStep2 = new QLabel(this);
    m_btnStep1 = StepButton(this, QStringLiteral("btnStep1"), tr("Basic Config"));
    m_btnStep2 = StepButton(this, QStringLiteral("btnStep2"), tr("Bind Config"));
    m_pLayoutPage = new QtMatrixWndComposition(this, deviceId);
    // Set here as well as in SwitchStep(1), because the single page is arranged without going
    // through SwitchStep().
    m_pLayoutPage->SetBindMode(false);
    m_pBaseInfoPage = new QtMatrixCompositionBaseInfo(this);
    m_pDecoderTree = new QTreeWidgetCtrlEx(this, deviceId, onlyThisDevice);
    // The tree shares its rectangle with the base info page, so it stays hidden until step 2 hides
    // that page.
    m_pDecoderTree->hide();
    m_pLayoutPage->SetDecoderTree(m_pDecoderTree);
    m_btnCancel = new LXGUI::LXPushButton(tr("Cancel"), this);
    m_btnNext = new LXGUI::LXPushButton(tr("NextStep"), this);
    m_btnPrevious = new LXGUI::LXPushButton(tr("PreStep"), this);
    m_btnShowId = new LXGUI::LXPushButton(tr("ScreenIDShow"), this);
    m_btnHideId = new LXGUI::LXPushButton(tr("HideScreenID"), this);
    m_btnFinish = new LXGUI::LXPushButton(tr("Finish"), this);
    m_chkUsingRightNow = new LXGUI::LXCheckBox(this);
    m_chkUsingRightNow->setText(tr("Using Right Now"));
    // The box is hidden at first but its state still counts: Finish() and GetTVWallInfo() read it
    // whether or not it is shown. Checked is the default until SetTVWallInfo() replaces it.
    m_chkUsingRightNow->setChecked(true);
    m_chkUsingRightNow->hide();
    ShowStepNumbers(true);
    // The casts give the braced list a single element type; without them the different button
    // classes would not deduce one.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_btnCancel), static_cast<QAbstractButton*>(m_btnNext),
                                    static_cast<QAbstractButton*>(m_btnPrevious), static_cast<QAbstractButton*>(m_btnStep1),
                                    static_cast<QAbstractButton*>(m_btnStep2), static_cast<QAbstractButton*>(m_btnShowId),
                                    static_cast<QAbstractButton*>(m_btnHideId), static_cast<QAbstractButton*>(m_btnFinish)})
        connect(button, &QAbstractButton::clicked, this, &QtMatrxiCompositionConfigDlg::OnBtnClicked);

    // A resize of a widget that is not shown yet does not deliver its event at once. The direct
    // call places the children now, so that ArrangeSinglePage() and SwitchStep() read a valid left
    // edge from the layout page.
    QResizeEvent initial(size(), size());
    resizeEvent(&initial);
    if (m_bSinglePage) {
        m_lblStep1->hide();
        m_lblStep2->hide();
        m_btnStep1->hide();
        m_btnStep2->hide();
        ArrangeSinglePage();
    } else {
        SwitchStep(1);
    }
}

QtMatrxiCompositionConfigDlg::~QtMatrxiCompositionConfigDlg()
{
    // Unregistering keeps the module from calling an observer that no longer exists. The module
    // pointer is fetched again because it may have become null since construction.
    if (m_bRegistered) {
        if (MeridLogic::IVideoWallManager* module = TalClientApp().m_pVideoWallManager)
            module->RemoveObserver(this);
    }
}

void QtMatrxiCompositionConfigDlg::ShowStepNumbers(bool firstCurrent)
{
    // Each strip holds two 24-pixel frames: the left one for an inactive step, the right one, from
    // x 24, for the current step. An image that failed to load gives an empty label.
    const auto frame = [](const QPixmap& strip, bool current) {
        return strip.isNull() ? QPixmap() : strip.copy(current ? 24 : 0, 0, 24, 24);
    };
    m_lblStep1->setPixmap(frame(m_pixNum1, firstCurrent));
    m_lblStep2->setPixmap(frame(m_pixNum2, !firstCurrent));
}

void QtMatrxiCompositionConfigDlg::SetExistingNames(const QStringList& names)
{
    m_pBaseInfoPage->SetExistingNames(names);
}

// With storeOnly the wall and its enabled state are remembered, but the canvas and the name field
// stay untouched.
void QtMatrxiCompositionConfigDlg::SetTVWallInfo(const QTTVWALL_INFO& wall, int layoutId, bool storeOnly)
{
    m_stored = wall;
    m_chkUsingRightNow->setChecked(wall.nEnable != 0);
    if (storeOnly)
        return;
    m_pLayoutPage->LoadComposition(wall, layoutId);
    m_pBaseInfoPage->SetTVWallName(QString::fromUtf8(wall.szName));
}

void QtMatrxiCompositionConfigDlg::GetTVWallInfo(QTTVWALL_INFO& wall)
{
    // The id comes from the wall given to SetTVWallInfo(), so an edited wall keeps its identity.
    wall.nWallId = m_stored.nWallId;
    // Runs before the name and enabled state are written, so the values set below have the last
    // word over anything the page puts there.
    m_pLayoutPage->SaveComposition(wall);
    QString name;
    m_pBaseInfoPage->GetTVWallName(name);
    TvWallSetText(wall.szName, sizeof wall.szName, name);
    TvWallCopyText(wall.szExtra, sizeof wall.szExtra, "");
    wall.nEnable = m_chkUsingRightNow->isChecked() ? 1 : 0;
}

// The observer interface requires both handlers; the dialog ignores the events and returns 0.
int QtMatrxiCompositionConfigDlg::ResponseEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

int QtMatrxiCompositionConfigDlg::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

void QtMatrxiCompositionConfigDlg::PlaceScreenIdButtons(int x, int y)
{
    // The hide button keeps its 12-pixel gap after the show button, however wide that had to become.
    const QRect show(x, y, FittedWidth(m_btnShowId, 100), 25);
    m_btnShowId->setGeometry(show);
    // right() is the last pixel inside the show button, so adding 13 leaves 12 free pixels. With x
    // 366 and width 100 the button ends at 465 and the hide button starts at 478.
    m_btnHideId->setGeometry(show.right() + 13, y, FittedWidth(m_btnHideId, 100), 25);
}

// Shows the base info page, the layout with its toolbar and the finish button together. The
// current step stays 0, as there are no steps to move between.
void QtMatrxiCompositionConfigDlg::ArrangeSinglePage()
{
    m_pLayoutPage->show();
    m_pLayoutPage->ShowToolBar();
    m_btnFinish->show();
    m_btnPrevious->hide();
    m_btnNext->hide();
    const int left = m_pLayoutPage->geometry().left();
    PlaceScreenIdButtons(left + 215, height() - 33);
    m_btnShowId->show();
    m_btnHideId->show();
    m_pBaseInfoPage->show();
}

// Returns true when the step is active afterwards, and false when a check refuses it or the number
// is unknown. On false m_nCurrentStep keeps its old value.
bool QtMatrxiCompositionConfigDlg::SwitchStep(int step)
{
    if (step == m_nCurrentStep)
        return true;
    if (step == 1) {
        if (m_pDecoderTree)
            m_pDecoderTree->hide();
        ShowStepNumbers(true);
        m_btnPrevious->hide();
        m_btnShowId->hide();
        m_btnHideId->hide();
        m_btnFinish->hide();
        m_chkUsingRightNow->hide();
        m_btnNext->show();
        m_pBaseInfoPage->show();
        m_pLayoutPage->show();
        m_pLayoutPage->ShowToolBar();
        m_pLayoutPage->SetBindMode(false);
    } else if (step == 2) {
        if (m_pDecoderTree)
            m_pDecoderTree->hide();
        // isVisibleTo() asks whether the page would be visible once the dialog is, so the checks
        // also run before the dialog appears on screen. They come before the step's widgets are
        // switched, so a refusal leaves step 1 in place.
        if (m_pBaseInfoPage->isVisibleTo(this)) {
            if (!m_pLayoutPage->CheckLayout() || !m_pBaseInfoPage->CheckTVWallName()
                || m_pBaseInfoPage->IsNameExisted())
                return false;
        }
        ShowStepNumbers(false);
        m_pBaseInfoPage->hide();
        if (m_pDecoderTree)
            m_pDecoderTree->show();
        m_btnPrevious->show();
        m_btnNext->hide();
        // The id buttons are offered only if screen ids are enabled on the base info page.
        m_btnShowId->setVisible(m_pBaseInfoPage->m_bScreenIdEnabled);
        m_btnHideId->setVisible(m_pBaseInfoPage->m_bScreenIdEnabled);
        m_btnFinish->show();
        MeridLogic::IDeviceManager* devices = Devices();
        if (devices && devices->GetDeviceType(m_nDeviceId) == 7) {
            if (MeridLogic::IDevice* device = devices->GetDevice(m_nDeviceId))
                device->Release();
            m_chkUsingRightNow->hide();
        } else {
            m_chkUsingRightNow->show();
        }
        m_pLayoutPage->show();
        m_pLayoutPage->HideToolBar();
        m_pLayoutPage->SetBindMode(true);
        const int left = m_pLayoutPage->geometry().left();
        m_btnPrevious->setGeometry(left, height() - 33, FittedWidth(m_btnPrevious, 80), 25);
        // At the default size the layout page starts at x 216, which puts the show button at 366,
        // to the right of the previous button.
        PlaceScreenIdButtons(left + 150, height() - 33);
    } else {
        return false;
    }
    m_nCurrentStep = step;
    update();
    return true;
}

void QtMatrxiCompositionConfigDlg::OnBtnClicked()
{
    QObject* button = sender();
    if (button == m_btnNext) {
        // Keeps the target within the two steps: from step 2 the next would be 3, and the branch
        // below likewise stops at 0.
        if (m_nCurrentStep + 1 != 3)
            SwitchStep(m_nCurrentStep + 1);
    } else if (button == m_btnPrevious) {
        if (m_nCurrentStep - 1 != 0)
            SwitchStep(m_nCurrentStep - 1);
    } else if (button == m_btnShowId) {
        m_pLayoutPage->ShowScreenId(true);
    } else if (button == m_btnHideId) {
        m_pLayoutPage->ShowScreenId(false);
    } else if (button == m_btnStep1) {
        // The titles jump straight to a step, but SwitchStep(2) still runs its checks, so a title
        // click cannot bypass them.
        SwitchStep(1);
    } else if (button == m_btnStep2) {
        SwitchStep(2);
    } else if (button == m_btnCancel) {
        ConfirmCancel();
    } else if (button == m_btnFinish) {
        Finish();
    }
}

void QtMatrxiCompositionConfigDlg::Finish()
{
    if (!m_pLayoutPage->CheckFusedScreensBound())
        return;
    // The single page never passes through SwitchStep(2), so the name is read from the field here;
    // in the two-step form the stored name is used as it stands.
    if (m_bSinglePage)
        m_pBaseInfoPage->m_strTVWallName = m_pBaseInfoPage->GetTVWallNameText();
    const QString name = m_pBaseInfoPage->m_strTVWallName;
    // If applying fails, the dialog stays open and the operator's work is kept.
    if (m_pLayoutPage->ApplyComposition(name, m_pBaseInfoPage->m_bScreenIdEnabled, m_chkUsingRightNow->isChecked()))
        accept();
}

// Shared by the cancel button and the dialog's close button, so both ask before discarding; any
// answer but Ok returns to the dialog.
void QtMatrxiCompositionConfigDlg::ConfirmCancel()
{
    const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                                            tr("Are you sure to discard the current configuration?"),
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    if (answer == LXGUI::LXMessageBox::Ok)
        reject();
}

void QtMatrxiCompositionConfigDlg::OnCloseBtmClicked()
{
    ConfirmCancel();
}

void QtMatrxiCompositionConfigDlg::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXDialog::resizeEvent(event);
    // The child pointers start as null. m_btnFinish is created after the pages and the other
    // buttons, so once it is set they can be placed; only the check box follows it, in the next
    // statement of the constructor.
    if (!m_btnFinish)
        return;
    const int w = width();
    const int h = height();
    m_lblStep1->setGeometry(140, 43, 24, 24);
    m_btnStep1->setGeometry(165, 43, StepButtonWidth(m_btnStep1), 24);
    m_lblStep2->setGeometry(680, 43, 24, 24);
    m_btnStep2->setGeometry(705, 43, StepButtonWidth(m_btnStep2), 24);
    // One rectangle for the base info page and the tree, which replace each other. At a height of
    // 740 it is 197 by 640 and its right() is 206.
    const QRect info(10, 62, 197, h - 100);
    m_pBaseInfoPage->setGeometry(info);
    if (m_pDecoderTree)
        m_pDecoderTree->setGeometry(info);
    const int right = info.right();
    // At 1000 by 740 this starts at x 216, is 774 wide and 620 high, and leaves the bottom strip
    // free for the buttons.
    const QRect layout(right + 10, 72, w - right - 20, h - 120);
    m_pLayoutPage->setGeometry(layout);
    // The buttons keep their 80 pixels unless their texts need more; they stay right-aligned, 5 apart.
    const int cancelWidth = FittedWidth(m_btnCancel, 80);
    const QRect cancel(layout.right() - cancelWidth, h - 32, cancelWidth, 25);
    m_btnCancel->setGeometry(cancel);
    // Next and finish are never shown together, so they share one place. Taking the wider text for
    // both keeps the edge from moving between steps; with both at 80 and cancel at x 909, they
    // start at 824.
    const int nextWidth = qMax(FittedWidth(m_btnNext, 80), FittedWidth(m_btnFinish, 80));
    const QRect next(cancel.left() - 5 - nextWidth, cancel.top(), nextWidth, 25);
    m_btnNext->setGeometry(next);
    m_btnFinish->setGeometry(next);
    const int check = FittedWidth(m_chkUsingRightNow, 130);
    m_chkUsingRightNow->setGeometry(next.left() - check, next.top(), check, next.height());
    m_btnPrevious->setGeometry(layout.left(), h - 35, FittedWidth(m_btnPrevious, 80), 25);
}

void QtMatrxiCompositionConfigDlg::paintEvent(QPaintEvent* event)
{
    LXGUI::LXDialog::paintEvent(event);
}
