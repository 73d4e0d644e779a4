/*
 * Keeps a folder button at the right end of a line edit. A click runs a file dialog and the chosen
 * path replaces the text; each resize puts the button back in its place.
 */
#include "Emap/qlineeditwithdirbutton.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>

#include "lxgui/lxmodalhook.h"

QLineEditWithDirButton::QLineEditWithDirButton(QWidget* parent) : LXGUI::LXLineEdit(parent)
{
    m_dirButton = new QToolButton(this);
    m_dirButton->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    m_dirButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_dirButton->setStyleSheet(QStringLiteral("background:transparent;borderstyle:solid;"));
    m_dirButton->setAutoRaise(true);
    m_dirButton->setIconSize(QSize(24, 24));
    m_dirButton->setCursor(Qt::ArrowCursor);
    connect(m_dirButton, &QToolButton::clicked, this, &QLineEditWithDirButton::onDirButtonClicked);
    // Typed text never runs under the button.
    setTextMargins(0, 0, 24, 0);
}

void QLineEditWithDirButton::onDirButtonClicked()
{
    // Run through the modal hook like every dialog of the client, so that it can be answered in tests.
    QFileDialog dialog(this, tr("Select A Picture"), QStandardPaths::displayName(QStandardPaths::PicturesLocation),
                       tr("Image Files (*.png *.jpg *.bmp)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog leaves the text as it was.
    if (LXGUI::LXModalHook::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        setText(chosen.first());
}

void QLineEditWithDirButton::resizeEvent(QResizeEvent* event)
{
    LXGUI::LXLineEdit::resizeEvent(event);
    const QRect area = rect();
    const int middle = (area.top() + area.bottom()) / 2;
    // QRect takes both corners as inside: an edit of 200 x 30 has right 199 and middle 14, so the
    // button spans (175, 2) to (199, 26), 25 pixels each way.
    m_dirButton->setGeometry(QRect(QPoint(area.right() - 24, middle - 12), QPoint(area.right(), middle + 12)));
}
