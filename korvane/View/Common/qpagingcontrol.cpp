#include "View/Common/qpagingcontrol.h"

#include <QLabel>
#include <QRegularExpressionValidator>

#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qskincombox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"

QPagingControl::QPagingControl(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    m_cmbPerPage->addItem(QStringLiteral("20"), 20);
    m_cmbPerPage->addItem(QStringLiteral("50"), 50);
    m_cmbPerPage->addItem(QStringLiteral("100"), 100);
    m_cmbPerPage->setCurrentIndex(0);
    m_cmbPerPage->SetColor(QColor(255, 255, 255));
    RefreshTexts();

    connect(m_cmbPerPage, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &QPagingControl::OnPerPageChanged);
    connect(m_btnPrev, &QPushButton::clicked, this, &QPagingControl::OnPrev);
    connect(m_btnNext, &QPushButton::clicked, this, &QPagingControl::OnNext);
    for (PixmapButtonEx* button : m_pages)
        connect(button, &QPushButton::clicked, this, &QPagingControl::OnPage);
    connect(m_btnGoto, &QPushButton::clicked, this, &QPagingControl::OnGoto);
    connect(m_edtGoto, &QLineEdit::returnPressed, this, &QPagingControl::OnGoto);
    ApplySkin();
    m_edtGoto->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), this));
}

void QPagingControl::SetupUi()
{
    setObjectName(QStringLiteral("QPagingControl"));
    resize(772, 60);
    setWindowFlags(windowFlags() | Qt::SubWindow);
    m_lblPerPage = new QLabel(tr("Num Per Page"), this);
    m_lblPerPage->setObjectName(QStringLiteral("lblPerPage"));
    m_lblPerPage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cmbPerPage = new QSkinCombox(this);
    m_cmbPerPage->setObjectName(QStringLiteral("cmbPerPage"));
    for (int k = 0; k < kButtons; ++k) {
        m_pages[k] = new PixmapButtonEx(QString::number(k + 1), this);
        m_pages[k]->setObjectName(QStringLiteral("btnPage_%1").arg(k + 1));
        m_pages[k]->setFixedSize(34, 24);
    }
    m_btnPrev = new PixmapButtonEx(QString(), this);
    m_btnPrev->setObjectName(QStringLiteral("btnPrev"));
    m_btnNext = new PixmapButtonEx(QString(), this);
    m_btnNext->setObjectName(QStringLiteral("btnNext"));
    m_lblCurPage = new QLabel(QStringLiteral("1/10"), this);
    m_lblCurPage->setObjectName(QStringLiteral("lblCurPage"));
    m_lblGoto = new QLabel(tr("Goto"), this);
    m_lblGoto->setObjectName(QStringLiteral("lblGoto"));
    m_lblGoto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edtGoto = new LXGUI::LXLineEdit(this);
    m_edtGoto->setObjectName(QStringLiteral("edtGoto"));
    m_lblPage = new QLabel(tr("Page"), this);
    m_lblPage->setObjectName(QStringLiteral("lblPage"));
    m_btnGoto = new PixmapButtonEx(tr("GO"), this);
    m_btnGoto->setObjectName(QStringLiteral("btnGoto"));
    m_lblCurPage->hide();
}

void QPagingControl::ApplySkin()
{
    m_cmbPerPage->SetBackgroundPixmap(QPixmap(QStringLiteral("./Skin/theme1/vudeve/cmb_text.png")));
    m_cmbPerPage->SetArrowPixmap(QPixmap(QStringLiteral("./Skin/theme1/vudeve/cmb_dropdown.png")));
    const QPixmap sheet(QStringLiteral("./Skin/theme1/MonitorTask/addtask.png"));
    auto cut = [&sheet](int x, int y, int w, int h) { return sheet.copy(x, y, w, h); };
    m_btnPrev->SetPixmaps(cut(0, 0, 9, 12), cut(9, 0, 9, 12), cut(18, 0, 9, 12), cut(27, 0, 9, 12), QPixmap());
    m_btnNext->SetPixmaps(cut(0, 12, 9, 12), cut(9, 12, 9, 12), cut(18, 12, 9, 12), cut(27, 12, 9, 12), QPixmap());
    for (PixmapButtonEx* button : m_pages)
        button->SetPixmaps(cut(114, 0, 24, 24), cut(138, 0, 24, 24), cut(162, 0, 24, 24), cut(186, 0, 24, 24),
                           cut(210, 0, 24, 24));
    m_btnGoto->SetPixmapStrip(QStringLiteral("./Skin/theme1/vudeve/button.png"), 5);
}

int QPagingControl::GetPerPage() const
{
    return m_cmbPerPage->currentData().toInt();
}

int QPagingControl::SetPerPageOptions(const QList<int>& options)
{
    m_cmbPerPage->clear();
    for (int value : options)
        m_cmbPerPage->addItem(QString::number(value), value);
    return m_cmbPerPage->count();
}

void QPagingControl::ClearGotoText()
{
    m_edtGoto->clear();
}

// --- refresh steps -----------------------------------------------------------------------------------------

void QPagingControl::RefreshPrev()
{
    m_btnPrev->setEnabled(m_first > 1);
    if (!m_btnPrev->isEnabled())
        m_edtGoto->clearFocus();
}

