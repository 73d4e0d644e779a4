/*
 * Keeps a grid of numbered check boxes in step with a bit mask that the caller owns.
 * SetChannelCount creates the boxes and SetChannelMask stores the pointer; ShowChannelMask must
 * come after both, because rebuilt boxes start unchecked. From then on user clicks write straight
 * into the mask, while setChecked calls do not, since Qt emits the clicked signals only for
 * clicks.
 */
#include "Dialogs/qchannelssetwidget.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>

namespace {
constexpr int kLeft = 20;
constexpr int kTop = 40;
constexpr int kColumnWidth = 50;
constexpr int kRowHeight = 30;
constexpr int kBitsPerWord = 32;
} // namespace

QChannelsSetWidget::QChannelsSetWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ChannelsSetForm"));
    resize(551, 40);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_ckSelectAll = new QCheckBox(this);
    m_ckSelectAll->setObjectName(QStringLiteral("m_ckSelectAll"));
    m_ckSelectAll->setGeometry(20, 10, 81, 16);
    m_ckSelectAll->setText(QCoreApplication::translate("ChannelsSetForm", "Select All"));

    m_channelGroup = new QButtonGroup(this);
    m_channelGroup->setExclusive(false);
    connect(m_channelGroup, &QButtonGroup::idClicked, this,
            &QChannelsSetWidget::ChannelCheckBoxClicked);
    // Connects on_m_ckSelectAll_clicked through the object name set above, so the name, the slot
    // and this call's place after both must be kept.
    QMetaObject::connectSlotsByName(this);
}

QChannelsSetWidget::~QChannelsSetWidget() = default;

void QChannelsSetWidget::SetChannelCount(int count)
{
    const QList<QAbstractButton*> old = m_channelGroup->buttons();
    for (QAbstractButton* box : old) {
        m_channelGroup->removeButton(box);
        delete box;
    }
    m_channelCount = count;
    // At a width of 551 this gives 511 / 50 = 10 columns. A later resize does not rearrange the
    // boxes.
    const int columns = qMax(1, (width() - 40) / kColumnWidth);
    for (int i = 0; i < count; ++i) {
        auto* box = new QCheckBox(QStringLiteral("%1").arg(i + 1), this);
        box->setGeometry((i % columns) * kColumnWidth + kLeft, (i / columns) * kRowHeight + kTop, 41, 16);
        // A child added to a parent that is already visible stays hidden until shown.
        box->show();
        m_channelGroup->addButton(box, i);
    }
    // 16 channels in 10 columns need 1 * 30 + 70 = 100. The value is only stored for GetHeight,
    // not applied.
    m_height = count < 1 ? 40 : (count / columns) * kRowHeight + 70;
}

void QChannelsSetWidget::SetChannelMask(quint32* mask, int words)
{
    // The mask is not copied, so it must outlive its use here or be bound anew.
    m_mask = mask;
    m_words = mask ? qMax(0, words) : 0;
}

void QChannelsSetWidget::ShowChannelMask(quint32* mask, int words)
{
    if (!mask) {
        mask = m_mask;
        words = m_words;
    }
    const QList<QAbstractButton*> boxes = m_channelGroup->buttons();
    for (QAbstractButton* box : boxes) {
        const int id = m_channelGroup->id(box);
        // Id 33, labelled 34, is bit 1 of word 1; ids past the last word show as unchecked.
        const bool set = mask && id / kBitsPerWord < words && (mask[id / kBitsPerWord] >> (id % kBitsPerWord)) & 1u;
        box->setChecked(set);
    }
    m_ckSelectAll->setChecked(mask && AllChecked());
}

void QChannelsSetWidget::GetChannelMask(quint32* out, int words) const
{
    if (!out || words <= 0)
        return;
    // Bits without a box come out as 0, whereas clicks leave such bits of the bound mask alone.
    std::fill(out, out + words, 0u);
    const QList<QAbstractButton*> boxes = m_channelGroup->buttons();
    for (QAbstractButton* box : boxes) {
        const int id = m_channelGroup->id(box);
        if (box->isChecked() && id / kBitsPerWord < words)
            out[id / kBitsPerWord] |= 1u << (id % kBitsPerWord);
    }
}

void QChannelsSetWidget::ChannelCheckBoxClicked(int id)
{
    if (!m_mask || id < 0 || id / kBitsPerWord >= m_words)
        return;
    QAbstractButton* box = m_channelGroup->button(id);
    if (!box)
        return;
    const quint32 bit = 1u << (id % kBitsPerWord);
    if (box->isChecked()) {
        m_mask[id / kBitsPerWord] |= bit;
        m_ckSelectAll->setChecked(AllChecked());
    } else {
        m_mask[id / kBitsPerWord] &= ~bit;
        m_ckSelectAll->setChecked(false);
    }
}

void QChannelsSetWidget::on_m_ckSelectAll_clicked()
{
    if (!m_mask)
        return;
    const bool checked = m_ckSelectAll->isChecked();
    const QList<QAbstractButton*> boxes = m_channelGroup->buttons();
    for (QAbstractButton* box : boxes) {
        const int id = m_channelGroup->id(box);
        // Emits no idClicked, so the mask has to be updated in this loop.
        box->setChecked(checked);
        if (id / kBitsPerWord >= m_words)
            continue;
        const quint32 bit = 1u << (id % kBitsPerWord);
        if (checked)
            m_mask[id / kBitsPerWord] |= bit;
        else
            m_mask[id / kBitsPerWord] &= ~bit;
    }
}

// Also true when there are no boxes.
bool QChannelsSetWidget::AllChecked() const
{
    const QList<QAbstractButton*> boxes = m_channelGroup->buttons();
    for (const QAbstractButton* box : boxes) {
        if (!box->isChecked())
            return false;
    }
    return true;
}
