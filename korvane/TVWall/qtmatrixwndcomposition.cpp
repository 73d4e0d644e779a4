/*
 * Builds a page with a scrollable canvas above a strip of eight tool buttons, and turns button
 * clicks into canvas operations. Clicks arrive in one slot, which identifies the button by
 * sender() and calls the canvas; the canvas answers through two signals, one scrolling a point
 * into view and one re-emitted to the page's own listeners. The check methods query the canvas and
 * show a message box when a condition fails, so a caller only has to act on the returned bool.
 * Loading, saving, binding and applying pass through to the canvas, which the constructor creates
 * and the other methods use without a null check.
 */
#include "TVWall/qtmatrixwndcomposition.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QSpacerItem>

#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qttvwallinfo.h"
#include "TVWall/quserdefineddlg.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagebox.h"

namespace {

const int kNoticeButton = 0x4000;

// A horizontal strip of state images, cut at the x of each state (normal, hover, pressed, disabled); the
// checked look is the hover image.
void LoadStrip(PixmapButtonEx* button, const QString& path, const int (&x)[4], const QSize& size)
{
    // The path is relative, so the load depends on the working directory. A failed load leaves the
    // strip null, and the button then receives five empty pixmaps instead of pieces cut from
    // nothing.
    QPixmap strip;
    strip.load(path, "PNG");
    const auto piece = [&](int left) {
        return strip.isNull() ? QPixmap() : strip.copy(left, 0, size.width(), size.height());
    };
    button->SetPixmaps(piece(x[0]), piece(x[1]), piece(x[2]), piece(x[3]), piece(x[1]));
}

// The fixed size is also the size LoadStrip cuts for this button, so the constructor passes the
// same QSize to both; changing just one would make the widget and its images differ.
PixmapButtonEx* ToolButton(QWidget* parent, const char* name, const QSize& size)
{
    auto* button = new PixmapButtonEx(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(size);
    button->setText(QString());
    return button;
}

} // namespace

QtMatrixWndComposition::QtMatrixWndComposition(QWidget* parent, qint64 deviceId)
    : QWidget(parent)
    , m_deviceId(deviceId)
{
    setObjectName(QStringLiteral("QtMatrixWndComposition"));
    setWindowTitle(QStringLiteral("QtMatrixWndComposition"));
    resize(791, 552);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_ScrollArea = new QScrollArea(this);
    m_ScrollArea->setObjectName(QStringLiteral("m_ScrollArea"));
    m_ScrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ScrollArea->setMinimumWidth(749);
    // With a resizable widget the scroll area stretches the canvas to fill the viewport, and
    // scroll bars appear once the canvas's minimum size exceeds it.
    m_ScrollArea->setWidgetResizable(true);
    gridLayout->addWidget(m_ScrollArea, 0, 0);

    widget_2 = new QWidget(this);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* horizontalLayout_3 = new QHBoxLayout(widget_2);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(0, 6, 0, 6);
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(12);
    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(22);
    const QSize grid(21, 17), tool(18, 18);
    // The buttons are children of widget_2, not of the page, so hiding widget_2 would hide them
    // too. They must exist before the strips are loaded and before ToolButtons() is called below.
    m_btnAdd1 = ToolButton(widget_2, "m_btnAdd1", grid);
    m_btnAdd4 = ToolButton(widget_2, "m_btnAdd4", grid);
    m_btnAdd9 = ToolButton(widget_2, "m_btnAdd9", grid);
    m_btnAdd16 = ToolButton(widget_2, "m_btnAdd16", grid);
    m_btnAddUserDefine = ToolButton(widget_2, "m_btnAddUserDefine", grid);
    m_btnUnfuse = ToolButton(widget_2, "m_btnUnfuse", tool);
    m_btnFuse = ToolButton(widget_2, "m_btnFuse", tool);
    m_btnClearAll = ToolButton(widget_2, "m_btnClearAll", tool);
    for (PixmapButtonEx* button : {m_btnAdd1, m_btnAdd4, m_btnAdd9, m_btnAdd16, m_btnAddUserDefine})
        horizontalLayout->addWidget(button);
    for (PixmapButtonEx* button : {m_btnUnfuse, m_btnFuse, m_btnClearAll})
        horizontalLayout_2->addWidget(button);
    horizontalLayout_3->addLayout(horizontalLayout);
    // The expanding spacer takes the spare width and pushes the second button group to the right
    // edge; the two fixed spacers after it keep the groups apart when the page gets narrow.
    horizontalLayout_3->addItem(new QSpacerItem(347, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_3->addItem(new QSpacerItem(20, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_3->addItem(new QSpacerItem(20, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout_3->addLayout(horizontalLayout_2);
    gridLayout->addWidget(widget_2, 1, 0);
    m_restrictedToolbar = false;

    // Created without a parent because setWidget() takes ownership: the scroll area reparents the
    // canvas and deletes it along with itself.
    m_canvas = new QtMatrixWidgetCompostition();
    m_ScrollArea->setWidget(m_canvas);
    connect(m_canvas, &QtMatrixWidgetCompostition::sgnPointPosNeedToShow, this,
            &QtMatrixWndComposition::OnShowPointPos);
    connect(m_canvas, &QtMatrixWidgetCompostition::sgnScreenInfoChanged, this,
            &QtMatrixWndComposition::OnScreenInfoChangedEx);

    const QString folder = QStringLiteral("./Skin/theme1/TV-Matrix/");
    // Left edges of the four states. The grid pieces are 21 wide, so the third covers x 42 to 62
    // and the fourth starts at 65, skipping two columns. The tool pieces are 18 wide and lie edge
    // to edge, the last covering 54 to 71.
    const int gridCut[4] = {0, 21, 42, 65};
    const int toolCut[4] = {0, 18, 36, 54};
    LoadStrip(m_btnAdd1, folder + QStringLiteral("Win1.png"), gridCut, grid);
    LoadStrip(m_btnAdd4, folder + QStringLiteral("Win4.png"), gridCut, grid);
    LoadStrip(m_btnAdd9, folder + QStringLiteral("Win9.png"), gridCut, grid);
    LoadStrip(m_btnAdd16, folder + QStringLiteral("Win16.png"), gridCut, grid);
    LoadStrip(m_btnAddUserDefine, folder + QStringLiteral("WinUser.png"), gridCut, grid);
    LoadStrip(m_btnClearAll, folder + QStringLiteral("ToolbarScreenClean.png"), toolCut, tool);
    LoadStrip(m_btnFuse, folder + QStringLiteral("ToolbarScreenSeparate.png"), toolCut, tool);
    LoadStrip(m_btnUnfuse, folder + QStringLiteral("ToolbarScreenADD.png"), toolCut, tool);
    m_btnAdd1->setToolTip(tr("1 Screen"));
    m_btnAdd4->setToolTip(tr("4 Screens"));
    m_btnAdd9->setToolTip(tr("9 Screens"));
    m_btnAdd16->setToolTip(tr("16 Screens"));
    m_btnAddUserDefine->setToolTip(tr("User Define"));
    m_btnClearAll->setToolTip(tr("Clear All"));
    m_btnFuse->setToolTip(tr("Fuse"));
    m_btnUnfuse->setToolTip(tr("Unfuse"));

    if (m_restrictedToolbar) {
        for (PixmapButtonEx* button : {m_btnAdd1, m_btnAdd4, m_btnAdd9, m_btnAdd16, m_btnClearAll, m_btnAddUserDefine})
            button->hide();
    }
    // One slot serves the whole toolbar, so a new button has to be added to ToolButtons() to be
    // connected, and needs its own branch in OnBtnClicked() to do anything.
    for (PixmapButtonEx* button : ToolButtons())
        connect(button, &QAbstractButton::clicked, this, &QtMatrixWndComposition::OnBtnClicked);
}

// The shared list for connecting, hiding and showing the buttons together. It copies the current
// member pointers, so a call before the buttons are created would return nulls.
QList<PixmapButtonEx*> QtMatrixWndComposition::ToolButtons() const
{
    return {m_btnAdd1, m_btnAdd4, m_btnAdd9, m_btnAdd16, m_btnAddUserDefine, m_btnClearAll, m_btnFuse, m_btnUnfuse};
}

// For one-way messages: the answer of the box is dropped, unlike the clear question in
// OnBtnClicked(), which evaluates it.
void QtMatrixWndComposition::Notice(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, kNoticeButton);
}

void QtMatrixWndComposition::OnBtnClicked()
{
    // sender() is valid only while the slot runs because of a signal. On a direct call it is null,
    // matches no button, and the method ends without touching the canvas.
    QObject* button = sender();
    if (button == m_btnFuse) {
        m_canvas->FuseScreens();
        return;
    }
    if (button == m_btnUnfuse) {
        m_canvas->UnfuseScreens();
        return;
    }
    if (button == m_btnClearAll) {
        const int answer = LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                                                tr("Are you sure to clear all screens?"),
                                                                LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
        // Clearing needs an explicit Ok; any other answer leaves the screens as they are.
        if (answer == LXGUI::LXMessageBox::Ok)
            m_canvas->ClearAllScreens();
        return;
    }
    // Zero means that no grid was chosen. The fixed buttons set a square, for example m_btnAdd9
    // gives 3 rows and 3 columns, so 9 screens.
    int rows = 0, columns = 0;
    if (button == m_btnAdd1) {
        rows = columns = 1;
    } else if (button == m_btnAdd4) {
        rows = columns = 2;
    } else if (button == m_btnAdd9) {
        rows = columns = 3;
    } else if (button == m_btnAdd16) {
        rows = columns = 4;
    } else if (button == m_btnAddUserDefine) {
        QUserDefinedDlg dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.GetRowColumn(rows, columns);
    }
    // Also covers the user-defined size: if the dialog is accepted with a row or column count
    // below 1, nothing is added.
    if (rows >= 1 && columns >= 1)
        m_canvas->AddScreenGrid(rows, columns);
}

void QtMatrixWndComposition::OnShowPointPos(QPoint point)
{
    // The point is in canvas coordinates. The 50-pixel margins keep it off the viewport edge: for
    // x 600 the area aims to show 550 to 650, or gets as close as the scroll range allows.
    m_ScrollArea->ensureVisible(point.x(), point.y(), 50, 50);
}

void QtMatrixWndComposition::OnScreenInfoChangedEx()
{
    emit sgnScreenInfoChangeEx();
}

// The checks stop at the first failure, so the operator gets at most one message per call. The
// wizard runs this before it leaves the layout step.
bool QtMatrixWndComposition::CheckLayout()
{
    if (m_canvas->IsScreensOverlapped()) {
        Notice(tr("Overlapped!"));
        return false;
    }
    if (!m_canvas->HasScreens()) {
        Notice(tr("Please draw the TVWall layout!"));
        return false;
    }
    // 80 screens pass and 81 are refused; the limit in the message and this comparison have to
    // change together.
    if (m_canvas->GetScreenCount() >= 81) {
        Notice(tr("The max num of screen is 80!"));
        return false;
    }
    return true;
}

// Hides the buttons but not widget_2, the strip that holds them.
void QtMatrixWndComposition::HideToolBar()
{
    for (PixmapButtonEx* button : ToolButtons())
        button->hide();
}

void QtMatrixWndComposition::ShowToolBar()
{
    if (m_restrictedToolbar)
        return;
    for (PixmapButtonEx* button : ToolButtons())
        button->show();
}

// A false result has already been reported to the operator, so the caller just stops.
bool QtMatrixWndComposition::CheckFusedScreensBound()
{
    if (m_canvas->IsFusedScreensBound())
        return true;
    Notice(tr("Some widgets of the fused screen haven't bind device!"));
    return false;
}

bool QtMatrixWndComposition::ApplyComposition(const QString& name, bool screenIdEnabled, bool usingRightNow)
{
    return m_canvas->ApplyComposition(name, screenIdEnabled, usingRightNow);
}

void QtMatrixWndComposition::SetBindMode(bool bind)
{
    m_canvas->SetBindMode(bind);
}

void QtMatrixWndComposition::LoadComposition(const QTTVWALL_INFO& wall, int layoutId)
{
    m_canvas->LoadComposition(wall, layoutId);
}

void QtMatrixWndComposition::SaveComposition(QTTVWALL_INFO& wall)
{
    // QRect::right() is the width minus 1. With a canvas 1500 wide and a scroll area 750 wide,
    // right() is 1499 and the ratio becomes 1499 / 750, about 1.999; a canvas 750 wide or narrower
    // gives exactly 1.
    const QRect c(0, 0, m_canvas->width(), m_canvas->height());
    const QRect v = m_ScrollArea->geometry();
    wall.fRatioX = c.right() < v.width() ? 1.0f : float(double(c.right()) / v.width());
    wall.fRatioY = c.bottom() < v.height() ? 1.0f : float(double(c.bottom()) / v.height());
    wall.nViewWidth = v.width();
    wall.nViewHeight = v.height();
    // The canvas receives the structure after the ratios and view size are in it, so whatever it
    // writes to the same fields would win.
    m_canvas->SaveComposition(wall);
}

int QtMatrixWndComposition::ShowScreenId(bool show)
{
    return m_canvas->ShowScreenId(show);
}

void QtMatrixWndComposition::SetDecoderTree(QWidget* tree)
{
    m_canvas->SetDecoderTree(tree);
}

void QtMatrixWndComposition::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_ScrollArea->move(0, 20);
    QRect moving(170, m_ScrollArea->geometry().bottom() + 8, m_btnAdd1->width(), m_btnAdd1->height());
    m_btnAdd1->setGeometry(moving);
    for (PixmapButtonEx* button : {m_btnAdd4, m_btnAdd9, m_btnAdd16}) {
        moving.translate(moving.width() + 10, 0);
        button->setGeometry(moving);
    }
    moving.translate(moving.width() + 15, 0);
    m_btnAddUserDefine->setGeometry(moving);
    const int steps[3] = {70, 10, 10};
    PixmapButtonEx* last[3] = {m_btnClearAll, m_btnFuse, m_btnUnfuse};
    for (int i = 0; i < 3; ++i) {
        moving.translate(moving.width() + steps[i], 0);
        last[i]->setGeometry(moving);
    }
}

void QtMatrixWndComposition::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const QColor colour(42, 46, 51);
    painter.setPen(colour);
    painter.setBrush(colour);
    // Pen and brush share one colour, so the outline does not stand out from the fill. The page
    // paints before its children, which therefore stay visible on top.
    painter.drawRect(rect());
}
