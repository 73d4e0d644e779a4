/*
 * Fills a frameless dialog from a form file and drives it through the labels and button box found
 * in that form. SetViewStyle comes first: it has LoadUI build the form, and just a complete one
 * gets the style sheet, the level pixmaps and the accept and reject connections. The setters then
 * work on the found widgets and do nothing while the one they need is null. The mouse handlers
 * move the window by its title bar and share the drag flag and the last global position.
 */
#include "qivsmessagebox.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "qivsuiloader.h"

namespace {
struct LevelIcon
{
    int level;
    // Appended straight to the form directory, so each path begins with its own slash.
    const char* file;
    QStyle::StandardPixmap standard;
};

const LevelIcon kLevelIcons[] = {
    {1, "/Icon/information.png", QStyle::SP_MessageBoxInformation},
    {2, "/Icon/warning.png", QStyle::SP_MessageBoxWarning},
    {3, "/Icon/error.png", QStyle::SP_MessageBoxCritical},
    {4, "/Icon/question.png", QStyle::SP_MessageBoxQuestion},
};
} // namespace

QIvsMessageBox::QIvsMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
}

QIvsMessageBox::~QIvsMessageBox() = default;

void QIvsMessageBox::SetViewStyle(const QString& uiDir, const QString& styleSheet)
{
    if (!LoadUI(uiDir))
        return;
    setStyleSheet(styleSheet);
    m_icons.clear();
    // With the directory "forms", level 2 reads "forms/Icon/warning.png". A picture that cannot be
    // read is stored as a null pixmap, which LevelPixmap takes as missing.
    for (const LevelIcon& icon : kLevelIcons)
        m_icons.insert(icon.level, QPixmap(uiDir + QLatin1String(icon.file)));
    connect(m_dialogBtnBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_dialogBtnBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool QIvsMessageBox::LoadUI(const QString& uiDir)
{
    // Deleting the old form also deletes the labels and the button box inside it, so the pointers
    // to them must be cleared before a failed load can return.
    delete m_form;
    m_form = nullptr;
    m_wTitleBar = nullptr;
    m_labTitle = m_labIcon = m_labMessage = nullptr;
    m_dialogBtnBox = nullptr;

    QIvsUiLoader loader;
    loader.SetUiPath(uiDir);
    m_form = loader.LoadUiFile(QStringLiteral("QIvsMessageBox.ui"), this);
    if (!m_form)
        return false;
    m_wTitleBar = m_form->findChild<QWidget*>(QStringLiteral("m_wTitleBar"));
    m_labTitle = m_form->findChild<QLabel*>(QStringLiteral("m_labTitle"));
    m_labIcon = m_form->findChild<QLabel*>(QStringLiteral("m_labIcon"));
    m_labMessage = m_form->findChild<QLabel*>(QStringLiteral("m_labMessage"));
    m_dialogBtnBox = m_form->findChild<QDialogButtonBox*>(QStringLiteral("m_dialogBtnBox"));
    if (!IsFormLoaded())
        return false;

    // A widget has one layout at most, so a second load reuses the grid of the first.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Ties the dialog to the size the form asks for, so it grows with a longer message and cannot
    // be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(m_form, 0, 0);
    // Connects on_m_btnClose_clicked to a child named m_btnClose, so the form's widgets must
    // already be children of the dialog here.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QIvsMessageBox::IsFormLoaded() const
{
    return m_form && m_wTitleBar && m_labTitle && m_labIcon && m_labMessage && m_dialogBtnBox;
}

void QIvsMessageBox::SetTitle(const QString& title)
{
    if (m_labTitle)
        m_labTitle->setText(title);
}

void QIvsMessageBox::SetMessage(const QString& message)
{
    if (m_labMessage)
        m_labMessage->setText(message);
}

void QIvsMessageBox::SetIcon(int level)
{
    if (!m_labIcon)
        return;
    if (level == 0) {
        m_labIcon->hide();
        return;
    }
    m_labIcon->setPixmap(LevelPixmap(level));
    m_labIcon->show();
}

void QIvsMessageBox::SetStandardButtons(QDialogButtonBox::StandardButtons buttons)
{
    if (m_dialogBtnBox)
        m_dialogBtnBox->setStandardButtons(buttons);
}

void QIvsMessageBox::SetDefaultButton(QDialogButtonBox::StandardButton button)
{
    // The button box gives null for a button it does not hold, so SetStandardButtons has to run
    // before this.
    QPushButton* pushButton = m_dialogBtnBox ? m_dialogBtnBox->button(button) : nullptr;
    if (!pushButton)
        return;
    pushButton->setDefault(true);
    pushButton->setFocus();
}

void QIvsMessageBox::SetupButtons()
{
    if (!m_dialogBtnBox)
        return;
    if (QPushButton* ok = m_dialogBtnBox->button(QDialogButtonBox::Ok))
        ok->setObjectName(QStringLiteral("m_btnOK"));
    if (QPushButton* yes = m_dialogBtnBox->button(QDialogButtonBox::Yes))
        yes->setObjectName(QStringLiteral("m_btnYes"));
    m_dialogBtnBox->setFocusProxy(nullptr);
    // Works on the buttons present now; setStandardButtons creates new ones, so this has to follow
    // it.
    const QList<QAbstractButton*> buttons = m_dialogBtnBox->buttons();
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(Qt::NoFocus);
}

void QIvsMessageBox::on_m_btnClose_clicked()
{
    reject();
}

void QIvsMessageBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_wTitleBar && m_wTitleBar->geometry().contains(event->pos())) {
        m_dragging = true;
        m_lastX = event->globalX();
        m_lastY = event->globalY();
    }
    event->accept();
}

void QIvsMessageBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void QIvsMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || event->buttons() != Qt::LeftButton)
        return;
    // Global positions are used because the local one shifts as the window moves. Going from x 100
    // to 108 moves the window 8 to the right, and 108 becomes the base for the next event.
    move(frameGeometry().topLeft() + QPoint(event->globalX() - m_lastX, event->globalY() - m_lastY));
    m_lastX = event->globalX();
    m_lastY = event->globalY();
    event->accept();
}

QPixmap QIvsMessageBox::LevelPixmap(int level) const
{
    // An unknown level and an unreadable picture both give a null pixmap here. Levels 1 to 4 then
    // fall back to the style's icon at the label's size; other levels end with an empty pixmap.
    const QPixmap own = m_icons.value(level);
    if (!own.isNull())
        return own;
    for (const LevelIcon& icon : kLevelIcons) {
        if (icon.level == level)
            return style()->standardIcon(icon.standard, nullptr, this).pixmap(m_labIcon->size());
    }
    return QPixmap();
}