void QPagingControl::RefreshNext()
{
    m_btnNext->setEnabled(m_last < m_total);
    if (!m_btnNext->isEnabled())
        m_edtGoto->clearFocus();
}

void QPagingControl::RefreshChecked()
{
    for (PixmapButtonEx* button : m_pages)
        button->SetCheckedState(false);
    if (m_first <= m_current && m_current <= m_last)
        m_pages[m_current - m_first]->SetCheckedState(true);
}

void QPagingControl::RefreshTexts()
{
    for (int k = 0; k < kButtons; ++k)
        m_pages[k]->setText(QString::number(m_first + k));
}

void QPagingControl::RefreshLabel()
{
    m_lblCurPage->setText(QStringLiteral("%1/%2").arg(m_current).arg(m_total));
}

// --- operations --------------------------------------------------------------------------------------------

void QPagingControl::SetPageCount(int total)
{
    m_total = total;
    m_current = 1;
    m_first = 1;
    m_last = qMin(total, kButtons);
    RefreshPrev();
    RefreshNext();
    RefreshChecked();
    RefreshTexts();
    RefreshLabel();
    LayoutRight();
}

void QPagingControl::SetCurrentPage(int page)
{
    if (page < 1 || page > m_total)
        return;
    m_current = page;
    // The window follows a page beyond it one step at a time, as Next does; a page before it stays put.
    while (m_current - m_first >= kButtons && m_last < m_total) {
        ++m_first;
        ++m_last;
        RefreshPrev();
        RefreshNext();
        RefreshTexts();
        emit sgnOnPage(m_current);
    }
    RefreshChecked();
}

void QPagingControl::OnPrev()
{
    if (m_first != 1)
        ShiftPages(-1);
}

void QPagingControl::OnNext()
{
    if (m_last != m_total)
        ShiftPages(1);
}

void QPagingControl::ShiftPages(int step)
{
    m_first += step;
    m_last += step;
    m_current += step;
    RefreshPrev();
    RefreshNext();
    RefreshChecked();
    RefreshLabel();
    RefreshTexts();
    emit sgnOnPage(m_current);
}

void QPagingControl::OnPage()
{
    for (int k = 0; k < kButtons; ++k) {
        if (sender() == m_pages[k]) {
            m_current = m_first + k;
            RefreshChecked();
            RefreshLabel();
            emit sgnOnPage(m_current);
            return;
        }
    }
}

void QPagingControl::OnGoto()
{
    const QString text = m_edtGoto->text().trimmed();
    if (text.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please input the page number!"), 0x4000);
        return;
    }
    bool ok = false;
    int n = text.toInt(&ok, 10);
    if (!ok)
        n = 0;
    if (n < 1 || n > m_total) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The number is beyond the range!"), 0x4000);
        return;
    }
    m_current = n;
    if (n < m_first) {
        m_first = n;
        m_last = n + 9;
    } else if (n > m_last) {
        m_last = n;
        m_first = n - 9;
    }
    RefreshPrev();
    RefreshNext();
    RefreshChecked();
    RefreshTexts();
    RefreshLabel();
    emit sgnOnPage(m_current);
}

void QPagingControl::OnPerPageChanged(int nIndex)
{
    emit sgnOnPerPage(m_cmbPerPage->itemData(nIndex).toInt());
}

// --- layout ------------------------------------------------------------------------------------------------

void QPagingControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_lblPerPage->setGeometry(0, 12, m_lblPerPage->fontMetrics().horizontalAdvance(m_lblPerPage->text()) + 1, 20);
    m_cmbPerPage->setGeometry(m_lblPerPage->geometry().right() + 1 + 11, 12, 60, 20);
    LayoutRight();
}

void QPagingControl::LayoutRight()
{
    QWidget* hidden[] = {m_btnPrev, m_btnNext, m_lblCurPage, m_lblGoto, m_edtGoto, m_lblPage, m_btnGoto};
    for (QWidget* w : hidden)
        w->hide();
    for (PixmapButtonEx* button : m_pages)
        button->hide();
    const int W = width();
    m_btnGoto->setGeometry(W - 70, 10, 70, 24);
    m_lblPage->setGeometry(m_btnGoto->x() - 50, 12, 45, 20);
    m_edtGoto->setGeometry(m_lblPage->x() - 45, 12, 40, 20);
    m_lblGoto->setGeometry(m_edtGoto->x() - 80, 12, 78, 20);
    m_lblCurPage->setGeometry(m_lblGoto->x() - 68, 12, 68, 20);
    m_btnNext->setGeometry(m_lblCurPage->x() - 19, 16, 9, 12);
    int left = m_btnNext->x();
    const int n = qMin(m_total, kButtons);
    if (m_total > 1) {
        for (int k = n - 1; k >= 0; --k) {
            left -= 44;
            m_pages[k]->setGeometry(left, 10, 34, 24);
            m_pages[k]->show();
        }
    }
    m_btnPrev->setGeometry(m_pages[0]->x() - 19, 16, 9, 12);
    if (m_total > 1) {
        m_lblCurPage->show();
        m_lblGoto->show();
        m_edtGoto->show();
        m_lblPage->show();
        m_btnGoto->show();
    }
    if (m_total > 10) {
        m_btnPrev->show();
        m_btnNext->show();
    }
    m_lblPerPage->show();
    m_cmbPerPage->show();
}
