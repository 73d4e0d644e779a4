/*
 * Builds the page bar and keeps three numbers in step: the record total, the page count and the
 * current page. The owner sets the total or the page count; the buttons and the go-to field move
 * the current page between 1 and the page count. Each of these moves first changes the number,
 * then redraws through UpdatePageState, then emits SignalOnPage, so a receiver finds the bar
 * already on the new page. A new page size only emits SignalOnPerPage; the page count follows when
 * the owner calls SetRecordCount again.
 */
#include "PlayBackCtrl/Query/qpagecomponent.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>

#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

namespace {
const char* const kStyleSheet = "./Skin/theme1/LogSearch/QPageComponent.css";
}

// The bar's widgets. The pointers do not own them: Qt's parent chain deletes the widgets, while
// the Form itself goes with m_ui.
struct QPageComponent::Form
{
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* wndBg = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    LXGUI::LXComboBox* comboBox = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnFirst = nullptr;
    QPushButton* btnPre = nullptr;
    QLabel* lblCurAndTotal = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnLast = nullptr;
    QLabel* label_4 = nullptr;
    LXGUI::LXLineEdit* edtPageNum = nullptr;
    QLabel* label_5 = nullptr;
    LXGUI::LXPushButton* btnGoto = nullptr;

    void SetupUi(QPageComponent* bar)
    {
        bar->setObjectName(QStringLiteral("QPageComponent"));
        bar->setWindowTitle(QStringLiteral("QPageComponent"));
        bar->resize(678, 44);

        horizontalLayout_2 = new QHBoxLayout(bar);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(0);
        horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
        wndBg = new QWidget(bar);
        wndBg->setObjectName(QStringLiteral("wndBg"));
        horizontalLayout_2->addWidget(wndBg);

        horizontalLayout = new QHBoxLayout(wndBg);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(10);
        horizontalLayout->setContentsMargins(10, 10, 10, 10);

        auto text = [this](const QString& t, const char* name) {
            auto* l = new QLabel(t, wndBg);
            l->setObjectName(QLatin1String(name));
            return l;
        };
        auto arrow = [this](const char* name) {
            auto* b = new QPushButton(wndBg);
            b->setObjectName(QLatin1String(name));
            b->setFixedSize(12, 12);
            b->setFocusPolicy(Qt::NoFocus);
            return b;
        };
        label = text(QPageComponent::tr("Numbers Per Page"), "label");
        comboBox = new LXGUI::LXComboBox(wndBg);
        comboBox->setObjectName(QStringLiteral("comboBox"));
        comboBox->setFixedSize(70, 24);
        lblCount = text(QPageComponent::tr("Count"), "lblCount");
        btnFirst = arrow("btnFirst");
        btnPre = arrow("btnPre");
        lblCurAndTotal = text(QString(), "lblCurAndTotal");
        btnNext = arrow("btnNext");
        btnLast = arrow("btnLast");
        label_4 = text(QPageComponent::tr("Jump to"), "label_4");
        edtPageNum = new LXGUI::LXLineEdit(wndBg);
        edtPageNum->setObjectName(QStringLiteral("edtPageNum"));
        edtPageNum->setFixedSize(50, 24);
        label_5 = text(QPageComponent::tr("Page"), "label_5");
        btnGoto = new LXGUI::LXPushButton(QPageComponent::tr("Go to"), wndBg);
        btnGoto->setObjectName(QStringLiteral("btnGoto"));
        btnGoto->setFixedSize(70, 24);

        horizontalLayout->addWidget(label);
        horizontalLayout->addWidget(comboBox);
        // The expanding gap keeps the page size at the left edge and pushes the rest to the right.
        horizontalLayout->addSpacerItem(new QSpacerItem(150, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        for (QWidget* w : {static_cast<QWidget*>(lblCount), static_cast<QWidget*>(btnFirst),
                           static_cast<QWidget*>(btnPre), static_cast<QWidget*>(lblCurAndTotal),
                           static_cast<QWidget*>(btnNext), static_cast<QWidget*>(btnLast),
                           static_cast<QWidget*>(label_4), static_cast<QWidget*>(edtPageNum),
                           static_cast<QWidget*>(label_5), static_cast<QWidget*>(btnGoto)})
            horizontalLayout->addWidget(w);

        QWidget::setTabOrder(btnFirst, btnPre);
        QWidget::setTabOrder(btnPre, btnNext);
        QWidget::setTabOrder(btnNext, btnLast);
        QWidget::setTabOrder(btnLast, btnGoto);
        QWidget::setTabOrder(btnGoto, edtPageNum);
        QWidget::setTabOrder(edtPageNum, comboBox);
    }
};

QPageComponent::QPageComponent(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    m_ui->SetupUi(this);

    QFile css(QString::fromLatin1(kStyleSheet));
    if (css.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(css.readAll()));

    SetPerPageList({20, 50, 100});
    // Index 2 is 100 per page; SetPerPageList has just selected the first entry, 20.
    m_ui->comboBox->setCurrentIndex(2);

    // Connected after the default is chosen, so building the bar sends nothing.
    connect(m_ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QPageComponent::OnPerPageChanged);
    connect(m_ui->btnPre, &QPushButton::clicked, this, &QPageComponent::OnPrev);
    connect(m_ui->btnNext, &QPushButton::clicked, this, &QPageComponent::OnNext);
    connect(m_ui->btnFirst, &QPushButton::clicked, this, &QPageComponent::OnPageFirst);
    connect(m_ui->btnLast, &QPushButton::clicked, this, &QPageComponent::OnPageEnd);
    connect(m_ui->edtPageNum, &QLineEdit::returnPressed, this, &QPageComponent::OnGoto);
    connect(m_ui->btnGoto, &QPushButton::clicked, this, &QPageComponent::OnGoto);

    m_ui->btnFirst->setToolTip(tr("First Page"));
    m_ui->btnPre->setToolTip(tr("Previous Page"));
    m_ui->btnNext->setToolTip(tr("Next Page"));
    m_ui->btnLast->setToolTip(tr("End Page"));

    UpdatePageState();
    // Lets through digits and the empty text only; whether the page exists is checked in OnGoto.
    m_ui->edtPageNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*$")), m_ui->edtPageNum));
}

// Defined here, where Form is complete, because unique_ptr needs the full type to delete it.
QPageComponent::~QPageComponent() = default;

// Works out the page count from the total and pulls the current page back if it no longer exists.
// A signal goes out only for that pull-back: on page 3 of 3 at 100 per page, a total of 150 leaves
// 2 pages, so the bar moves to page 2 and asks for it.
void QPageComponent::SetRecordCount(int count)
{
    m_recordCount = count;
    // An unknown total falls back to one page and opens the way for SetPageCount.
    if (count < 0) {
        m_pageCount = 1;
        m_currentPage = 1;
    } else {
        const int perPage = GetPerPageCount();
        // Rounds up without a page too many: 100 records at 100 per page give 99 / 100 + 1 = 1,
        // and 101 give 2. An empty result still counts as one page, and a page size below 1 never
        // reaches the division.
        const int pages = count == 0 || perPage < 1 ? 1 : (count - 1) / perPage + 1;
        if (pages != m_pageCount) {
            m_pageCount = pages;
            if (m_currentPage > m_pageCount) {
                m_currentPage = m_pageCount;
                UpdatePageState();
                emit SignalOnPage(m_currentPage);
            }
        }
    }
    // Needed even when the page count stays the same, since the total in the label may have
    // changed. It reads the members afresh, so changes a receiver made during the emit are shown
    // too.
    UpdatePageState();
}

void QPageComponent::SetPageCount(int count)
{
    // A total of 0 is a known total too; only a negative one lets this through.
    if (m_recordCount >= 0)
        return;
    m_pageCount = count < 1 ? 1 : count;
    m_currentPage = 1;
    UpdatePageState();
}

void QPageComponent::SetCurrentPage(int page)
{
    // Checked against the page count held now, so a new count must be set before a page that
    // depends on it.
    if (page < 1 || page > m_pageCount)
        return;
    m_currentPage = page;
    UpdatePageState();
}

int QPageComponent::GetPerPageCount() const
{
    // The number stored with the entry, not its text; 0 when nothing is selected.
    return m_ui->comboBox->currentData().toInt();
}

void QPageComponent::SetPerPageList(const QList<int>& counts)
{
    QList<int> valid;
    for (int n : counts) {
        if (n >= 1)
            valid << n;
    }
    if (valid.isEmpty())
        return;
    // Once the constructor has connected the combo, clearing and refilling it can move its index
    // and so emit SignalOnPerPage.
    m_ui->comboBox->clear();
    for (int n : valid)
        m_ui->comboBox->addItem(QString::number(n), n);
    m_ui->comboBox->setCurrentIndex(0);
}

void QPageComponent::ClearPageInput()
{
    m_ui->edtPageNum->clear();
}

void QPageComponent::UpdatePageState()
{
    m_ui->btnFirst->setEnabled(m_currentPage >= 2);
    m_ui->btnPre->setEnabled(m_currentPage >= 2);
    m_ui->btnLast->setEnabled(m_currentPage < m_pageCount);
    m_ui->btnNext->setEnabled(m_currentPage < m_pageCount);
    const bool canJump = m_pageCount >= 2;
    m_ui->btnGoto->setEnabled(canJump);
    m_ui->edtPageNum->setEnabled(canJump);
    // A number typed earlier would otherwise stay in the disabled field.
    if (!canJump)
        m_ui->edtPageNum->clear();

    m_ui->lblCurAndTotal->setText(QStringLiteral("%1/%2").arg(m_currentPage).arg(m_pageCount));

    // With no known total the text would show -1, so the label is hidden.
    m_ui->lblCount->setVisible(m_recordCount >= 0);
    m_ui->lblCount->setText(
        tr("A total of %1 records.").arg(QStringLiteral("<font color = #1259C3>%1</font>").arg(m_recordCount)));
}

void QPageComponent::OnPerPageChanged(int)
{
    emit SignalOnPerPage(GetPerPageCount());
}

void QPageComponent::OnPrev()
{
    // On page 1 nothing moves and nothing is sent, even if the slot is reached without the
    // disabled button.
    if (m_currentPage < 2)
        return;
    --m_currentPage;
    UpdatePageState();
    emit SignalOnPage(m_currentPage);
}

void QPageComponent::OnNext()
{
    if (m_currentPage >= m_pageCount)
        return;
    ++m_currentPage;
    UpdatePageState();
    emit SignalOnPage(m_currentPage);
}

void QPageComponent::OnPageFirst()
{
    if (m_currentPage < 2)
        return;
    m_currentPage = 1;
    UpdatePageState();
    emit SignalOnPage(m_currentPage);
}

void QPageComponent::OnPageEnd()
{
    if (m_currentPage >= m_pageCount)
        return;
    m_currentPage = m_pageCount;
    UpdatePageState();
    emit SignalOnPage(m_currentPage);
}

void QPageComponent::ShowInputTip(const QString& text)
{
    // The tip needs screen coordinates, so the field's top-left corner is mapped first.
    QToolTip::showText(m_ui->edtPageNum->mapToGlobal(QPoint(0, 0)), text, m_ui->edtPageNum);
}

void QPageComponent::OnGoto()
{
    const QString text = m_ui->edtPageNum->text().trimmed();
    if (text.isEmpty()) {
        ShowInputTip(tr("Please input the page number!"));
        return;
    }
    bool ok = false;
    // Digits alone can still overflow an int: 99999999999 fails to convert and becomes 0, which
    // the range check rejects.
    int page = text.toInt(&ok, 10);
    if (!ok)
        page = 0;
    if (page < 1 || page > m_pageCount) {
        ShowInputTip(tr("The number is beyond the range!"));
        return;
    }
    // Naming the page already shown is no error, but sends no request either.
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    UpdatePageState();
    emit SignalOnPage(m_currentPage);
}
