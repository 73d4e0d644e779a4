#include "RealPlayCtrl/Ptz/qcruisetabeldele.h"

#include <QRegExpValidator>

#include "RealPlayCtrl/Ptz/qcruisedlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/qskincombox.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"

namespace {
const int kPresetColumn = 0;
const int kStayColumn = 1;
} // namespace

QCruiseTabelDele::QCruiseTabelDele(QWidget* dialog) : QStyledItemDelegate(dialog)
{
}

QWidget* QCruiseTabelDele::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (index.column() == kPresetColumn) {
        auto* box = new QSkinCombox(parent);
        box->SetArrowPixmap(QPixmap(QStringLiteral("./Skin/theme1/vudeve/cmb_dropdown.png")));
        box->SetBackgroundPixmap(QPixmap(QStringLiteral("./Skin/theme1/vudeve/cmb_text.png")));
        box->SetColor(Qt::white);
        box->setFocusPolicy(Qt::WheelFocus);
        return box;
    }
    if (index.column() == kStayColumn) {
        auto* field = new LXGUI::LXLineEdit(parent);
        // One to five digits without a leading zero; the range is checked when the value is stored.
        field->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("^[1-9]\\d{0,4}"), Qt::CaseSensitive), field));
        field->setAttribute(Qt::WA_DeleteOnClose);
        field->setFocusPolicy(Qt::WheelFocus);
        return field;
    }
    return nullptr;
}

void QCruiseTabelDele::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString shown = index.data(Qt::DisplayRole).toString();
    if (index.column() == kPresetColumn) {
        auto* box = qobject_cast<QComboBox*>(editor);
        const auto* dialog = qobject_cast<const QCruiseDlg*>(parent());
        if (!box || !dialog)
            return;
        const int count = QPtzFunc::OfferedPresetCount();
        for (int n = 1; n <= count; ++n)
            box->addItem(dialog->PresetLabel(n), QVariant());
        box->setCurrentIndex(box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (index.column() == kStayColumn) {
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            field->setText(shown);
    }
}

void QCruiseTabelDele::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString old = index.data(Qt::DisplayRole).toString();
    if (index.column() == kPresetColumn) {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (index.column() != kStayColumn || !field)
        return;
    const QString text = field->text();
    if (IsBlankString(text)) {
        model->setData(index, old, Qt::EditRole);
    } else {
        const int seconds = text.toInt();
        if (seconds < MinStayTime || seconds > MaxStayTime) {
            LXGUI::LXMessageBox::ShowInformation(qobject_cast<QWidget*>(parent()), tr("Prompt"),
                                                 tr("Be sure that the stay time is in 5s-12h"), 0x4000);
            model->setData(index, old, Qt::EditRole);
        } else {
            model->setData(index, text, Qt::EditRole);
        }
    }
    field->close();
}
